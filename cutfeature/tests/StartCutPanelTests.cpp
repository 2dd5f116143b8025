// The start-cut panel's presenter with a recording view: which items a selection shows, with
// which values, red marks and enabled states, and the one command an edit files.
#include "support/CamFactory.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutHook.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadManager.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/ModifyLeadOfPatternLoopCommand.h"
#include "cutfeature/editor/PatternLoopStartCutPropertyPresenter.h"
#include "expertlib/LeadInOutData.h"
#include "expertlib/ParamConfigItemType.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;
using Text = CutFeatureEditorText;

// Keeps a copy of each page it is given and counts refresh calls separately, so a test can tell a
// newly shown page from a mere request to refresh.
class RecordingStartCutView : public IStartCutPropertyView {
public:
    void ShowPage(StartCutPropertyPage const& page) override { pages.push_back(page); }
    void RefreshRelativeView() override { ++refreshes; }
    std::vector<StartCutPropertyPage> pages;
    int refreshes = 0;
};

// Tests change the factory's start cuts directly, call Show, and then read the presenter's page
// through Item. Members are built in the order they are declared, so the view has to stay above
// the presenter, which takes it in its initializer.
class StartCutPanel : public ::testing::Test {
protected:
    PatternLoopStartCutPtr Cut(int loop) const { return cam.StartCutOf(cam.Loop(loop)); }
    // Builds the two parallel inputs of the presenter: entry i of the points is the cached start
    // point of entry i of the list. The cut order matters, because with differing values the page
    // shows that of the first cut.
    void Show(std::vector<PatternLoopStartCutPtr> const& cuts)
    {
        auto list = boost::make_shared<PatternLoopStartCutList>();
        std::vector<Point2D> points;
        for (auto const& c : cuts) {
            list->push_back(c);
            points.push_back(c->GetCacheData()->GetStartCutPt());
        }
        presenter.DisplayLoopLead(bed.GetEditorData(), list, points, Rule());
    }
    // Gives null when the configuration's lead item is not a lead assignment rule. The last test
    // changes a length through one call and relies on later calls returning the same rule object.
    LeadAssignmentRulePtr Rule() const
    {
        return boost::dynamic_pointer_cast<LeadAssignmentRule>(cam.Config()->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    }
    // Returns null for a missing group as well as for a missing item, so one EXPECT_FALSE covers
    // both. The pointer leads into the presenter's current page: look it up again after a Show or
    // an edit instead of keeping it.
    StartCutPropertyItem const* Item(int group, int item) const
    {
        StartCutPropertyGroup const* g = presenter.GetPage().Find(group);
        return g ? g->Find(item) : nullptr;
    }
    // Counts the undo list only, so undoing a command lowers the number again.
    size_t Commands() { return bed.Commands().GetUndoCommands()->size(); }

    CutFeatureBed bed;
    CamFactory cam;
    RecordingStartCutView view;
    PatternLoopStartCutPropertyPresenter presenter{view};
};

TEST_F(StartCutPanel, OneGeometryStartWithALineLead)
{
    PatternLoopStartCutPtr const cut = Cut(CamFactory::Circle);
    ASSERT_EQ(cut->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_GEOMETRY);
    // The lead stores its angle in radians and the panel shows degrees: PI / 6 goes in here and 30
    // is expected below, within 1e-9 because of the conversion.
    cut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 3.0, MathEx::PI / 6));
    Show({cut});
    ASSERT_EQ(view.pages.size(), 1u);
    EXPECT_EQ(presenter.GetEditorData().GetView(), bed.GetViewKey());
    StartCutPropertyItem const* type = Item(Text::LeadInGroup, Text::LeadTypeItem);
    ASSERT_TRUE(type);
    EXPECT_EQ(type->text, LeadInOutData::GetNameByType(LEAD_LINE));
    EXPECT_EQ(type->options, *LeadInOutData::GetAllLeadInType());
    EXPECT_TRUE(type->enabled);
    StartCutPropertyItem const* length = Item(Text::LeadInGroup, 13152);
    StartCutPropertyItem const* angle = Item(Text::LeadInGroup, 13153);
    ASSERT_TRUE(length && angle);
    EXPECT_DOUBLE_EQ(length->value, 3.0);
    EXPECT_NEAR(angle->value, 30.0, 1e-9);
    EXPECT_EQ(angle->decimals, 4);
    // A red mark stands for values that differ within the selection, so a single start cut cannot
    // produce one in any group.
    for (StartCutPropertyGroup const& g : presenter.GetPage().groups)
        for (StartCutPropertyItem const& i : g.items)
            EXPECT_FALSE(i.red) << g.id << "/" << i.id;
    // The coordinates are shown but cannot be edited. Being unregistered is what makes ApplyEdit
    // refuse StartX in the last test.
    StartCutPropertyItem const* x = Item(Text::StartCutPointGroup, Text::StartX);
    ASSERT_TRUE(x);
    EXPECT_TRUE(x->readOnly);
    EXPECT_FALSE(x->registered);
    EXPECT_TRUE(Item(Text::StartCutPointGroup, Text::OverCutItem));
}

TEST_F(StartCutPanel, SelectionsDecideItemsRedMarksAndEnabledStates)
{
    PatternLoopStartCutPtr const a = Cut(CamFactory::Circle);
    PatternLoopStartCutPtr const b = Cut(CamFactory::Rounded);
    // Two geometry starts with over-cuts 0.1 and 0.2: the item stays on the page, turns red and
    // shows 0.1, the value of the first cut in the list.
    boost::dynamic_pointer_cast<GeometryStartCutPt>(a->GetLoopStartCutPt())->SetOverCut(0.1);
    boost::dynamic_pointer_cast<GeometryStartCutPt>(b->GetLoopStartCutPt())->SetOverCut(0.2);
    Show({a, b});
    EXPECT_TRUE(Item(Text::StartCutPointGroup, Text::OverCutItem)->red);
    EXPECT_DOUBLE_EQ(Item(Text::StartCutPointGroup, Text::OverCutItem)->value, 0.1);
    EXPECT_TRUE(Item(Text::StartCutPointGroup, Text::StartX)->red);
    EXPECT_TRUE(Item(Text::StartCutPointGroup, Text::StartY)->red);

    // Mixed point kinds: the start point only.
    PatternLoopStartCutPtr const corner = Cut(CamFactory::Rect);
    corner->SetLoopStartCutPt(boost::make_shared<CornerStartCutPt>());
    Show({a, corner});
    EXPECT_FALSE(Item(Text::StartCutPointGroup, Text::OverCutItem));
    EXPECT_EQ(presenter.GetPage().groups.size(), 1u);

    // A cut side 2: no lead groups.
    b->SetLoopCutSide(LOOP_CUT_SIDE_ON);
    // Both cuts have geometry starts again, so the point kinds agree and it is the cut side of b
    // alone that removes the lead groups.
    Show({a, b});
    EXPECT_EQ(presenter.GetPage().groups.size(), 1u);
    b->SetLoopCutSide(LOOP_CUT_SIDE_LEFT);

    // Corner starts: the lead types disabled, the lead-out length disabled by an over-cut.
    PatternLoopStartCutPtr const corner2 = Cut(CamFactory::Boundary);
    auto c1 = boost::make_shared<CornerStartCutPt>();
    auto c2 = boost::make_shared<CornerStartCutPt>();
    corner->SetLoopStartCutPt(c1);
    corner2->SetLoopStartCutPt(c2);
    // Both corners get the same kinds and lengths, so the enabled states checked below depend on
    // the corner starts and their over-cut, not on differing leads.
    for (auto const& c : {corner, corner2}) {
        c->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 3.0, 0.0));
        c->SetLeadOut(boost::make_shared<LeadInOutLine>(LEAD_TYPE_OUT, 2.0, 0.0));
    }
    Show({corner, corner2});
    EXPECT_FALSE(Item(Text::LeadInGroup, Text::LeadTypeItem)->enabled);
    EXPECT_FALSE(Item(Text::LeadOutGroup, Text::LeadTypeItem)->enabled);
    EXPECT_FALSE(Item(Text::LeadInGroup, 13153)) << "corner points show only Line's length";
    EXPECT_TRUE(Item(Text::LeadOutGroup, 13152)->enabled);
    // Only one of the two corners gets an over-cut. That is enough to disable the lead-out length
    // for the whole selection, while the lead-in length stays enabled, and the differing over-cuts
    // turn that item red.
    c2->SetOverCut(0.5);
    Show({corner, corner2});
    EXPECT_FALSE(Item(Text::LeadOutGroup, 13152)->enabled);
    EXPECT_TRUE(Item(Text::LeadInGroup, 13152)->enabled);
    EXPECT_TRUE(Item(Text::StartCutPointGroup, Text::OverCutItem)->red);
}

TEST_F(StartCutPanel, AnEditFilesOneCommandAndTheRedisplayNone)
{
    // Holes and the boundary are selected together, so one edit has to reach loops that take their
    // lead settings from different parts of the rule.
    std::vector<PatternLoopStartCutPtr> cuts{Cut(CamFactory::Circle), Cut(CamFactory::Rounded), Cut(CamFactory::Obround),
                                             Cut(CamFactory::Boundary)};
    for (auto const& c : cuts)
        c->SetLeadIn(boost::make_shared<LeadInOutArc>(LEAD_TYPE_IN, 1.0, 1.0));
    Show(cuts);
    ASSERT_TRUE(Item(Text::LeadInGroup, 13155));
    // Taken after Show, so the differences below count what the edits file and nothing that
    // displaying the selection might have done.
    size_t const before = Commands();
    EXPECT_TRUE(presenter.ApplyEdit(Text::LeadInGroup, 13155, 45.0, ""));
    ASSERT_EQ(Commands(), before + 1);
    for (auto const& c : cuts) {
        auto arc = boost::dynamic_pointer_cast<LeadInOutArc>(c->GetLeadIn());
        ASSERT_TRUE(arc);
        // The edit is entered in degrees and stored in radians, about 0.7854 for 45. The shortened
        // factor matters: EXPECT_DOUBLE_EQ allows four units in the last place, and 45 * PI / 180
        // at full precision lies further away than that.
        EXPECT_DOUBLE_EQ(arc->GetSweepAngle(), 45 * 0.01745329251994);
    }
    presenter.Redisplay();
    EXPECT_EQ(view.refreshes, 1);
    EXPECT_EQ(Commands(), before + 1) << "the redisplay builds no command";
    EXPECT_NEAR(Item(Text::LeadInGroup, 13155)->value, 45.0, 1e-9);
    // One undo restores all three.
    bed.Commands().Undo(bed.Commands().GetUndoCommands()->back());
    // The arcs were built with a sweep of 1.0 radian, and a single undo has to bring that back on
    // every cut in the list.
    for (auto const& c : cuts)
        EXPECT_DOUBLE_EQ(boost::dynamic_pointer_cast<LeadInOutArc>(c->GetLeadIn())->GetSweepAngle(), 1.0);

    // A hook chosen for the lead-out: hooks from the rule's inner-loop lead-out settings, the
    // boundary loop's too.
    Rule()->GetOuterLeadOutData()->SetLength(9.0);
    Show(cuts);
    // A lead type is chosen by its display name in the text argument; the number 0 beside it
    // carries no choice.
    ASSERT_TRUE(presenter.ApplyEdit(Text::LeadOutGroup, Text::LeadTypeItem, 0, LeadInOutData::GetNameByType(LEAD_HOOK)));
    ILeadInOutPtr const expected = LeadManager::BuildLead(LEAD_TYPE_OUT, LEAD_HOOK, 0, Rule().get());
    // The outer lead-out length was set to 9 above. If the expected hook had that length too, the
    // loop below could not tell inner settings from outer ones on the boundary.
    ASSERT_NE(LeadManager::GetLeadPropertyValue(expected.get(), 13152), 9.0);
    for (auto const& c : cuts) {
        ASSERT_EQ(c->GetLeadOut()->GetLeadInOutType(), LEAD_HOOK);
        EXPECT_DOUBLE_EQ(LeadManager::GetLeadPropertyValue(c->GetLeadOut().get(), 13152),
                         LeadManager::GetLeadPropertyValue(expected.get(), 13152));
    }
    // Unregistered items and edits while refreshing build nothing.
    EXPECT_FALSE(presenter.ApplyEdit(Text::StartCutPointGroup, Text::StartX, 1, ""));
    EXPECT_EQ(Commands(), before + 1) << "the undone edit left the undo list, the hook joined it";
}

} // namespace
} // namespace Quorvant
