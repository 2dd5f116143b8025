#pragma once
// Tests of the report printer: template pages and entities made in one line, a provider that
// records what the page builder asks, and pictures in memory.
#include "basedata/ImgData.h"
#include "reportprinter/builder/RptPageBuilderBase.h"
#include "reportprinter/model/ReportData.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/StaticTplEntity.h"
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/ReportTplPage.h"

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace Quorvant::Testing {

// Paper 794 x 1123 template pixels with margins of 40, as in the layout examples.
inline ReportTplPagePtr MakeRptTplPage(std::initializer_list<ITplEntityPtr> entities = {}, int paperHeight = 1123,
                                       int margin = 40)
{
    ReportTplPagePtr page = boost::make_shared<ReportTplPage>();
    page->SetPaperWidth(794);
    page->SetPaperHeight(paperHeight);
    page->SetLeftMargin(margin);
    page->SetRightMargin(margin);
    page->SetTopMargin(margin);
    page->SetBottomMargin(margin);
    TplEntityListPtr list = boost::make_shared<TplEntityList>();
    list->insert(list->end(), entities);
    page->SetTplEntityList(list);
    page->SetEntityGroupList(boost::make_shared<EntityGroupList>());
    return page;
}

template <class Kind>
boost::shared_ptr<Kind> MakeTplEntity(int left, int top, int right, int bottom)
{
    boost::shared_ptr<Kind> entity = boost::make_shared<Kind>();
    entity->SetEntityRect(QvRect{left, top, right, bottom});
    return entity;
}

// A table at top y with the header and row heights, room for the designed rows, and columns
// of the given widths bound to items 1, 2, ...
inline GridTplEntityPtr MakeGrid(int top, int header, int row, int designedRows, std::vector<int> widths = {100, 100})
{
    GridTplEntityPtr grid = MakeTplEntity<GridTplEntity>(50, top, 50, top + header + designedRows * row + row / 2);
    grid->SetHeaderHeight(header);
    grid->SetRowHeight(row);
    grid->SetBindItemType(BIND_PART_LIST);
    GridColumnListPtr columns = boost::make_shared<GridColumnList>();
    int right = 50;
    for (size_t k = 0; k < widths.size(); ++k) {
        GridColumnPtr column = boost::make_shared<GridColumn>();
        column->SetColumnWidth(widths[k]);
        column->SetHeaderText("Column " + std::to_string(k));
        column->SetBindItemType(static_cast<tagBindItemType>(k + 1));
        columns->push_back(column);
        right += widths[k];
    }
    grid->SetGridColumnList(columns);
    QvRect r = grid->GetEntityRect();
    r.right = right;
    grid->SetEntityRect(r);
    return grid;
}

// Rows named "r<row>c<column>".
inline StringVectorPtr RowsOf(int count, int column)
{
    StringVectorPtr rows = boost::make_shared<StringVector>();
    for (int j = 0; j < count; ++j)
        rows->push_back("r" + std::to_string(j) + "c" + std::to_string(column));
    return rows;
}

inline ImgDataPtr ImageOfBytes(const std::vector<unsigned char>& bytes, const std::string& ext = "png")
{
    ImgDataPtr image = boost::make_shared<ImgData>();
    void* block = std::malloc(bytes.size());
    std::memcpy(block, bytes.data(), bytes.size());
    image->SetData(block);
    image->SetSize(static_cast<int>(bytes.size()));
    image->SetExt(ext);
    return image;
}

// A provider that logs every call and answers with tables of `rows` rows.
class RecordingBuilder : public RptPageBuilderBase {
public:
    std::string GetFieldValue(tagBindItemType item) override
    {
        calls.push_back("field " + std::to_string(item));
        return "value " + std::to_string(item);
    }
    ImgDataPtr GetImageValue(int width, int height, tagBindItemType item) override
    {
        calls.push_back("image " + std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(item));
        return picture;
    }
    ColumnDataPtr GetTableColData(int columnIndex, tagBindItemType tableItem, tagBindItemType columnItem) override
    {
        calls.push_back("column " + std::to_string(columnIndex) + " " + std::to_string(tableItem) + " " +
                        std::to_string(columnItem));
        if (columnOverride.count(columnIndex))
            return columnOverride[columnIndex];
        return boost::make_shared<ColumnData>(columnIndex, RowsOf(rows, columnIndex));
    }

    int rows = 0;
    ImgDataPtr picture;
    std::map<int, ColumnDataPtr> columnOverride;
    std::vector<std::string> calls;
};

// A report of three pages: the text "O'Neil & Co" and a box filled with kBoxFill on page 1,
// and a table of 100 rows at 300 (header 30, rows 20) spread as 37, 50 and 13 rows.
constexpr COLORREF kBoxFill = RGB(200, 30, 40);

inline ReportDataPtr MakeThreePageReport()
{
    const auto text = MakeTplEntity<StaticTplEntity>(50, 60, 400, 90);
    text->SetText("O'Neil & Co");
    text->GetFontParam()->SetFontName("DejaVu Sans");
    text->GetFontParam()->SetFontSize(120);
    const auto box = MakeTplEntity<BoxTplEntity>(500, 100, 700, 200);
    box->IsFillObject(1);
    box->SetFillColor(kBoxFill);
    const GridTplEntityPtr grid = MakeGrid(300, 30, 20, 10);
    RecordingBuilder builder;
    builder.rows = 100;
    ReportDataPtr report = boost::make_shared<ReportData>();
    report->SetReportPageList(builder.GenRptPageList(MakeRptTplPage({text, box, grid})));
    return report;
}

} // namespace Quorvant::Testing
