// Selecting every row of the NC pane and collecting the rows' cut nodes for the simulation:
//   Collect:  NCViewPresenter::CollectCutNodes over all rows of a generated program (the
//             items' row-id map, a hash set of node ids);
//   Walk:     the anchor, the plain walk: each row's item found by walking the items and
//             their row ids, each node looked up in the growing result list by id.
// The program: per cut node a loop-information row without item, then three rows of a cut
// line (one item), 200,000 rows in all.
#include "cutsequence/CutLineNode.h"
#include "postprocessor/NCViewPresenter.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <memory>
#include <numeric>

using namespace Quorvant;

namespace {

std::shared_ptr<NCCodeData> Program(int rowCount)
{
    auto data = std::make_shared<NCCodeData>();
    auto rows = std::make_shared<NCRowList>();
    auto items = std::make_shared<NCSimItemList>();
    int id = 0;
    while (static_cast<int>(rows->size()) < rowCount) {
        rows->push_back(std::make_shared<NCRow>(id++, "(loop)"));
        auto ids = std::make_shared<NCSimItem::RowIDs>();
        for (int k = 0; k < 3 && static_cast<int>(rows->size()) < rowCount; ++k) {
            ids->push_back(id);
            rows->push_back(std::make_shared<NCRow>(id++, "G01 X1 Y1"));
        }
        const double x = static_cast<double>(items->Size());
        items->Add(std::make_shared<NCSimItem>(CutLineNode(Point2D(x, 0), Point2D(x + 1, 0), LINE_SIDE_ON, 0, 1, 1),
                                               std::move(ids)));
    }
    data->SetNCRowList(rows);
    data->SetNCSimItemList(items);
    return data;
}

std::vector<int> AllRows(int count)
{
    std::vector<int> rows(static_cast<size_t>(count));
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

void Collect(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    NCViewPresenter presenter;
    presenter.InitBar("s", nullptr, Program(count), nullptr, "nc");
    const std::vector<int> rows = AllRows(count);
    for (auto _ : state) {
        auto nodes = presenter.CollectCutNodes(rows);
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(presenter.CollectCutNodes(rows)->size());
}

void Walk(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto data = Program(count);
    const std::vector<int> rows = AllRows(count);
    for (auto _ : state) {
        auto nodes = boost::make_shared<CutNodeList>();
        for (int row : rows) {
            const int id = (*data->GetNCRowList())[static_cast<size_t>(row)]->GetRowID();
            NCSimItemPtr found;
            for (const auto& item : data->GetNCSimItemList()->GetItems()) {
                if (item->HasRowID(id)) {
                    found = item;
                    break;
                }
            }
            if (!found)
                continue;
            auto node = boost::dynamic_pointer_cast<ICutNode>(found->GetCutNode());
            if (node && !nodes->GetCutNodeByID(node->GetID()))
                nodes->push_back(node);
        }
        benchmark::DoNotOptimize(nodes);
    }
}

} // namespace

BENCHMARK(Collect)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
// The walk is quadratic: 200,000 rows would take minutes; its growth shows on smaller programs.
BENCHMARK(Walk)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
