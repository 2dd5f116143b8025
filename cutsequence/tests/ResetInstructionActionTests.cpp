// The add-reset-instruction action (123) in the sequence editor: the nearest point of the
// chains' cut path at any distance, one point for two clicks at one place, the chain of the
// nearest cut line when two run close together, the pruning of points the path no longer
// passes, undo and redo of an added point, the drawing, and the sheet left as it was by the
// path with software offset.
#include "cutsequence/editor/AddResetInstructionAction.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/CutLineNode.h"
#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "options/QVOptionInfo.h"
#include "part/tests/PartStoreFixture.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant::Testing {
namespace {

// Two chains beside the editor sheet, 10 apart: X from (900, 300) and Y from (900, 310), each
// along to x = 1100 and then into the boundary of a plate of its own (Q1 at (1000, 100), Q2 at
// (1200, 100)).
class ResetActionTest : public ::testing::Test {
protected:
    static constexpr std::int64_t X = 31;
    static constexpr std::int64_t Y = 32;

    ResetActionTest()
        : h(SeqSheetFixture::Leads::None, [this](SeqSheetFixture& f) {
              plates.push_back(f.Place(SeqPart::Plate, Point2D(1000, 100)));
              plates.push_back(f.Place(SeqPart::Plate, Point2D(1200, 100)));
          })
    {
        h.Sequences()->push_back(ChainAlong(X, 300, 0));
        h.Sequences()->push_back(ChainAlong(Y, 310, 1));
    }

    ChainCutSequencePtr ChainAlong(std::int64_t id, double y, size_t plate)
    {
        auto nodes = boost::make_shared<ChainNodeList>();
        nodes->push_back(boost::make_shared<ChainPtNode>(Point2D(900, y)));
        nodes->push_back(boost::make_shared<ChainPtNode>(Point2D(1100, y)));
        nodes->push_back(boost::make_shared<ChainLoopNode>(h.Sheet().Fixture().LoopOf(plates.at(plate), 0)));
        auto chain = boost::make_shared<ChainCutSequence>(nodes);
        chain->SetID(id);
        return chain;
    }
    ChainCutSequencePtr Chain(std::int64_t id)
    {
        return boost::dynamic_pointer_cast<ChainCutSequence>(h.Sequences()->GetCutSequenceByID(id));
    }
    AddResetInstructionAction* Start()
    {
        h.Editor().SetAction(ADD_RESET_INSTRUCTION);
        return dynamic_cast<AddResetInstructionAction*>(h.Editor().GetActionObject().get());
    }
    size_t UndoCount() { return h.Bed().Commands().GetUndoCommands()->size(); }

    std::vector<PartPlacementPtr> plates;
    SequenceEditorHarness h;
};

TEST_F(ResetActionTest, TheNearestPointOfTheChainsPathAtAnyDistance)
{
    AddResetInstructionAction* action = Start();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetActionType(), ADD_RESET_INSTRUCTION);
    int prompt = -1;
    action->GetPromptMessage(prompt);
    EXPECT_EQ(prompt, 0);
    // The sheet's chain 16 and the two here, in list order.
    ASSERT_EQ(SequenceSnapshot::Ids(*action->GetChains()), (std::vector<std::int64_t>{SeqEditSheet::ChainId, X, Y}));
    for (ICutNodePtr const& node : *action->GetChainCutNodes())
        EXPECT_TRUE(action->GetChains()->GetCutSequenceByID(node->GetParentID()));
    h.Move(Point2D(1000, 1400)); // far above every chain: X's and Y's line is nearest
    ASSERT_TRUE(action->GetClosestNode());
    EXPECT_EQ(action->GetClosestNode()->GetParentID(), Y);
    EXPECT_LT(action->GetPickPt().DistanceTo(Point2D(1000, 310)), 1e-6);
}

TEST_F(ResetActionTest, APointGoesOnceToTheChainOfTheNearestCutLine)
{
    AddResetInstructionAction* action = Start();
    size_t const xBefore = Chain(X)->GetResetPtList()->size();
    h.Click(Point2D(1000, 304));
    h.Click(Point2D(1000, 304));
    EXPECT_EQ(*Chain(X)->GetResetPtList(), Point2DList{Point2D(1000, 300)});
    EXPECT_EQ(xBefore, 0u);
    h.Click(Point2D(1000, 306));
    EXPECT_EQ(*Chain(Y)->GetResetPtList(), Point2DList{Point2D(1000, 310)});
    ASSERT_EQ(UndoCount(), 2u);
    EXPECT_EQ(h.Bed().Commands().GetUndoCommands()->back()->GetCommandName(), "Insert Reset-instruction");
    // The action's view of the points: every chain's, in list order.
    Point2DList expected = *Chain(SeqEditSheet::ChainId)->GetResetPtList();
    expected.push_back(Point2D(1000, 300));
    expected.push_back(Point2D(1000, 310));
    EXPECT_EQ(*action->GetResetPts(), expected);
}

TEST_F(ResetActionTest, AnAddedPointIsUndoneAndRedone)
{
    AddResetInstructionAction* action = Start();
    h.Click(Point2D(1000, 296));
    SequenceSnapshot const added = h.Snapshot();
    h.Sequences()->SetModified(0);
    h.Undo();
    EXPECT_TRUE(Chain(X)->GetResetPtList()->empty());
    EXPECT_EQ(action->GetResetPts()->IsExist(Point2D(1000, 300), 1e-4), 0);
    EXPECT_EQ(h.Sequences()->IsModified(), 1);
    h.Redo();
    EXPECT_EQ(h.Snapshot(), added);
    EXPECT_EQ(action->GetResetPts()->IsExist(Point2D(1000, 300), 1e-4), 1);
}

TEST_F(ResetActionTest, APointThePathNoLongerPassesGoesAtTheNextRefresh)
{
    Start();
    // On X's link from (1100, 300) into Q1's start cut (1050, 100).
    h.Click(Point2D(1077, 201));
    ASSERT_EQ(Chain(X)->GetResetPtList()->size(), 1u);
    // Q1's start cut moves to its top side: the link no longer passes the point.
    LoopInstancePtr const q1 = h.Sheet().Fixture().LoopOf(plates[0], 0);
    Point2D closest;
    int node = -1;
    q1->CachedLoop()->GetClosestPt(Point2D(30, 50), closest, node, Matrix2D());
    PatternLoopStartCutDataProcessor::ChangeStartCutPt(q1->CachedStartCut(), node, closest, nullptr);
    h.Sequences()->SetModified(0);
    Chain(X)->SetModified(0);
    AddResetInstructionAction* action = Start();
    EXPECT_TRUE(Chain(X)->GetResetPtList()->empty());
    EXPECT_EQ(Chain(X)->IsModified(), 1);
    EXPECT_EQ(h.Sequences()->IsModified(), 1);
    EXPECT_EQ(action->GetResetPts()->IsExist(Point2D(1075, 200), 1e-2), 0);
}

TEST_F(ResetActionTest, WithoutChainsOnlyTheCursorAndTheRingAreDrawnAndClicksDoNothing)
{
    auto const empty = boost::make_shared<CutSequenceList>();
    h.SetSequences(empty);
    AddResetInstructionAction* action = Start();
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->GetChainCutNodes()->empty());
    h.Move(Point2D(1000, 300));
    h.Click(Point2D(1000, 300));
    EXPECT_FALSE(action->GetClosestNode());
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_TRUE(empty->empty());

    auto display = QVOptionInfo::GetInstance()->GetDisplayParam();
    COLORREF const cursor = display->GetCursorColor();
    std::vector<FeedbackPrimitive> const prims = CaptureColouredFeedback([&] { action->DrawBeforeFinish(); });
    for (FeedbackPrimitive const& p : prims)
        EXPECT_TRUE(p.color == cursor || p.color == RGB(255, 128, 128)) << std::hex << p.color;
    EXPECT_FALSE(prims.empty());
}

TEST_F(ResetActionTest, TheDrawingShowsThePathThePointsAndLeavesTheViewport)
{
    auto display = QVOptionInfo::GetInstance()->GetDisplayParam();
    COLORREF const active = display->GetActivePatColor();
    COLORREF const cursor = display->GetCursorColor();
    ASSERT_NE(active, cursor);
    AddResetInstructionAction* action = Start();
    auto polygons = [&] {
        h.Move(Point2D(1000, 600));
        COLORREF const mine = RGB(1, 2, 3);
        h.ViewPort()->SetDrawColor(mine);
        h.ViewPort()->SetLineWidth(4);
        std::vector<FeedbackPrimitive> const prims = CaptureColouredFeedback([&] { action->DrawBeforeFinish(); });
        COLORREF after = 0;
        h.ViewPort()->GetDrawColor(after);
        EXPECT_EQ(after, mine);
        EXPECT_EQ(h.ViewPort()->GetLineWidth(), 4);
        int marks = 0, path = 0, cursorLines = 0;
        for (FeedbackPrimitive const& p : prims) {
            marks += p.token == GL_POLYGON_TOKEN && p.color == RGB(255, 128, 128);
            path += p.color == active;
            cursorLines += p.color == cursor;
        }
        EXPECT_GT(path, 0);
        EXPECT_GT(cursorLines, 0);
        return marks;
    };
    size_t const points = action->GetResetPts()->size();
    int const before = polygons();
    h.Click(Point2D(1000, 304));
    ASSERT_EQ(action->GetResetPts()->size(), points + 1);
    int const after = polygons();
    EXPECT_GT(after, before);
    EXPECT_EQ(after * static_cast<int>(points), before * static_cast<int>(points + 1));
}

TEST_F(ResetActionTest, TheCancelKeyHandsOverToTheSelection)
{
    Start();
    h.Key(SequenceEditorHarness::kEscape);
    EXPECT_EQ(h.CurrentType(), SELECT_CUT_SEQUENCE);
    EXPECT_EQ(h.Messenger().Log().back(), (SheetMessage{SheetMessage::Way::Post, 14997, 3, {}}));
}

// With software offset the path comes from copies of the parts read from their files; the
// sheet's own start cuts stay as they were.
class ResetActionOffsetTest : public PartStoreTest {
protected:
    void SetUp() override
    {
        PartStoreTest::SetUp();
        if (HasFatalFailure())
            return;
        for (SeqPart kind : {SeqPart::Plate, SeqPart::Array, SeqPart::Ring})
            ASSERT_TRUE(PartManager::SaveNewPart(h.Sheet().Fixture().GetPart(kind), Folder(), 0));
        for (ParamConfigItemPtr const& item : *h.Config())
            if (auto rule = boost::dynamic_pointer_cast<CutSequenceGenerationRule>(item))
                rule->IsSoftwareOffset(1);
    }

    SequenceEditorHarness h{SeqSheetFixture::Leads::Line};
};

TEST_F(ResetActionOffsetTest, TheSheetsStartCutsAreUnchangedByTheRefresh)
{
    // The loops' lines of the snapshot: each loop's start-cut point and direction.
    auto startCuts = [&] {
        std::vector<std::string> lines;
        for (std::string const& line : h.Snapshot().lines)
            if (line.find(" start ") != std::string::npos)
                lines.push_back(line);
        return lines;
    };
    std::vector<std::string> const before = startCuts();
    ASSERT_FALSE(before.empty());
    h.Editor().SetAction(ADD_RESET_INSTRUCTION);
    auto* action = dynamic_cast<AddResetInstructionAction*>(h.Editor().GetActionObject().get());
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->GetChainCutNodes()->empty());
    h.Click(Point2D(600, 90));
    EXPECT_EQ(h.Bed().Commands().GetUndoCommands()->size(), 1u);
    EXPECT_EQ(startCuts(), before);
}

} // namespace
} // namespace Quorvant::Testing
