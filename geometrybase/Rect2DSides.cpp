// The operations of Rect2D that treat its sides as line segments.
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/Rect2D.h"

#include <algorithm>

namespace Quorvant {

// Walks the corners counter-clockwise when the bounds are in order, so each line starts where the
// one before ends and the last returns to the left bottom corner. The lines are new on each call.
boost::shared_ptr<LineArc2DList> Rect2D::GetLineS() const
{
    boost::shared_ptr<LineArc2DList> list(new LineArc2DList);
    Point2D lb = GetLeftBottomPt(), rb = GetRightBottomPt(), rt = GetRightTopPt(), lt = GetLeftTopPt();
    list->push_back(boost::shared_ptr<Line2D>(new Line2D(lb, rb)));
    list->push_back(boost::shared_ptr<Line2D>(new Line2D(rb, rt)));
    list->push_back(boost::shared_ptr<Line2D>(new Line2D(rt, lt)));
    list->push_back(boost::shared_ptr<Line2D>(new Line2D(lt, lb)));
    return list;
}

double Rect2D::DistanceToPt_1(Point2D const& p) const
{
    return GetLineS()->GetClosestDis(p);
}

double Rect2D::DistanceToPt_3(Point2D const& p) const
{
    // The sides alone give a point in the interior a positive distance, so containment has to be
    // tested first.
    if (ContainPt(p))
        return 0;
    return std::min(DistanceToPt_1(p), DistanceToPt_2(p));
}

tagRectSide Rect2D::GetPosInfoByAngle(double angle, Point2D& pt) const
{
    Line2D ray(GetCenterPt(), Vector2D(1, 0));
    ray.SetBaseAngle(angle);
    // Width plus height is more than half the diagonal, so the ray from the centre gets past the
    // border at any angle: a 4 by 2 rectangle gives length 6, with its corners about 2.24 away.
    ray.SetLength(GetWidth() + GetHeight());
    struct Side {
        tagRectSide side;
        Line2D line;
    };
    Side const sides[4] = {
        {RECT_SIDE_LEFT, Line2D(GetLeftBottomPt(), GetLeftTopPt())},
        {RECT_SIDE_RIGHT, Line2D(GetRightBottomPt(), GetRightTopPt())},
        {RECT_SIDE_BOTTOM, Line2D(GetLeftBottomPt(), GetRightBottomPt())},
        {RECT_SIDE_TOP, Line2D(GetLeftTopPt(), GetRightTopPt())},
    };
    // The first side hit wins, so a ray through a corner reports left or right before bottom or
    // top. With no hit, pt is left as it was.
    for (Side const& s : sides) {
        boost::shared_ptr<Point2DList> hit = ray.GetLineCrossPoint(&s.line, 1e-4);
        if (!hit->empty()) {
            pt = hit->front();
            return s.side;
        }
    }
    return RECT_SIDE_TOP;
}

} // namespace Quorvant
