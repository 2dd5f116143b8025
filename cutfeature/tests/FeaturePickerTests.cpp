// The feature picker shared by the start-cut, micro-joint and corner actions, on plain
// features: one table of picks from a given selection (click, window in any direction, Ctrl,
// an empty window), the press and release states, and Ctrl+A.
#include "cutfeature/editor/FeaturePicker.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

using Picker = FeaturePicker<int>;
constexpr int kSelected = 1000;
constexpr int kNone = 1001;

Picker::Pairs const kAll{{1, Point2D(0, 0)}, {2, Point2D(10, 0)}, {3, Point2D(10, 10)}, {4, Point2D(0, 10)},
                         {5, Point2D(10, 0)}};

std::vector<int> Ids(Picker const& picker)
{
    std::vector<int> ids;
    for (auto const& pair : picker.GetSelection())
        ids.push_back(pair.first);
    return ids;
}

TEST(FeaturePicker, PicksFromAGivenSelection)
{
    struct Case {
        const char* name;
        std::vector<int> before;
        Point2D from, to;
        bool ctrl;
        std::vector<int> after;
        int prompt;
    } const cases[] = {
        {"far click: the nearest", {}, Point2D(100, -50), Point2D(100, -50), false, {2}, kSelected},
        {"click: the first of equally near", {}, Point2D(10, -1), Point2D(10, -1), false, {2}, kSelected},
        {"window up-right", {4}, Point2D(-1, -1), Point2D(11, 5), false, {1, 2, 5}, kSelected},
        {"window down-left", {4}, Point2D(11, 5), Point2D(-1, -1), false, {1, 2, 5}, kSelected},
        {"window up-left", {4}, Point2D(11, -1), Point2D(-1, 5), false, {1, 2, 5}, kSelected},
        {"window down-right", {4}, Point2D(-1, 5), Point2D(11, -1), false, {1, 2, 5}, kSelected},
        {"Ctrl adds", {4}, Point2D(-1, -1), Point2D(1, 1), true, {4, 1}, kSelected},
        {"Ctrl on a selected one keeps it once", {1, 4}, Point2D(-1, -1), Point2D(1, 1), true, {1, 4}, kSelected},
        {"an empty window keeps the selection", {3}, Point2D(50, 50), Point2D(60, 60), false, {3}, kSelected},
        {"an empty window and no selection", {}, Point2D(50, 50), Point2D(60, 60), false, {}, kNone},
    };
    for (Case const& c : cases) {
        Picker picker(kSelected, kNone);
        Picker::Pairs before;
        for (int id : c.before)
            for (auto const& pair : kAll)
                if (pair.first == id)
                    before.push_back(pair);
        picker.SetSelection(before);
        int prompt = 0;
        ASSERT_TRUE(picker.Press(c.from, prompt)) << c.name;
        EXPECT_EQ(prompt, Picker::kSelectBoxPrompt);
        EXPECT_EQ(picker.GetState(), Picker::kDragging);
        EXPECT_FALSE(picker.Press(c.to, prompt)) << "a second press is ignored";
        picker.Move(c.to, kAll);
        ASSERT_TRUE(picker.Release(c.to, kAll, c.ctrl, prompt)) << c.name;
        EXPECT_EQ(Ids(picker), c.after) << c.name;
        EXPECT_EQ(prompt, c.prompt) << c.name;
        EXPECT_EQ(picker.GetState(), Picker::kPicked);
        EXPECT_FALSE(picker.Release(c.to, kAll, c.ctrl, prompt)) << "no release outside a pick";
    }
}

TEST(FeaturePicker, HoverAndSelectAll)
{
    Picker picker(kSelected, kNone);
    picker.Move(Point2D(9, 9), kAll);
    ASSERT_TRUE(picker.GetHovered());
    EXPECT_TRUE(picker.GetHovered()->IsEqual(Point2D(10, 10), 1e-12));
    picker.Move(Point2D(9, 9), {});
    EXPECT_FALSE(picker.GetHovered()) << "no feature, no hovered point";
    picker.SelectAll(kAll);
    EXPECT_EQ(Ids(picker), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(picker.GetState(), Picker::kIdle) << "Ctrl+A changes no state";
}

} // namespace
} // namespace Quorvant
