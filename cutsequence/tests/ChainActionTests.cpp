// The add-chain action (125) in the sequence editor, driven by world-coordinate clicks on the
// editor sheet with a row of unsequenced plates and a few other parts beside it: points that
// are only collected, the chain made at the first accepted loop, the refusals in both states,
// the loop-capture distance at two zooms with the snap to the start cut, the pick on an array
// loop, undo and redo of every step, the cancel key and the rubber band.
#include "cutsequence/editor/AddChainCutSequenceAction.h"
#include "cutsequence/editor/ChainLoopCheck.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"

#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutsequence/ComCutGroup.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/SequenceWarning.h"
#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "options/QVOptionInfo.h"
#include "partlayout/model/LoopInstManager.h"
#include "uilib/CommandManager.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant::Testing {
namespace {

// A part that is nothing but a 2 x 2 grid of circles of radius 5, 20 apart from (10, 10),
// the array loop flagged as its boundary: the geometry model never makes such a boundary, but
// the pick handles it and is shown on it.
PartPtr ArrayOnlyPart()
{
    auto patterns = boost::make_shared<PatternList>();
    auto array = boost::make_shared<GridArrayPattern>(Point2D(10, 10), 20, 2, 20, 2);
    IPatternPtr control = boost::make_shared<CirclePattern>(Point2D(10, 10), 5);
    array->SetControlPat(control);
    control->SetBeControlPat(array);
    control->UpdateCache();
    array->UpdateCache();
    patterns->push_back(control);
    auto loop = boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(array, 1));
    CutSetup setup;
    setup.leadIn = setup.leadOut = false;
    PartPtr const part = SheetFixture::BuildPart("array only", {loop}, setup, patterns);
    loop->IsBoundaryLoop(1);
    return part;
}

class ChainActionTest : public ::testing::Test {
protected:
    enum Extra { P1, P2, P3, Lp, J, R1, N, Arr };

    ChainActionTest()
        : h(SeqSheetFixture::Leads::None, [this](SeqSheetFixture& f) {
              // P1 to P3: plates in a row; Lp: the L part; J: a part whose boundary tool is
              // wider; R1: a ring; N: a frame whose boundary is not cut; Arr: an array loop.
              extra.push_back(f.Place(SeqPart::Plate, Point2D(1000, 100)));
              extra.push_back(f.Place(SeqPart::Plate, Point2D(1200, 100)));
              extra.push_back(f.Place(SeqPart::Plate, Point2D(1400, 100)));
              extra.push_back(f.Place(SeqPart::L, Point2D(1000, 400)));
              BoundaryTool(f.GetPart(SeqPart::Joined))
                  ->SetToolWidth(BoundaryTool(f.GetPart(SeqPart::Plate))->GetToolWidth() + 1);
              extra.push_back(f.Place(SeqPart::Joined, Point2D(1200, 400)));
              extra.push_back(f.Place(SeqPart::Ring, Point2D(1400, 400)));
              BoundaryTool(f.GetPart(SeqPart::Frame))->SetIsToolDiabled(true);
              extra.push_back(f.Place(SeqPart::Frame, Point2D(1600, 400)));
              extra.push_back(f.Sheet().Layout().Place(ArrayOnlyPart(), Point2D(1000, 800)));
          })
    {
        h.Editor().SetAction(ADD_CHAIN_CUT_SEQUENCE);
    }

    AddChainCutSequenceAction* Action()
    {
        return dynamic_cast<AddChainCutSequenceAction*>(h.Editor().GetActionObject().get());
    }
    LoopInstancePtr Boundary(Extra which) { return h.Sheet().Fixture().LoopOf(extra.at(which), 0); }
    // A point of the top side of plate P1, P2 or P3 (their start cuts lie on the bottom side).
    static Point2D TopOf(Extra which) { return Point2D(1030 + 200 * which, 150); }
    size_t UndoCount() { return h.Bed().Commands().GetUndoCommands()->size(); }
    std::vector<std::string> Texts() { return h.Messages().Texts(); }

    std::vector<PartPlacementPtr> extra;
    SequenceEditorHarness h;
};

TEST_F(ChainActionTest, ClicksOffTheLoopsOnlyCollectPoints)
{
    ASSERT_NE(Action(), nullptr);
    SequenceSnapshot const before = h.Snapshot();
    h.Click(Point2D(900, 1000));
    h.Click(Point2D(950, 1100));
    EXPECT_EQ(h.LastPrompt(), AddChainCutSequenceAction::PromptText);
    EXPECT_EQ(Action()->GetState(), 0);
    EXPECT_EQ(*Action()->GetPickedPts(), (Point2DList{Point2D(900, 1000), Point2D(950, 1100)}));
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(h.Snapshot(), before);
}

TEST_F(ChainActionTest, TheFirstAcceptedLoopMakesTheChainAndItsUndoGoesBackToCollecting)
{
    SequenceSnapshot const original = h.Snapshot();
    h.Click(Point2D(900, 1000));
    h.Click(Point2D(950, 300));
    h.Click(TopOf(P1));
    ASSERT_EQ(Action()->GetState(), 1);
    ChainCutSequencePtr const chain = Action()->GetChain();
    ASSERT_TRUE(chain);
    // Appended, the plate's three holes in front; the start cut at the pick.
    CutSequenceListPtr const list = h.Sequences();
    ASSERT_EQ(list->GetCutSequenceIndex(chain), static_cast<int>(list->size()) - 1);
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(list->at(list->size() - i)->GetCutSequenceType(), CUTSEQ_LOOP_SEQUENCE);
    EXPECT_LT(Boundary(P1)->GetStartCutPt().DistanceTo(TopOf(P1)), 1e-6);
    ChainNodeListPtr const nodes = chain->GetChainNodes();
    EXPECT_EQ(boost::dynamic_pointer_cast<ChainPtNode>(nodes->at(0))->GetPt(), Point2D(900, 1000));
    EXPECT_EQ(boost::dynamic_pointer_cast<ChainPtNode>(nodes->at(1))->GetPt(), Point2D(950, 300));
    EXPECT_EQ(nodes->back()->GetChainNodeType(), CHAIN_LOOP_NODE);
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(h.Bed().Commands().GetUndoCommands()->back()->GetCommandName(), "Add Chain Sequence");
    SequenceSnapshot const made = h.Snapshot();

    h.Undo();
    EXPECT_EQ(Action()->GetState(), 0);
    EXPECT_EQ(h.Snapshot(), original);
    EXPECT_EQ(Action()->GetPickedPts()->size(), 2u);
    h.Redo();
    EXPECT_EQ(Action()->GetState(), 1);
    EXPECT_EQ(h.Snapshot(), made);

    // After the undo a loop starts a new chain, headed by the kept points.
    h.Undo();
    h.Click(TopOf(P2));
    ASSERT_EQ(Action()->GetState(), 1);
    ChainCutSequencePtr const second = Action()->GetChain();
    EXPECT_NE(second, chain);
    EXPECT_EQ(boost::dynamic_pointer_cast<ChainPtNode>(second->GetChainNodes()->at(0))->GetPt(), Point2D(900, 1000));
    EXPECT_EQ(
        boost::dynamic_pointer_cast<ChainLoopNode>(second->GetChainNodes()->back())->GetLoopInst()->GetPartInstanceID(),
        Boundary(P2)->GetPartInstanceID());
    EXPECT_TRUE(h.Bed().Commands().GetRedoCommands()->empty());
}

TEST_F(ChainActionTest, RefusedLoopsChangeNothingInEitherState)
{
    // G's boundary cut by a common-cut sequence in place of its loop sequence.
    CutSequenceListPtr const list = h.Sequences();
    PartInstancePtr const g = h.Sheet().InstanceAt(SeqEditSheet::G);
    auto members = boost::make_shared<PartInstanceList>();
    members->push_back(g);
    auto group = boost::make_shared<ComCutGroup>(members, AvoidDataPtr(), DIRECTION_CCW, 0.0, 0.2, false);
    int const at = list->GetCutSequenceIndex_2(6);
    (*list)[static_cast<size_t>(at)] = boost::make_shared<ComCutSequence>(group, g->GetID());
    h.Editor().SetAction(ADD_CHAIN_CUT_SEQUENCE);

    struct Case {
        const char* what;
        Point2D at;
        int text;
    };
    Point2D const onBridge = h.Sheet().PointOn(SeqEditSheet::B, 0);
    Point2D const onChain = h.Sheet().PointOn(SeqEditSheet::D, 0);
    Point2D const onCommonCut = h.Sheet().PointOn(SeqEditSheet::G, 0);
    Point2D const noCutting = Boundary(N)->GetStartCutPt();
    std::vector<Case> const first = {{"no-cutting", noCutting, ChainLoopCheck::NoCuttingText},
                                     {"common cut", onCommonCut, ChainLoopCheck::InCommonCutText},
                                     {"bridge", onBridge, ChainLoopCheck::InBridgeText},
                                     {"chain", onChain, ChainLoopCheck::InChainText}};
    auto refuse = [&](const Case& c) {
        SCOPED_TRACE(c.what);
        SequenceSnapshot const before = h.Snapshot();
        size_t const undos = UndoCount();
        h.Messages().Clear();
        h.Click(c.at);
        ASSERT_EQ(h.Messages().Messages().size(), 1u);
        MessageRequest const box = h.Messages().Messages().front();
        EXPECT_EQ(box.text, SequenceWarning::TranslateString(c.text));
        EXPECT_EQ(box.caption, "Quorvant");
        EXPECT_EQ(box.icon, MessageIcon::Warning);
        EXPECT_EQ(h.Snapshot(), before);
        EXPECT_EQ(UndoCount(), undos);
    };
    for (Case const& c : first) {
        refuse(c);
        EXPECT_EQ(Action()->GetState(), 0);
    }
    EXPECT_TRUE(Action()->GetPickedPts()->empty());

    h.Click(TopOf(P1));
    ASSERT_EQ(Action()->GetState(), 1);
    h.Click(Boundary(R1)->GetStartCutPt());
    ASSERT_EQ(UndoCount(), 2u);
    // The ring's tool now has J's size: J still differs from the chain's first loop, and a
    // plate of the first loop's size is taken though it differs from the last.
    BoundaryTool(h.Sheet().Fixture().GetPart(SeqPart::Ring))
        ->SetToolWidth(BoundaryTool(h.Sheet().Fixture().GetPart(SeqPart::Joined))->GetToolWidth());
    std::vector<Case> const later = first;
    for (Case const& c : later)
        refuse(c);
    refuse({"the chain's own loop", TopOf(P1), ChainLoopCheck::InChainText});
    refuse({"another tool size", Boundary(J)->GetStartCutPt(), ChainLoopCheck::ToolSizeText});
    EXPECT_EQ(Action()->GetState(), 1);
    h.Click(TopOf(P2));
    EXPECT_EQ(UndoCount(), 3u);
}

TEST_F(ChainActionTest, TheCaptureIsEightPixelsAtEveryZoomAndTheStartCutSnaps)
{
    Point2D const start = Boundary(P1)->GetStartCutPt(); // on the bottom side
    // 20 units below the bottom side, away from the start cut: within 8 px at 3 units a
    // pixel (24), not at 1.5 (12).
    Point2D const below(start.X() + 40, 80);
    h.Move(below);
    EXPECT_TRUE(Action()->GetLoopUnderCursor());
    EXPECT_FALSE(Action()->IsSnapToStartPt());
    EXPECT_LT(Action()->GetPickPt().DistanceTo(Point2D(start.X() + 40, 100)), 1e-6);
    h.ViewPort()->SetDrawingArea(1500, 1000, 500, 0, 0);
    h.Move(below);
    EXPECT_FALSE(Action()->GetLoopUnderCursor());
    h.Move(Point2D(start.X() + 40, 90));
    EXPECT_TRUE(Action()->GetLoopUnderCursor());
    // 11 units from the start cut snaps at this zoom; the click keeps the start cut.
    h.Move(Point2D(start.X() + 11, 100));
    EXPECT_TRUE(Action()->IsSnapToStartPt());
    h.Click(Point2D(start.X() + 11, 100));
    ASSERT_EQ(Action()->GetState(), 1);
    EXPECT_EQ(Boundary(P1)->GetStartCutPt(), start);
    // 13 units away does not snap: the next plate's start cut moves to the pick.
    Point2D const next = Boundary(P2)->GetStartCutPt();
    h.Click(Point2D(next.X() + 13, 95));
    EXPECT_FALSE(Action()->IsSnapToStartPt());
    EXPECT_LT(Boundary(P2)->GetStartCutPt().DistanceTo(Point2D(next.X() + 13, 100)), 1e-6);
}

TEST_F(ChainActionTest, TheCaptureDistanceIsTheOptionsAtTheNextMove)
{
    Point2D const start = Boundary(P1)->GetStartCutPt();
    Point2D const below(start.X() + 40, 80); // 20 units below the bottom side
    EXPECT_EQ(AddChainCutSequenceAction::CaptureDistancePixels(), OptionDefaults::kLoopCaptureDistance);
    auto const options = boost::make_shared<QVOptionInfo>();
    ScopedOptionInfo const scope(options);
    options->GetSheetEditParam()->SetLoopCaptureDistance(6); // 18 units at 3 units a pixel
    h.Move(below);
    EXPECT_FALSE(Action()->GetLoopUnderCursor());
    options->GetSheetEditParam()->SetLoopCaptureDistance(7); // 21 units
    h.Move(below);
    EXPECT_TRUE(Action()->GetLoopUnderCursor());
}

TEST_F(ChainActionTest, OnAnArrayLoopThePickLiesOnItsFirstInstance)
{
    // The array's first circle is about (1010, 810); the cursor near the second one's left.
    h.Move(Point2D(1023, 831));
    ASSERT_TRUE(Action()->GetLoopUnderCursor());
    ASSERT_FALSE(Action()->IsSnapToStartPt());
    EXPECT_EQ(Action()->GetPickNodeIndex(), 0);
    EXPECT_NEAR(Action()->GetPickPt().DistanceTo(Point2D(1010, 810)), 5.0, 1e-6);
}

TEST_F(ChainActionTest, EveryStepIsUndoneAndRedoneExactly)
{
    std::vector<SequenceSnapshot> steps{h.Snapshot()};
    std::vector<std::string> names;
    auto step = [&](const Point2D& at) {
        h.Click(at);
        steps.push_back(h.Snapshot());
        names.push_back(h.Bed().Commands().GetUndoCommands()->back()->GetCommandName());
    };
    h.Click(Point2D(950, 300)); // collected: no step
    step(TopOf(P1));
    step(Point2D(1150, 300)); // a free point
    step(TopOf(P2));
    step(Boundary(P3)->GetStartCutPt()); // P2 to P3: a link between two loops
    step(Boundary(Lp)->GetStartCutPt());
    EXPECT_EQ(names, (std::vector<std::string>{"Add Chain Sequence", "Add Chain Node", "Add Chain Node",
                                               "Add Chain Node", "Add Chain Node"}));
    ASSERT_EQ(UndoCount(), 5u);
    for (size_t i = steps.size() - 1; i > 0; --i) {
        h.Undo();
        EXPECT_EQ(h.Snapshot(), steps[i - 1]) << "undo to step " << i - 1;
    }
    EXPECT_EQ(Action()->GetState(), 0);
    for (size_t i = 1; i < steps.size(); ++i) {
        h.Redo();
        EXPECT_EQ(h.Snapshot(), steps[i]) << "redo to step " << i;
    }
    EXPECT_EQ(Action()->GetState(), 1);
}

TEST_F(ChainActionTest, TheCancelKeyHandsOverToTheSelection)
{
    h.Click(Point2D(900, 1000));
    h.Key('A');
    EXPECT_EQ(h.CurrentType(), ADD_CHAIN_CUT_SEQUENCE);
    h.Key(SequenceEditorHarness::kEscape);
    EXPECT_EQ(h.CurrentType(), SELECT_CUT_SEQUENCE);
    ASSERT_FALSE(h.Messenger().Log().empty());
    EXPECT_EQ(h.Messenger().Log().back(), (SheetMessage{SheetMessage::Way::Post, 14997, 3, {}}));
}

// The rubber band in window pixels (y up), 3 units a pixel from (0, 0).
class ChainRubberBandTest : public ChainActionTest {
protected:
    using Prims = std::vector<FeedbackPrimitive>;

    Prims Draw()
    {
        COLORREF const colour = RGB(10, 200, 30);
        h.ViewPort()->SetDrawColor(colour);
        h.ViewPort()->SetLineWidth(3);
        Prims const prims = CaptureColouredFeedback([&] { Action()->DrawBeforeFinish(); });
        COLORREF after = 0;
        h.ViewPort()->GetDrawColor(after);
        EXPECT_EQ(after, colour);
        EXPECT_EQ(h.ViewPort()->GetLineWidth(), 3);
        return prims;
    }
    // A line primitive from a to b (either way round), in world coordinates.
    static bool HasLine(const Prims& prims, const Point2D& a, const Point2D& b)
    {
        auto near = [](const std::pair<double, double>& v, const Point2D& p) {
            return std::abs(v.first - p.X() / 3) < 0.6 && std::abs(v.second - p.Y() / 3) < 0.6;
        };
        for (FeedbackPrimitive const& p : prims)
            if ((p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN) && p.vertices.size() == 2 &&
                ((near(p.vertices[0], a) && near(p.vertices[1], b)) ||
                 (near(p.vertices[0], b) && near(p.vertices[1], a))))
                return true;
        return false;
    }
    static int CountColour(const Prims& prims, COLORREF colour)
    {
        return static_cast<int>(
            std::count_if(prims.begin(), prims.end(), [&](const FeedbackPrimitive& p) { return p.color == colour; }));
    }
};

TEST_F(ChainRubberBandTest, StateZeroDrawsThePointsAndTheLineToTheCursorPickOrPiercePoint)
{
    h.Click(Point2D(900, 900));
    h.Click(Point2D(960, 990));
    Point2D const cursor(990, 1200);
    h.Move(cursor);
    Prims prims = Draw();
    EXPECT_TRUE(HasLine(prims, Point2D(900, 900), Point2D(960, 990)));
    EXPECT_TRUE(HasLine(prims, Point2D(960, 990), cursor));
    EXPECT_EQ(CountColour(prims, RGB(255, 0, 0)), 0);

    h.Move(Point2D(TopOf(P1).X(), 160)); // the pick, no snap: the ring
    prims = Draw();
    EXPECT_TRUE(HasLine(prims, Point2D(960, 990), Action()->GetPickPt()));
    EXPECT_GT(CountColour(prims, RGB(255, 128, 128)), 0);
    EXPECT_EQ(CountColour(prims, RGB(255, 0, 0)), 0);

    Point2D const start = Boundary(P1)->GetStartCutPt();
    h.Move(Point2D(start.X() + 3, start.Y() - 3)); // the snap: the red mark
    prims = Draw();
    EXPECT_TRUE(HasLine(prims, Point2D(960, 990), LoopInstManager::GetPiercePt(Boundary(P1).get())));
    EXPECT_GT(CountColour(prims, RGB(255, 0, 0)), 0);
}

TEST_F(ChainRubberBandTest, StateOneLeadsFromTheChainsEndOnlyWhilePointsWereCollected)
{
    h.Click(TopOf(P1)); // a chain of the loop alone
    Point2D const cursor(1100, 1200);
    h.Move(cursor);
    EXPECT_FALSE(HasLine(Draw(), Action()->GetChain()->GetLastCutPt(), cursor));

    h.Undo();
    h.Click(Point2D(900, 900));
    h.Click(TopOf(P1));
    h.Move(cursor);
    EXPECT_TRUE(HasLine(Draw(), Action()->GetChain()->GetLastCutPt(), cursor));
}

} // namespace
} // namespace Quorvant::Testing
