/*
 * Works out the triangle's corners, outline and box from the stored base point, width vector and
 * height ratio. Nothing derived is cached: GetVertexes recomputes the corners for GetLineArcs and
 * GetRectBox, so a setter or Transform shows in the next call.
 */
#include "geometrybase/Triangle2D.h"

#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Matrix2D.h"

#include <algorithm>

namespace Quorvant {

boost::shared_ptr<Triangle2D> Triangle2D::Clone() const
{
    return boost::shared_ptr<Triangle2D>(new Triangle2D(*this));
}

// With P (0, 0), W (4, 0) and k 0.5 this gives a (2, 0), b (-2, 0) and apex (0, 2).
void Triangle2D::GetVertexes(Point2D& a, Point2D& b, Point2D& apex) const
{
    Vector2D half = WidthVector * 0.5;
    a = BasePoint + half;
    b = BasePoint + -half;
    apex = BasePoint + GetHeightVector();
}

boost::shared_ptr<LineArc2DList> Triangle2D::GetLineArcs() const
{
    Point2D a, b, apex;
    GetVertexes(a, b, apex);
    boost::shared_ptr<LineArc2DList> list(new LineArc2DList);
    list->push_back(boost::shared_ptr<Line2D>(new Line2D(apex, a)));
    list->push_back(boost::shared_ptr<Line2D>(new Line2D(apex, b)));
    list->push_back(boost::shared_ptr<Line2D>(new Line2D(a, b)));
    return list;
}

Rect2D Triangle2D::GetRectBox() const
{
    Point2D a, b, apex;
    GetVertexes(a, b, apex);
    return Rect2D(std::min({a.X(), b.X(), apex.X()}), std::max({a.X(), b.X(), apex.X()}),
                  std::min({a.Y(), b.Y(), apex.Y()}), std::max({a.Y(), b.Y(), apex.Y()}));
}

void Triangle2D::Transform(Matrix2D const& m)
{
    BasePoint *= m;
    WidthVector *= m;
}

// For (0, 0), (4, 0), (0, 3) the result is 6; swapping the last two points gives -6, and points on
// one line give 0.
double Triangle2D::TriangleArea(Point2D const& a, Point2D const& b, Point2D const& c)
{
    Vector2D ab(a, b), ac(a, c);
    return ab.CrossProduct(ac) / 2;
}

} // namespace Quorvant
