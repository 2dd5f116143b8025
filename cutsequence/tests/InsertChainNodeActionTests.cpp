// The insert-chain-node action (126) in the sequence editor, on the editor sheet's chain
// (node ids 161 to 164: a point, D's boundary, an arc, E's boundary) with a plate, a part of
// a wider boundary tool and a frame not to be cut beside it: the insert position before or
// behind the reference, the new node as the next reference, the start cut kept or moved, a
// free point farther than the capture, the chain loop refusals, undo back to step 0.
#include "cutsequence/editor/ChainLoopCheck.h"
#include "cutsequence/editor/InsertChainCutNodeAction.h"
#include "cutsequence/editor/InsertPosDlg.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"

#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "cutsequence/SequenceWarning.h"
#include "uilib/CommandManager.h"
#include "uilib/UiMessages.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace Quorvant::Testing {
namespace {

class InsertChainNodeTest : public ::testing::Test {
protected:
    enum Extra { P, J, N };

    InsertChainNodeTest()
        : h(SeqSheetFixture::Leads::None, [this](SeqSheetFixture& f) {
              // P: a plate; J: a part whose boundary tool is wider; N: a frame not cut.
              extra.push_back(f.Place(SeqPart::Plate, Point2D(1000, 100)));
              BoundaryTool(f.GetPart(SeqPart::Joined))->SetToolWidth(BoundaryTool(f.GetPart(SeqPart::Plate))->GetToolWidth() + 1);
              extra.push_back(f.Place(SeqPart::Joined, Point2D(1200, 400)));
              BoundaryTool(f.GetPart(SeqPart::Frame))->SetIsToolDiabled(true);
              extra.push_back(f.Place(SeqPart::Frame, Point2D(1600, 400)));
          })
    {
        EXPECT_EQ(h.Editor().SetAction(INSERT_CHAIN_CUT_NODE), 1);
    }

    InsertChainCutNodeAction* Action()
    {
        return dynamic_cast<InsertChainCutNodeAction*>(h.Editor().GetActionObject().get());
    }
    LoopInstancePtr Boundary(Extra which) { return h.Sheet().Fixture().LoopOf(extra.at(which), 0); }
    ChainCutSequencePtr Chain()
    {
        return boost::dynamic_pointer_cast<ChainCutSequence>(h.Sheet().Sequence(SeqEditSheet::ChainId));
    }
    // The chain's nodes: the sheet's by the last digit of their id, new points by their x in
    // brackets, new loops as P.
    std::string Nodes()
    {
        std::string out;
        for (IChainNodePtr const& node : *Chain()->GetChainNodes()) {
            std::string name;
            if (node->GetID() >= 161 && node->GetID() <= 164)
                name = std::to_string(node->GetID() - 160);
            else if (auto const pt = boost::dynamic_pointer_cast<ChainPtNode>(node))
                name = "(" + std::to_string(static_cast<int>(std::lround(pt->GetPt().X()))) + ")";
            else if (auto const loop = boost::dynamic_pointer_cast<ChainLoopNode>(node))
                name = loop->GetLoopInst()->SameLoopAs(*Boundary(P)) ? "P" : "?";
            out += (out.empty() ? "" : " ") + name;
        }
        return out;
    }
    // Hover and click on the reference, then in step 1.
    void PickReference(const Point2D& at)
    {
        h.Click(at);
        ASSERT_EQ(Action()->GetStep(), 1);
    }
    // P's node last, behind the sheet's four and the nodes of the link led around the parts
    // between E and P.
    void ExpectAppendedBoundary()
    {
        std::string const nodes = Nodes();
        EXPECT_EQ(nodes.rfind("1 2 3 4 ", 0), 0u) << nodes;
        EXPECT_EQ(nodes.substr(nodes.size() - 2), " P") << nodes;
    }
    size_t UndoCount() { return h.Bed().Commands().GetUndoCommands()->size(); }
    void SetBehind(bool behind) { h.Editor().GetInsertPosDlg()->SetInsertBehind(behind ? 1 : 0); }

    std::vector<PartPlacementPtr> extra;
    SequenceEditorHarness h;
};

TEST_F(InsertChainNodeTest, TheNewNodeGoesBeforeOrBehindTheReferenceAndBecomesIt)
{
    struct Case {
        const char* what;
        bool behind;
        Point2D reference;
        std::vector<Point2D> clicks;
        const char* nodes;
    };
    Point2D const onE = h.Sheet().PointOn(SeqEditSheet::E, 0);
    Case const cases[] = {
        {"behind the last: appended", true, onE, {Point2D(900, 300)}, "1 2 3 4 (900)"},
        {"in front of the reference", false, onE, {Point2D(900, 300)}, "1 2 3 (900) 4"},
        {"twice behind", true, Point2D(580, 90), {Point2D(900, 300), Point2D(950, 300)}, "1 (900) (950) 2 3 4"},
        {"twice in front", false, Point2D(580, 90), {Point2D(900, 300), Point2D(950, 300)}, "(950) (900) 1 2 3 4"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        SequenceSnapshot const before = h.Snapshot();
        SetBehind(c.behind);
        h.Move(c.reference);
        EXPECT_EQ(h.LastPrompt(), InsertChainCutNodeAction::PickReferencePrompt);
        EXPECT_EQ(h.Editor().GetActionObject()->DrawBeforeFinish(), 1);
        PickReference(c.reference);
        for (Point2D const& at : c.clicks) {
            h.Move(at);
            EXPECT_EQ(h.LastPrompt(), InsertChainCutNodeAction::PickTargetPrompt);
            EXPECT_FALSE(Action()->GetTarget().GetLoop()) << "farther than the capture";
            EXPECT_EQ(h.Editor().GetActionObject()->DrawBeforeFinish(), 1);
            h.Click(at);
        }
        EXPECT_EQ(Nodes(), c.nodes);
        EXPECT_EQ(Action()->GetStep(), 1);
        // The reference is the newest node.
        ASSERT_TRUE(Action()->GetReferenceNode());
        EXPECT_GE(Chain()->GetChainNodes()->GetNodeIndex(Action()->GetReferenceNode().get()), 0);
        auto const newest = boost::dynamic_pointer_cast<ChainPtNode>(Action()->GetReferenceNode());
        ASSERT_TRUE(newest);
        EXPECT_EQ(newest->GetPt().X(), c.clicks.back().X());
        // Undo goes back to step 0 without a reference; each node out in turn.
        for (size_t i = 0; i < c.clicks.size(); ++i)
            h.Undo();
        EXPECT_EQ(Action()->GetStep(), 0);
        EXPECT_FALSE(Action()->GetReferenceNode());
        EXPECT_EQ(h.Snapshot(), before);
    }
}

TEST_F(InsertChainNodeTest, ABoundaryKeepsItsStartCutOnlyWhenPickedAtIt)
{
    SetBehind(true);
    Point2D const start = Boundary(P)->GetStartCutPt();
    PickReference(h.Sheet().PointOn(SeqEditSheet::E, 0));

    // At the start-cut point: kept.
    SequenceSnapshot const before = h.Snapshot();
    h.Move(start);
    ASSERT_TRUE(Action()->GetTarget().GetLoop());
    EXPECT_TRUE(Action()->GetTarget().KeepsStartPt());
    EXPECT_EQ(h.Editor().GetActionObject()->DrawBeforeFinish(), 1);
    h.Click(start);
    ExpectAppendedBoundary();
    EXPECT_EQ(Boundary(P)->GetStartCutPt().DistanceTo(start), 0.0);
    SequenceSnapshot const kept = h.Snapshot();
    h.Undo();
    EXPECT_EQ(h.Snapshot(), before);
    h.Redo();
    EXPECT_EQ(h.Snapshot(), kept);
    h.Undo();

    // Elsewhere on the loop (its top side): the start cut moves there, and back on undo.
    PickReference(h.Sheet().PointOn(SeqEditSheet::E, 0));
    Point2D const top(1030, 150);
    h.Move(top);
    ASSERT_TRUE(Action()->GetTarget().GetLoop());
    EXPECT_FALSE(Action()->GetTarget().KeepsStartPt());
    EXPECT_NEAR(Action()->GetTarget().GetPickPt().DistanceTo(top), 0.0, 1e-6);
    EXPECT_EQ(h.Editor().GetActionObject()->DrawBeforeFinish(), 1);
    h.Click(top);
    ExpectAppendedBoundary();
    EXPECT_NEAR(Boundary(P)->GetStartCutPt().DistanceTo(top), 0.0, 1e-6);
    SequenceSnapshot const moved = h.Snapshot();
    h.Undo();
    EXPECT_EQ(h.Snapshot(), before);
    EXPECT_EQ(Boundary(P)->GetStartCutPt().DistanceTo(start), 0.0);
    h.Redo();
    EXPECT_EQ(h.Snapshot(), moved);
}

TEST_F(InsertChainNodeTest, RefusedLoopsChangeNothing)
{
    struct Case {
        const char* what;
        Point2D at;
        int text;
    };
    Case const cases[] = {
        {"not cut", Boundary(N)->GetStartCutPt(), ChainLoopCheck::NoCuttingText},
        {"in a bridge", h.Sheet().PointOn(SeqEditSheet::B, 0), ChainLoopCheck::InBridgeText},
        {"in the chain", h.Sheet().PointOn(SeqEditSheet::D, 0), ChainLoopCheck::InChainText},
        {"another tool size", Boundary(J)->GetStartCutPt(), ChainLoopCheck::ToolSizeText},
    };
    PickReference(Point2D(580, 90));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        SequenceSnapshot const before = h.Snapshot();
        h.Messages().Clear();
        h.Click(c.at);
        EXPECT_EQ(h.Messages().Texts(), std::vector<std::string>{SequenceWarning::TranslateString(c.text)});
        EXPECT_EQ(h.Snapshot(), before);
        EXPECT_EQ(UndoCount(), 0u);
        EXPECT_EQ(Action()->GetStep(), 1);
    }
}

TEST_F(InsertChainNodeTest, WithoutAReferenceAndTheCancelKey)
{
    h.SetSequences(boost::make_shared<CutSequenceList>());
    h.Editor().SetAction(INSERT_CHAIN_CUT_NODE);
    h.Messages().Clear();
    h.Click(Point2D(580, 90));
    EXPECT_EQ(h.Messages().Texts(),
              std::vector<std::string>{SequenceWarning::TranslateString(InsertChainCutNodeAction::NoReferenceText)});
    EXPECT_EQ(Action()->GetStep(), 0);
    h.Messenger().Clear();
    h.Key(SequenceEditorHarness::kEscape);
    ASSERT_EQ(h.Messenger().Log().size(), 1u);
    EXPECT_EQ(h.Messenger().Log()[0].message, UiMessage::SheetEnterSelectAction);
    EXPECT_EQ(h.CurrentType(), SELECT_CUT_SEQUENCE);
}

} // namespace
} // namespace Quorvant::Testing
