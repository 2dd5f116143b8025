// The add-bridge action (120) in the sequence editor, driven by world-coordinate clicks on the
// editor sheet with a row of six unsequenced plates beside it: the hover without a distance
// limit, the refusals of both states, the four commands chosen by which loops a bridge cuts
// already, undo and redo of every step, the cancel key and the marks drawn.
#include "cutsequence/editor/AddBridgeCutSequenceAction.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"

#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/ComCutGroup.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/SequenceWarning.h"
#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "expertlib/BdgeCutParam.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace Quorvant::Testing {
namespace {

class BridgeActionTest : public ::testing::Test {
protected:
    static constexpr int PlateCount = 6;
    static constexpr double Width = 4.0;

    BridgeActionTest()
        : h(SeqSheetFixture::Leads::None, [this](SeqSheetFixture& f) {
              // P1 to P6: plates in a row, 10 apart; J: a part whose boundary tool is wider;
              // N: a frame whose boundary is not cut.
              for (int i = 0; i < PlateCount; ++i)
                  plates.push_back(f.Place(SeqPart::Plate, Point2D(1000 + 110 * i, 100)));
              BoundaryTool(f.GetPart(SeqPart::Joined))
                  ->SetToolWidth(BoundaryTool(f.GetPart(SeqPart::Plate))->GetToolWidth() + 1);
              j = f.Place(SeqPart::Joined, Point2D(1000, 400));
              BoundaryTool(f.GetPart(SeqPart::Frame))->SetIsToolDiabled(true);
              n = f.Place(SeqPart::Frame, Point2D(1600, 400));
          })
    {
        Rule()->GetBdgeCutParam()->SetBdgeWidth(Width);
        h.Editor().SetAction(ADD_BRIDGE_CUT_SEQUENCE);
    }

    boost::shared_ptr<CutSequenceGenerationRule> Rule()
    {
        return boost::dynamic_pointer_cast<CutSequenceGenerationRule>(h.Config()->GetItemByType(PARAMCONFIG_ITEM_SEQUENCE));
    }
    AddBridgeCutSequenceAction* Action()
    {
        return dynamic_cast<AddBridgeCutSequenceAction*>(h.Editor().GetActionObject().get());
    }
    // The middle of the right and the left edge of plate Pi (1 to 6).
    static Point2D RightOf(int i) { return Point2D(1100 + 110 * (i - 1), 125); }
    static Point2D LeftOf(int i) { return Point2D(1000 + 110 * (i - 1), 125); }
    LoopInstancePtr Plate(int i) { return h.Sheet().Fixture().LoopOf(plates.at(static_cast<size_t>(i - 1)), 0); }
    size_t UndoCount() { return h.Bed().Commands().GetUndoCommands()->size(); }
    std::string LastCommandName() { return h.Bed().Commands().GetUndoCommands()->back()->GetCommandName(); }

    // A plate's name ("P1") or "?" for another loop.
    std::string Name(const LoopInstance& loop)
    {
        for (int i = 1; i <= PlateCount; ++i)
            if (Plate(i)->SameLoopAs(loop))
                return "P" + std::to_string(i);
        return "?";
    }
    // The tree under the node: its plate, then its sub-nodes' trees in parentheses.
    std::string Tree(const BridgeNode& node)
    {
        std::string tree = Name(*node.GetLoopInst());
        std::string subs;
        for (BridgeNodePtr const& sub : *node.GetSubBridgeNodes())
            subs += (subs.empty() ? "" : " ") + Tree(*sub);
        return subs.empty() ? tree : tree + "(" + subs + ")";
    }
    // The tree of the bridge sequence that cuts the plate; "" when none does.
    std::string TreeOf(int plate)
    {
        auto const seq = boost::dynamic_pointer_cast<BridgeSequence>(
            h.Sequences()->GetCutSequenceByLoopInstance(Plate(plate).get()));
        return seq ? Tree(*seq->GetRootBdgeNode()) : std::string();
    }
    size_t BridgeCount()
    {
        return static_cast<size_t>(std::count_if(h.Sequences()->begin(), h.Sequences()->end(), [](const ICutSequencePtr& s) {
            return s->GetCutSequenceType() == CUTSEQ_BRIDGE_SEQUENCE;
        }));
    }
    // Two clicks: the first loop, then the second.
    void Bridge(const Point2D& first, const Point2D& second)
    {
        h.Click(first);
        h.Click(second);
    }

    std::vector<PartPlacementPtr> plates;
    PartPlacementPtr j, n;
    SequenceEditorHarness h;
};

TEST_F(BridgeActionTest, TheNearestBoundaryIsHoveredHoweverFar)
{
    ASSERT_NE(Action(), nullptr);
    // Far below P1 (90 units, 30 pixels): its bottom side, on the node of that side.
    h.Move(Point2D(1050, 10));
    ASSERT_TRUE(Action()->GetFirstLoop());
    EXPECT_TRUE(Action()->GetFirstLoop()->SameLoopAs(*Plate(1)));
    EXPECT_LT(Action()->GetFirstPt().DistanceTo(Point2D(1050, 100)), 1e-6);
    EXPECT_GE(Action()->GetFirstNodeIndex(), 0);
    // A hole is no candidate: inside P1 the boundary's nearest point.
    h.Move(Point2D(1020, 125));
    EXPECT_TRUE(Action()->GetFirstLoop()->SameLoopAs(*Plate(1)));
    EXPECT_LT(Action()->GetFirstPt().DistanceTo(Point2D(1000, 125)), 1e-6);

    // In state 1 the hover fills the second end; the first stays where it was clicked.
    h.Click(RightOf(1));
    ASSERT_EQ(Action()->GetState(), 1);
    EXPECT_FALSE(Action()->GetSecondLoop());
    h.Move(Point2D(1115, 130));
    ASSERT_TRUE(Action()->GetSecondLoop());
    EXPECT_TRUE(Action()->GetSecondLoop()->SameLoopAs(*Plate(2)));
    EXPECT_LT(Action()->GetSecondPt().DistanceTo(Point2D(1110, 130)), 1e-6);
    EXPECT_LT(Action()->GetFirstPt().DistanceTo(RightOf(1)), 1e-6);
    EXPECT_EQ(h.LastPrompt(), AddBridgeCutSequenceAction::PromptText);
}

TEST_F(BridgeActionTest, RefusalsWarnAndKeepTheState)
{
    // G's boundary cut by a common-cut sequence in place of its loop sequence.
    CutSequenceListPtr const list = h.Sequences();
    PartInstancePtr const g = h.Sheet().InstanceAt(SeqEditSheet::G);
    auto members = boost::make_shared<PartInstanceList>();
    members->push_back(g);
    auto group = boost::make_shared<ComCutGroup>(members, AvoidDataPtr(), DIRECTION_CCW, 0.0, 0.2, false);
    (*list)[static_cast<size_t>(list->GetCutSequenceIndex_2(6))] = boost::make_shared<ComCutSequence>(group, g->GetID());
    h.Editor().SetAction(ADD_BRIDGE_CUT_SEQUENCE);

    struct Case {
        const char* what;
        int state;
        Point2D at;
        int text;
        double width = Width;
    };
    Point2D const noCutting(1600, 500);
    Point2D const onCommonCut = h.Sheet().PointOn(SeqEditSheet::G, 0);
    Point2D const onChain = h.Sheet().PointOn(SeqEditSheet::D, 0);
    Case const cases[] = {
        {"no-cutting first", 0, noCutting, AddBridgeCutSequenceAction::NoCuttingText},
        {"common cut first", 0, onCommonCut, AddBridgeCutSequenceAction::InCommonCutText},
        {"chain first", 0, onChain, AddBridgeCutSequenceAction::InChainText},
        {"a first loop that is accepted", 0, RightOf(1), 0},
        {"no-cutting second", 1, noCutting, AddBridgeCutSequenceAction::NoCuttingText},
        {"the same loop far from the first point", 1, LeftOf(1), AddBridgeCutSequenceAction::SameLoopText},
        // J lies where no bridge to P1 would fit either: the tool size is told first.
        {"another tool size", 1, Point2D(1060, 460), AddBridgeCutSequenceAction::ToolSizeText},
        {"common cut second", 1, onCommonCut, AddBridgeCutSequenceAction::InCommonCutText},
        {"chain second", 1, onChain, AddBridgeCutSequenceAction::InChainText},
        {"a bridge wider than the plate's side", 1, LeftOf(2), AddBridgeCutSequenceAction::NoFitText, 60.0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Action()->GetState(), c.state);
        Rule()->GetBdgeCutParam()->SetBdgeWidth(c.width);
        SequenceSnapshot const before = h.Snapshot();
        h.Messages().Clear();
        h.Click(c.at);
        Rule()->GetBdgeCutParam()->SetBdgeWidth(Width);
        EXPECT_EQ(h.Snapshot(), before);
        EXPECT_EQ(UndoCount(), 0u);
        if (c.text == 0) {
            EXPECT_TRUE(h.Messages().Messages().empty());
            continue;
        }
        ASSERT_EQ(h.Messages().Messages().size(), 1u);
        MessageRequest const box = h.Messages().Messages().front();
        EXPECT_EQ(box.text, SequenceWarning::TranslateString(c.text));
        EXPECT_EQ(box.caption, "Quorvant");
        EXPECT_EQ(box.icon, MessageIcon::Warning);
        EXPECT_EQ(Action()->GetState(), c.state);
    }

    // Two loops of one bridge sequence (B and C of 13), whatever the points.
    h.Editor().SetAction(ADD_BRIDGE_CUT_SEQUENCE);
    h.Messages().Clear();
    Bridge(Point2D(200, 425), Point2D(250, 425));
    ASSERT_EQ(h.Messages().Texts().size(), 1u);
    EXPECT_EQ(h.Messages().Texts().front(), SequenceWarning::TranslateString(AddBridgeCutSequenceAction::OneBridgeText));
    EXPECT_EQ(Action()->GetState(), 1);
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(BridgeActionTest, WhichLoopsABridgeCutsChoosesTheCommand)
{
    struct Step {
        const char* what;
        Point2D first;
        Point2D second;
        const char* command;
        int plate;
        const char* tree;
    };
    Step const steps[] = {
        {"neither bridged", RightOf(1), LeftOf(2), "Add Bridge Sequence", 1, "P1(P2)"},
        {"neither bridged again", RightOf(3), LeftOf(4), "Add Bridge Sequence", 3, "P3(P4)"},
        {"the first bridged: the second under its node", RightOf(4), LeftOf(5), "Add Bridge Cut Node", 3,
         "P3(P4(P5))"},
        {"only the second bridged: the first the root", LeftOf(6), RightOf(5), "Insert Bridge Sequence", 6,
         "P6(P5(P4(P3)))"},
        {"both bridged: the second tree under the first's node", RightOf(2), LeftOf(3), "Merge Bridge Sequence", 1,
         "P1(P2(P3(P4(P5(P6)))))"},
    };
    std::vector<SequenceSnapshot> states{h.Snapshot()};
    size_t const bridges = BridgeCount();
    for (Step const& s : steps) {
        SCOPED_TRACE(s.what);
        Bridge(s.first, s.second);
        EXPECT_TRUE(h.Messages().Messages().empty());
        ASSERT_EQ(UndoCount(), states.size());
        EXPECT_EQ(LastCommandName(), s.command);
        EXPECT_EQ(TreeOf(s.plate), s.tree);
        // The next click starts a new bridge.
        EXPECT_EQ(Action()->GetState(), 0);
        EXPECT_FALSE(Action()->GetFirstLoop());
        states.push_back(h.Snapshot());
        h.Undo();
        EXPECT_EQ(h.Snapshot(), states[states.size() - 2]);
        h.Redo();
        EXPECT_EQ(h.Snapshot(), states.back());
    }
    // One bridge more than the sheet had: the second tree left the list with the merge.
    EXPECT_EQ(BridgeCount(), bridges + 1);
    for (size_t i = states.size() - 1; i > 0; --i) {
        h.Undo();
        EXPECT_EQ(h.Snapshot(), states[i - 1]) << "undo to step " << i - 1;
    }
    for (size_t i = 1; i < states.size(); ++i) {
        h.Redo();
        EXPECT_EQ(h.Snapshot(), states[i]) << "redo to step " << i;
    }
}

TEST_F(BridgeActionTest, ANewBridgeIsAppendedWithEachPartsHolesJustBeforeIt)
{
    Bridge(RightOf(1), LeftOf(2));
    CutSequenceListPtr const list = h.Sequences();
    auto const bridge = boost::dynamic_pointer_cast<BridgeSequence>(list->back());
    ASSERT_TRUE(bridge);
    EXPECT_EQ(TreeOf(1), "P1(P2)");
    // The holes of P1, then those of P2.
    for (size_t i = 0; i < 6; ++i) {
        ICutSequencePtr const seq = list->at(list->size() - 7 + i);
        ASSERT_EQ(seq->GetCutSequenceType(), CUTSEQ_LOOP_SEQUENCE) << i;
        auto const loops = boost::dynamic_pointer_cast<ICutPartSequence>(seq)->GetLoopInstList();
        EXPECT_EQ(loops->front()->GetPartInstanceID(), Plate(i < 3 ? 1 : 2)->GetPartInstanceID()) << i;
    }
    // The bridge runs between the clicked points with the rule's width.
    BridgeLinkPtr const link = bridge->GetRootBdgeNode()->GetSubBridgeNodes()->front()->GetBridgeLink();
    EXPECT_EQ(link->GetBdgeWidth(), Width);
}

TEST_F(BridgeActionTest, TheCancelKeyHandsOverToTheSelectionAndOtherButtonsDoNothing)
{
    SequenceSnapshot const before = h.Snapshot();
    h.Click(RightOf(1));
    ASSERT_EQ(Action()->GetState(), 1);
    double x = 1110, y = 125;
    EXPECT_EQ(Action()->RButtonUp(x, y), 1);
    EXPECT_EQ(Action()->LButtonDBClk(x, y), 1);
    EXPECT_EQ(Action()->GetState(), 1);
    EXPECT_LT(Action()->GetFirstPt().DistanceTo(RightOf(1)), 1e-6);
    h.Key('A');
    EXPECT_EQ(h.CurrentType(), ADD_BRIDGE_CUT_SEQUENCE);
    h.Key(SequenceEditorHarness::kEscape);
    EXPECT_EQ(h.CurrentType(), SELECT_CUT_SEQUENCE);
    ASSERT_FALSE(h.Messenger().Log().empty());
    EXPECT_EQ(h.Messenger().Log().back(), (SheetMessage{SheetMessage::Way::Post, 14997, 3, {}}));
    EXPECT_EQ(h.Snapshot(), before);
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(BridgeActionTest, TheRingMarksTheHoverAndTheRedMarkTheFirstPoint)
{
    auto draw = [&] {
        COLORREF const colour = RGB(10, 200, 30);
        h.ViewPort()->SetDrawColor(colour);
        h.ViewPort()->SetLineWidth(3);
        std::vector<FeedbackPrimitive> const prims = CaptureColouredFeedback([&] { Action()->DrawBeforeFinish(); });
        COLORREF after = 0;
        h.ViewPort()->GetDrawColor(after);
        EXPECT_EQ(after, colour);
        EXPECT_EQ(h.ViewPort()->GetLineWidth(), 3);
        return prims;
    };
    auto count = [](const std::vector<FeedbackPrimitive>& prims, COLORREF colour) {
        return std::count_if(prims.begin(), prims.end(), [&](const FeedbackPrimitive& p) { return p.color == colour; });
    };
    COLORREF const ring = RGB(255, 128, 128);
    h.Move(RightOf(1));
    std::vector<FeedbackPrimitive> prims = draw();
    EXPECT_GT(count(prims, ring), 0);
    EXPECT_EQ(count(prims, AddBridgeCutSequenceAction::FirstPtMarkColor), 0);
    h.Click(RightOf(1));
    h.Move(LeftOf(2));
    prims = draw();
    EXPECT_GT(count(prims, ring), 0);
    EXPECT_GT(count(prims, AddBridgeCutSequenceAction::FirstPtMarkColor), 0);
}

} // namespace
} // namespace Quorvant::Testing
