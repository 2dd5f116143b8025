/*
 * Turns template entities into canvas calls for lines, rectangles, ellipses, texts and images. The
 * list overloads loop over their entities and hand each one to the single-entity overload, which
 * computes the device rectangle once and chooses the drawing by entity type. The helpers get that
 * same rectangle, so contents, border and markers agree on the truncated edges. Pens and text
 * styles are built from the entity's settings at the same scale, while pictures and bar codes are
 * requested from the image cache at their target size. Nothing is kept here between calls.
 */
#include "reporttemplate/edit/TplEntityDrawer.h"

#include "reporttemplate/edit/TplImageCache.h"
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/LineTplEntity.h"
#include "reporttemplate/model/StaticImgEntity.h"
#include "reporttemplate/model/StaticTplEntity.h"
#include "reporttemplate/model/TplFontSize.h"
#include "utility/UnitHelper.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <unordered_set>

namespace Quorvant {

namespace {

// A line is drawn from the top-left to the bottom-right corner, so only these two grips lie on its
// ends.
constexpr int kLineGrips[] = {GRIP_TOP_LEFT, GRIP_BOTTOM_RIGHT};
constexpr int kRectGrips[] = {GRIP_TOP_LEFT,     GRIP_TOP_MIDDLE,   GRIP_TOP_RIGHT,   GRIP_BOTTOM_LEFT,
                              GRIP_BOTTOM_MIDDLE, GRIP_BOTTOM_RIGHT, GRIP_MIDDLE_RIGHT, GRIP_MIDDLE_LEFT};

} // namespace

// Sides are scaled rather than the width and height, so entities that share a page edge share a
// device edge too. At scale 0.5 the sides 3 and 8 become 1 and 4, a width of 3, where the width 5
// scaled alone would give 2.
QvRect TplEntityDrawer::DeviceRect(const ITplEntity& entity, double scale)
{
    return QvRect{Scaled(entity.GetSidePos(SIDE_LEFT), scale), Scaled(entity.GetSidePos(SIDE_TOP), scale),
                  Scaled(entity.GetSidePos(SIDE_RIGHT), scale), Scaled(entity.GetSidePos(SIDE_BOTTOM), scale)};
}

TplPen TplEntityDrawer::MakePen(tagLineStyle style, int thickness, COLORREF color, double scale)
{
    // A thin line may scale to 0, as thickness 1 does at scale 0.5; the canvas draws that width as
    // one pixel, so the line does not vanish.
    return TplPen::Make(style, Scaled(thickness, scale), color);
}

TplPen TplEntityDrawer::BorderPen(const IBorderTplEntity& entity, double scale)
{
    if (entity.IsShowBorder() == 0)
        return TplPen::Null();
    return MakePen(entity.GetBorderStyle(), entity.GetBorderThickness(), entity.GetBorderColor(), scale);
}

TplTextStyle TplEntityDrawer::TextStyle(const FontParam& font, int justification, bool wordWrap, double scale)
{
    TplTextStyle style;
    style.font = font.GetLogicFont();
    // The height is turned into pixels for the current resolution first and scaled after that.
    // Only the copy in the style changes, not the entity's font.
    style.font.height = Scaled(TplFontSize::ToPixels(style.font.height, UnitHelper::GetResolution()), scale);
    style.color = font.GetFontColor();
    style.justification = justification;
    style.wordWrap = wordWrap;
    return style;
}

void TplEntityDrawer::DrawEntity(const ITplEntityPtr& entity, ITplCanvas& canvas, double scale, int marker)
{
    if (!entity)
        return;
    const QvRect device = DeviceRect(*entity, scale);
    switch (entity->GetType()) {
    case ENTITY_STATIC_TEXT:
        // An entity whose class does not match its type gives an empty pointer here and in the
        // cases below: its contents are left out, but its markers can still be drawn.
        if (auto text = boost::dynamic_pointer_cast<StaticTplEntity>(entity))
            DrawText(*entity, text->GetText(), canvas, device, scale);
        break;
    case ENTITY_FIELD:
        // The bound value is known only when a report is built.
        DrawText(*entity, entity->GetName(), canvas, device, scale);
        break;
    case ENTITY_STATIC_IMAGE:
        if (auto picture = boost::dynamic_pointer_cast<StaticImgEntity>(entity))
            DrawPicture(*picture, canvas, device, scale);
        break;
    // Both kinds are shown as a bare rectangle. A label stays unfilled, so what lies beneath it
    // remains visible; a dynamic image covers it with white.
    case ENTITY_DYNAMIC_IMAGE:
    case ENTITY_LABEL:
        if (auto border = boost::dynamic_pointer_cast<IBorderTplEntity>(entity))
            canvas.Rectangle(BorderPen(*border, scale),
                             entity->GetType() == ENTITY_LABEL ? TplBrush::Null() : TplBrush::White(), device);
        break;
    case ENTITY_GRID:
        if (auto grid = boost::dynamic_pointer_cast<GridTplEntity>(entity))
            DrawGrid(*grid, canvas, device, scale);
        break;
    case ENTITY_LINE:
        if (auto line = boost::dynamic_pointer_cast<LineTplEntity>(entity))
            canvas.Line(MakePen(line->GetLineStyle(), line->GetLineThickness(), line->GetLineColor(), scale),
                        device.TopLeft(), device.BottomRight());
        break;
    case ENTITY_BOX:
    case ENTITY_ELLIPSE:
        // The common base gives box and ellipse the same fill and border settings, so only the
        // shape call differs.
        if (auto shape = boost::dynamic_pointer_cast<FillTplEntityBase>(entity)) {
            const TplBrush brush =
                shape->IsFillObject() != 0 ? TplBrush::Solid(shape->GetFillColor()) : TplBrush::Null();
            if (entity->GetType() == ENTITY_BOX)
                canvas.Rectangle(BorderPen(*shape, scale), brush, device);
            else
                canvas.Ellipse(BorderPen(*shape, scale), brush, device);
        }
        break;
    case ENTITY_BARCODE:
        if (auto barCode = boost::dynamic_pointer_cast<BarCodeTplEntity>(entity))
            DrawBarCode(*barCode, canvas, device);
        break;
    default:
        // A table column is drawn only inside its table.
        break;
    }
    // Drawn last, so that the grips lie on top of the entity. This also runs for a type that the
    // switch draws nothing for.
    if (marker != 0)
        DrawMarker(*entity, canvas, device);
}

void TplEntityDrawer::DrawEntity(const TplEntityListPtr& entities, ITplCanvas& canvas, double scale, int marker)
{
    // With an empty excluded pointer the set of skipped ids stays empty, and no entity is left
    // out.
    DrawEntity(entities, TplEntityListPtr(), canvas, scale, marker);
}

void TplEntityDrawer::DrawEntity(const TplEntityListPtr& entities, const TplEntityListPtr& excluded,
                                 ITplCanvas& canvas, double scale, int marker)
{
    if (!entities)
        return;
    // The ids looked up once: a page of thousands of entities with hundreds excluded.
    std::unordered_set<int64_t> skipped;
    if (excluded)
        for (const ITplEntityPtr& entity : *excluded)
            if (entity)
                skipped.insert(entity->GetID());
    // Matching by id means the excluded list may hold other objects than this one, as long as
    // their ids are the same.
    for (const ITplEntityPtr& entity : *entities)
        if (entity && !skipped.contains(entity->GetID()))
            DrawEntity(entity, canvas, scale, marker);
}

void TplEntityDrawer::DrawMarker(const ITplEntityPtr& entity, ITplCanvas& canvas, double scale)
{
    if (entity)
        DrawMarker(*entity, canvas, DeviceRect(*entity, scale));
}

void TplEntityDrawer::DrawMarker(const TplEntityListPtr& entities, ITplCanvas& canvas, double scale)
{
    if (!entities)
        return;
    for (const ITplEntityPtr& entity : *entities)
        DrawMarker(entity, canvas, scale);
}

void TplEntityDrawer::DrawMarker(const ITplEntity& entity, ITplCanvas& canvas, const QvRect& device)
{
    // The entity places each grip itself, from the rectangle already scaled, so the scale is not
    // needed here.
    const auto draw = [&](int grip) {
        canvas.Rectangle(TplPen::Black(), TplBrush::Black(), entity.GetGripRect(grip, device));
    };
    if (entity.GetType() == ENTITY_LINE)
        std::for_each(std::begin(kLineGrips), std::end(kLineGrips), draw);
    else
        std::for_each(std::begin(kRectGrips), std::end(kRectGrips), draw);
}

void TplEntityDrawer::DrawText(const ITplEntity& entity, const std::string& text, ITplCanvas& canvas,
                               const QvRect& device, double scale)
{
    // An entity without text settings has no font or justification to draw with and is passed
    // over.
    const auto* textEntity = dynamic_cast<const ITextTplEntity*>(&entity);
    if (!textEntity)
        return;
    const FontParamPtr font = textEntity->GetFontParam();
    // A missing font is replaced by a default-constructed one, so the text is still shown.
    canvas.Text(text, TextStyle(font ? *font : FontParam(), textEntity->GetJustification(), true, scale), device);
}

void TplEntityDrawer::DrawPicture(const StaticImgEntity& entity, ITplCanvas& canvas, const QvRect& device,
                                  double scale)
{
    // The white ground comes first: it shows behind transparent parts of the picture and is all
    // that appears when there is no picture.
    canvas.Rectangle(BorderPen(entity, scale), TplBrush::White(), device);
    // One pixel on each side is left to the outline. A rectangle from 10 to 12 shrinks to 11 to
    // 11, which leaves no room for a picture.
    const QvRect inner{device.left + 1, device.top + 1, device.right - 1, device.bottom - 1};
    if (inner.IsEmpty())
        return;
    if (const TplImagePtr image = TplImageCache::GetInstance().GetPicture(entity, inner.Size()))
        canvas.Image(*image, inner);
}

// Draws row dividers, column dividers, header texts and then the border, in that order, so that
// the outline lies over the ends of the dividers. Below the header the rows are empty.
void TplEntityDrawer::DrawGrid(const GridTplEntity& grid, ITplCanvas& canvas, const QvRect& device, double scale)
{
    const int headerHeight = Scaled(grid.GetHeaderHeight(), scale);
    if (grid.IsShowRowLine() != 0) {
        const TplPen pen = MakePen(grid.GetRowLineStyle(), grid.GetRowLineThickness(), grid.GetRowLineColor(), scale);
        const int rowHeight = Scaled(grid.GetRowHeight(), scale);
        bool first = true;
        // The first divider lies on the top edge, the second a header height below it, the others
        // a row height apart. With top 10, bottom 60, header 20 and rows of 15 they fall at 10, 30
        // and 45; 60 is no longer above the bottom.
        for (int y = device.top; y < device.bottom;) {
            canvas.Line(pen, {device.left, y}, {device.right, y});
            const int step = first ? headerHeight : rowHeight;
            // A step truncated to nothing would draw the same divider for ever.
            if (step <= 0)
                break;
            y += step;
            first = false;
        }
    }
    const GridColumnListPtr columnList = grid.GetGridColumnList();
    // Stands in for a missing column list, so that both loops below run without a null test.
    // columnList keeps the real list alive while columns refers to it.
    const std::vector<GridColumnPtr> none;
    const std::vector<GridColumnPtr>& columns = columnList ? *columnList : none;
    if (grid.IsShowColumnLine() != 0) {
        const TplPen pen =
            MakePen(grid.GetColumnLineStyle(), grid.GetColumnLineThickness(), grid.GetColumnLineColor(), scale);
        // Adds up widths that are truncated one by one, exactly as the header loop does, so
        // dividers and header cells stay aligned. Two columns of 15 at scale 0.5 end at 7 and 14,
        // not at 15.
        int x = 0;
        for (const GridColumnPtr& column : columns) {
            x += Scaled(column->GetColumnWidth(), scale);
            // A divider on the right edge or beyond it is left out; that edge belongs to the
            // border.
            if (x < device.Width())
                canvas.Line(pen, {device.left + x, device.top}, {device.left + x, device.bottom});
        }
    }
    int x = 0;
    for (const GridColumnPtr& column : columns) {
        const int width = Scaled(column->GetColumnWidth(), scale);
        // The cell is cut at the table's right edge: with the table from 0 to 100, a column at 80
        // that is 40 wide ends at 100.
        QvRect cell{device.left + x, device.top, std::min(device.left + x + width, device.right),
                    device.top + headerHeight};
        x += width;
        // True for a column scaled to no width and for one that starts at or past the right edge.
        if (cell.right <= cell.left)
            continue;
        // Two device pixels on each side, whatever the scale, keep the text off the dividers.
        cell.left += 2;
        cell.right -= 2;
        const FontParamPtr font = column->GetHeaderFont();
        canvas.Text(column->GetHeaderText(),
                    TextStyle(font ? *font : FontParam(), column->GetJustification(), false, scale), cell);
    }
    // The null brush leaves the dividers and texts drawn before untouched.
    canvas.Rectangle(BorderPen(grid, scale), TplBrush::Null(), device);
}

void TplEntityDrawer::DrawBarCode(const BarCodeTplEntity& barCode, ITplCanvas& canvas, const QvRect& device)
{
    // The pen every step leaves selected; the bar code's binding plays no part here.
    canvas.Rectangle(TplPen::Black(), TplBrush::White(), device);
    // Without content there are no bars to render, and the white rectangle alone marks the place.
    if (barCode.GetContent().empty())
        return;
    // Half the height, rounded down, is requested for the symbol, while the image covers the whole
    // rectangle: 81 pixels give 40.
    const int symbolHeight = (device.bottom - device.top) / 2;
    if (const TplImagePtr image = TplImageCache::GetInstance().GetBarCode(barCode, symbolHeight, device.Size()))
        canvas.Image(*image, device);
}

} // namespace Quorvant
