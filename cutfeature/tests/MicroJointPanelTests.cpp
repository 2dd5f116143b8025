// The micro-joint panel's presenter: which items, values and red marks a selection shows, the
// commands its edits file (one per edit, each undoing every joint to its own value), the
// refused width, and the button of moving mode.
#include "support/CamFactory.h"

#include "cutfeature/MicroJointManager.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/MicroJointPropertyPresenter.h"
#include "cutfeature/editor/ModifyMicroJointLeadCommand.h"
#include "expertlib/MicroJointAssignmentRule.h"
#include "expertlib/ParamConfigItemType.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;
using Text = CutFeatureEditorText;

// Drives the micro-joint presenter against a view that stores the pages it is shown and counts its
// repaints, so a test can tell a refill from a refusal. The MicroJointPanel fixture puts a joint
// on the open polyline, and Show hands the presenter a selection with its points. ApplyEdit then
// changes the joints through commands on the bed's undo list, and Finish does what has to wait for
// the end of the edit: the refill, or the message for a refused width. The joints are shared with
// the presenter, so a change made in one step lasts into the next unless it is undone.
class RecordingJointView : public IStartCutPropertyView {
public:
    void ShowPage(StartCutPropertyPage const& page) override { pages.push_back(page); }
    void RefreshRelativeView() override { ++refreshes; }
    std::vector<StartCutPropertyPage> pages;
    int refreshes = 0;
};

class MicroJointPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A joint on the open polyline, built as the add action builds it.
        IPatternLoopPtr const open = cam.Loop(CamFactory::Open);
        PatternLoopMicroJointPtr const set = cam.FeatureOf(open)->GetLoopMicroJoint();
        Point2D at;
        int node = -1;
        // The point need not lie on the polyline: the call returns the nearest point in at and the
        // index of its pattern in node, and BuildMicroJoint needs both.
        open->GetClosestPt(Point2D(15, 10), at, node, Matrix2D());
        auto rule = boost::dynamic_pointer_cast<MicroJointAssignmentRule>(
            cam.Config()->GetItemByType(PARAMCONFIG_ITEM_MICROJOINT));
        // The joint goes to the end of the list, which is why the tests fetch it with back().
        set->GetMicroJointList()->push_back(MicroJointManager::BuildMicroJoint(set.get(), node, at, 1.0, rule.get()));
        all = cam.Features()->GetLoopMicroJointList();
    }
    MicroJointListPtr JointsOf(int loop) { return cam.JointsOf(cam.Loop(loop)); }
    // The joints and their points.
    void Show(std::vector<MicroJointPtr> const& joints)
    {
        auto list = boost::make_shared<MicroJointList>();
        // Runs parallel to the joints: the point at an index belongs to the joint at the same
        // index.
        auto points = boost::make_shared<Point2DList>();
        for (MicroJointPtr const& joint : joints) {
            list->push_back(joint);
            // The set is found by the joint's parent ID. The copy constructor of MicroJoint resets
            // that ID to -1, so a copied joint needs SetParentID before it can be shown.
            PatternLoopMicroJointPtr const set = all->GetItemByID(joint->GetParentID());
            points->push_back(joint->GetBMJPt(set->GetPatternLoop()->GetPatByPatID(joint->GetPatternID()), Matrix2D()));
        }
        presenter.DisplayMJData(EditorData(), all, list, points);
    }
    StartCutPropertyItem const& Item(int group, int item)
    {
        StartCutPropertyGroup const* const g = presenter.GetPage().Find(group);
        // Static because a reference to it is returned. A missing item is recorded as a failure
        // and the test carries on with a default item instead of a null pointer.
        static StartCutPropertyItem const missing;
        if (!g || !g->Find(item)) {
            ADD_FAILURE() << "no item " << item << " in group " << group;
            return missing;
        }
        return *g->Find(item);
    }
    // Counts what can still be undone, so an undone command no longer counts.
    size_t Commands() { return bed.Commands().GetUndoCommands()->size(); }

    CutFeatureBed bed;
    CamFactory cam;
    PatternLoopMicroJointListPtr all;
    // Declared before the presenter, which takes a reference to it on construction; members are
    // built in the order of declaration.
    RecordingJointView view;
    MicroJointPropertyPresenter presenter{view};
};

TEST_F(MicroJointPanel, SelectionsShowTheirItemsValuesAndRedMarks)
{
    MicroJointListPtr const b = JointsOf(CamFactory::Boundary);
    // The cases index up to at(2), so the test stops here when the boundary has fewer joints.
    ASSERT_GE(b->size(), 3u);
    // A copy is widened so that the boundary's own joint keeps its width for the other cases. It
    // sits at the same place as the original but is not in the set's list.
    MicroJointPtr const differing = boost::make_shared<MicroJoint>(*b->at(2));
    differing->SetWidth(b->at(0)->GetWidth() + 0.5);
    differing->SetParentID(b->at(2)->GetParentID());
    MicroJointPtr const onOpen = JointsOf(CamFactory::Open)->back();

    // Position turns red as soon as the joints lie at different places, width when the widths
    // differ. A single joint on an open loop removes both lead groups for the whole selection.
    // That last case has no red width because the joint from SetUp is 1.0 wide, like those on the
    // boundary.
    struct Case {
        const char* name;
        std::vector<MicroJointPtr> joints;
        std::vector<int> groups;
        bool positionRed;
        bool widthRed;
    } const cases[] = {
        {"one joint", {b->at(0)}, {Text::MJPositionGroup, Text::MJLeadInGroup, Text::MJLeadOutGroup}, false, false},
        {"three of one width", {b->at(0), b->at(1), b->at(2)},
         {Text::MJPositionGroup, Text::MJLeadInGroup, Text::MJLeadOutGroup}, true, false},
        {"three of two widths", {b->at(0), b->at(1), differing},
         {Text::MJPositionGroup, Text::MJLeadInGroup, Text::MJLeadOutGroup}, true, true},
        {"one on an open loop", {b->at(0), onOpen}, {Text::MJPositionGroup}, true, false},
    };
    for (Case const& c : cases) {
        // Moving mode is switched on first, so that the zero read after Show proves that
        // displaying a selection ends it.
        presenter.IsChangingMJPt(1);
        size_t const shown = view.pages.size();
        Show(c.joints);
        ASSERT_EQ(view.pages.size(), shown + 1) << c.name;
        EXPECT_EQ(presenter.IsChangingMJPt(), 0) << c.name;
        std::vector<int> groups;
        for (StartCutPropertyGroup const& g : presenter.GetPage().groups)
            groups.push_back(g.id);
        EXPECT_EQ(groups, c.groups) << c.name;
        StartCutPropertyItem const& x = Item(Text::MJPositionGroup, Text::LocationX);
        StartCutPropertyItem const& y = Item(Text::MJPositionGroup, Text::LocationY);
        EXPECT_TRUE(x.readOnly && y.readOnly) << c.name;
        EXPECT_EQ(x.red, c.positionRed) << c.name;
        EXPECT_EQ(y.red, c.positionRed) << c.name;
        EXPECT_EQ(Item(Text::MJPositionGroup, Text::MJWidthItem).red, c.widthRed) << c.name;
        EXPECT_EQ(Item(Text::MJPositionGroup, Text::MJWidthItem).decimals, 4) << c.name;
    }

    // One joint: its point and its values, nothing red.
    MicroJoint& one = *b->at(0);
    one.EnableLeadIn(1);
    one.EnableLeadOut(0);
    one.SetLeadOutLen(2.5);
    one.SetLeadInAng(30);
    Show({b->at(0)});
    // Worked out the same way as in Show, from the joint's pattern and an identity matrix.
    Point2D const point = one.GetBMJPt(cam.Loop(CamFactory::Boundary)->GetPatByPatID(one.GetPatternID()), Matrix2D());
    EXPECT_DOUBLE_EQ(Item(Text::MJPositionGroup, Text::LocationX).value, point.X());
    EXPECT_DOUBLE_EQ(Item(Text::MJPositionGroup, Text::LocationY).value, point.Y());
    EXPECT_EQ(Item(Text::MJLeadInGroup, Text::MJLeadInEnable).text, "Enable");
    EXPECT_EQ(Item(Text::MJLeadOutGroup, Text::MJLeadOutEnable).text, "Disable");
    EXPECT_DOUBLE_EQ(Item(Text::MJLeadOutGroup, Text::MJLeadOutLength).value, 2.5);
    EXPECT_DOUBLE_EQ(Item(Text::MJLeadInGroup, Text::MJLeadInAngle).value, 30.0) << "degrees as kept";
    for (StartCutPropertyGroup const& g : presenter.GetPage().groups)
        for (StartCutPropertyItem const& item : g.items)
            EXPECT_FALSE(item.red) << item.id;

    // Three joints whose lead-out differs: its enable, length and angle are red.
    b->at(1)->EnableLeadOut(1);
    b->at(1)->SetLeadOutLen(1.0);
    b->at(1)->SetLeadOutAng(10.0);
    b->at(1)->EnableLeadIn(1);
    b->at(1)->SetLeadInAng(30);
    b->at(1)->SetLeadInLen(one.GetLeadInLen());
    Show({b->at(0), b->at(1)});
    EXPECT_TRUE(Item(Text::MJLeadOutGroup, Text::MJLeadOutEnable).red);
    EXPECT_TRUE(Item(Text::MJLeadOutGroup, Text::MJLeadOutLength).red);
    EXPECT_TRUE(Item(Text::MJLeadOutGroup, Text::MJLeadOutAngle).red);
    EXPECT_FALSE(Item(Text::MJLeadInGroup, Text::MJLeadInEnable).red);
    EXPECT_FALSE(Item(Text::MJLeadInGroup, Text::MJLeadInAngle).red);
}

TEST_F(MicroJointPanel, EditsFileOneCommandForTheSelectionAndUndoRestoresEachJoint)
{
    MicroJointListPtr const b = JointsOf(CamFactory::Boundary);
    // One width is made to differ, so that an undo which wrote a single common value back to all
    // three joints would be caught.
    b->at(1)->SetWidth(0.8);
    std::vector<double> const widths{b->at(0)->GetWidth(), b->at(1)->GetWidth(), b->at(2)->GetWidth()};
    Show({b->at(0), b->at(1), b->at(2)});

    using Outcome = MicroJointPropertyPresenter::EditOutcome;
    // ApplyEdit changes the joints at once; the repaint is left to Finish.
    ASSERT_EQ(presenter.ApplyEdit(Text::MJPositionGroup, Text::MJWidthItem, 1.25, ""), Outcome::Filed);
    // Three joints change but one command is filed, so a single undo takes the whole edit back.
    ASSERT_EQ(Commands(), 1u);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(b->at(i)->GetWidth(), 1.25);
    // The refill after the edit: the view repainted, the page shown again under the guard.
    presenter.Finish(Outcome::Filed);
    EXPECT_EQ(view.refreshes, 1);
    EXPECT_FALSE(Item(Text::MJPositionGroup, Text::MJWidthItem).red);
    EXPECT_DOUBLE_EQ(Item(Text::MJPositionGroup, Text::MJWidthItem).value, 1.25);
    bed.Commands().Undo(bed.Commands().GetUndoCommands()->back());
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(b->at(i)->GetWidth(), widths[i]);

    // "Disable" on "Enable Lead Out": one lead command, lead-out, enable 0.
    for (int i = 0; i < 3; ++i)
        b->at(i)->EnableLeadOut(1);
    ASSERT_EQ(presenter.ApplyEdit(Text::MJLeadOutGroup, Text::MJLeadOutEnable, 0, "Disable"), Outcome::Filed);
    // Still one command: the undone width edit has left the undo list.
    ASSERT_EQ(Commands(), 1u);
    auto const lead = boost::dynamic_pointer_cast<ModifyMicroJointLeadCommand>(bed.Commands().GetUndoCommands()->back());
    ASSERT_TRUE(lead);
    // Zero marks the lead-out side; the value below it is the new enable state.
    EXPECT_EQ(lead->GetLeadIn(), 0);
    EXPECT_EQ(lead->GetValue(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(b->at(i)->EnableLeadOut(), 0);

    // Lengths and angles as entered, on their own side.
    presenter.ApplyEdit(Text::MJLeadInGroup, Text::MJLeadInAngle, 33.5, "");
    presenter.ApplyEdit(Text::MJLeadInGroup, Text::MJLeadInLength, 4.0, "");
    EXPECT_DOUBLE_EQ(b->at(2)->GetLeadInAng(), 33.5);
    EXPECT_DOUBLE_EQ(b->at(2)->GetLeadInLen(), 4.0);
    EXPECT_EQ(Commands(), 3u);

    // A width the elements cannot take: refused, 13262 after the event, nothing filed.
    ASSERT_EQ(presenter.ApplyEdit(Text::MJPositionGroup, Text::MJWidthItem, 1000.0, ""), Outcome::Refused);
    EXPECT_EQ(Commands(), 3u);
    EXPECT_TRUE(bed.Messages().Messages().empty()) << "the box waits for the end of the grid's event";
    // Kept from before Finish, to show that a refusal repaints nothing.
    int const refreshes = view.refreshes;
    presenter.Finish(Outcome::Refused);
    ASSERT_EQ(bed.Messages().Messages().size(), 1u);
    EXPECT_EQ(bed.Messages().Messages()[0].text, Text::English(13262));
    EXPECT_EQ(view.refreshes, refreshes) << "no refill";
    // The width edit was undone and this one refused, so the joint is back at the width saved at
    // the start.
    EXPECT_DOUBLE_EQ(b->at(0)->GetWidth(), widths[0]);

    // Read-only items and unknown items file nothing.
    EXPECT_EQ(presenter.ApplyEdit(Text::MJPositionGroup, Text::LocationX, 5.0, ""), Outcome::None);
    // The item can be edited, but the text is neither "Enable" nor "Disable", so the edit is
    // dropped even though the number passed is a valid 0.
    EXPECT_EQ(presenter.ApplyEdit(Text::MJLeadInGroup, Text::MJLeadInEnable, 0, "Maybe"), Outcome::None);
    EXPECT_EQ(Commands(), 3u);
}

TEST_F(MicroJointPanel, TheButtonIsEnabledForJointsAtOnePositionAndSwitchesMovingModeOn)
{
    MicroJointListPtr const b = JointsOf(CamFactory::Boundary);
    EXPECT_FALSE(presenter.CanAdjustPosition()) << "nothing shown yet";
    EXPECT_FALSE(presenter.HasSelection());
    Show({b->at(0)});
    EXPECT_TRUE(presenter.HasSelection());
    EXPECT_TRUE(presenter.CanAdjustPosition());
    // The twin shares its position with the original but has an ID of its own: several joints may
    // be selected as long as they lie at one place.
    MicroJointPtr const twin = boost::make_shared<MicroJoint>(*b->at(0));
    twin->SetParentID(b->at(0)->GetParentID());
    Show({b->at(0), twin});
    EXPECT_TRUE(presenter.CanAdjustPosition());
    Show({b->at(0), b->at(1)});
    EXPECT_FALSE(presenter.CanAdjustPosition());
    // Shown again because the last selection cannot be moved. AdjustPosition has to follow Show,
    // which switches moving mode off.
    Show({b->at(0)});
    presenter.AdjustPosition();
    EXPECT_EQ(presenter.IsChangingMJPt(), 1);
}

} // namespace
} // namespace Quorvant
