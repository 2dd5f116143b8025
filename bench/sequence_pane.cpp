// The sequence pane's presenter over a sheet of 5,000 sequences of all eight kinds, on a
// tree and a grid that only keep their items (the presenter's own work, no window):
//
//   Refill          DisplaySeqUnit's refill of the tree and the grid
//   SelectRoot      the root selected: every sequence below it, resolved through the id map
//   SelectRootScan  anchor: the same nodes, each looked up with GetCutSequenceByID (a scan of
//                   the list per node, quadratic for the root)
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/CutSeqPanePresenter.h"
#include "cutsequence/FlyCutSequence.h"
#include "cutsequence/GridCutSequence.h"
#include "cutsequence/GridLoopSequence.h"
#include "cutsequence/LoopSequence.h"
#include "cutsequence/RemnantLineSequence.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <vector>

using namespace Quorvant;

namespace {

constexpr int kSequences = 5000;

// A node handle is the item's position plus one, which leaves 0 free to mean "no parent". The
// first node inserted is 1 and its item is items[0]. Handles stay valid until DeleteAllNodes,
// since no node is removed on its own.
class ItemTree : public ICutSeqTreeView {
public:
    void DeleteAllNodes() override { items.clear(); }
    Node InsertNode(Node parent, const std::string& text, int image, const SeqUnitItemData& record) override
    {
        // The push has to come before the size is read: the new size is the new node's handle.
        items.push_back({parent, text, image, record, {}});
        Node const node = items.size();
        // A node with parent 0 is stored but entered in no child list; GetChildNodes(0) answers
        // for it instead.
        if (parent)
            items[parent - 1].children.push_back(node);
        return node;
    }
    void ExpandNode(Node) override {}
    std::vector<Node> GetSelectedNodes() const override { return selected; }
    // Expects a handle from InsertNode; 0 has no item behind it.
    SeqUnitItemData GetNodeRecord(Node node) const override { return items[node - 1].record; }
    std::vector<Node> GetChildNodes(Node node) const override
    {
        // For 0 the answer is the fixed handle 1, which relies on the root being the first node
        // inserted after a clear.
        return node ? items[node - 1].children : std::vector<Node>{1};
    }

    struct Item {
        Node parent;
        std::string text;
        int image;
        SeqUnitItemData record;
        std::vector<Node> children;
    };
    std::vector<Item> items;
    // The selection stays on handle 1. Clearing the items restarts the numbering, so after a
    // refill it again means the first node inserted, and BM_SelectRoot needs no selecting step of
    // its own.
    std::vector<Node> selected{1};
};

class ItemGrid : public ICutSeqGridView {
public:
    void DeleteAllRows() override { rows.clear(); }
    // The row index is ignored and the record appended, so GetRowRecord matches the presenter's
    // numbering only if rows arrive in ascending order.
    void InsertRow(int, const std::string& number, const std::string& kind, const SeqUnitItemData& record) override
    {
        rows.push_back({number, kind, record});
    }
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    // No row ever counts as selected, which leaves the tree as the one source of a selection.
    bool IsRowSelected(int) const override { return false; }
    SeqUnitItemData GetRowRecord(int row) const override { return rows[static_cast<size_t>(row)].record; }

    struct Row {
        std::string number, kind;
        SeqUnitItemData record;
    };
    std::vector<Row> rows;
};

class Pane : public ICutSeqPaneView {
public:
    bool IsPaneShown() const override { return true; }
    void ShowPane() override {}
    void ShowTree(bool) override {}
    void RefreshRelativeView() override {}
};

class Editor : public ISeqPaneEditor {
public:
    // Reports the select action whatever SetAction was given, so the presenter finds the same
    // state in every iteration.
    int GetCurrentActionType() override { return SelectActionType; }
    void SetAction(int) override {}
    void SelectSeqUnits(const CutSequenceListPtr& selection) override { last = selection; }
    // Null until the first SelectSeqUnits; BM_SelectRoot reads it only after OnSelchangedTree.
    CutSequenceListPtr last;
};

CutSequenceListPtr Sheet()
{
    auto list = boost::make_shared<CutSequenceList>();
    for (int i = 0; i < kSequences; ++i) {
        ICutSequencePtr seq;
        // The kinds take turns, so each gets 5000 / 8 = 625 sequences and neighbours in the list
        // differ in kind.
        switch (i % 8) {
        case 0: seq = boost::make_shared<LoopSequence>(); break;
        case 1: seq = boost::make_shared<ComCutSequence>(); break;
        case 2: seq = boost::make_shared<GridLoopSequence>(); break;
        case 3: seq = boost::make_shared<BridgeSequence>(); break;
        case 4: seq = boost::make_shared<ChainCutSequence>(); break;
        case 5: seq = boost::make_shared<GridCutSequence>(); break;
        case 6: seq = boost::make_shared<FlyCutSequence>(); break;
        default: seq = boost::make_shared<RemnantLineSequence>(); break;
        }
        list->push_back(seq);
    }
    return list;
}

// The presenter is built from the pane, tree and grid, so these are declared above it: they are
// constructed first and destroyed after it. The constructor then fills both views, so the select
// benchmarks find a full tree even when run alone through a filter.
struct Bed {
    CutSequenceListPtr list = Sheet();
    ItemTree tree;
    ItemGrid grid;
    Pane pane;
    boost::shared_ptr<Editor> editor = boost::make_shared<Editor>();
    CutSeqPanePresenter presenter{pane, tree, grid};
    Bed() { presenter.DisplaySeqUnit(list, editor); }
};

Bed& TheBed()
{
    // Built on the first call and shared by the three benchmarks. That first call comes before the
    // timed loop, so the setup isn't measured.
    static Bed bed;
    return bed;
}

void BM_Refill(benchmark::State& state)
{
    Bed& b = TheBed();
    for (auto _ : state)
        b.presenter.Update(-1);
    // Counts all the nodes of the last fill, not just the sequences; a refill that failed to clear
    // the tree would show here as a growing number.
    state.counters["nodes"] = static_cast<double>(b.tree.items.size());
}

void BM_SelectRoot(benchmark::State& state)
{
    Bed& b = TheBed();
    for (auto _ : state) {
        b.presenter.OnSelchangedTree();
        benchmark::DoNotOptimize(b.editor->last->size());
    }
}

// The sequences below a node, each found by a scan of the list.
void CollectByScan(const ItemTree& tree, ICutSeqTreeView::Node node, const CutSequenceList& list,
                   CutSequenceList& out)
{
    // GetChildNodes returns a copy of the handles, and that copy is part of the anchor's time.
    for (auto const child : tree.GetChildNodes(node)) {
        auto const record = tree.GetNodeRecord(child);
        // Nodes of another kind add nothing themselves, and an id missing from the list is
        // skipped.
        if (record.kind == SeqUnitItemData::Sequence)
            if (auto seq = list.GetCutSequenceByID(record.id))
                out.push_back(seq);
        // Outside the test on purpose of reach: nodes that are not sequences are descended into as
        // well, or the sequences beneath them would be lost. A node's own sequence comes before
        // those of its children.
        CollectByScan(tree, child, list, out);
    }
}

void BM_SelectRootScan(benchmark::State& state)
{
    Bed& b = TheBed();
    for (auto _ : state) {
        // Fresh for each iteration, so the result doesn't pile up from one pass to the next.
        CutSequenceList out;
        // Starts at handle 1, the node ItemTree reports as selected, so both benchmarks cover the
        // same subtree. Looking up 5,000 sequence nodes in a list of 5,000 takes up to 25 million
        // comparisons.
        CollectByScan(b.tree, 1, *b.list, out);
        benchmark::DoNotOptimize(out.size());
    }
}

} // namespace

BENCHMARK(BM_Refill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectRoot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectRootScan)->Unit(benchmark::kMillisecond);
