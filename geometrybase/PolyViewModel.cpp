/*
 * Keeps the geometry of an inspection picture with the world region shown of it, and turns mouse
 * input into changes of that region. The add methods grow m_shown, and Added then squares it and
 * copies it to m_home, so an add after a zoom or pan builds on the current view. TransformPoint
 * maps world to pixels over m_shown, and LeftUp goes back through PixelToWorld over the same
 * region. Two flags carry the mouse state between calls: a press sets one, MouseMove acts by them,
 * and a release or CancelMouse clears them.
 */
#include "geometrybase/PolyViewModel.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Point2D.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/Rect2D.h"
#include "utility/NumberText.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Quorvant {

void PolyViewRegion::Grow(double x, double y)
{
    // The bound comes first in each call, so a NaN coordinate compares false and leaves it as it
    // was.
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
}

void PolyViewRegion::Square()
{
    // A region of 10 by 4 becomes 10 by 10 with the added room above. An empty region has equal
    // negative extents and stays empty.
    if (Height() > Width())
        xMax = xMin + Height();
    else
        yMax = yMin + Width();
}

PolyViewModel::PolyViewModel(std::string title, int showCoordinates)
    : m_title(std::move(title)), m_showCoordinates(showCoordinates)
{
}

void PolyViewModel::Added()
{
    m_shown.Square();
    m_home = m_shown;
}

void PolyViewModel::AddPolygon(boost::shared_ptr<Polygon2D> polygon, COLORREF color)
{
    if (!polygon)
        return;
    // The vertices are read before the pointer is moved into the list. A polygon without vertices
    // leaves the region alone but is still stored, which HasEmptyPolygon relies on.
    for (Point2D const& p : *polygon)
        m_shown.Grow(p.X(), p.Y());
    Added();
    m_polygons.push_back({std::move(polygon), color});
}

void PolyViewModel::AddLine(boost::shared_ptr<Line2D> line, COLORREF color, int number)
{
    if (!line)
        return;
    m_shown.Grow(line->GetStartPoint().X(), line->GetStartPoint().Y());
    m_shown.Grow(line->GetEndPoint().X(), line->GetEndPoint().Y());
    Added();
    LineItem item;
    item.geom = std::move(line);
    item.color = color;
    item.number = number;
    m_lines.push_back(std::move(item));
}

void PolyViewModel::AddArc(boost::shared_ptr<Arc2D> arc, COLORREF color)
{
    if (!arc)
        return;
    // An arc that bulges past its ends can reach outside the region.
    m_shown.Grow(arc->GetStartPoint().X(), arc->GetStartPoint().Y());
    m_shown.Grow(arc->GetEndPoint().X(), arc->GetEndPoint().Y());
    Added();
    m_arcs.push_back({std::move(arc), color});
}

void PolyViewModel::AddGeom(boost::shared_ptr<ILineArc2D> geom, COLORREF color)
{
    if (!geom)
        return;
    switch (geom->GetType()) {
    case LINE_2D:
        // A failed cast gives null, which AddLine and AddArc ignore.
        AddLine(boost::dynamic_pointer_cast<Line2D>(geom), color, -1);
        break;
    case ARC_2D:
        AddArc(boost::dynamic_pointer_cast<Arc2D>(geom), color);
        break;
    default:
        break;
    }
}

void PolyViewModel::AddRectangle(boost::shared_ptr<Rect2D> rect, COLORREF color)
{
    if (!rect)
        return;
    m_shown.Grow(rect->GetXMin(), rect->GetYMin());
    m_shown.Grow(rect->GetXMax(), rect->GetYMax());
    Added();
    m_rectangles.push_back({std::move(rect), color});
}

void PolyViewModel::AddPoint(boost::shared_ptr<Point2D> point, COLORREF color)
{
    if (!point)
        return;
    m_shown.Grow(point->X(), point->Y());
    Added();
    m_points.push_back({std::move(point), color});
}

namespace {
template <class T>
std::vector<PolyViewModel::Item<T>> CopyItems(std::vector<PolyViewModel::Item<T>> const& items)
{
    std::vector<PolyViewModel::Item<T>> copies;
    copies.reserve(items.size());
    // The dereference relies on the add methods storing no null geometry.
    for (auto const& item : items)
        copies.push_back({boost::make_shared<T>(*item.geom), item.color});
    return copies;
}
} // namespace

PolyViewModel PolyViewModel::Clone() const
{
    // The member copy still shares all geometry; each list is then replaced or repointed, while
    // the view and mouse state stay as copied.
    PolyViewModel copy(*this);
    copy.m_polygons = CopyItems(m_polygons);
    copy.m_rectangles = CopyItems(m_rectangles);
    copy.m_points = CopyItems(m_points);
    copy.m_arcs = CopyItems(m_arcs);
    for (LineItem& item : copy.m_lines)
        item.geom = boost::make_shared<Line2D>(*item.geom);
    return copy;
}

bool PolyViewModel::HasEmptyPolygon() const
{
    return std::any_of(m_polygons.begin(), m_polygons.end(), [](auto const& item) { return item.geom->empty(); });
}

std::string PolyViewModel::Caption(std::string const& templateCaption) const
{
    std::string caption = templateCaption + ":  " + m_title;
    if (HasEmptyPolygon())
        caption += kPolygonSizeError;
    return caption;
}

namespace {
int ToPixel(double v)
{
    // The negated tests also catch NaN, which ends here; converting a value outside the int range
    // would be undefined.
    if (!(v > INT_MIN / 2.0))
        return INT_MIN / 2;
    if (!(v < INT_MAX / 2.0))
        return INT_MAX / 2;
    return static_cast<int>(v);
}
} // namespace

void PolyViewModel::TransformPoint(double x, double y, int& px, int& py) const
{
    const double w = m_shown.Width();
    const double h = m_shown.Height();
    // Over a region 0..10 on both axes, (5, 2.5) gives fx 400 and fy 200, so pixel (460, 660). A
    // region still empty has negative extents and takes the middle too.
    const double fx = w > 0 ? (x - m_shown.xMin) * kPictureWidth / w : kPictureWidth / 2.0;
    const double fy = h > 0 ? (y - m_shown.yMin) * kPictureHeight / h : kPictureHeight / 2.0;
    px = ToPixel(kLeft + fx);
    py = ToPixel(kTop + kPictureHeight - fy);
}

void PolyViewModel::PixelToWorld(double px, double py, double& x, double& y) const
{
    x = m_shown.xMin + (px - kLeft) / kPictureWidth * m_shown.Width();
    y = m_shown.yMin + (kTop + kPictureHeight - py) / kPictureHeight * m_shown.Height();
}

std::string PolyViewModel::CoordinateLabel(std::optional<int> number, double x, double y) const
{
    const bool coarse = m_shown.Width() >= 1;
    if (number)
        return coarse ? NumberText::Format("%d(%.2lf,%.2lf)", *number, x, y)
                      : NumberText::Format("%d(%.6lf, %.6lf)", *number, x, y);
    return coarse ? NumberText::Format("(%.2lf,%.2lf)", x, y) : NumberText::Format("(%.6lf, %.6lf)", x, y);
}

std::string PolyViewModel::NumberLabel(int number)
{
    return NumberText::Format("[%d]", number);
}

bool PolyViewModel::IsTooShortForLabels(double length) const
{
    // Over the 800-pixel picture this means a line of less than about 26.7 pixels.
    return m_shown.Width() > 30 * length;
}

bool PolyViewModel::LeftDown(int x, int y)
{
    m_dragging = true;
    m_zoomX0 = m_zoomX1 = x;
    m_zoomY0 = m_zoomY1 = y;
    return false;
}

bool PolyViewModel::LeftUp(int x, int y)
{
    if (!m_dragging)
        return false;
    m_dragging = false;
    m_zoomX1 = x;
    m_zoomY1 = y;
    // A click or a drag to the left or upwards keeps the region, but the repaint still removes the
    // rectangle.
    if (m_zoomX0 < m_zoomX1 && m_zoomY0 < m_zoomY1) {
        PolyViewRegion zoomed;
        // Pixel y runs down, so the lower-left world corner pairs the start x with the end y. Both
        // corners are converted before m_shown changes, since PixelToWorld reads it.
        PixelToWorld(m_zoomX0, m_zoomY1, zoomed.xMin, zoomed.yMin);
        PixelToWorld(m_zoomX1, m_zoomY0, zoomed.xMax, zoomed.yMax);
        zoomed.Square();
        m_shown = zoomed;
    }
    return true;
}

bool PolyViewModel::MouseMove(int x, int y)
{
    // A zoom drag takes precedence when both buttons are down.
    if (m_dragging) {
        m_zoomX1 = x;
        m_zoomY1 = y;
        return true;
    }
    if (!m_panning)
        return false;
    const double dx = x - m_panX;
    const double dy = y - m_panY;
    // With a width of 10, an offset of 80 pixels shifts the region by 0.05 at each move event.
    const double shiftX = dx / kPictureWidth * (m_shown.Width() * 0.05);
    const double shiftY = dy / kPictureHeight * (m_shown.Height() * 0.05);
    // The region moves against the pointer in x, and with the flipped y upwards for a downward
    // move, so the picture follows the pointer.
    m_shown.xMin -= shiftX;
    m_shown.xMax -= shiftX;
    m_shown.yMin += shiftY;
    m_shown.yMax += shiftY;
    return true;
}

bool PolyViewModel::MiddleDown(int x, int y)
{
    m_panning = true;
    m_panX = x;
    m_panY = y;
    return false;
}

bool PolyViewModel::MiddleUp()
{
    m_panning = false;
    return true;
}

bool PolyViewModel::RightDown()
{
    // A drag in progress goes on, and its release is then converted over the home region.
    m_shown = m_home;
    return true;
}

bool PolyViewModel::CancelMouse()
{
    // Read before the flags are cleared; a later LeftUp then finds no drag and does nothing.
    const bool active = m_dragging || m_panning;
    m_dragging = false;
    m_panning = false;
    return active;
}

void PolyViewModel::GetZoomRect(int& x0, int& y0, int& x1, int& y1) const
{
    // The corners are not sorted and keep their last values after a drag, so IsDragging tells
    // whether they are current.
    x0 = m_zoomX0;
    y0 = m_zoomY0;
    x1 = m_zoomX1;
    y1 = m_zoomY1;
}

} // namespace Quorvant
