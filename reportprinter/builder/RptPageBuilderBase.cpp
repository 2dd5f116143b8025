/*
 * Lays out a template page by carrying a running bottom, in template pixels, from entity to
 * entity. GenRptPageList sorts the entities, works out the height for the next one and opens a new
 * page when too little space is left; BuildRptEntity turns it into a report entity, asks the
 * provider for bound content and moves the bottom on. For a table, GetTableData collects and
 * checks the cells, and SpreadTable divides the rows when there are more than designed. The gap
 * calculation depends on the order that the sorting and regrouping give the template page's own
 * list.
 */
#include "reportprinter/builder/RptPageBuilderBase.h"

#include "reportprinter/model/BarCodeImage.h"
#include "reportprinter/model/BarCodeRptEntity.h"
#include "reportprinter/model/BoxRptEntity.h"
#include "reportprinter/model/EllipseRptEntity.h"
#include "reportprinter/model/ImgRptEntity.h"
#include "reportprinter/model/LineRptEntity.h"
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/DynImgEntity.h"
#include "reporttemplate/model/EllipseTplEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/LineTplEntity.h"
#include "reporttemplate/model/StaticImgEntity.h"
#include "reporttemplate/model/StaticTplEntity.h"
#include "utility/MessageSink.h"
#include "utility/UnitHelper.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <string>

namespace Quorvant {

namespace {

bool TopIsAbove(const ITplEntityPtr& a, const ITplEntityPtr& b)
{
    return a->IsAbove(b);
}

// The template rectangle placed at top y, in inches: left, right, top, bottom.
Rect2D PlacedRect(const ITplEntity& entity, int y)
{
    const QvRect r = entity.GetEntityRect();
    // The height is kept and just the position moves: a template rectangle from 50 to 80 placed at
    // 200 covers 200 to 230.
    return Rect2D(UnitHelper::PixelsToInches(r.left), UnitHelper::PixelsToInches(r.right),
                  UnitHelper::PixelsToInches(y), UnitHelper::PixelsToInches(y + r.bottom - r.top));
}

void CopyBorder(const IBorderTplEntity& from, IBorderRptEntity& to)
{
    to.SetBorderVisible(from.IsShowBorder());
    to.SetBorderWidth(UnitHelper::PixelsToInches(from.GetBorderThickness()));
    to.SetBorderStyle(from.GetBorderStyle());
    to.SetBorderColor(from.GetBorderColor());
}

template <class Shape, class Template>
boost::shared_ptr<Shape> BuildFilledShape(const Template& tpl, int y)
{
    boost::shared_ptr<Shape> shape(new Shape);
    const Rect2D rect = PlacedRect(tpl, y);
    shape->SetRect(rect.GetXMin(), rect.GetXMax(), rect.GetYMin(), rect.GetYMax());
    CopyBorder(tpl, *shape);
    shape->SetFillObject(tpl.IsFillObject());
    shape->SetFillColor(tpl.GetFillColor());
    return shape;
}

// The entity list is set here because BuildRptEntity adds to it without a check. The page joins
// the output at once, so the pages stand in the order they were opened.
ReportPagePtr NewPage(const ReportTplPagePtr& tplPage, const ReportPageListPtr& pages)
{
    ReportPagePtr page(new ReportPage(tplPage));
    page->SetRptEntityList(RptEntityListPtr(new RptEntityList));
    pages->push_back(page);
    return page;
}

void SetRect(IRptEntity& entity, const Rect2D& rect)
{
    entity.SetRect(rect.GetXMin(), rect.GetXMax(), rect.GetYMin(), rect.GetYMax());
}

} // namespace

ReportPageListPtr RptPageBuilderBase::GenRptPageList(const ReportTplPagePtr& tplPage)
{
    ReportPageListPtr pages(new ReportPageList);
    TplEntityListPtr entities = tplPage->GetTplEntityList();
    EntityGroupListPtr groups = tplPage->GetEntityGroupList();
    if (!entities)
        entities.reset(new TplEntityList);
    std::sort(entities->begin(), entities->end(), TopIsAbove);

    ReportPagePtr page = NewPage(tplPage, pages);
    int bottom = tplPage->GetTopMargin();
    for (size_t i = 0; i < entities->size(); ++i) {
        const ITplEntityPtr entity = entities->at(i);
        const QvRect r = entity->GetEntityRect();
        const int room = tplPage->GetPaperHeight() - tplPage->GetBottomMargin() - bottom;
        const EntityGroupPtr group = groups ? groups->GetGroupByEntity(entity) : EntityGroupPtr();
        // A grouped entity is tested with the height of the whole group, so that a group lacking
        // room starts on a new page instead of being torn apart.
        const int needed = group ? group->GetGroupRect().Height() : r.Height();

        int y = r.top;
        // The first entity has none above it and keeps its template top, with no test for room.
        if (i > 0) {
            if (room < needed) {
                page = NewPage(tplPage, pages);
                y = tplPage->GetTopMargin();
            } else {
                // The gap to the entity above stays as designed, even when that one ended lower
                // than in the template. If it was designed down to 150 but ended at 400, an entity
                // designed at 170 goes to 170 - 150 + 400 = 420. Where the two overlap in the
                // template the gap is negative, and the overlap is kept.
                y = r.top - entities->at(i - 1)->GetEntityRect().bottom + bottom;
            }
        }
        if (!group || !group->GetTplEntityList()) {
            page = BuildRptEntity(tplPage, entity, page, y, pages, bottom);
            continue;
        }

        const TplEntityListPtr members = group->GetTplEntityList();
        std::sort(members->begin(), members->end(), TopIsAbove);
        // The entity at hand is built first and sets the height of the group. The loop then skips
        // it by its ID and places the others at their designed distance from it: with r.top 100
        // and y 300, a member designed at 130 goes to 330.
        page = BuildRptEntity(tplPage, entity, page, y, pages, bottom);
        for (const ITplEntityPtr& member : *members)
            if (member->GetID() != entity->GetID())
                page = BuildRptEntity(tplPage, member, page, member->GetEntityRect().top - r.top + y, pages, bottom);
        // The members are taken out of the list and put back as one block at position i, so that
        // the next entity finds the last member at i - 1 and measures its gap from there.
        entities->DeleteEntity(members);
        entities->insert(entities->begin() + static_cast<std::ptrdiff_t>(i), members->begin(), members->end());
        // The loop's own increment does the last step: three members inserted at 2 fill 2 to 4, i
        // becomes 4 and the next round starts at 5.
        i += members->size() - 1;
    }
    return pages;
}

// Returns the page on which the next entity goes on, which differs from the one passed in when a
// table has opened further pages. bottom receives the end of the entity on that page, in template
// pixels.
ReportPagePtr RptPageBuilderBase::BuildRptEntity(const ReportTplPagePtr& tplPage, const ITplEntityPtr& entity,
                                                 ReportPagePtr page, int y, const ReportPageListPtr& pages,
                                                 int& bottom)
{
    const QvRect r = entity->GetEntityRect();
    const auto bindable = boost::dynamic_pointer_cast<IBindableEntity>(entity);
    // An entity that is not bindable needs no provider. One without a report counterpart adds
    // nothing, yet its height still counts in bottom.
    if (!bindable) {
        if (IRptEntityPtr built = BuildStaticRptEntity(entity, y))
            page->GetRptEntityList()->push_back(built);
        bottom = y + r.Height();
        return page;
    }

    switch (entity->GetType()) {
    case ENTITY_FIELD: {
        const auto& field = dynamic_cast<const FieldTplEntity&>(*entity);
        page->GetRptEntityList()->push_back(BuildTextEntity(field, y, GetFieldValue(field.GetBindItemType())));
        bottom = y + r.Height();
        break;
    }
    case ENTITY_DYNAMIC_IMAGE: {
        const auto& image = dynamic_cast<const DynImgEntity&>(*entity);
        const ImgDataPtr picture = GetImageValue(r.Width(), r.Height(), image.GetBindItemType());
        page->GetRptEntityList()->push_back(BuildImgEntity(image, y, picture));
        bottom = y + r.Height();
        break;
    }
    case ENTITY_GRID: {
        const auto& grid = dynamic_cast<const GridTplEntity&>(*entity);
        const ColumnDataListPtr cells = GetTableData(grid);
        const int rows = cells->GetRowCount();
        // A table with no more rows than designed, say 3 rows of 5, is built whole. The bottom
        // then comes from the template's sizes and not from the row count, so what follows keeps
        // its designed distance.
        if (grid.GetTotalRowCount() >= rows || grid.GetRowHeight() <= 0) {
            // Rows of no height cannot be spread: the table stays whole.
            page->GetRptEntityList()->push_back(BuildTableEntity(grid, y, cells));
            bottom = y + std::max(grid.GetUsefulRect().Height(), grid.GetHeaderHeight());
            break;
        }
        TableSpreadInfo spread;
        SpreadTable(tplPage, y, TableInfo{grid.GetHeaderHeight(), grid.GetRowHeight(), rows}, spread);
        int first = 0;
        for (size_t k = 0; k < spread.rowsPerPage.size(); ++k) {
            const int count = spread.rowsPerPage[k];
            // Part 0 belongs to the page already open; each further part opens a page and starts
            // at its top margin.
            if (k > 0) {
                page = NewPage(tplPage, pages);
                y = tplPage->GetTopMargin();
            }
            // When no row fits below y, the first part is empty and is left out, header included;
            // its rows come with the next part.
            if (count <= 0)
                continue;
            // The range includes both ends: parts of 12 and 28 rows ask for rows 0 to 11 and then
            // 12 to 39.
            const ColumnDataListPtr part = cells->GetRowRange(static_cast<unsigned>(first),
                                                              static_cast<unsigned>(first + count - 1));
            first += count;
            page->GetRptEntityList()->push_back(BuildTableEntity(grid, y, part));
        }
        bottom = spread.lastBottom;
        break;
    }
    case ENTITY_BARCODE: {
        // Bound to a data item it shows that item's value, else its own content; a code that
        // cannot be drawn (no text, letters in an EAN) leaves its place empty.
        const auto& code = dynamic_cast<const BarCodeTplEntity&>(*entity);
        const bool bound = code.GetBindItemType() != BIND_ITEM_NONE;
        const std::string text = bound ? GetFieldValue(code.GetBindItemType()) : code.GetContent();
        page->GetRptEntityList()->push_back(boost::make_shared<BarCodeRptEntity>(
            PlacedRect(code, y), BarCodeImage::Make(code.GetBarCodeType(), text, r.Height() / 2)));
        bottom = y + r.Height();
        break;
    }
    // A bindable entity of another kind adds nothing and leaves page and bottom unchanged.
    default:
        break;
    }
    return page;
}

IRptEntityPtr RptPageBuilderBase::BuildStaticRptEntity(const ITplEntityPtr& entity, int y)
{
    switch (entity->GetType()) {
    case ENTITY_STATIC_TEXT:
        return BuildTextEntity(dynamic_cast<const StaticTplEntity&>(*entity), y);
    case ENTITY_STATIC_IMAGE:
        return BuildImgEntity(dynamic_cast<const StaticImgEntity&>(*entity), y);
    case ENTITY_LINE:
        return BuildLineEntity(dynamic_cast<const LineTplEntity&>(*entity), y);
    case ENTITY_BOX:
        return BuildBoxEntity(dynamic_cast<const BoxTplEntity&>(*entity), y);
    case ENTITY_ELLIPSE:
        return BuildEllipseEntity(dynamic_cast<const EllipseTplEntity&>(*entity), y);
    default:
        return IRptEntityPtr();
    }
}

TextRptEntityPtr RptPageBuilderBase::BuildTextEntity(const StaticTplEntity& text, int y)
{
    return TextRptEntityPtr(new TextRptEntity(PlacedRect(text, y), text.GetText(),
                                              static_cast<tagTextJustType>(text.GetJustification()),
                                              text.GetFontParam()));
}

TextRptEntityPtr RptPageBuilderBase::BuildTextEntity(const FieldTplEntity& field, int y, const std::string& content)
{
    return TextRptEntityPtr(new TextRptEntity(PlacedRect(field, y), content,
                                              static_cast<tagTextJustType>(field.GetJustification()),
                                              field.GetFontParam()));
}

boost::shared_ptr<ImgRptEntity> RptPageBuilderBase::BuildImgEntity(const StaticImgEntity& image, int y)
{
    boost::shared_ptr<ImgRptEntity> entity(new ImgRptEntity);
    SetRect(*entity, PlacedRect(image, y));
    CopyBorder(image, *entity);
    // The report owns its own copy of the bytes: the template may change or go.
    if (const ImgDataPtr picture = image.GetImgData())
        entity->SetImageData(ImgDataPtr(new ImgData(*picture)));
    return entity;
}

boost::shared_ptr<ImgRptEntity> RptPageBuilderBase::BuildImgEntity(const DynImgEntity& image, int y,
                                                                   const ImgDataPtr& picture)
{
    boost::shared_ptr<ImgRptEntity> entity(new ImgRptEntity);
    SetRect(*entity, PlacedRect(image, y));
    CopyBorder(image, *entity);
    // The provider's picture is taken without a copy of its bytes. An empty pointer is passed on
    // too and leaves the bare picture area when drawn.
    entity->SetImageData(picture);
    return entity;
}

boost::shared_ptr<LineRptEntity> RptPageBuilderBase::BuildLineEntity(const LineTplEntity& line, int y)
{
    boost::shared_ptr<LineRptEntity> entity(new LineRptEntity);
    SetRect(*entity, PlacedRect(line, y));
    entity->SetLineWidth(UnitHelper::PixelsToInches(line.GetLineThickness()));
    entity->SetLineStyle(line.GetLineStyle());
    entity->SetLineColor(line.GetLineColor());
    return entity;
}

boost::shared_ptr<BoxRptEntity> RptPageBuilderBase::BuildBoxEntity(const BoxTplEntity& box, int y)
{
    return BuildFilledShape<BoxRptEntity>(box, y);
}

boost::shared_ptr<EllipseRptEntity> RptPageBuilderBase::BuildEllipseEntity(const EllipseTplEntity& ellipse, int y)
{
    return BuildFilledShape<EllipseRptEntity>(ellipse, y);
}

TableRptEntityPtr RptPageBuilderBase::BuildTableEntity(const GridTplEntity& grid, int y, const ColumnDataListPtr& cells)
{
    TableRptEntityPtr table(new TableRptEntity);
    const QvRect r = grid.GetEntityRect();
    const double top = UnitHelper::PixelsToInches(y);
    // The height follows the rows in cells, not the template rectangle, so that a part of a table
    // is as tall as its own rows. At y 100, with a header of 40 and 10 rows of 30, it ends at 100
    // + 40 + 300 = 440 pixels, given here in inches.
    const double bottom = top + UnitHelper::PixelsToInches(grid.GetHeaderHeight()) +
                          UnitHelper::PixelsToInches(grid.GetRowHeight()) * cells->GetRowCount();
    table->SetRect(UnitHelper::PixelsToInches(r.left), UnitHelper::PixelsToInches(r.right), top, bottom);
    CopyBorder(grid, *table);
    table->SetColumnLineVisible(grid.IsShowColumnLine());
    table->SetColumnLineWidth(UnitHelper::PixelsToInches(grid.GetColumnLineThickness()));
    table->SetColumnLineStyle(grid.GetColumnLineStyle());
    table->SetColumnLineColor(grid.GetColumnLineColor());
    table->SetRowLineVisible(grid.IsShowRowLine());
    table->SetRowLineWidth(UnitHelper::PixelsToInches(grid.GetRowLineThickness()));
    table->SetRowLineStyle(grid.GetRowLineStyle());
    table->SetRowLineColor(grid.GetRowLineColor());
    table->SetHeaderHeight(UnitHelper::PixelsToInches(grid.GetHeaderHeight()));
    table->SetRowHeight(UnitHelper::PixelsToInches(grid.GetRowHeight()));

    TableColumnListPtr columns(new TableColumnList);
    if (const GridColumnListPtr gridColumns = grid.GetGridColumnList()) {
        for (const GridColumnPtr& gridColumn : *gridColumns) {
            TableColumnPtr column(new TableColumn);
            column->SetTitle(gridColumn->GetHeaderText());
            column->SetTextJustType(static_cast<tagTextJustType>(gridColumn->GetJustification()));
            column->SetWidth(UnitHelper::PixelsToInches(gridColumn->GetColumnWidth()));
            column->SetTitleFont(gridColumn->GetHeaderFont());
            column->SetContentFont(gridColumn->GetFontParam());
            columns->push_back(column);
        }
    }
    table->SetTableColumnList(columns);
    table->SetColumnDataList(cells);
    return table;
}

ColumnDataListPtr RptPageBuilderBase::GetTableData(const GridTplEntity& grid)
{
    ColumnDataListPtr cells(new ColumnDataList);
    const GridColumnListPtr columns = grid.GetGridColumnList();
    if (!columns)
        return cells;
    for (size_t k = 0; k < columns->size(); ++k)
        cells->push_back(GetTableColData(static_cast<int>(k), grid.GetBindItemType(), columns->at(k)->GetBindItemType()));

    // Column 0 sets the row count; a column that does not keep the contract gets empty texts
    // in place of the missing ones, so that no slip of a provider ends the program.
    size_t rows = 0;
    // Column 0 has to come first, as the others are compared with its size. If it has no texts,
    // rows stays 0 and the other columns are emptied as well.
    for (size_t k = 0; k < cells->size(); ++k) {
        const ColumnDataPtr& column = cells->at(k);
        const bool present = column && column->GetColumnValue();
        if (k == 0 && present)
            rows = column->GetColumnValue()->size();
        if (present && column->GetColumnIndex() == static_cast<int>(k) && column->GetColumnValue()->size() == rows)
            continue;
        MessageSink::WriteEventLog("Report table: the data of column " + std::to_string(k) +
                                   " does not match the table; its missing cells are left empty.");
        // Texts that did arrive are copied and fitted to rows, which leaves the provider's own
        // vector untouched. With 5 rows, a column of 3 texts gets two empty ones and a column of 7
        // loses its last two; one that just has the wrong index keeps its texts under index k.
        StringVectorPtr values(new StringVector);
        if (present)
            *values = *column->GetColumnValue();
        values->resize(rows);
        cells->at(k).reset(new ColumnData(static_cast<int>(k), values));
    }
    return cells;
}

// Needs a row height above 0, which the caller has checked; pageCount ends up equal to the number
// of entries in rowsPerPage. Example: the usable area runs from 100 to 1000, the header is 40 and
// a row 30 high. A table of 50 rows at y 600 gets (1000 - 600 - 40) / 30 = 12 rows on the first
// page, 860 / 30 = 28 on the second and the remaining 10 on the third.
void RptPageBuilderBase::SpreadTable(const ReportTplPagePtr& tplPage, int y, const TableInfo& info,
                                     TableSpreadInfo& spread)
{
    spread = TableSpreadInfo();
    const int usableBottom = tplPage->GetPaperHeight() - tplPage->GetBottomMargin();
    // The division drops a row that fits in part. It turns negative when the header lacks room by
    // a row height or more, hence the limit to 0 further down.
    const int first = (usableBottom - y - info.headerHeight) / info.rowHeight;
    spread.pageCount = 1;
    if (first >= info.rowCount) {
        spread.rowsPerPage.push_back(info.rowCount);
        spread.lastBottom = info.rowCount * info.rowHeight + info.headerHeight + y;
        return;
    }
    // A table placed so low that no row fits starts on the next page.
    spread.rowsPerPage.push_back(std::max(first, 0));
    const int rest = info.rowCount - std::max(first, 0);
    const int perPage = (usableBottom - tplPage->GetTopMargin() - info.headerHeight) / info.rowHeight;
    int lastRows = 0;
    // A perPage of 0 would break the division below, so the rows that are left are kept together
    // on one page, even if they run past its margin.
    if (perPage <= 0) {
        MessageSink::WriteEventLog("Report table: a page holds no row below the header; the remaining " +
                                   std::to_string(rest) + " rows go on one further page.");
        spread.pageCount += 1;
        spread.rowsPerPage.push_back(rest);
        lastRows = rest;
    } else {
        const int fullPages = rest / perPage;
        if (fullPages == 0) {
            spread.pageCount += 1;
            spread.rowsPerPage.push_back(rest);
            lastRows = rest;
        } else {
            spread.pageCount += fullPages;
            spread.rowsPerPage.insert(spread.rowsPerPage.end(), static_cast<size_t>(fullPages), perPage);
            // With 40 rows in the example 28 are left after the first page; they fill one page
            // exactly, the remainder is 0 and no further page is opened.
            const int remainder = rest - fullPages * perPage;
            lastRows = perPage;
            if (remainder > 0) {
                spread.pageCount += 1;
                spread.rowsPerPage.push_back(remainder);
                lastRows = remainder;
            }
        }
    }
    // The last part starts at the top margin and not at y: the 10 rows of the example end at 300 +
    // 100 + 40 = 440.
    spread.lastBottom = lastRows * info.rowHeight + tplPage->GetTopMargin() + info.headerHeight;
}

} // namespace Quorvant
