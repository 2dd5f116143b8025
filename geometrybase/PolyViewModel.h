#pragma once

#include "utility/ColorRef.h"

#include <boost/shared_ptr.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Quorvant {

class Arc2D;
class ILineArc2D;
class Line2D;
class Point2D;
class Polygon2D;
class Rect2D;

// A world region of the inspection picture. It starts empty (minimum 4294967295, maximum
// -4294967295), grows by points and is kept square.
struct PolyViewRegion {
    double xMin = 4294967295.0;
    double yMin = 4294967295.0;
    double xMax = -4294967295.0;
    double yMax = -4294967295.0;

    double Width() const { return xMax - xMin; }
    double Height() const { return yMax - yMin; }
    void Grow(double x, double y);
    // The shorter extent takes the longer one, from the lower-left corner.
    void Square();
    bool operator==(PolyViewRegion const&) const = default;
};

// What the polygon inspection dialog shows and how its view moves, apart from the window:
// lines, arcs, polygons, rectangles and points, each with a colour, drawn into a fixed
// 800 x 800 pixel picture with 60-pixel margins, with a square world region that a left
// drag zooms, a middle drag pans and a right click resets. Copyable; Clone copies the
// geometry too, so a copy can travel to another thread.
class PolyViewModel {
public:
    static constexpr int kPictureWidth = 800;
    static constexpr int kPictureHeight = 800;
    static constexpr int kMarkerSize = 4;
    static constexpr int kTop = 60;
    static constexpr int kLeft = 60;
    static constexpr int kRight = 60;
    static constexpr int kBottom = 60;
    static constexpr int kClientWidth = kPictureWidth + kLeft + kRight;
    static constexpr int kClientHeight = kPictureHeight + kTop + kBottom;
    static constexpr COLORREF kBackground = RGB(239, 247, 253);
    static constexpr COLORREF kFrameColor = RGB(221, 221, 221);
    // Appended to the caption when a polygon without vertices is added.
    static constexpr const char* kPolygonSizeError = "--polygon size error!";

    template <class T>
    struct Item {
        boost::shared_ptr<T> geom;
        COLORREF color = 0;
    };
    struct LineItem : Item<Line2D> {
        int number = -1; // -1: no number of its own
    };

    explicit PolyViewModel(std::string title = std::string(), int showCoordinates = 1);

    // Each add grows the region by the item's points, squares it and makes it the home
    // region. Null geometry is ignored.
    void AddPolygon(boost::shared_ptr<Polygon2D> polygon, COLORREF color);
    void AddLine(boost::shared_ptr<Line2D> line, COLORREF color, int number = -1);
    // Grows by the ends only.
    void AddArc(boost::shared_ptr<Arc2D> arc, COLORREF color);
    // A line with number -1 or an arc; other kinds are ignored.
    void AddGeom(boost::shared_ptr<ILineArc2D> geom, COLORREF color);
    void AddRectangle(boost::shared_ptr<Rect2D> rect, COLORREF color);
    void AddPoint(boost::shared_ptr<Point2D> point, COLORREF color);

    // A copy that owns copies of every item.
    PolyViewModel Clone() const;

    std::string const& GetTitle() const { return m_title; }
    void SetTitle(std::string title) { m_title = std::move(title); }
    int GetShowCoordinates() const { return m_showCoordinates; }
    // The template caption, ":  " and the title, and the polygon size error when a polygon
    // without vertices was added.
    std::string Caption(std::string const& templateCaption) const;
    bool HasEmptyPolygon() const;

    std::vector<Item<Polygon2D>> const& Polygons() const { return m_polygons; }
    std::vector<Item<Rect2D>> const& Rectangles() const { return m_rectangles; }
    std::vector<Item<Point2D>> const& Points() const { return m_points; }
    std::vector<LineItem> const& Lines() const { return m_lines; }
    std::vector<Item<Arc2D>> const& Arcs() const { return m_arcs; }

    PolyViewRegion const& Home() const { return m_home; }
    PolyViewRegion const& Shown() const { return m_shown; }

    // World to client pixels over the shown region, y flipped, truncated. An axis without
    // extent maps to the middle of the picture; far points are clamped to the int range.
    void TransformPoint(double x, double y, int& px, int& py) const;
    // Client pixels back to world over the shown region.
    void PixelToWorld(double px, double py, double& x, double& y) const;

    // "%d(%.2lf,%.2lf)" while the shown x extent is at least 1, else "%d(%.6lf, %.6lf)";
    // without a number the same without it.
    std::string CoordinateLabel(std::optional<int> number, double x, double y) const;
    // "[%d]"
    static std::string NumberLabel(int number);
    // Whether the shown x extent exceeds 30 times the length: too short for its own labels.
    bool IsTooShortForLabels(double length) const;

    // ---- mouse (client pixels); each returns whether the picture must be repainted --------
    bool LeftDown(int x, int y);
    // The shown region becomes the dragged rectangle, squared, when the drag ran right and
    // down; the home region stays.
    bool LeftUp(int x, int y);
    // Follows a zoom drag or pans a middle drag: the offset from the pan start (which stays)
    // moves the region by offset/size x 5 % of the extent at every move.
    bool MouseMove(int x, int y);
    bool MiddleDown(int x, int y);
    bool MiddleUp();
    // The shown region becomes the home region.
    bool RightDown();
    // Ends a drag without zooming and a pan where it is (the mouse was taken away).
    bool CancelMouse();

    bool IsDragging() const { return m_dragging; }
    bool IsPanning() const { return m_panning; }
    // The zoom rectangle's corners in pixels: start x, start y, end x, end y.
    void GetZoomRect(int& x0, int& y0, int& x1, int& y1) const;

private:
    void Added();

    std::vector<Item<Polygon2D>> m_polygons;
    std::vector<Item<Rect2D>> m_rectangles;
    std::vector<Item<Point2D>> m_points;
    std::vector<LineItem> m_lines;
    std::vector<Item<Arc2D>> m_arcs;
    std::string m_title;
    int m_showCoordinates = 1;
    PolyViewRegion m_home;
    PolyViewRegion m_shown;
    bool m_dragging = false;
    bool m_panning = false;
    int m_zoomX0 = 0;
    int m_zoomY0 = 0;
    int m_zoomX1 = 0;
    int m_zoomY1 = 0;
    int m_panX = 0;
    int m_panY = 0;
};

} // namespace Quorvant
