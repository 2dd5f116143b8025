/*
 * Draws one PolyViewModel scene on a device context in a single pass, where later items cover
 * earlier ones. World positions go through Px and the model's transform, while markers, label
 * offsets and arrow heads have fixed pixel sizes. Use sets pen and text colour for each item, but
 * the brush carries over from the last step that set it, so a step that needs a certain brush sets
 * it itself.
 */
#include "geometrybase/ui/PolyViewPainter.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/PolyViewModel.h"
#include "geometrybase/Rect2D.h"
#include "utility/MathEx.h"

#include <wx/dc.h>

#include <cmath>
#include <vector>

namespace Quorvant {

namespace {

// A COLORREF packs red in its lowest byte, so 0x0000FF becomes (255, 0, 0).
wxColour Colour(COLORREF c)
{
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The drawing of one scene on one DC.
class Painter {
public:
    // Keeps references only, so the device context and the model must outlive the painter.
    Painter(wxDC& dc, PolyViewModel const& model) : m_dc(dc), m_model(model) {}

    void Run()
    {
        m_dc.SetBackground(wxBrush(Colour(PolyViewModel::kBackground)));
        m_dc.Clear();
        ZoomRectangle();
        // Label text must not blot out the lines beneath it with a background box.
        m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        Axes();
        Frames();
        // The position in the list is passed along because it serves as the item's number in the
        // labels.
        for (size_t i = 0; i < m_model.Lines().size(); ++i)
            Line(static_cast<int>(i), m_model.Lines()[i]);
        for (auto const& item : m_model.Rectangles())
            Rectangle(item);
        for (auto const& item : m_model.Polygons())
            Polygon(item);
        for (size_t i = 0; i < m_model.Points().size(); ++i)
            PointItem(static_cast<int>(i), m_model.Points()[i]);
        for (size_t i = 0; i < m_model.Arcs().size(); ++i)
            ArcItem(static_cast<int>(i), m_model.Arcs()[i]);
    }

private:
    wxPoint Px(double x, double y) const
    {
        wxPoint p;
        m_model.TransformPoint(x, y, p.x, p.y);
        return p;
    }
    wxPoint Px(Point2D const& p) const { return Px(p.X(), p.Y()); }

    // Leaves the brush alone; Marker and the outline steps choose their own.
    void Use(COLORREF color)
    {
        m_dc.SetPen(wxPen(Colour(color), 1));
        m_dc.SetTextForeground(Colour(color));
    }

    void ZoomRectangle()
    {
        if (!m_model.IsDragging())
            return;
        int x0, y0, x1, y1;
        m_model.GetZoomRect(x0, y0, x1, y1);
        m_dc.SetPen(*wxBLACK_PEN);
        m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // DrawLines does not close a figure, so the first corner is repeated at the end.
        const wxPoint corners[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
        m_dc.DrawLines(5, corners);
    }

    void Axes()
    {
        PolyViewRegion const& r = m_model.Shown();
        // The axes run through world zero and extend past the shown region by two marker sizes at
        // either end.
        const double reach = 2 * PolyViewModel::kMarkerSize;
        m_dc.SetPen(wxPen(*wxWHITE, 1));
        m_dc.DrawLine(Px(r.xMin - reach, 0), Px(r.xMax + reach, 0));
        m_dc.DrawLine(Px(0, r.yMin - reach), Px(0, r.yMax + reach));
    }

    void Frames()
    {
        // With a client area of 920 x 920 these are 904 and 886. A wxRect made from two points
        // includes both, hence the - 1: the first frame covers x from 6 to 903, a width of 898,
        // and the second covers x from 4 to 905, a width of 902.
        constexpr int right = PolyViewModel::kClientWidth - 16;
        constexpr int bottom = PolyViewModel::kClientHeight - 34;
        m_dc.SetPen(wxPen(Colour(PolyViewModel::kFrameColor), 1));
        m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // From (left, top) to (right, bottom), the right and bottom edges excluded.
        m_dc.DrawRectangle(wxRect(wxPoint(6, 6), wxPoint(right - 1, bottom - 1)));
        m_dc.DrawRectangle(wxRect(wxPoint(4, 8), wxPoint(right + 2 - 1, bottom - 2 - 1)));
    }

    void Marker(wxPoint p)
    {
        // A filled dot of 4 pixels centred on the point, outlined in the current pen. The white
        // brush stays selected afterwards.
        m_dc.SetBrush(*wxWHITE_BRUSH);
        m_dc.DrawEllipse(p.x - 2, p.y - 2, 4, 4);
    }

    void NumberLabel(wxPoint p, int number)
    {
        m_dc.DrawText(wxString::FromUTF8(PolyViewModel::NumberLabel(number)), p.x + 4, p.y - 10);
    }

    void CoordinateLabel(wxPoint p, std::optional<int> number, Point2D const& world)
    {
        // A setting of 0 turns off the coordinate labels of all item kinds; number labels are not
        // affected.
        if (m_model.GetShowCoordinates() == 0)
            return;
        m_dc.DrawText(wxString::FromUTF8(m_model.CoordinateLabel(number, world.X(), world.Y())), p.x + 4, p.y - 4);
    }

    void Line(int i, PolyViewModel::LineItem const& item)
    {
        Line2D const& line = *item.geom;
        Use(item.color);
        Point2D const& s = line.GetStartPoint();
        Point2D const& e = line.GetEndPoint();
        const wxPoint ps = Px(s);
        const wxPoint pe = Px(e);
        // -1 means that the caller gave no number: the line's index is then written at its middle.
        // A given number is written at the start point instead.
        if (item.number == -1)
            NumberLabel(Px((s.X() + e.X()) / 2, (s.Y() + e.Y()) / 2), i);
        else
            NumberLabel(ps, item.number);
        Marker(ps);
        if (m_model.IsTooShortForLabels(line.GetLength()))
            CoordinateLabel(ps, std::nullopt, s);
        CoordinateLabel(ps, i, s);
        m_dc.DrawLine(ps, pe);
        ArrowHead(ps, pe);
    }

    // An open-based triangle is avoided by ending at the tip again: the base lies 12 pixels back
    // from the end and 3 pixels to either side. For a line from (0, 0) to (100, 0) the corners are
    // (88, 3) and (88, -3).
    void ArrowHead(wxPoint start, wxPoint end)
    {
        const double dx = end.x - start.x;
        const double dy = end.y - start.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // Both ends fall on the same pixel, so there is no direction and the divisions below would
        // be by zero.
        if (length < 1e-9)
            return;
        const double bx = end.x - dx * 12 / length;
        const double by = end.y - dy * 12 / length;
        const double ox = -3 * dy / length;
        const double oy = 3 * dx / length;
        const wxPoint head[4] = {end, wxPoint(static_cast<int>(bx + ox), static_cast<int>(by + oy)),
                                 wxPoint(static_cast<int>(bx - ox), static_cast<int>(by - oy)), end};
        m_dc.DrawLines(4, head);
    }

    void Rectangle(PolyViewModel::Item<Rect2D> const& item)
    {
        Rect2D const& r = *item.geom;
        Use(item.color);
        const wxPoint corners[5] = {Px(r.GetXMin(), r.GetYMin()), Px(r.GetXMax(), r.GetYMin()),
                                    Px(r.GetXMax(), r.GetYMax()), Px(r.GetXMin(), r.GetYMax()),
                                    Px(r.GetXMin(), r.GetYMin())};
        for (wxPoint p : {corners[0], corners[3], corners[2], corners[1]})
            Marker(p);
        m_dc.DrawLines(5, corners);
    }

    void Polygon(PolyViewModel::Item<Polygon2D> const& item)
    {
        Polygon2D const& polygon = *item.geom;
        // The closing step below reads the first outline point, which an empty polygon does not
        // have.
        if (polygon.empty())
            return; // the caption says so
        Use(item.color);
        std::vector<wxPoint> outline;
        outline.reserve(polygon.size() + 1);
        for (size_t i = 0; i < polygon.size(); ++i) {
            Point2D const& v = polygon[i];
            // The index wraps, so the last vertex is paired with the first: of four vertices, 3 is
            // followed by 0. A vertex gets its label only if the edge leaving it is long enough.
            Point2D const& next = polygon[(i + 1) % polygon.size()];
            const wxPoint p = Px(v);
            outline.push_back(p);
            Marker(p);
            if (!m_model.IsTooShortForLabels(v.DistanceTo(next)))
                CoordinateLabel(p, static_cast<int>(i), v);
        }
        // Closes the outline; the extra place was reserved above.
        outline.push_back(outline.front());
        m_dc.DrawLines(static_cast<int>(outline.size()), outline.data());
    }

    void PointItem(int i, PolyViewModel::Item<Point2D> const& item)
    {
        Use(item.color);
        const wxPoint p = Px(*item.geom);
        Marker(p);
        // Two diagonals through the marker form a cross, which tells a point item from a plain
        // vertex.
        m_dc.DrawLine(p.x - 4, p.y - 4, p.x + 4, p.y + 4);
        m_dc.DrawLine(p.x - 4, p.y + 4, p.x + 4, p.y - 4);
        CoordinateLabel(p, i, *item.geom);
    }

    void ArcItem(int i, PolyViewModel::Item<Arc2D> const& item)
    {
        Arc2D const& arc = *item.geom;
        Use(item.color);
        const wxPoint ps = Px(arc.GetStartPoint());
        Marker(ps);
        CoordinateLabel(ps, i, arc.GetStartPoint());
        // Angles as seen on screen: the picture flips y, so world angles read the same
        // counter-clockwise way.
        const wxPoint c = Px(arc.GetCenterPoint());
        // Measured between two transformed points, so it already contains the zoom. One radius
        // serves both directions, which relies on x and y having the same scale.
        const double radius = std::hypot(double(ps.x - c.x), double(ps.y - c.y));
        // DrawEllipticArc takes degrees, counted counter-clockwise from three o'clock.
        const double start = arc.GetStartAngle() * 180 / MathEx::PI;
        const double sweep = arc.GetSweepAngle() * 180 / MathEx::PI;
        const int r = static_cast<int>(std::lround(radius));
        // Marker left a white brush, which would fill the circle or the arc's sector.
        m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // A circle is drawn as an ellipse, with no start or end angle. DrawEllipticArc runs
        // counter-clockwise from its first angle to its second, so a negative sweep swaps them:
        // start 90 with sweep -60 is drawn from 30 to 90.
        if (arc.IsCircle())
            m_dc.DrawEllipse(c.x - r, c.y - r, 2 * r, 2 * r);
        else if (sweep >= 0)
            m_dc.DrawEllipticArc(c.x - r, c.y - r, 2 * r, 2 * r, start, start + sweep);
        else
            m_dc.DrawEllipticArc(c.x - r, c.y - r, 2 * r, 2 * r, start + sweep, start);
    }

    wxDC& m_dc;
    PolyViewModel const& m_model;
};

} // namespace

// The painter lives only for this call and stores nothing between paints.
void PolyViewPainter::Paint(wxDC& dc, PolyViewModel const& model)
{
    Painter(dc, model).Run();
}

} // namespace Quorvant
