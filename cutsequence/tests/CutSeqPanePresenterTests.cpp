// The sequence pane's presenter over a tree and a grid that keep the user's selection order,
// with a recording editor: the fills of both controls, the sequences of a selection, the
// hand-over to the select action and the pane's registration with the lists it shows.
#include "cutsequence/CutSeqPanePresenter.h"
#include "cutsequence/tests/support/RecordingSeqPaneEditor.h"
#include "testsupport/TestPaths.h"
#include "utility/ResourceModule.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Nodes are numbers counted up from 1, and 0 stands for the top level or for no node. The fake
// reports nothing by itself: a test sets selected and then calls the presenter's OnSelchangedTree,
// so a change of selection and its notification are separate steps here.
class FakeTree : public ICutSeqTreeView {
public:
    // InsertNode fills this as an aggregate, so the order of the fields must match its braces:
    // parent, text, image, record, children, expanded.
    struct Item {
        Node parent = 0;
        std::string text;
        int image = -1;
        SeqUnitItemData record;
        std::vector<Node> children;
        bool expanded = false;
    };

    // The selection goes with the nodes, because a handle left in it would make GetNodeRecord
    // throw from at(). The counter next keeps running, so a handle from before a refill cannot
    // match a new node by chance.
    void DeleteAllNodes() override
    {
        items.clear();
        top.clear();
        selected.clear();
        ++deletes;
    }
    // The node is stored first and then linked, under its parent's children or in top when the
    // parent is 0. An unknown parent makes at() throw, which fails the test instead of losing the
    // node.
    Node InsertNode(Node parent, const std::string& text, int image, const SeqUnitItemData& record) override
    {
        Node const node = ++next;
        items[node] = {parent, text, image, record, {}, false};
        (parent ? items.at(parent).children : top).push_back(node);
        return node;
    }
    void ExpandNode(Node node) override { items.at(node).expanded = true; }
    // The order is the one the test wrote, not the order in the tree. The cases that select a
    // sequence before its kind depend on this.
    std::vector<Node> GetSelectedNodes() const override { return selected; }
    SeqUnitItemData GetNodeRecord(Node node) const override { return items.at(node).record; }
    std::vector<Node> GetChildNodes(Node node) const override { return node ? items.at(node).children : top; }

    // The node of a path of texts from the top level down.
    Node Find(std::initializer_list<std::string> path) const
    {
        // Starts above the top level and goes one level down per text, taking the first child that
        // matches. With the root as node 1, the path "Sequence List", "Fly Cut" looks through top,
        // then through the children of 1. A text that is not found gives 0, as does an empty path.
        Node node = 0;
        for (const std::string& text : path) {
            auto const& level = node ? items.at(node).children : top;
            auto const it = std::find_if(level.begin(), level.end(),
                                         [&](Node n) { return items.at(n).text == text; });
            if (it == level.end())
                return 0;
            node = *it;
        }
        return node;
    }
    // Node 0 lists the top level, so a failed Find passed on to this method gives the root's text,
    // not an empty list.
    std::vector<std::string> Texts(Node node) const
    {
        std::vector<std::string> texts;
        for (Node const child : GetChildNodes(node))
            texts.push_back(items.at(child).text);
        return texts;
    }

    std::map<Node, Item> items;
    std::vector<Node> top;
    std::vector<Node> selected;
    Node next = 0;
    // Tests read this as the number of fills, since a fill empties the control once before it
    // inserts anything.
    int deletes = 0;
};

class FakeGrid : public ICutSeqGridView {
public:
    struct Row {
        std::string number;
        std::string kind;
        SeqUnitItemData record;
        bool selected = false;
    };

    void DeleteAllRows() override
    {
        rows.clear();
        ++deletes;
    }
    // The index must lie between 0 and the row count. Inserting before an existing row moves the
    // later ones down, and a new row starts unselected, so a refill also drops the selection.
    void InsertRow(int index, const std::string& number, const std::string& kind, const SeqUnitItemData& record) override
    {
        rows.insert(rows.begin() + index, {number, kind, record, false});
    }
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    // A negative row turns into a huge size_t in the cast, so at() throws for it just as it does
    // for a row past the end.
    bool IsRowSelected(int row) const override { return rows.at(static_cast<size_t>(row)).selected; }
    SeqUnitItemData GetRowRecord(int row) const override { return rows.at(static_cast<size_t>(row)).record; }

    std::vector<Row> rows;
    int deletes = 0;
};

class FakePane : public ICutSeqPaneView {
public:
    bool IsPaneShown() const override { return shown; }
    void ShowPane() override
    {
        shown = true;
        ++shows;
    }
    void ShowTree(bool tree) override { treeShown = tree; }
    void RefreshRelativeView() override { ++refreshes; }

    // The pane starts hidden, so the first Display has to call ShowPane, and later ones find it
    // shown. Tests flip this flag directly to hide the pane without the presenter hearing of it.
    bool shown = false;
    int shows = 0;
    bool treeShown = true;
    int refreshes = 0;
};

class CutSeqPanePresenterTest : public ::testing::Test {
protected:
    // Loaded once for the whole suite and skipped when another suite in the same process has
    // already loaded the module. A failure here stops the suite with the loader's own message.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load(BinDir().string()))
            << ResourceModule::LastError();
    }

    void Display(const CutSequenceListPtr& list) { presenter.DisplaySeqUnit(list, editor); }

    // The three views are declared before the presenter because it is built on them. Members are
    // destroyed in reverse order, so the presenter goes first and its views still exist while it
    // unregisters.
    FakePane pane;
    FakeTree tree;
    FakeGrid grid;
    boost::shared_ptr<RecordingSeqPaneEditor> editor = boost::make_shared<RecordingSeqPaneEditor>();
    CutSeqPanePresenter presenter{pane, tree, grid};
};

} // namespace

TEST_F(CutSeqPanePresenterTest, EmptyListGivesTheExpandedRootAloneAndAnEmptyGrid)
{
    Display(boost::make_shared<CutSequenceList>());
    ASSERT_EQ(tree.top.size(), 1u);
    auto const& root = tree.items.at(tree.top[0]);
    EXPECT_EQ(root.text, "Sequence List");
    EXPECT_EQ(root.image, 0);
    // The root stands for no single sequence, so its record carries the id -1. Kind nodes do the
    // same, and the type in the record is what tells the two apart.
    EXPECT_EQ(root.record, (SeqUnitItemData{SeqUnitItemData::Root, -1}));
    EXPECT_TRUE(root.expanded);
    EXPECT_TRUE(root.children.empty());
    EXPECT_TRUE(grid.rows.empty());
    EXPECT_TRUE(pane.shown);
    EXPECT_TRUE(editor->switches.empty()) << "a fill sends nothing to the editor";
}

// Numbering restarts in every kind; the kind nodes stay collapsed and carry the kind's image.
TEST_F(CutSeqPanePresenterTest, TreeGroupsByKindAndNumbersWithinEachKind)
{
    // The fly cut is cut first, yet the tree is expected to list the loops first. This separates
    // the order of the kinds from the order of the list.
    auto const list = ListOf({CUTSEQ_FLY_CUT_SEQUENCE, CUTSEQ_LOOP_SEQUENCE, CUTSEQ_LOOP_SEQUENCE, CUTSEQ_LOOP_SEQUENCE});
    Display(list);
    auto const root = tree.top.at(0);
    EXPECT_EQ(tree.Texts(root), (std::vector<std::string>{"Loop Sequence", "Fly Cut"}));
    auto const loops = tree.Find({"Sequence List", "Loop Sequence"});
    auto const flyCuts = tree.Find({"Sequence List", "Fly Cut"});
    EXPECT_EQ(tree.Texts(loops), (std::vector<std::string>{"Instance 1", "Instance 2", "Instance 3"}));
    EXPECT_EQ(tree.Texts(flyCuts), (std::vector<std::string>{"Instance 1"}));
    EXPECT_FALSE(tree.items.at(loops).expanded);
    EXPECT_EQ(tree.items.at(loops).record, (SeqUnitItemData{SeqUnitItemData::KindNode, -1}));
    EXPECT_EQ(tree.items.at(flyCuts).image, 6);
    auto const flyCut = tree.items.at(tree.items.at(flyCuts).children[0]);
    EXPECT_EQ(flyCut.image, 6);
    // The record holds the sequence's id, not its position or the number in its text. "Instance 1"
    // of the fly cuts therefore leads back to the list's first entry.
    EXPECT_EQ(flyCut.record, (SeqUnitItemData{SeqUnitItemData::Sequence, (*list)[0]->GetID()}));
    // The loops sit at positions 1, 2 and 3 of the list, so the third child, "Instance 3", must
    // carry the id of entry 3.
    EXPECT_EQ(tree.items.at(tree.items.at(loops).children[2]).record.id, (*list)[3]->GetID());
}

TEST_F(CutSeqPanePresenterTest, GridNamesEveryKindInCuttingOrder)
{
    auto const list = ListOf({CUTSEQ_REMNANT_LINE_SEQUENCE, CUTSEQ_LOOP_SEQUENCE, CUTSEQ_COM_CUT_SEQUENCE,
                              CUTSEQ_GRID_LOOP_SEQUENCE, CUTSEQ_BRIDGE_SEQUENCE, CUTSEQ_CHAIN_CUT_SEQUENCE,
                              CUTSEQ_GRID_CUT_SEQUENCE, CUTSEQ_FLY_CUT_SEQUENCE});
    Display(list);
    std::vector<std::string> const kinds = {"Remnant Cut-Line", "Loop Sequence", "Common Cut Sequence",
                                            "Grid-Loop Sequence", "Bridge Sequence", "Chain Sequence", "Grid Cut",
                                            "Fly Cut"};
    ASSERT_EQ(grid.rows.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Rows are numbered from 1 through the whole list, unlike the tree, where the count begins
        // again in each kind.
        EXPECT_EQ(grid.rows[i].number, std::to_string(i + 1));
        EXPECT_EQ(grid.rows[i].kind, kinds[i]);
        EXPECT_EQ(grid.rows[i].record, (SeqUnitItemData{SeqUnitItemData::Sequence, (*list)[i]->GetID()}));
    }
    // The tree's kind nodes in the table's order, whatever the cutting order.
    EXPECT_EQ(tree.Texts(tree.top.at(0)),
              (std::vector<std::string>{"Loop Sequence", "Grid-Loop Sequence", "Common Cut Sequence",
                                        "Bridge Sequence", "Chain Sequence", "Grid Cut", "Fly Cut",
                                        "Remnant Cut-Line"}));
}

// The root yields the kinds' order; a kind node with one of its own nodes, and a node selected
// after its kind, yield each sequence once, in the order of first selection.
TEST_F(CutSeqPanePresenterTest, TreeSelectionFollowsTreeOrderAndHoldsEachSequenceOnce)
{
    auto const list = ListOf({CUTSEQ_FLY_CUT_SEQUENCE, CUTSEQ_LOOP_SEQUENCE, CUTSEQ_COM_CUT_SEQUENCE,
                              CUTSEQ_LOOP_SEQUENCE});
    auto const& s = *list;
    Display(list);
    // The loops are entries 1 and 3 of the list, so "Instance 2" is s[3]. The fly cut is s[0],
    // first in the list but last in the tree.
    auto const loops = tree.Find({"Sequence List", "Loop Sequence"});
    auto const secondLoop = tree.Find({"Sequence List", "Loop Sequence", "Instance 2"});
    auto const flyCut = tree.Find({"Sequence List", "Fly Cut", "Instance 1"});
    struct Case {
        const char* name;
        std::vector<ICutSeqTreeView::Node> nodes;
        std::vector<int64_t> ids;
    };
    // In the third case the node of s[3] comes first and gives s[3]; its kind then adds s[1] and
    // passes over s[3], which is already held. In the last case s[0] leads, and the root appends
    // s[1], s[3] and s[2] without repeating it.
    std::vector<Case> const cases = {
        {"root", {tree.top[0]}, {s[1]->GetID(), s[3]->GetID(), s[2]->GetID(), s[0]->GetID()}},
        {"kind node and its second sequence", {loops, secondLoop}, {s[1]->GetID(), s[3]->GetID()}},
        {"sequence, then its kind", {secondLoop, loops}, {s[3]->GetID(), s[1]->GetID()}},
        {"fly cut, then the root", {flyCut, tree.top[0]}, {s[0]->GetID(), s[1]->GetID(), s[3]->GetID(), s[2]->GetID()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the count of one below speaks for this call alone and
        // selections[0] is its result.
        editor->selections.clear();
        tree.selected = c.nodes;
        presenter.OnSelchangedTree();
        ASSERT_EQ(editor->selections.size(), 1u);
        EXPECT_EQ(IdsOf(editor->selections[0].seqs), c.ids);
    }
}

// The tree switches only from another action; the grid on every change, so that a fresh
// select action gets the rows. Each hand-over repaints the view once.
TEST_F(CutSeqPanePresenterTest, SelectionSwitchesToTheSelectActionAndRepaintsOnce)
{
    auto const list = ListOf({CUTSEQ_LOOP_SEQUENCE, CUTSEQ_FLY_CUT_SEQUENCE, CUTSEQ_LOOP_SEQUENCE});
    Display(list);
    // The running action is set to something other than 100, the number the checks below expect
    // for the select action, so a switch is needed before the selection can be handed over.
    editor->action = 103;
    grid.rows[1].selected = true;
    presenter.OnItemchangedList();
    EXPECT_EQ(editor->switches, (std::vector<int>{100}));
    ASSERT_EQ(editor->selections.size(), 1u);
    // The recorder notes the action in force when a selection arrives. It was 103 before the call,
    // so 100 here proves that the switch came before the hand-over; the other order would give the
    // selection to the old action.
    EXPECT_EQ(editor->selections[0].action, 100) << "the selection reaches the select action";
    EXPECT_EQ(IdsOf(editor->selections[0].seqs), (std::vector<int64_t>{(*list)[1]->GetID()}));
    EXPECT_EQ(pane.refreshes, 1);

    // Row 1 is still selected, so the grid now has two selected rows and the hand-over holds both,
    // in row order. The second 100 shows that the grid switches even though the select action is
    // already running.
    grid.rows[2].selected = true;
    presenter.OnItemchangedList();
    EXPECT_EQ(editor->switches, (std::vector<int>{100, 100}));
    EXPECT_EQ(IdsOf(editor->selections.back().seqs), (std::vector<int64_t>{(*list)[1]->GetID(), (*list)[2]->GetID()}));

    tree.selected = {tree.Find({"Sequence List", "Fly Cut", "Instance 1"})};
    presenter.OnSelchangedTree();
    EXPECT_EQ(editor->switches.size(), 2u) << "the tree keeps a running select action";
    // With another action running again, the same tree selection must now add a third switch.
    // Nothing else has changed since the call before it.
    editor->action = 120;
    presenter.OnSelchangedTree();
    EXPECT_EQ(editor->switches, (std::vector<int>{100, 100, 100}));
    // Two calls from the grid and two from the tree make four hand-overs, and four repaints to
    // match. A switch adds no repaint of its own.
    EXPECT_EQ(editor->selections.size(), 4u);
    EXPECT_EQ(pane.refreshes, 4);
}

TEST_F(CutSeqPanePresenterTest, RemovedSequencesAndRefillsSendNothing)
{
    auto const list = ListOf({CUTSEQ_LOOP_SEQUENCE, CUTSEQ_LOOP_SEQUENCE});
    Display(list);
    auto const removed = (*list)[0];
    list->erase(list->begin());
    // No notification: the controls still show the removed sequence.
    grid.rows[0].selected = true;
    presenter.OnItemchangedList();
    // Row 0 still holds the id of the erased sequence, which the list no longer finds. The
    // hand-over takes place all the same, with an empty list, so that an earlier selection does
    // not stay in force.
    ASSERT_EQ(editor->selections.size(), 1u);
    EXPECT_TRUE(editor->selections[0].seqs->empty());
    tree.selected = {tree.Find({"Sequence List", "Loop Sequence"})};
    presenter.OnSelchangedTree();
    // The kind node still has two children, but one of them names the erased sequence. What is
    // left is the former second entry, which is now at position 0.
    EXPECT_EQ(IdsOf(editor->selections.back().seqs), (std::vector<int64_t>{(*list)[0]->GetID()}));

    // A control that reports selection changes while it is refilled reaches nobody.
    struct NotifyingGrid : FakeGrid {
        // Empty until the presenter exists, because the view has to be built first and passed to
        // the presenter's constructor. The check in DeleteAllRows covers that gap.
        CutSeqPanePresenter* presenter = nullptr;
        void DeleteAllRows() override
        {
            // The rows are cleared before the report, so the call reaches the presenter in the
            // middle of a fill. Without a guard in the presenter, it would send an empty selection
            // to the editor.
            FakeGrid::DeleteAllRows();
            if (presenter)
                presenter->OnItemchangedList();
        }
    } noisyGrid;
    struct NotifyingTree : FakeTree {
        CutSeqPanePresenter* presenter = nullptr;
        void DeleteAllNodes() override
        {
            FakeTree::DeleteAllNodes();
            if (presenter)
                presenter->OnSelchangedTree();
        }
    } noisyTree;
    CutSeqPanePresenter noisy(pane, noisyTree, noisyGrid);
    noisyGrid.presenter = &noisy;
    noisyTree.presenter = &noisy;
    auto const quiet = boost::make_shared<RecordingSeqPaneEditor>();
    noisy.DisplaySeqUnit(list, quiet);
    list->NotifyAllObserver(-1);
    noisy.OnSelchangeCombo(1);
    noisy.OnSelchangeCombo(0);
    // Display and the notification fill both controls, which makes two. Combo entry 1 then refills
    // the grid and entry 0 the tree, which brings each to three. The counts also prove that the
    // reports really happened during the fills.
    EXPECT_EQ(noisyGrid.deletes, 3);
    EXPECT_EQ(noisyTree.deletes, 3);
    EXPECT_TRUE(quiet->switches.empty());
    EXPECT_TRUE(quiet->selections.empty());
}

TEST_F(CutSeqPanePresenterTest, NotificationsRefillOnlyAShownPaneOfTheListShownLast)
{
    auto const first = ListOf({CUTSEQ_LOOP_SEQUENCE});
    Display(first);
    EXPECT_EQ(pane.shows, 1);
    // Adding to the list does not refill the pane by itself. The grid keeps its single row until
    // NotifyAllObserver is called on a shown pane.
    first->push_back(MakeSequence(CUTSEQ_FLY_CUT_SEQUENCE));

    pane.shown = false;
    first->NotifyAllObserver(-1);
    EXPECT_EQ(tree.deletes, 1) << "a hidden pane keeps its controls";
    EXPECT_EQ(grid.rows.size(), 1u);

    pane.shown = true;
    first->NotifyAllObserver(-1);
    EXPECT_EQ(grid.rows.size(), 2u);
    EXPECT_EQ(tree.Texts(tree.top[0]), (std::vector<std::string>{"Loop Sequence", "Fly Cut"}));

    auto const second = ListOf({CUTSEQ_BRIDGE_SEQUENCE});
    Display(second);
    EXPECT_EQ(pane.shows, 1) << "a shown pane is not shown again";
    // Taken after the second Display, which has filled the controls itself, so that the checks
    // below measure the notifications alone.
    int const treeFills = tree.deletes;
    int const gridFills = grid.deletes;
    first->NotifyAllObserver(-1);
    EXPECT_EQ(tree.deletes, treeFills) << "the first list no longer refills the pane";
    EXPECT_EQ(grid.deletes, gridFills);
    EXPECT_EQ(first->GetObserverList()->Count(), 0);
    EXPECT_EQ(second->GetObserverList()->Count(), 1);
    second->NotifyAllObserver(-1);
    // One more fill, not two, for one notification: the presenter is registered once with the list
    // it now shows.
    EXPECT_EQ(tree.deletes, treeFills + 1);

    // The same list again registers once.
    Display(second);
    EXPECT_EQ(second->GetObserverList()->Count(), 1);
    {
        // A second presenter registers with the same list on its own, giving a count of 2. Leaving
        // the block runs its destructor, which must take away its own registration and leave the
        // fixture's in place.
        CutSeqPanePresenter other(pane, tree, grid);
        other.DisplaySeqUnit(second, editor);
        EXPECT_EQ(second->GetObserverList()->Count(), 2);
    }
    EXPECT_EQ(second->GetObserverList()->Count(), 1) << "a presenter that goes unregisters";
}

TEST_F(CutSeqPanePresenterTest, ComboRefillsAndShowsOneControl)
{
    auto const list = ListOf({CUTSEQ_LOOP_SEQUENCE});
    Display(list);
    list->push_back(MakeSequence(CUTSEQ_GRID_CUT_SEQUENCE));
    // Entry 1 stands for the grid and entry 0 for the tree. The list grew without a notification,
    // so the second row can come only from the refill that the change of entry makes.
    presenter.OnSelchangeCombo(1);
    EXPECT_FALSE(pane.treeShown);
    EXPECT_EQ(grid.rows.size(), 2u);
    EXPECT_EQ(tree.deletes, 1) << "only the control shown is refilled";
    presenter.OnSelchangeCombo(0);
    EXPECT_TRUE(pane.treeShown);
    EXPECT_EQ(tree.Texts(tree.top[0]), (std::vector<std::string>{"Loop Sequence", "Grid Cut"}));
}

TEST_F(CutSeqPanePresenterTest, ReleaseEmptiesThePaneOnlyForTheListShown)
{
    auto const shown = ListOf({CUTSEQ_LOOP_SEQUENCE});
    Display(shown);
    // A list of the same make-up but another object. The presenter must compare which list it is,
    // not what it holds.
    presenter.Release(ListOf({CUTSEQ_LOOP_SEQUENCE}));
    EXPECT_EQ(grid.rows.size(), 1u) << "another list changes nothing";
    presenter.Release(shown);
    EXPECT_TRUE(grid.rows.empty());
    // The root stays after a release, since at(0) would throw without it; only its children go.
    // The pane then looks as it does for an empty list.
    EXPECT_EQ(tree.Texts(tree.top.at(0)), std::vector<std::string>{});
    EXPECT_EQ(shown->GetObserverList()->Count(), 0);
    EXPECT_FALSE(presenter.GetEditor());
    // The fixture still owns the editor, so an empty record here means that the presenter has let
    // go of it, not that the editor is gone.
    tree.selected = {tree.top[0]};
    presenter.OnSelchangedTree();
    EXPECT_TRUE(editor->selections.empty()) << "no editor after the release";
}
