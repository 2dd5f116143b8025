// What the start-cut and micro-joint actions and the picker draw in DrawBeforeFinish, read back through GL
// feedback with colours, and the viewport state they leave.
#include "support/CamFactory.h"

#include "cutfeature/PatternLoopToolManager.h"
#include "cutfeature/editor/ChangeCutDirectionOfPatternLoopAction.h"
#include "cutfeature/editor/AddCornerOnPatternLoopAction.h"
#include "cutfeature/editor/AddMicroJointOnPatternLoopAction.h"
#include "cutfeature/editor/ChangeStartCutPtOfPatternLoopAction.h"
#include "cutfeature/editor/EditMicroJointOnPatternLoopAction.h"
#include "cutfeature/editor/EditLeadOfPatternLoopAction.h"
#include "cutfeature/editor/EditToolOfPatternLoopAction.h"
#include "geometryfeature/tests/support/EventScript.h"

#include "drawwrapper/GlViewPort.h"
#include "uilib/ApplicationCore.h"
#include "drawwrapper/tests/support/OffscreenGl.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <set>

namespace Quorvant {
namespace {

using namespace Testing;

constexpr COLORREF kHover = RGB(255, 255, 0);
constexpr COLORREF kSelectedColour = RGB(0, 255, 255);
constexpr COLORREF kCursor = RGB(0, 0, 255);
// An arbitrary colour set before each drawing. Whatever an action draws without choosing a colour
// comes out in it, which is how the tests recognise the cursor of the actions that leave the
// current colour alone.
constexpr COLORREF kBefore = RGB(12, 34, 56);

// Only the distinct colours are kept. The tests can thus tell which parts were drawn, but not how
// often, in what order or in what shape.
std::set<COLORREF> StartCutColoursOf(std::vector<FeedbackPrimitive> const& prims)
{
    std::set<COLORREF> out;
    for (auto const& p : prims)
        out.insert(p.color);
    return out;
}

// The display colours are set to known values and each drawing goes through Draw, so every test
// also checks that the action leaves the viewport as it found it.
class StartCutDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the code below may use the
        // viewport without checking it again.
        ASSERT_TRUE(bed.ViewPort());
        // GL feedback returns only what is left after clipping, so the area has to take in the
        // loops as well as the selection windows dragged from (-10, -10) to (110, 110).
        bed.ViewPort()->SetDrawingArea(140, 1000, 1000, -20, -20);
        auto d = bed.Options().GetDisplayParam();
        d->SetActivePatColor(kHover);
        d->SetSelectPatColor(kSelectedColour);
        d->SetCursorColor(kCursor);
    }
    std::vector<FeedbackPrimitive> Draw(IAction& action)
    {
        GlViewPort& vp = *bed.ViewPort();
        // Colour and width are set to values that an action would hardly choose itself, so finding
        // them again afterwards means they were restored.
        vp.SetDrawColor(kBefore);
        vp.SetLineWidth(3);
        auto prims = CaptureColouredFeedback([&] { action.DrawBeforeFinish(); });
        COLORREF colour = 0;
        vp.GetDrawColor(colour);
        EXPECT_EQ(colour, kBefore);
        EXPECT_EQ(vp.GetLineWidth(), 3);
        // The variables start with values that differ from the expected ones. A getter that wrote
        // nothing would fail the check instead of passing by chance.
        tagRopMode rop = ROP_XOR;
        vp.GetROP(rop);
        EXPECT_EQ(rop, ROP_NORMAL);
        bool stipple = true;
        int factor = 0;
        unsigned short pattern = 0;
        vp.GetLineStipple(stipple, factor, pattern);
        EXPECT_FALSE(stipple);
        // The width 3 served only as a marker; the next drawing of the same test starts from width
        // 1 again.
        vp.SetLineWidth(1);
        return prims;
    }

    CutFeatureBed bed;
    CamFactory cam;
};

TEST_F(StartCutDrawing, TheStartPointActionShowsTheLoopThenOnlyTheRing)
{
    // No lead rule is needed, since the test never places a start and only looks at the hover and
    // candidate stages.
    auto action = boost::make_shared<ChangeStartCutPtOfPatternLoopAction>(
        cam.Patterns(), cam.Loops(), cam.Features(), bed.ViewPort(), LeadAssignmentRulePtr());
    IPatternLoopPtr const rect = cam.Loop(CamFactory::Boundary);
    COLORREF const toolColour = PatternLoopToolManager::GetLoopDisplayColor(cam.ToolOf(rect).get());
    Drive(*action, {Move(70, 0.2)});
    EXPECT_EQ(StartCutColoursOf(Draw(*action)).count(toolColour), 1u) << "the hovered loop in its tool's colour";
    // The press picks the loop, and the move after it supplies the candidate point that the ring
    // marks.
    Drive(*action, {Down(70, 0.2), Move(70, 0.2)});
    ASSERT_EQ(action->GetPickState(), 1);
    std::set<COLORREF> const colours = StartCutColoursOf(Draw(*action));
    // The whole set is compared, so the tool colour must be gone: once picked, the loop is no
    // longer drawn by this action.
    EXPECT_EQ(colours, (std::set<COLORREF>{RGB(255, 128, 128), kBefore})) << "the ring and the cursor only";
}

TEST_F(StartCutDrawing, TheDirectionActionHighlightsTheHoveredLoop)
{
    auto action = boost::make_shared<ChangeCutDirectionOfPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                            bed.ViewPort());
    EXPECT_EQ(StartCutColoursOf(Draw(*action)), std::set<COLORREF>{kBefore}) << "no loop: the cursor only";
    Drive(*action, {Move(70, 0.2)});
    // The hovered loop appears in the hover colour here, not in the colour of its tool as with the
    // start point action.
    EXPECT_EQ(StartCutColoursOf(Draw(*action)), (std::set<COLORREF>{kHover, kBefore}));
}

TEST_F(StartCutDrawing, ThePickerShowsItsWindowHoverAndSelection)
{
    ApplicationCore app;
    // The core is declared before the scope that refers to it, so it is destroyed after it.
    ScopedApplicationCore scope(&app);
    auto action = boost::make_shared<EditLeadOfPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                  bed.ViewPort(), LeadAssignmentRulePtr(),
                                                                  ConditionTypeListPtr());
    // The first window from (-10, -10) to (110, 110) fills the selection. The second press at (0,
    // 0) is never released, so the picker is still dragging when it is drawn, and window,
    // selection and hover can be seen together.
    Drive(*action, {Move(50, 50), Down(-10, -10), Up(110, 110), Down(0, 0), Move(50, 50)});
    ASSERT_EQ(action->GetPicker().GetState(), 1);
    ASSERT_FALSE(action->GetPicker().GetSelection().empty());
    std::set<COLORREF> const colours = StartCutColoursOf(Draw(*action));
    EXPECT_EQ(colours.count(kHover), 1u);
    EXPECT_EQ(colours.count(kSelectedColour), 1u);
    // The picker sets the cursor colour itself, so here the cursor is not found in the colour set
    // before the drawing.
    EXPECT_EQ(colours.count(kCursor), 1u);
    EXPECT_EQ(colours.count(bed.Options().GetDisplayParam()->GetPatColor()), 1u) << "the window";
}

TEST_F(StartCutDrawing, TheToolActionShowsSelectedLoopsInTheirToolColourAndTheWindow)
{
    ApplicationCore app;
    ScopedApplicationCore scope(&app);
    auto action = boost::make_shared<EditToolOfPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                  bed.ViewPort(), ToolAssignmentRulePtr(),
                                                                  LeadAssignmentRulePtr(), ConditionTypeListPtr());
    IPatternLoopPtr const boundary = cam.Loop(CamFactory::Boundary);
    PatternLoopToolPtr const tool = cam.ToolOf(boundary);
    // The tool gets its own colour to set it apart from the others, but the expected value is
    // still asked from the tool manager, which decides what colour a loop is shown in.
    tool->SetToolColor(RGB(200, 10, 10));
    // Press and release at the same position are a click on the boundary, which selects that one
    // loop and opens no lasting window.
    Drive(*action, {Move(50, 0.1), Down(50, 0.1), Up(50, 0.1)});
    ASSERT_EQ(action->GetSelectedLoops()->size(), 1u);
    std::set<COLORREF> colours = StartCutColoursOf(Draw(*action));
    EXPECT_EQ(colours.count(PatternLoopToolManager::GetLoopDisplayColor(tool.get())), 1u);

    // Dragging: the dashed window in the pattern colour as well.
    Drive(*action, {Down(-10, -10), Move(110, 110)});
    ASSERT_EQ(action->GetPickState(), 1);
    // The set is taken again because the earlier one was read before the drag began.
    colours = StartCutColoursOf(Draw(*action));
    EXPECT_EQ(colours.count(bed.Options().GetDisplayParam()->GetPatColor()), 1u) << "the window";
}

TEST_F(StartCutDrawing, TheMicroJointActionsShowTheLoopTheRingAndTheCursor)
{
    constexpr COLORREF kRing = RGB(255, 128, 128);
    IPatternLoopPtr const boundary = cam.Loop(CamFactory::Boundary);
    COLORREF const toolColour = PatternLoopToolManager::GetLoopDisplayColor(cam.ToolOf(boundary).get());
    auto add = boost::make_shared<AddMicroJointOnPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                    bed.ViewPort(), cam.Config());
    EXPECT_EQ(StartCutColoursOf(Draw(*add)), std::set<COLORREF>{kBefore}) << "no loop: the cursor only";
    Drive(*add, {Move(70, 0.2)});
    EXPECT_EQ(StartCutColoursOf(Draw(*add)), (std::set<COLORREF>{toolColour, kBefore}));
    Drive(*add, {Down(70, 0.2), Move(70, 0.2)});
    ASSERT_EQ(add->GetStep(), 1);
    // Unlike the start point action, this one keeps drawing the loop after it was picked, so three
    // colours are expected in step 1.
    EXPECT_EQ(StartCutColoursOf(Draw(*add)), (std::set<COLORREF>{toolColour, kRing, kBefore})) << "the chosen loop and the ring";

    ApplicationCore app;
    ScopedApplicationCore scope(&app);
    auto edit = boost::make_shared<EditMicroJointOnPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                      bed.ViewPort());
    MicroJointPtr const joint = cam.JointsOf(boundary)->at(0);
    // The position is asked from the joint itself, so the click hits it wherever the factory put
    // it on the boundary.
    Point2D const at = joint->GetBMJPt(boundary->GetPatByPatID(joint->GetPatternID()), Matrix2D());
    Drive(*edit, {Move(at.X(), at.Y()), Down(at.X(), at.Y()), Up(at.X(), at.Y())});
    EXPECT_EQ(StartCutColoursOf(Draw(*edit)).count(kSelectedColour), 1u) << "not moving: the picker's drawing";
    // Despite its name the call with 1 sets the mode: from now on the edit action draws the ring
    // for the new position in place of the picker's hover and selection.
    bed.Panel(CutFeaturePanelKind::MicroJoint).IsChangingMJPt(1);
    Drive(*edit, {Move(70, 0.2)});
    EXPECT_EQ(StartCutColoursOf(Draw(*edit)), (std::set<COLORREF>{kRing, kBefore})) << "moving: the ring and the cursor";
}

TEST_F(StartCutDrawing, TheCornerAddActionShowsTheCornerPointAndTheCursor)
{
    constexpr COLORREF kMark = RGB(255, 128, 128);
    auto add = boost::make_shared<AddCornerOnPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                bed.ViewPort());
    EXPECT_EQ(StartCutColoursOf(Draw(*add)), std::set<COLORREF>{kBefore}) << "no point: the cursor only";
    // The cursor is about 1.4 away from the corner (100, 40), 1 in each direction, and the action
    // must offer the exact corner and not the cursor position.
    Drive(*add, {Move(99, 41)});
    // The corner is held by a pointer that is null while none is found, so it must be checked
    // before the next line reads through it.
    ASSERT_TRUE(add->GetCornerPoint());
    EXPECT_EQ(*add->GetCornerPoint(), Point2D(100, 40));
    EXPECT_EQ(StartCutColoursOf(Draw(*add)), (std::set<COLORREF>{kMark, kBefore}));
}

} // namespace
} // namespace Quorvant
