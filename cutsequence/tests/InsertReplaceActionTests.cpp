// The sequence editor's actions that insert into the cutting order and replace the holes'
// sequences, driven headless through the editor on the editor's test sheet: their steps and
// prompts, their warnings and questions, the command each leaves on the undo list (undone and
// redone to the exact list), the sequence pane's notification, the drawing and the cancel key.
#include "cutsequence/SequenceWarning.h"
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/FlyCutSequence.h"
#include "cutsequence/editor/HoleSeqReplaceCommandBase.h"
#include "cutsequence/editor/InsertLoopSequenceAction.h"
#include "cutsequence/editor/ReplaceAsFlyCutSequenceAction.h"
#include "cutsequence/editor/ReplaceHoleCutSequenceAction.h"
#include "cutsequence/editor/ReplaceHoleCutSequenceCommand.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/tests/support/LetterSequences.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "uilib/IAction.h"
#include "uilib/UiMessages.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant::Testing {
namespace {

using Ids = std::vector<std::int64_t>;

class InsertReplaceActionTest : public ::testing::Test {
protected:
    InsertReplaceActionTest() = default;
    // With placements of the test's own after the sheet's (extras).
    using PlaceMore = std::function<std::vector<PartPlacementPtr>(SeqSheetFixture&)>;
    explicit InsertReplaceActionTest(const PlaceMore& more)
        : h(SeqSheetFixture::Leads::None, [this, more](SeqSheetFixture& fixture) { extras = more(fixture); })
    {
    }

    template <class Action>
    Action* Start(int id)
    {
        EXPECT_EQ(h.Editor().SetAction(id), 1);
        h.Messages().Clear();
        return dynamic_cast<Action*>(h.Editor().GetActionObject().get());
    }
    // The texts of the boxes since the last call, then forgotten.
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts = h.Messages().Texts();
        h.Messages().Clear();
        return texts;
    }
    static std::vector<std::string> Box(int id) { return {SequenceWarning::TranslateString(id)}; }
    Point2D On(SeqEditSheet::Placement which, size_t loop) { return h.Sheet().PointOn(which, loop); }
    void Remove(std::int64_t id)
    {
        CutSequenceListPtr const list = h.Sequences();
        list->erase(list->begin() + list->GetCutSequenceIndex_2(id));
    }
    int Draw() { return h.Editor().GetActionObject()->DrawBeforeFinish(); }
    // Cancel: leaves for the sheet's selection once and puts the select action in place.
    void CancelLeavesForSelection()
    {
        h.Messenger().Clear();
        h.Key(SequenceEditorHarness::kEscape);
        ASSERT_EQ(h.Messenger().Log().size(), 1u);
        EXPECT_EQ(h.Messenger().Log()[0].message, UiMessage::SheetEnterSelectAction);
        EXPECT_EQ(h.Messenger().Log()[0].wParam, 3);
        EXPECT_EQ(h.CurrentType(), SELECT_CUT_SEQUENCE);
    }
    // Undo gives the list before, redo the list after, each telling the pane once.
    void UndoRedo(const SequenceSnapshot& before, const SequenceSnapshot& after)
    {
        ListWatcher watcher(h.Sequences());
        h.Undo();
        EXPECT_EQ(h.Snapshot(), before);
        h.Redo();
        EXPECT_EQ(h.Snapshot(), after);
        EXPECT_EQ(watcher.Take(), (std::vector<int>{-1, -1}));
    }

    std::vector<PartPlacementPtr> extras;
    SequenceEditorHarness h;
};

TEST_F(InsertReplaceActionTest, InsertLoopPutsTheNewSequenceInFrontOfTheReference)
{
    // A's boundary loses its sequence (4); the new one goes in front of the first sequence.
    Remove(4);
    auto* action = Start<InsertLoopSequenceAction>(INSERT_LOOP_SEQUENCE);
    ASSERT_NE(action, nullptr);
    h.Move(On(SeqEditSheet::A, 1));
    EXPECT_EQ(h.LastPrompt(), InsertLoopSequenceAction::PickReferencePrompt);
    ASSERT_TRUE(action->GetReferenceSeq());
    EXPECT_EQ(action->GetReferenceSeq()->GetID(), 1);
    EXPECT_EQ(Draw(), 1);
    h.Click(On(SeqEditSheet::A, 1));
    EXPECT_EQ(action->GetStep(), 1);
    EXPECT_EQ(h.LastPrompt(), InsertLoopSequenceAction::PickLoopPrompt);

    // No loop under the cursor, then a sequenced loop: warned, still in step 1.
    h.Click(Point2D(2900, 1400));
    EXPECT_EQ(Boxes(), Box(InsertLoopSequenceAction::NoLoopText));
    h.Click(On(SeqEditSheet::A, 2));
    EXPECT_EQ(Boxes(), Box(InsertLoopSequenceAction::SequencedLoopText));
    EXPECT_EQ(action->GetStep(), 1);

    SequenceSnapshot const before = h.Snapshot();
    ListWatcher watcher(h.Sequences());
    h.Move(On(SeqEditSheet::A, 0));
    EXPECT_EQ(Draw(), 1);
    h.Click(On(SeqEditSheet::A, 0));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
    EXPECT_EQ(action->GetStep(), 2);
    EXPECT_EQ(h.LastPrompt(), InsertLoopSequenceAction::PickReferencePrompt);
    CutSequenceListPtr const list = h.Sequences();
    ASSERT_EQ(list->size(), 20u);
    auto const inserted = boost::dynamic_pointer_cast<LoopSequence>(list->front());
    ASSERT_TRUE(inserted);
    EXPECT_TRUE(inserted->GetLoopInst()->SameLoopAs(*h.Sheet().LoopAt(SeqEditSheet::A, 0)));
    EXPECT_EQ((*list)[1]->GetID(), 1);
    SequenceSnapshot const after = h.Snapshot();
    UndoRedo(before, after);

    // Step 2 picks a reference again: the new sequence's loop is now one of the sequenced.
    h.Move(On(SeqEditSheet::A, 0));
    EXPECT_EQ(action->GetReferenceSeq(), list->front());
    h.Click(On(SeqEditSheet::A, 0));
    EXPECT_EQ(action->GetStep(), 1);
    CancelLeavesForSelection();
}

TEST_F(InsertReplaceActionTest, InsertLoopWithoutAReference)
{
    h.SetSequences(boost::make_shared<CutSequenceList>());
    auto* action = Start<InsertLoopSequenceAction>(INSERT_LOOP_SEQUENCE);
    ASSERT_NE(action, nullptr);
    h.Click(On(SeqEditSheet::A, 1));
    EXPECT_EQ(Boxes(), Box(InsertLoopSequenceAction::NoReferenceText));
    EXPECT_EQ(action->GetStep(), 0);
    EXPECT_TRUE(h.Sequences()->empty());
}

TEST_F(InsertReplaceActionTest, ReplaceHoleSequencesCopiesAsHoleBlockToTheOtherPlates)
{
    // Plate A's holes (1, 2, 3, the first three of the list) go to B, C and F, each copy block
    // where the instance's first hole sequence stood (F: its fly cut 17 and 18 replaced).
    auto* action = Start<ReplaceHoleCutSequenceAction>(REPLACE_HOLE_CUT_SEQUENCE);
    ASSERT_NE(action, nullptr);
    h.Move(On(SeqEditSheet::A, 2));
    EXPECT_EQ(h.LastPrompt(), ReplaceHoleCutSequenceAction::PromptText);
    ASSERT_EQ(action->GetActivePartInstance(), h.Sheet().InstanceAt(SeqEditSheet::A));
    EXPECT_EQ(Draw(), 1);

    // No: nothing changes.
    SequenceSnapshot const before = h.Snapshot();
    h.Messages().Queue(MessageSink::AnswerNo);
    h.Click(On(SeqEditSheet::A, 2));
    EXPECT_EQ(Boxes(), Box(ReplaceHoleCutSequenceAction::ConfirmText));
    EXPECT_EQ(h.Snapshot(), before);

    ListWatcher watcher(h.Sequences());
    h.Messages().Queue(MessageSink::AnswerYes);
    h.Click(On(SeqEditSheet::A, 2));
    EXPECT_EQ(Boxes(), Box(ReplaceHoleCutSequenceAction::ConfirmText));
    EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
    EXPECT_EQ(action->GetActivePartInstance(), PartInstancePtr());
    CutSequenceListPtr const list = h.Sequences();
    auto holeOf = [&](size_t index, SeqEditSheet::Placement which, size_t loop) {
        auto const seq = boost::dynamic_pointer_cast<LoopSequence>((*list)[index]);
        return seq && seq->GetLoopInst()->SameLoopAs(*h.Sheet().LoopAt(which, loop));
    };
    // 1 2 3 4 | 5 6 | B: 7 8 9 | C: 10 11 12 | 13 14 15 16 | F: 17 18 | 19 20
    ASSERT_EQ(list->size(), 21u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*list)[i]->GetID(), static_cast<std::int64_t>(i + 1));
        EXPECT_TRUE(holeOf(6 + i, SeqEditSheet::B, i + 1)) << i;
        EXPECT_TRUE(holeOf(9 + i, SeqEditSheet::C, i + 1)) << i;
        EXPECT_TRUE(holeOf(16 + i, SeqEditSheet::F, i + 1)) << i;
    }
    EXPECT_EQ((*list)[19]->GetID(), 19);
    UndoRedo(before, h.Snapshot());
    CancelLeavesForSelection();
}

TEST_F(InsertReplaceActionTest, ReplaceHoleSequencesRefusesWithTheFirstReason)
{
    Start<ReplaceHoleCutSequenceAction>(REPLACE_HOLE_CUT_SEQUENCE);
    SequenceSnapshot const before = h.Snapshot();
    // The array part has a single instance.
    h.Click(On(SeqEditSheet::G, 1));
    EXPECT_EQ(Boxes(), Box(15915));
    // A's holes no longer one after the other.
    CutSequenceListPtr const list = h.Sequences();
    std::rotate(list->begin() + 1, list->begin() + 2, list->begin() + 4); // 1 3 4 2
    h.Click(On(SeqEditSheet::A, 1));
    EXPECT_EQ(Boxes(), Box(15913));
    std::rotate(list->begin() + 1, list->begin() + 3, list->begin() + 4); // back
    EXPECT_EQ(h.Snapshot(), before);
    // A bridge cuts A's holes: a kind that does not copy.
    auto const bridge = boost::make_shared<BridgeSequence>();
    bridge->SetRootBdgeNode(boost::make_shared<BridgeNode>(h.Sheet().LoopAt(SeqEditSheet::A, 1)));
    (*list)[0] = bridge;
    h.Click(On(SeqEditSheet::A, 1));
    EXPECT_EQ(Boxes(), Box(ReplaceHoleCutSequenceCommand::UncopyableText));
    EXPECT_TRUE(h.Bed().Commands().GetUndoCommands()->empty());
}

// Two instances P and Q of a 60 x 60 plate with a 2 x 2 grid of round holes (diameter 10,
// 20 apart) beside the editor's sheet, P at (1000, 100), Q at (1100, 100).
class FlyCutActionTest : public InsertReplaceActionTest {
protected:
    FlyCutActionTest()
        : InsertReplaceActionTest([](SeqSheetFixture& fixture) {
              HoleGrid holes;
              holes.rows = holes.columns = 2;
              PartPtr const part = SheetFixture::HolePlatePart(60, 60, holes);
              std::vector<PartPlacementPtr> const placed{fixture.Sheet().Layout().Place(part, Point2D(1000, 100)),
                                                         fixture.Sheet().Layout().Place(part, Point2D(1100, 100))};
              return placed;
          })
    {
    }
    LoopInstancePtr Hole(size_t plate, size_t hole) { return h.Sheet().Fixture().LoopOf(extras.at(plate), hole); }
    // Loop sequences of holes (plate, hole) appended, ids 31 on.
    void Append(std::vector<std::pair<size_t, size_t>> const& holes)
    {
        std::int64_t id = 31;
        for (auto const& [plate, hole] : holes)
            h.Sequences()->push_back(SequenceSheet::SequenceOf(Hole(plate, hole), id++));
    }
    // A window dragged from one corner to the other.
    void Drag(const Point2D& from, const Point2D& to)
    {
        h.Move(from);
        h.Down(from.X(), from.Y());
        h.Move(to);
        h.Up(to.X(), to.Y());
    }
    std::string HolesOf(const ICutSequencePtr& seq)
    {
        auto const fly = boost::dynamic_pointer_cast<FlyCutSequence>(seq);
        if (!fly)
            return "-";
        std::string names;
        for (LoopInstancePtr const& hole : *fly->GetLoopInstList())
            for (size_t plate = 0; plate < 2; ++plate)
                for (size_t i = 1; i <= 4; ++i)
                    if (hole->SameLoopAs(*Hole(plate, i)))
                        names += (plate == 0 ? "P" : "Q") + std::to_string(i);
        return names;
    }
};

TEST_F(FlyCutActionTest, AWindowOnBothInstancesGivesAFlyCutEachAtItsFirstHole)
{
    Append({{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {0, 4}, {1, 3}, {1, 4}});
    auto* action = Start<ReplaceAsFlyCutSequenceAction>(REPLACE_AS_FLY_CUT_SEQUENCE);
    ASSERT_NE(action, nullptr);
    h.Move(Point2D(1010, 110));
    EXPECT_EQ(h.LastPrompt(), ReplaceAsFlyCutSequenceAction::PromptText);
    h.Down(1010, 110);
    h.Move(Point2D(1050, 150));
    EXPECT_EQ(action->GetDragState(), 1);
    EXPECT_EQ(action->GetWindowLoops()->size(), 4u);
    EXPECT_EQ(Draw(), 1);

    SequenceSnapshot const before = h.Snapshot();
    ListWatcher watcher(h.Sequences());
    h.Messages().Queue(MessageSink::AnswerYes);
    h.Up(1050, 150);
    EXPECT_EQ(Boxes(), Box(ReplaceAsFlyCutSequenceAction::OthersText));
    EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
    EXPECT_EQ(action->GetDragState(), 2);
    CutSequenceListPtr const list = h.Sequences();
    ASSERT_EQ(list->size(), 22u);
    EXPECT_EQ(HolesOf((*list)[20]), "P1P2P3P4");
    EXPECT_EQ(HolesOf((*list)[21]), "Q1Q2Q3Q4");
    EXPECT_EQ(Draw(), 1);
    UndoRedo(before, h.Snapshot());

    // Answered No: only the instance of the window.
    h.Undo();
    h.Messages().Queue(MessageSink::AnswerNo);
    Drag(Point2D(1010, 110), Point2D(1050, 150));
    ASSERT_EQ(list->size(), 25u);
    EXPECT_EQ(HolesOf((*list)[20]), "P1P2P3P4");
    EXPECT_EQ(HolesOf((*list)[21]), "-");
    CancelLeavesForSelection();
}

TEST_F(FlyCutActionTest, RefusalsChangeNothing)
{
    Append({{0, 2}, {0, 3}, {0, 4}});
    auto const chain = boost::make_shared<ChainCutSequence>(boost::make_shared<ChainNodeList>(
        std::initializer_list<IChainNodePtr>{boost::make_shared<ChainLoopNode>(Hole(0, 1)),
                                             boost::make_shared<ChainLoopNode>(Hole(1, 1))}));
    h.Sequences()->push_back(chain);
    Start<ReplaceAsFlyCutSequenceAction>(REPLACE_AS_FLY_CUT_SEQUENCE);
    SequenceSnapshot const before = h.Snapshot();

    // An empty window.
    Drag(Point2D(2500, 1000), Point2D(2600, 1100));
    EXPECT_EQ(Boxes(), Box(ReplaceAsFlyCutSequenceAction::NoHoleText));
    // Q's holes: only its first is cut, by the chain of P's and Q's first holes, which would
    // leave P's first hole without a sequence.
    h.Messages().Queue(MessageSink::AnswerNo);
    Drag(Point2D(1110, 110), Point2D(1150, 150));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{SequenceWarning::TranslateString(ReplaceAsFlyCutSequenceAction::OthersText),
                                                 SequenceWarning::TranslateString(HoleSeqReplaceCommandBase::LoopsLeftOutText)}));
    // A's two round holes are no 2 x 2 grid: the check's own box.
    Drag(Point2D(112, 118), Point2D(188, 132));
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(h.Snapshot(), before);

    // A hole of Q clicked, no sequence of Q's but the chain's: the second hole has none.
    h.Click(Hole(1, 2)->GetStartCutPt());
    EXPECT_EQ(Boxes(), Box(ReplaceAsFlyCutSequenceAction::NotSequencedText));
    EXPECT_EQ(h.Snapshot(), before);
    EXPECT_TRUE(h.Bed().Commands().GetUndoCommands()->empty());
}

} // namespace
} // namespace Quorvant::Testing
