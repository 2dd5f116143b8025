#pragma once

#include "geometrybase/Point2D.h"
#include "geometrybase/Rect2D.h"
#include "geometrybase/Vector2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class LineArc2DList;
class Matrix2D;

// The small isosceles triangle drawn as a symbol (the start-cut marker of a loop).
// BasePoint P is the middle of the base, WidthVector W the whole base from the second base
// vertex to the first, HeightRatio k the height over the base length. A default triangle has
// P (0, 0), W (1, 0) and k 0.
class Triangle2D {
public:
    Triangle2D() = default;
    Triangle2D(Point2D const& basePoint, Vector2D const& widthVector, double heightRatio)
        : BasePoint(basePoint), WidthVector(widthVector), HeightRatio(heightRatio) {}
    Triangle2D(Triangle2D const&) = default;
    Triangle2D& operator=(Triangle2D const&) = default;
    virtual ~Triangle2D() = default;

    virtual boost::shared_ptr<Triangle2D> Clone() const;

    Point2D const& GetBasePoint() const { return BasePoint; }
    void SetBasePoint(Point2D const& p) { BasePoint = p; }
    Vector2D const& GetWidthVector() const { return WidthVector; }
    void SetWidthVector(Vector2D const& w) { WidthVector = w; }
    double GetHeightRatio() const { return HeightRatio; }
    void SetHeightRatio(double k) { HeightRatio = k; }

    double GetWidth() const { return WidthVector.Length(); }
    // Scales W to length w, keeping its direction.
    void SetWidth(double w) { WidthVector.Magnitude(w); }
    double GetHeight() const { return WidthVector.Length() * HeightRatio; }
    // W turned 90 degrees counter-clockwise, of length |W| k.
    Vector2D GetHeightVector() const { return WidthVector.Orthogonal() * HeightRatio; }
    // a = P + W/2, b = P - W/2 and the apex to the left of W.
    void GetVertexes(Point2D& a, Point2D& b, Point2D& apex) const;
    // Three lines: apex to a, apex to b, a to b.
    boost::shared_ptr<LineArc2DList> GetLineArcs() const;
    Rect2D GetRectBox() const;
    // P as a point, W as a vector; k is kept.
    void Transform(Matrix2D const& m);

    // ((b - a) x (c - a)) / 2: positive when a, b, c run counter-clockwise.
    static double TriangleArea(Point2D const& a, Point2D const& b, Point2D const& c);

private:
    Point2D BasePoint;
    Vector2D WidthVector;
    double HeightRatio = 0.0;
};

} // namespace Quorvant
