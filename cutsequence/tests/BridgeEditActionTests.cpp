// Breaking bridges (121) and picking a bridge tree's start loop (122) in the sequence editor,
// on the editor sheet with a row of five plates (0 to 4, 50 apart) whose trees each test
// builds: the four ways a break splits a tree, on trees of two, three and five loops; the
// nearest bridge hovered anywhere; the start moved to a leaf and back; hovers that an undo or
// redo left stale. Each command is done by a click, undone and redone, and compared as a whole
// with the list's notifications and the undo stack.
#include "cutsequence/editor/BreakBridgeCutSequenceAction.h"
#include "cutsequence/editor/BreakBridgeSequenceCommand.h"
#include "cutsequence/editor/ChangeBridgeSequenceStartNodeAction.h"
#include "cutsequence/editor/ChangeBridgeStartNodeCommand.h"
#include "cutsequence/editor/InsertBridgeNodeCommand.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/tests/support/LetterSequences.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"

#include "cutfeature/PatternLoopToolManager.h"
#include "cutsequence/BridgeSequenceManager.h"
#include "cutsequence/SequenceWarning.h"
#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "options/DisplayParam.h"
#include "options/QVOptionInfo.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace Quorvant::Testing {
namespace {

// The editor sheet with plates 0 to 4 in a row at y 1000 (x 1000, 1150, ...). A tree is given
// as "parent child" digit pairs in the order the children hang ("21 23 10 34": 2 the root with
// the children 1 and 3, 1 with 0, 3 with 4); each bridge joins the facing edges of two plates at
// y 1025. Bridge nodes have the id 200 + the plate's digit.
class BridgeRow {
public:
    static constexpr double Width = 4.0;
    static constexpr double RowY = 1000.0;

    BridgeRow()
        : h(SeqSheetFixture::Leads::None, [this](SeqSheetFixture& f) {
              for (int i = 0; i < 5; ++i)
                  m_plates.push_back(f.Place(SeqPart::Plate, Point2D(1000 + 150 * i, RowY)));
          })
    {
    }

    LoopInstancePtr Plate(int i) { return h.Sheet().Fixture().LoopOf(m_plates.at(static_cast<size_t>(i)), 0); }
    static double Left(int i) { return 1000.0 + 150.0 * i; }
    // The x of plate i's edge that faces plate j.
    static double EdgeToward(int i, int j) { return j > i ? Left(i) + 100.0 : Left(i); }
    // The middle of the bridge between the two plates.
    static Point2D OnBridge(int a, int b) { return Point2D((EdgeToward(a, b) + EdgeToward(b, a)) / 2, RowY + 25); }
    BridgePtPtr PointOn(int plate, double x)
    {
        LoopInstancePtr const loop = Plate(plate);
        Point2D closest;
        int node = -1;
        loop->CachedLoop()->GetClosestPt(Point2D(x, RowY + 25), closest, node, loop->GetTransformMat());
        return BridgeSequenceManager::BuildBdgePt(loop, node, closest);
    }
    BridgePtPtr PointToward(int plate, int other) { return PointOn(plate, EdgeToward(plate, other)); }

    // The tree inserted into the list at the index.
    BridgeSequencePtr AddTree(const std::string& edges, std::int64_t id, int index)
    {
        std::map<int, BridgeNodePtr> nodes;
        auto node = [&](int i) {
            BridgeNodePtr& n = nodes[i];
            if (!n) {
                n = boost::make_shared<BridgeNode>(Plate(i));
                n->SetID(200 + i);
            }
            return n;
        };
        int root = -1;
        std::istringstream in(edges);
        for (std::string e; in >> e;) {
            int const p = e[0] - '0';
            int const c = e[1] - '0';
            if (root < 0)
                root = p;
            BridgeNodePtr const parent = node(p);
            BridgeNodePtr const child = node(c);
            child->SetBridgeLink(boost::make_shared<BridgeLink>(PointToward(p, c), PointToward(c, p), Width));
            child->SetParentBdgeNode(parent);
            parent->GetSubBridgeNodes()->push_back(child);
        }
        auto seq = boost::make_shared<BridgeSequence>();
        seq->SetID(id);
        seq->SetRootBdgeNode(node(root));
        CutSequenceListPtr const list = h.Sequences();
        list->insert(list->begin() + index, seq);
        return seq;
    }

    // A loop by its plate's digit, the sheet's bridged plates as B and C.
    std::string Name(const LoopInstance& loop)
    {
        for (int i = 0; i < 5; ++i)
            if (Plate(i)->SameLoopAs(loop))
                return std::to_string(i);
        if (h.Sheet().LoopAt(SeqEditSheet::B, 0)->SameLoopAs(loop))
            return "B";
        if (h.Sheet().LoopAt(SeqEditSheet::C, 0)->SameLoopAs(loop))
            return "C";
        return "?";
    }
    // A tree as its root with its sub-nodes in brackets, in their order: "2(1(0) 3(4))".
    std::string Tree(const BridgeNode& node)
    {
        std::string out = Name(*node.GetLoopInst());
        std::string subs;
        for (BridgeNodePtr const& sub : *node.GetSubBridgeNodes())
            subs += (subs.empty() ? "" : " ") + Tree(*sub);
        return subs.empty() ? out : out + "(" + subs + ")";
    }
    // Every bridge sequence of the list with its index: "5:2(1(0)) 6:3(4) 14:B(C)".
    std::string Bridges()
    {
        std::string out;
        CutSequenceListPtr const list = h.Sequences();
        for (size_t i = 0; i < list->size(); ++i)
            if (auto const bridge = boost::dynamic_pointer_cast<BridgeSequence>((*list)[i]))
                out += (out.empty() ? "" : " ") + std::to_string(i) + ":" + Tree(*bridge->GetRootBdgeNode());
        return out;
    }
    // The plates of the digits that no sequence cuts.
    std::string Unsequenced(const std::string& digits)
    {
        std::string out;
        for (char const d : std::set<char>(digits.begin(), digits.end()))
            if (std::isdigit(static_cast<unsigned char>(d)) && !h.Sequences()->IsLoopInstanceSequenced(Plate(d - '0').get()))
                out += (out.empty() ? "" : " ") + std::string(1, d);
        return out;
    }

    boost::shared_ptr<CommandList> Undos() { return h.Bed().Commands().GetUndoCommands(); }
    template <class Action>
    Action* Current()
    {
        return dynamic_cast<Action*>(h.Editor().GetActionObject().get());
    }

private:
    // Filled while the harness is made: declared before it.
    std::vector<PartPlacementPtr> m_plates;

public:
    SequenceEditorHarness h;
};

} // namespace

TEST(BridgeBreakAction, EachKindSplitsTheTreeAndUndoGivesItBack)
{
    using Kind = BreakBridgeSequenceCommand::SplitKind;
    struct Case {
        const char* what;
        const char* tree;
        const char* broken; // the bridge's parent and child
        int kind;
        const char* after;
        const char* lost;
    };
    // The trees stand at index 5, the sheet's bridge B - C behind them.
    Case const cases[] = {
        {"two loops: the sequence goes", "01", "01", Kind::BothBare, "12:B(C)", "0 1"},
        {"three in a chain, the root's bridge: the rest takes the place", "01 12", "01", Kind::RootMoves,
         "5:1(2) 13:B(C)", "0"},
        {"three in a chain, a leaf's bridge", "01 12", "12", Kind::LeafLeaves, "5:0(1) 13:B(C)", "2"},
        {"five, a leaf's bridge", "21 23 10 34", "34", Kind::LeafLeaves, "5:2(1(0) 3) 13:B(C)", "4"},
        {"five, both sides keep two: the new sequence directly behind", "21 23 10 34", "23", Kind::TreeSplits,
         "5:2(1(0)) 6:3(4) 14:B(C)", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        auto row = std::make_unique<BridgeRow>();
        row->AddTree(c.tree, 30, 5);
        ASSERT_EQ(row->h.Editor().SetAction(BREAK_BRIDGE_CUT_SEQUENCE), 1);
        SequenceSnapshot const before = row->h.Snapshot();
        ListWatcher watcher(row->h.Sequences());

        Point2D const at = BridgeRow::OnBridge(c.broken[0] - '0', c.broken[1] - '0');
        row->h.Move(at);
        EXPECT_EQ(row->h.LastPrompt(), BreakBridgeCutSequenceAction::PromptText);
        row->h.Click(at);
        ASSERT_EQ(row->Undos()->size(), 1u);
        auto const* command = dynamic_cast<BreakBridgeSequenceCommand*>(row->Undos()->back().get());
        ASSERT_TRUE(command);
        EXPECT_EQ(command->GetCommandName(), "Break Bridge Sequence");
        EXPECT_EQ(command->GetSplitKind(), c.kind);
        EXPECT_EQ(row->Bridges(), c.after);
        EXPECT_EQ(row->Unsequenced(c.tree), c.lost);
        EXPECT_FALSE(row->Current<BreakBridgeCutSequenceAction>()->GetHoveredNode()) << "emptied by the click";
        EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
        SequenceSnapshot const done = row->h.Snapshot();

        // The broken node was its parent's last sub-node: undo gives the tree back exactly.
        row->h.Undo();
        EXPECT_EQ(row->h.Snapshot(), before);
        EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
        row->h.Redo();
        EXPECT_EQ(row->h.Snapshot(), done);
        EXPECT_EQ(command->GetSplitKind(), c.kind);
        EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
        EXPECT_EQ(row->Undos()->size(), 1u);
    }
}

TEST(BridgeBreakAction, AfterUndoTheNodeHangsLastUnderItsParent)
{
    BridgeRow row;
    BridgeSequencePtr const tree = row.AddTree("21 23 10 34", 30, 5);
    BridgeNodePtr const node1 = tree->GetBdgeNodeByLoopInst(row.Plate(1).get());
    BridgeLinkPtr const link1 = node1->GetBridgeLink();
    ASSERT_EQ(row.h.Editor().SetAction(BREAK_BRIDGE_CUT_SEQUENCE), 1);
    std::vector<std::int64_t> const ids = SequenceSnapshot::Ids(*row.h.Sequences());

    row.h.Click(BridgeRow::OnBridge(2, 1));
    EXPECT_EQ(row.Bridges(), "5:2(3(4)) 6:1(0) 14:B(C)");
    SequenceSnapshot const done = row.h.Snapshot();
    row.h.Undo();
    EXPECT_EQ(row.Bridges(), "5:2(3(4) 1(0)) 13:B(C)");
    EXPECT_EQ(SequenceSnapshot::Ids(*row.h.Sequences()), ids);
    EXPECT_EQ(node1->GetParentBdgeNode(), tree->GetRootBdgeNode());
    EXPECT_EQ(node1->GetBridgeLink(), link1);
    // The redo splits the same way, with the same second sequence.
    row.h.Redo();
    EXPECT_EQ(row.h.Snapshot(), done);
}

TEST(BridgeBreakAction, EveryDoDecidesTheKindFromTheTreeAsItStands)
{
    BridgeRow row;
    BridgeSequencePtr const tree = row.AddTree("21 23 10 34", 30, 5);
    ASSERT_EQ(row.h.Editor().SetAction(BREAK_BRIDGE_CUT_SEQUENCE), 1);
    auto const* action = row.Current<BreakBridgeCutSequenceAction>();
    BridgeNodePtr const node3 = tree->GetBdgeNodeByLoopInst(row.Plate(3).get());
    BreakBridgeSequenceCommand command(action->GetEditorData(), row.h.Sequences(), action->GetConfigData(), tree, node3);
    command.Do();
    EXPECT_EQ(command.GetSplitKind(), BreakBridgeSequenceCommand::TreeSplits);
    BridgeSequencePtr const second = command.GetNewSequence();
    ASSERT_TRUE(second);
    command.UnDo();
    EXPECT_EQ(row.Bridges(), "5:2(1(0) 3(4)) 13:B(C)");

    // With 3's child gone the same command leaves 3 alone.
    node3->GetSubBridgeNodes()->clear();
    command.Do();
    EXPECT_EQ(command.GetSplitKind(), BreakBridgeSequenceCommand::LeafLeaves);
    EXPECT_FALSE(command.GetNewSequence());
    EXPECT_EQ(row.Bridges(), "5:2(1(0)) 13:B(C)");
    EXPECT_EQ(row.h.Sequences()->GetCutSequenceIndex(second), -1);
    command.UnDo();
    EXPECT_EQ(row.Bridges(), "5:2(1(0) 3) 13:B(C)");
}

TEST(BridgeBreakAction, TheNearestBridgeIsHoveredWhereverTheCursorIs)
{
    BridgeRow row;
    row.AddTree("21 23 10 34", 30, 5);
    ASSERT_EQ(row.h.Editor().SetAction(BREAK_BRIDGE_CUT_SEQUENCE), 1);
    auto* action = row.Current<BreakBridgeCutSequenceAction>();
    struct Case {
        const char* what;
        Point2D at;
        std::int64_t node;
    };
    Case const cases[] = {
        {"on a bridge", BridgeRow::OnBridge(2, 3), 203},
        {"above another", Point2D(1275, 1200), 201},
        {"over the gap between 0 and 1", Point2D(1110, 1040), 200},
        {"far to the right", Point2D(2900, 1400), 204},
        {"between B and C", Point2D(225, 425), 132},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        row.h.Move(c.at);
        ASSERT_TRUE(action->GetHoveredNode());
        EXPECT_EQ(action->GetHoveredNode()->GetID(), c.node);
        EXPECT_TRUE(action->GetHoveredGeom());
    }

    // Drawn: the hovered bridge in the active colour; colour and width as they were.
    COLORREF const active = QVOptionInfo::GetInstance()->GetDisplayParam()->GetActivePatColor();
    auto draw = [&] {
        COLORREF const mine = RGB(10, 200, 30);
        row.h.ViewPort()->SetDrawColor(mine);
        row.h.ViewPort()->SetLineWidth(3);
        std::vector<FeedbackPrimitive> const prims = CaptureColouredFeedback([&] { action->DrawBeforeFinish(); });
        COLORREF after = 0;
        row.h.ViewPort()->GetDrawColor(after);
        EXPECT_EQ(after, mine);
        EXPECT_EQ(row.h.ViewPort()->GetLineWidth(), 3);
        return std::count_if(prims.begin(), prims.end(), [&](const FeedbackPrimitive& p) { return p.color == active; });
    };
    EXPECT_GT(draw(), 0);
    row.h.Down(225, 425);
    row.h.Up(225, 425);
    EXPECT_EQ(row.Bridges(), "5:2(1(0) 3(4))") << "B - C broken: that sequence went";
    EXPECT_FALSE(action->GetHoveredNode());
    EXPECT_EQ(draw(), 0);
}

TEST(BridgeBreakAction, WithoutBridgesAClickOnlyWarns)
{
    BridgeRow row;
    CutSequenceListPtr const list = row.h.Sequences();
    list->erase(list->begin() + list->GetCutSequenceIndex(row.h.Sheet().Sequence(SeqEditSheet::BridgeId)));
    ASSERT_EQ(row.h.Editor().SetAction(BREAK_BRIDGE_CUT_SEQUENCE), 1);
    SequenceSnapshot const before = row.h.Snapshot();
    row.h.Messages().Clear();
    row.h.Click(Point2D(1200, 1000));
    ASSERT_EQ(row.h.Messages().Messages().size(), 1u);
    MessageRequest const box = row.h.Messages().Messages().front();
    EXPECT_EQ(box.text, SequenceWarning::TranslateString(BreakBridgeCutSequenceAction::NoBridgeText));
    EXPECT_EQ(box.caption, "Quorvant");
    EXPECT_EQ(box.icon, MessageIcon::Warning);
    EXPECT_EQ(row.h.Snapshot(), before);
    EXPECT_TRUE(row.Undos()->empty());
    EXPECT_EQ(row.h.CurrentType(), BREAK_BRIDGE_CUT_SEQUENCE);
}

TEST(BridgeBreakAction, AStaleHoverBuildsNothing)
{
    BridgeRow row;
    BridgeSequencePtr const tree = row.AddTree("01 12", 30, 5);
    ASSERT_EQ(row.h.Editor().SetAction(BREAK_BRIDGE_CUT_SEQUENCE), 1);
    auto* action = row.Current<BreakBridgeCutSequenceAction>();
    SequenceSnapshot const original = row.h.Snapshot();
    row.h.Click(BridgeRow::OnBridge(1, 2));
    ASSERT_EQ(row.Bridges(), "5:0(1) 13:B(C)");

    // Undo and redo empty the hover: a click right after builds nothing.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        row.h.Move(BridgeRow::OnBridge(1, 2));
        ASSERT_TRUE(action->GetHoveredNode());
        if (round == 0)
            row.h.Undo();
        else
            row.h.Redo();
        EXPECT_FALSE(action->GetHoveredNode());
        SequenceSnapshot const now = row.h.Snapshot();
        row.h.Messages().Clear();
        row.h.Down(1275, 1025);
        row.h.Up(1275, 1025);
        EXPECT_EQ(row.h.Snapshot(), now);
        EXPECT_EQ(row.h.Messages().Messages().size(), 1u) << "nothing hovered";
    }
    EXPECT_EQ(row.Undos()->size(), 1u);

    // A hovered bridge whose sequence left the list otherwise: nothing, not even a warning.
    row.h.Undo();
    EXPECT_EQ(row.h.Snapshot(), original);
    row.h.Move(BridgeRow::OnBridge(0, 1));
    ASSERT_TRUE(action->GetHoveredNode());
    CutSequenceListPtr const list = row.h.Sequences();
    list->erase(list->begin() + list->GetCutSequenceIndex(tree));
    SequenceSnapshot const without = row.h.Snapshot();
    row.h.Messages().Clear();
    row.h.Down(1125, 1025);
    row.h.Up(1125, 1025);
    EXPECT_EQ(row.h.Snapshot(), without);
    EXPECT_TRUE(row.h.Messages().Messages().empty());
    EXPECT_FALSE(action->GetHoveredNode());
    EXPECT_TRUE(row.Undos()->empty());
}

TEST(BridgeStartAction, ThePickedLoopBecomesTheRootAndTheSequenceKeepsItsPlace)
{
    struct Case {
        const char* what;
        int picked;
        const char* after;
    };
    Case const cases[] = {
        {"the current root: nothing changes", 0, "5:0(1(2)) 13:B(C)"},
        {"the chain's leaf: the former root a leaf", 2, "5:2(1(0)) 13:B(C)"},
        {"the middle: the former root hangs last", 1, "5:1(2 0) 13:B(C)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        auto row = std::make_unique<BridgeRow>();
        BridgeSequencePtr const tree = row->AddTree("01 12", 30, 5);
        BridgeNodePtr const formerRoot = tree->GetRootBdgeNode();
        ASSERT_EQ(row->h.Editor().SetAction(CHANGE_BRIDGE_SEQUENCE_START_NODE), 1);
        SequenceSnapshot const before = row->h.Snapshot();

        Point2D const at = row->Plate(c.picked)->GetStartCutPt();
        row->h.Move(at);
        EXPECT_EQ(row->h.LastPrompt(), ChangeBridgeSequenceStartNodeAction::PromptText);
        row->h.Click(at);
        ASSERT_EQ(row->Undos()->size(), 1u);
        EXPECT_EQ(row->Undos()->back()->GetCommandName(), "Bridge Start Loop");
        EXPECT_EQ(row->Bridges(), c.after);
        EXPECT_TRUE(tree->GetRootBdgeNode()->CutsSameLoop(row->Plate(c.picked).get()));
        EXPECT_EQ(tree->GetRootBdgeNode()->GetBridgeLink(), BridgeLinkPtr());
        if (c.picked == 0) {
            EXPECT_EQ(row->h.Snapshot(), before);
        }
        EXPECT_TRUE(row->Current<ChangeBridgeSequenceStartNodeAction>()->GetHoveredLoop()) << "kept";
        SequenceSnapshot const done = row->h.Snapshot();

        row->h.Undo();
        EXPECT_EQ(row->h.Snapshot(), before);
        EXPECT_EQ(tree->GetRootBdgeNode(), formerRoot);
        row->h.Redo();
        EXPECT_EQ(row->h.Snapshot(), done);
    }
}

TEST(BridgeStartAction, LoopsOfBridgesThatUndoAndRedoChangeAreCollectedAgain)
{
    BridgeRow row;
    BridgeSequencePtr const tree = row.AddTree("01 12", 30, 5);
    // Plate 3 joins the tree as its new root, by a command of its own, before the action starts.
    ASSERT_EQ(row.h.Editor().SetAction(BREAK_BRIDGE_CUT_SEQUENCE), 1);
    auto const* before = row.Current<BreakBridgeCutSequenceAction>();
    auto const insert = boost::make_shared<InsertBridgeNodeCommand>(
        before->GetEditorData(), row.h.Sequences(), before->GetConfigData(), row.h.Sheet().Fixture().Instances(), tree,
        tree->GetBdgeNodeByLoopInst(row.Plate(2).get()), row.PointToward(2, 3), row.Plate(3), row.PointToward(3, 2));
    insert->Do();
    CommandManager::GetInstance()->AddCommand(insert);
    ASSERT_EQ(row.Tree(*tree->GetRootBdgeNode()), "3(2(1(0)))");
    ASSERT_EQ(row.h.Editor().SetAction(CHANGE_BRIDGE_SEQUENCE_START_NODE), 1);
    auto* action = row.Current<ChangeBridgeSequenceStartNodeAction>();
    EXPECT_EQ(action->GetBridgeLoops()->size(), 6u) << "3, 2, 1, 0 and B, C";

    Point2D const onThree = row.Plate(3)->GetStartCutPt();
    row.h.Move(onThree);
    ASSERT_TRUE(action->GetHoveredLoop());
    EXPECT_TRUE(action->GetHoveredLoop()->SameLoopAs(*row.Plate(3)));

    // The undo takes 3's bridge away: 3 is no longer offered, a click on the stale hover is nothing.
    row.h.Undo();
    EXPECT_EQ(action->GetBridgeLoops()->size(), 5u);
    EXPECT_FALSE(action->GetHoveredLoop());
    SequenceSnapshot const undone = row.h.Snapshot();
    row.h.Down(onThree.X(), onThree.Y());
    row.h.Up(onThree.X(), onThree.Y());
    EXPECT_EQ(row.h.Snapshot(), undone);
    EXPECT_TRUE(row.Undos()->empty());
    // Hovering there now finds the nearest loop still bridged.
    row.h.Move(onThree);
    ASSERT_TRUE(action->GetHoveredLoop());
    EXPECT_TRUE(action->GetHoveredLoop()->SameLoopAs(*row.Plate(2)));

    // The redo brings it back and it is offered again.
    row.h.Redo();
    EXPECT_EQ(action->GetBridgeLoops()->size(), 6u);
    row.h.Click(onThree);
    EXPECT_EQ(row.Tree(*tree->GetRootBdgeNode()), "3(2(1(0)))");
    EXPECT_EQ(row.Undos()->size(), 2u);
}

TEST(BridgeStartAction, DrawsTheHoveredLoopInItsToolsColour)
{
    BridgeRow row;
    row.AddTree("01 12", 30, 5);
    ASSERT_EQ(row.h.Editor().SetAction(CHANGE_BRIDGE_SEQUENCE_START_NODE), 1);
    auto* action = row.Current<ChangeBridgeSequenceStartNodeAction>();
    COLORREF const tool = PatternLoopToolManager::GetLoopDisplayColor(row.Plate(1)->GetCacheData()->GetLoopTool().get());
    auto count = [&] {
        std::vector<FeedbackPrimitive> const prims = CaptureColouredFeedback([&] { action->DrawBeforeFinish(); });
        return std::count_if(prims.begin(), prims.end(), [&](const FeedbackPrimitive& p) { return p.color == tool; });
    };
    EXPECT_EQ(count(), 0) << "nothing hovered";
    row.h.Move(row.Plate(1)->GetStartCutPt());
    EXPECT_GT(count(), 0);
}

TEST(BridgeEditActions, ARedoBringsBackTheSequenceLaterCommandsHold)
{
    // A break that makes a second sequence, then the second's start moved: both undone and
    // redone give the same list, each loop cut once.
    BridgeRow row;
    row.AddTree("21 23 10 34", 30, 5);
    ASSERT_EQ(row.h.Editor().SetAction(BREAK_BRIDGE_CUT_SEQUENCE), 1);
    row.h.Click(BridgeRow::OnBridge(2, 3));
    ASSERT_EQ(row.h.Editor().SetAction(CHANGE_BRIDGE_SEQUENCE_START_NODE), 1);
    row.h.Click(row.Plate(4)->GetStartCutPt());
    ASSERT_EQ(row.Bridges(), "5:2(1(0)) 6:4(3) 14:B(C)");
    SequenceSnapshot const done = row.h.Snapshot();
    row.h.Undo();
    row.h.Undo();
    EXPECT_EQ(row.Bridges(), "5:2(1(0) 3(4)) 13:B(C)");
    row.h.Redo();
    row.h.Redo();
    EXPECT_EQ(row.h.Snapshot(), done);
    EXPECT_EQ(row.Bridges(), "5:2(1(0)) 6:4(3) 14:B(C)");
}

TEST(BridgeEditActions, TheCancelKeyHandsOverToTheSelection)
{
    for (int const id : {BREAK_BRIDGE_CUT_SEQUENCE, CHANGE_BRIDGE_SEQUENCE_START_NODE}) {
        SCOPED_TRACE(id);
        BridgeRow row;
        ASSERT_EQ(row.h.Editor().SetAction(id), 1);
        SequenceSnapshot const before = row.h.Snapshot();
        row.h.Key('A');
        EXPECT_EQ(row.h.CurrentType(), id);
        row.h.Key(SequenceEditorHarness::kEscape);
        EXPECT_EQ(row.h.CurrentType(), SELECT_CUT_SEQUENCE);
        ASSERT_FALSE(row.h.Messenger().Log().empty());
        EXPECT_EQ(row.h.Messenger().Log().back(), (SheetMessage{SheetMessage::Way::Post, 14997, 3, {}}));
        EXPECT_EQ(row.h.Snapshot(), before);
    }
}

} // namespace Quorvant::Testing
