// The page walk of a Part List of 10,000 rows and 6 columns spread over about 200 pages,
// against the least the job needs: the same cells copied once into the pages' columns.
#include "reportprinter/builder/RptPageBuilderBase.h"
#include "reportprinter/model/ReportData.h"
#include "reporttemplate/model/GridTplEntity.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <string>
#include <vector>

using namespace Quorvant;

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 6;
// Used by the anchor alone; the builder gets just the geometry from PartListPage. The two agree
// because 1123 less two margins of 40 and a header of 30 leaves 1013, which holds 50 whole rows of
// 20. Change the paper, header or row height and this count has to follow, or the two benchmarks
// no longer do comparable work.
constexpr int kRowsPerPage = 50;

// The provider hands out columns it made once, as a sheet report hands out its part list.
class PartListBuilder : public RptPageBuilderBase {
public:
    // Makes all 60,000 strings up front, so a benchmark that constructs the builder before its
    // loop leaves this cost out of the timing.
    PartListBuilder()
    {
        for (int c = 0; c < kColumns; ++c) {
            StringVectorPtr rows = boost::make_shared<StringVector>();
            rows->reserve(kRows);
            for (int j = 0; j < kRows; ++j)
                rows->push_back("Part " + std::to_string(j) + " / " + std::to_string(c));
            m_columns.push_back(boost::make_shared<ColumnData>(c, rows));
        }
    }
    std::string GetFieldValue(tagBindItemType) override { return std::string(); }
    ImgDataPtr GetImageValue(int, int, tagBindItemType) override { return ImgDataPtr(); }
    ColumnDataPtr GetTableColData(int columnIndex, tagBindItemType, tagBindItemType) override
    {
        // Hands out the shared pointer, so a call copies no cells. An index outside 0 to 5 throws
        // std::out_of_range; a negative one does too, as the cast turns it into a huge value.
        return m_columns.at(static_cast<size_t>(columnIndex));
    }
    // The reference is into the builder, so it holds only while the builder lives.
    const std::vector<ColumnDataPtr>& Columns() const { return m_columns; }

private:
    // The position in the vector is the column index that GetTableColData receives, so the
    // constructor has to push the columns in ascending order.
    std::vector<ColumnDataPtr> m_columns;
};

// Paper 1123 high with margins of 40; the table at the top margin, header 30, rows 20.
ReportTplPagePtr PartListPage()
{
    ReportTplPagePtr page = boost::make_shared<ReportTplPage>();
    page->SetPaperWidth(794);
    page->SetPaperHeight(1123);
    page->SetTopMargin(40);
    page->SetBottomMargin(40);
    GridTplEntityPtr grid = boost::make_shared<GridTplEntity>();
    // The height is 140: the header, five rows of 20 and 10 to spare. The 10,000 rows thus go far
    // beyond the rectangle drawn in the template.
    grid->SetEntityRect(QvRect{40, 40, 754, 40 + 30 + 5 * 20 + 10});
    grid->SetHeaderHeight(30);
    grid->SetRowHeight(20);
    GridColumnListPtr columns = boost::make_shared<GridColumnList>();
    for (int c = 0; c < kColumns; ++c) {
        GridColumnPtr column = boost::make_shared<GridColumn>();
        // Six columns of 110 take 660 of the 714 between the left edge at 40 and the right edge at
        // 754.
        column->SetColumnWidth(110);
        columns->push_back(column);
    }
    grid->SetGridColumnList(columns);
    TplEntityListPtr entities = boost::make_shared<TplEntityList>();
    entities->push_back(grid);
    page->SetTplEntityList(entities);
    page->SetEntityGroupList(boost::make_shared<EntityGroupList>());
    return page;
}

void BM_GenRptPageList(benchmark::State& state)
{
    PartListBuilder builder;
    const ReportTplPagePtr page = PartListPage();
    size_t pages = 0;
    for (auto _ : state) {
        // The list is local to the iteration, so freeing the pages is timed along with building
        // them. The anchor's vector is freed inside its loop too, which keeps the comparison even.
        const ReportPageListPtr built = builder.GenRptPageList(page);
        pages = built->size();
        benchmark::DoNotOptimize(built.get());
    }
    // Holds the count from the last iteration; about 200 confirms that the template splits the
    // rows as the anchor does.
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_GenRptPageList)->Unit(benchmark::kMillisecond);

void BM_AnchorCopyCellsOnce(benchmark::State& state)
{
    PartListBuilder builder;
    for (auto _ : state) {
        std::vector<std::vector<StringVectorPtr>> pages;
        for (int first = 0; first < kRows; first += kRowsPerPage) {
            std::vector<StringVectorPtr> page;
            // Clamps a short last page. With 10,000 rows the split is exact, the last page running
            // from 9950 to 10000, but another row count would otherwise read past the end of the
            // column.
            const int last = std::min(first + kRowsPerPage, kRows);
            for (const ColumnDataPtr& column : builder.Columns())
                page.push_back(boost::make_shared<StringVector>(column->GetColumnValue()->begin() + first,
                                                                column->GetColumnValue()->begin() + last));
            pages.push_back(std::move(page));
        }
        benchmark::DoNotOptimize(pages.data());
    }
}
BENCHMARK(BM_AnchorCopyCellsOnce)->Unit(benchmark::kMillisecond);

} // namespace
