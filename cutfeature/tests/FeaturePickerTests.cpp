// The feature picker shared by the start-cut, micro-joint and corner actions, on plain
// features and on micro-joints: one table of picks from a given selection (click, window in
// any direction, Ctrl, an empty window), the press and release states, and Ctrl+A.
#include "cutfeature/CornerManager.h"
#include "cutfeature/MicroJoint.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/FeaturePicker.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

using Picker = FeaturePicker<int>;
// Two different values, so that a picker reporting the wrong prompt is noticed.
constexpr int kSelected = 1000;
constexpr int kNone = 1001;

// The corners of a 10 by 10 square, with 5 placed exactly on 2 to create ties. IDs start at 1 and
// run without gaps, because RunPickTable uses id - 1 as an index.
Picker::Pairs const kAll{{1, Point2D(0, 0)}, {2, Point2D(10, 0)}, {3, Point2D(10, 10)}, {4, Point2D(0, 10)},
                         {5, Point2D(10, 0)}};

// Keeps the picker's own order, so comparisons also check the order of selection.
std::vector<int> Ids(Picker const& picker)
{
    std::vector<int> ids;
    for (auto const& pair : picker.GetSelection())
        ids.push_back(pair.first);
    return ids;
}

// The pick table over features of any kind: feature i of the table is features[i - 1] at the
// point of kAll's pair i.
template <class Feature>
void RunPickTable(std::vector<Feature> const& features, int selectedPrompt, int nonePrompt)
{
    using P = FeaturePicker<Feature>;
    typename P::Pairs all;
    for (auto const& [id, point] : kAll)
        all.emplace_back(features[id - 1], point);
    // Turns selected features back into table numbers by their position in the list. A feature
    // that is not found would give 6, which no case expects.
    auto idsOf = [&](P const& picker) {
        std::vector<int> ids;
        for (auto const& pair : picker.GetSelection())
            ids.push_back(int(std::find(features.begin(), features.end(), pair.first) - features.begin()) + 1);
        return ids;
    };
    constexpr int kS = -1; // stands for the selected prompt
    constexpr int kN = -2; // stands for the none prompt
    // Expected lists are order-sensitive: Ctrl appends, giving {4, 1}. From (100, -50), point (10,
    // 0) is about 103 away, (10, 10) about 108 and (0, 0) about 112; 2 and 5 tie and the earlier
    // one wins. The window from (-1, -1) to (11, 5) holds 1, 2 and 5, and without Ctrl it replaces
    // the earlier selection of 4. The four window directions span the same rectangle, so they must
    // agree.
    struct Case {
        const char* name;
        std::vector<int> before;
        Point2D from, to;
        bool ctrl;
        std::vector<int> after;
        int prompt;
    } const cases[] = {
        {"far click: the nearest", {}, Point2D(100, -50), Point2D(100, -50), false, {2}, kS},
        {"click: the first of equally near", {}, Point2D(10, -1), Point2D(10, -1), false, {2}, kS},
        {"window up-right", {4}, Point2D(-1, -1), Point2D(11, 5), false, {1, 2, 5}, kS},
        {"window down-left", {4}, Point2D(11, 5), Point2D(-1, -1), false, {1, 2, 5}, kS},
        {"window up-left", {4}, Point2D(11, -1), Point2D(-1, 5), false, {1, 2, 5}, kS},
        {"window down-right", {4}, Point2D(-1, 5), Point2D(11, -1), false, {1, 2, 5}, kS},
        {"Ctrl adds", {4}, Point2D(-1, -1), Point2D(1, 1), true, {4, 1}, kS},
        {"Ctrl on a selected one keeps it once", {1, 4}, Point2D(-1, -1), Point2D(1, 1), true, {1, 4}, kS},
        {"an empty window keeps the selection", {3}, Point2D(50, 50), Point2D(60, 60), false, {3}, kS},
        {"an empty window and no selection", {}, Point2D(50, 50), Point2D(60, 60), false, {}, kN},
    };
    for (Case const& c : cases) {
        // A new picker for each case, so no state or selection carries over from the one before.
        P picker(selectedPrompt, nonePrompt);
        typename P::Pairs before;
        for (int id : c.before)
            before.push_back(all[id - 1]);
        picker.SetSelection(before);
        // Starts at 0 so that the check after Press sees a value the picker wrote itself.
        int prompt = 0;
        ASSERT_TRUE(picker.Press(c.from, prompt)) << c.name;
        EXPECT_EQ(prompt, P::kSelectBoxPrompt);
        EXPECT_EQ(picker.GetState(), P::kDragging);
        // Passes the end point on purpose: if this press moved the anchor, the windows would
        // shrink to a single point and the expected selections would fail.
        EXPECT_FALSE(picker.Press(c.to, prompt)) << "a second press is ignored";
        picker.Move(c.to, all);
        ASSERT_TRUE(picker.Release(c.to, all, c.ctrl, prompt)) << c.name;
        EXPECT_EQ(idsOf(picker), c.after) << c.name;
        // Translates the marker in the table into the prompt this instantiation was given, which
        // lets one table serve all feature types.
        EXPECT_EQ(prompt, c.prompt == kS ? selectedPrompt : nonePrompt) << c.name;
        EXPECT_EQ(picker.GetState(), P::kPicked);
        // The first release left the state at kPicked, so a second one has no drag to finish and
        // must return false.
        EXPECT_FALSE(picker.Release(c.to, all, c.ctrl, prompt)) << "no release outside a pick";
    }
}

TEST(FeaturePicker, PicksFromAGivenSelection)
{
    RunPickTable<int>({1, 2, 3, 4, 5}, kSelected, kNone);
}

TEST(FeaturePicker, PicksMicroJointsWithTheirPrompts)
{
    // Five separate objects, because shared pointers compare by address and idsOf must tell them
    // apart. Their positions come from kAll, not from the joints.
    std::vector<MicroJointPtr> joints;
    for (int i = 0; i < 5; ++i)
        joints.push_back(boost::make_shared<MicroJoint>());
    RunPickTable<MicroJointPtr>(joints, CutFeatureEditorText::MicroJointsSelected,
                                CutFeatureEditorText::NoMicroJointSelected);
}

TEST(FeaturePicker, PicksCornersWithTheirPrompts)
{
    std::vector<ICornerPtr> corners;
    for (int i = 0; i < 5; ++i)
        corners.push_back(CornerManager::CreateCorner(CORNER_CROSS, 1.0));
    RunPickTable<ICornerPtr>(corners, CutFeatureEditorText::CornersSelected, CutFeatureEditorText::NoCornerSelected);
}

TEST(FeaturePicker, HoverAndSelectAll)
{
    Picker picker(kSelected, kNone);
    // No press has happened, so this is a plain hover. From (9, 9) the nearest feature point is
    // (10, 10), and the hovered point is that feature's point, not the cursor.
    picker.Move(Point2D(9, 9), kAll);
    ASSERT_TRUE(picker.GetHovered());
    EXPECT_TRUE(picker.GetHovered()->IsEqual(Point2D(10, 10), 1e-12));
    // The same cursor position with no features: the earlier hovered point must be cleared, not
    // kept.
    picker.Move(Point2D(9, 9), {});
    EXPECT_FALSE(picker.GetHovered()) << "no feature, no hovered point";
    // Called without a press or release, and it takes both features at (10, 0), in list order.
    picker.SelectAll(kAll);
    EXPECT_EQ(Ids(picker), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(picker.GetState(), Picker::kIdle) << "Ctrl+A changes no state";
}

} // namespace
} // namespace Quorvant
