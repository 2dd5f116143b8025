#pragma once
#include "geometrybase/Polygon2D.h"
#include "geometrybase/Rect2D.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

// A frame in which polygons are moved to the origin and scaled by a power of two (exactly)
// to between 1024 and 2048 units across. The cut and the trace join points closer than
// 1e-4 and take a closed path only when its box covers more than 1e-4: on polygons a few
// units across or smaller they join vertices and drop pieces that the same polygons ten
// times as large keep. In the frame those tolerances bear the same proportion to the
// polygons at every size and position.
class PolygonUnitFrame {
public:
    explicit PolygonUnitFrame(Rect2D const& box)
        : m_centre((box.GetXMin() + box.GetXMax()) / 2, (box.GetYMin() + box.GetYMax()) / 2)
    {
        double const extent = std::max(box.GetWidth(), box.GetHeight());
        int exponent = 0;
        std::frexp(extent, &exponent);
        if (std::isfinite(extent) && extent > 0 && std::isfinite(m_centre.X()) && std::isfinite(m_centre.Y()))
            m_scale = std::ldexp(1.0, 11 - exponent);
        else
            m_centre = Point2D(0, 0);
    }

    double Scale() const { return m_scale; }
    void Into(Polygon2D& p) const
    {
        for (Point2D& v : p)
            v = Point2D((v.X() - m_centre.X()) * m_scale, (v.Y() - m_centre.Y()) * m_scale);
    }
    void Back(Polygon2D& p) const
    {
        for (Point2D& v : p)
            v = Point2D(v.X() / m_scale + m_centre.X(), v.Y() / m_scale + m_centre.Y());
    }

private:
    Point2D m_centre;
    double m_scale = 1.0;
};

} // namespace Quorvant
