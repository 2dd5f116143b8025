/*
 * Draws a finished report page on a Cairo device. DrawRptPage goes through the page's entities in
 * list order with a single canvas, so later entities cover earlier ones; DrawRptEntity converts
 * the rectangle from inches to device pixels and picks the drawing for the entity's type.
 * DeviceUnits does the conversions for rectangles, pens and text sizes, so resolution and
 * printable offset enter there. Tables and pictures have their own routines because they take
 * several steps.
 */
#include "reportprinter/draw/RptPageDrawer.h"

#include "drawwrapper/DrawTarget.h"
#include "reportprinter/model/BarCodeRptEntity.h"
#include "reportprinter/model/BoxRptEntity.h"
#include "reportprinter/model/EllipseRptEntity.h"
#include "reportprinter/model/ImgRptEntity.h"
#include "reportprinter/model/LabelRptEntity.h"
#include "reportprinter/model/LineRptEntity.h"
#include "reportprinter/model/TableRptEntity.h"
#include "reportprinter/model/TextRptEntity.h"
#include "reporttemplate/edit/CairoTplCanvas.h"
#include "reporttemplate/model/TplFontSize.h"
#include "utility/UnitHelper.h"

#include <algorithm>

namespace Quorvant {

namespace {

// Inches from the paper's corner to the device's pixels in its printable area.
class DeviceUnits {
public:
    explicit DeviceUnits(const RptDevice& device) : m_device(device) {}

    // The vertical resolution serves widths as well as heights, since RptDevice holds no other.
    int Length(double inches) const { return UnitHelper::InchesToPixels(inches, m_device.dpiY); }

    QvRect Rect(const IRptEntity& entity) const
    {
        double left = 0, right = 0, top = 0, bottom = 0;
        entity.GetRect(left, right, top, bottom);
        const QvPoint offset = m_device.printableOffset;
        // QvRect takes left, top, right, bottom, while GetRect fills left, right, top, bottom. The
        // offset is subtracted after the conversion because it is in device pixels: at 600 pixels
        // per inch and an offset of 100, an edge 1 inch from the paper's corner lies at 500.
        return QvRect{Length(left) - offset.x, Length(top) - offset.y, Length(right) - offset.x,
                      Length(bottom) - offset.y};
    }

    // A dashed or dotted pen wider than one pixel draws solid, as on the classic devices.
    TplPen Pen(int style, double width, COLORREF color) const
    {
        const int pixels = Length(width);
        tagLineStyle lineStyle = style == LINE_STYLE_DASHED || style == LINE_STYLE_DOTTED
                                     ? static_cast<tagLineStyle>(style)
                                     : LINE_STYLE_SOLID;
        // A line of 1/96 inch can be dashed at 96 pixels per inch, where it is one pixel wide; at
        // 600 it is about six wide and becomes solid.
        if (pixels > 1)
            lineStyle = LINE_STYLE_SOLID;
        return TplPen::Make(lineStyle, pixels, color);
    }

    TplPen BorderPen(const IBorderRptEntity& entity) const
    {
        if (!entity.IsBorderVisible())
            return TplPen::Null();
        return Pen(entity.GetBorderStyle(), entity.GetBorderWidth(), entity.GetBorderColor());
    }

    // The font's size as a character height in device pixels.
    TplTextStyle Text(const FontParamPtr& font, tagTextJustType justification, bool wordWrap) const
    {
        TplTextStyle style;
        if (font) {
            style.font = font->GetLogicFont();
            // Set after the font is copied, because this replaces the height that came with it.
            // Without a font the style keeps its defaults.
            style.font.height = TplFontSize::ToPixels(font->GetFontSize(), m_device.dpiY);
            style.color = font->GetFontColor();
        }
        style.justification = justification;
        style.wordWrap = wordWrap;
        return style;
    }

private:
    const RptDevice& m_device;
};

QvRect Inset(QvRect rect, int by)
{
    rect.left += by;
    rect.right -= by;
    rect.top += by;
    rect.bottom -= by;
    return rect;
}

TplBrush Fill(const FillRptEntityBase& shape)
{
    return shape.IsFillObject() ? TplBrush::Solid(shape.GetFillColor()) : TplBrush::Null();
}

// How far a picture keeps from the edges of its rectangle: 2 pixels, and inside the frame
// drawn on that rectangle, whose pen is centred on its edges (the canvas strokes a rectangle
// of odd width on pixel centres and of even width between pixels, which reaches one pixel
// further in on the right and the bottom). On a printer a frame of one template pixel is
// several device pixels wide.
int PictureInset(const TplPen& frame)
{
    // A frame of 1 pixel gives 0 + 1, so the 2 pixels hold; one of 6 gives 3 + 1 = 4. A width of 0
    // counts as 1.
    return frame.none ? 2 : std::max(2, std::max(frame.width, 1) / 2 + 1);
}

// A picture that does not decode is left out without a word.
void DrawPicture(ITplCanvas& canvas, const ImgDataPtr& picture, const QvRect& rect, const TplPen& frame)
{
    // The test for a size above 0 also keeps a negative size from turning into a huge number in
    // the cast to size_t.
    if (!picture || !picture->GetData() || picture->GetSize() <= 0)
        return;
    if (const TplImagePtr image = TplImage::Decode(picture->GetData(), static_cast<size_t>(picture->GetSize())))
        canvas.Image(*image, Inset(rect, PictureInset(frame)));
}

// Draws the row and column lines first, then the titles, the border and at last the cell texts.
// The three loops over the columns place them in the same way, by adding up their widths in
// pixels, so that lines, titles and texts agree.
void DrawTable(const TableRptEntity& table, QvRect rect, const DeviceUnits& units, ITplCanvas& canvas)
{
    const int header = units.Length(table.GetHeaderHeight());
    const int row = units.Length(table.GetRowHeight());
    const TableColumnListPtr columns = table.GetTableColumnList();

    if (table.IsRowLineVisible()) {
        const TplPen pen = units.Pen(table.GetRowLineStyle(), table.GetRowLineWidth(), table.GetRowLineColor());
        // A step of no height would never reach the bottom: the lines end there.
        int step = header;
        // y moves on by the old step before step becomes the row height, so the first jump is the
        // header and the later ones are rows. From 100 to 200, with a header of 40 and rows of 30,
        // the lines lie at 100, 140 and 170; the bottom edge is left to the border.
        for (int y = rect.top; y < rect.bottom; y += step, step = row) {
            canvas.Line(pen, QvPoint{rect.left, y}, QvPoint{rect.right, y});
            if (step <= 0)
                break;
        }
    }
    if (table.IsColumnLineVisible() && columns) {
        const TplPen pen =
            units.Pen(table.GetColumnLineStyle(), table.GetColumnLineWidth(), table.GetColumnLineColor());
        int x = 0;
        for (const TableColumnPtr& column : *columns) {
            x += units.Length(column->GetWidth());
            // A line at or beyond the right edge is left out, since that edge belongs to the
            // border.
            if (x < rect.Width())
                canvas.Line(pen, QvPoint{rect.left + x, rect.top}, QvPoint{rect.left + x, rect.bottom});
        }
    }
    if (columns) {
        int x = 0;
        for (const TableColumnPtr& column : *columns) {
            const int width = units.Length(column->GetWidth());
            // A column reaching past the table is cut at its right edge, and one that starts
            // beyond it has no width left and gets no title.
            QvRect cell{rect.left + x, rect.top, std::min(rect.left + x + width, rect.right), rect.top + header};
            x += width;
            if (cell.Width() > 0)
                canvas.Text(column->GetTitle(),
                            units.Text(column->GetTitleFont(), column->GetTextJustType(), false),
                            QvRect{cell.left + 2, cell.top, cell.right - 2, cell.bottom});
        }
    }
    // The empty brush leaves the lines and titles already drawn visible.
    canvas.Rectangle(units.BorderPen(table), TplBrush::Null(), rect);

    const ColumnDataListPtr cells = table.GetColumnDataList();
    if (!columns || !cells)
        return;
    const int top = rect.top + header;
    int x = 0;
    for (size_t c = 0; c < columns->size(); ++c) {
        const TableColumn& column = *columns->at(c);
        const int width = units.Length(column.GetWidth());
        const int left = rect.left + x;
        const int right = std::min(left + width, rect.right);
        // Moved on before the test below, so that a column without texts still keeps its place.
        x += width;
        const ColumnDataPtr data = cells->GetColumnData(static_cast<int>(c));
        if (right - left <= 0 || !data || !data->GetColumnValue())
            continue;
        const TplTextStyle style = units.Text(column.GetContentFont(), column.GetTextJustType(), false);
        const StringVector& values = *data->GetColumnValue();
        for (size_t j = 0; j < values.size(); ++j) {
            const int rowTop = top + static_cast<int>(j) * row;
            canvas.Text(values[j], style, QvRect{left + 2, rowTop, right - 2, rowTop + row});
        }
    }
}

} // namespace

void RptPageDrawer::DrawRptPage(const ReportPagePtr& page, const RptDevice& device)
{
    if (!page || !page->GetRptEntityList() || !device.context)
        return;
    CairoTplCanvas canvas{DrawTarget(device.context)};
    for (const IRptEntityPtr& entity : *page->GetRptEntityList())
        if (entity)
            DrawRptEntity(entity, device, canvas);
}

void RptPageDrawer::DrawRptEntity(const IRptEntityPtr& entity, const RptDevice& device, ITplCanvas& canvas)
{
    const DeviceUnits units(device);
    const QvRect rect = units.Rect(*entity);
    switch (entity->GetType()) {
    case RPT_ENTITY_TEXT: {
        const auto& text = dynamic_cast<const TextRptEntity&>(*entity);
        // Free text wraps within its rectangle, whereas the titles and cells of a table are drawn
        // without word wrap.
        canvas.Text(text.GetContent(), units.Text(text.GetFontParam(), text.GetTextJustType(), true), rect);
        break;
    }
    case RPT_ENTITY_LINE: {
        const auto& line = dynamic_cast<const LineRptEntity&>(*entity);
        canvas.Line(units.Pen(line.GetLineStyle(), line.GetLineWidth(), line.GetLineColor()),
                    QvPoint{rect.left, rect.top}, QvPoint{rect.right, rect.bottom});
        break;
    }
    case RPT_ENTITY_BOX: {
        const auto& box = dynamic_cast<const BoxRptEntity&>(*entity);
        canvas.Rectangle(units.BorderPen(box), Fill(box), rect);
        break;
    }
    case RPT_ENTITY_ELLIPSE: {
        const auto& ellipse = dynamic_cast<const EllipseRptEntity&>(*entity);
        canvas.Ellipse(units.BorderPen(ellipse), Fill(ellipse), rect);
        break;
    }
    case RPT_ENTITY_LABEL:
        canvas.Rectangle(units.BorderPen(dynamic_cast<const LabelRptEntity&>(*entity)), TplBrush::Null(), rect);
        break;
    case RPT_ENTITY_IMAGE: {
        const auto& image = dynamic_cast<const ImgRptEntity&>(*entity);
        const TplPen frame = units.BorderPen(image);
        // The white area and the frame come first, so that the picture lies on top; a picture that
        // cannot be decoded leaves them standing empty.
        canvas.Rectangle(frame, TplBrush::White(), rect);
        DrawPicture(canvas, image.GetImageData(), rect, frame);
        break;
    }
    case RPT_ENTITY_BARCODE:
        // The empty pen stands for no frame, so the bar code keeps the plain 2 pixels from the
        // edges.
        DrawPicture(canvas, dynamic_cast<const BarCodeRptEntity&>(*entity).GetImageData(), rect, TplPen::Null());
        break;
    case RPT_ENTITY_TABLE:
        DrawTable(dynamic_cast<const TableRptEntity&>(*entity), rect, units, canvas);
        break;
    }
}

} // namespace Quorvant
