#pragma once
// The two forms that loop optimisation works on, behind one set of operations, so that each
// algorithm is written once for the nodes of a polygon loop and the elements of a polyline:
//  - NodeForm: a PatternLoopNode, read in loop direction (its follow flag applied); created
//    patterns take a style (colour index and layer name) and are wrapped in nodes of flag 1;
//  - ElementForm: an ILineArc2D of a polyline's connected list, read in its own direction;
//    it has no style.
// Internal to the loop processor's sources.
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PatternLoopNode.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace Quorvant::LoopFit {

enum class Kind { Line, Arc, Other };

// An unusable distance or deviation.
constexpr double kHuge = 4294967295.0;
constexpr double kQuarterPi = 0.7853981633974483;

struct NodeForm {
    using Item = PatternLoopNodePtr;
    struct Style {
        int colour = -1;
        std::string layer;
    };

    static bool Follows(Item const& n) { return n->GetIsFollowPatternLoopDirection() != 0; }
    static Point2D Start(Item const& n)
    {
        return Follows(n) ? n->GetPattern()->GetStartPoint() : n->GetPattern()->GetEndPoint();
    }
    static Point2D End(Item const& n)
    {
        return Follows(n) ? n->GetPattern()->GetEndPoint() : n->GetPattern()->GetStartPoint();
    }
    static void SetEnd(Item const& n, Point2D const& p)
    {
        if (Follows(n))
            n->GetPattern()->SetEndPoint(p);
        else
            n->GetPattern()->SetStartPoint(p);
    }
    static Kind KindOf(Item const& n)
    {
        switch (n->GetPattern()->GetPatternType()) {
        case PATTERN_LINE: return Kind::Line;
        case PATTERN_ARC: return Kind::Arc;
        default: return Kind::Other;
        }
    }
    static Style StyleOf(Item const& n) { return Style{n->GetPattern()->GetColorIndex(), n->GetPattern()->GetLayerName()}; }

    static Item Wrap(IPatternPtr const& pattern, Style const& style)
    {
        pattern->SetColorIndex(style.colour);
        pattern->SetLayerName(style.layer);
        return boost::make_shared<PatternLoopNode>(pattern, 1);
    }
    static Item MakeLine(Point2D const& from, Point2D const& to, Style const& style)
    {
        return Wrap(boost::make_shared<LinePattern>(from, to), style);
    }
    static Item MakeArc(Arc2D const& arc, Style const& style)
    {
        return Wrap(boost::make_shared<ArcPattern>(arc.GetCenterPoint(), arc.GetRadius(), arc.GetStartAngle(),
                                                   arc.GetSweepAngle()),
                    style);
    }
    // The arc of an arc node as plain geometry (in the pattern's own direction).
    static Arc2D ArcOf(Item const& n)
    {
        auto const arc = boost::dynamic_pointer_cast<ArcPattern>(n->GetPattern());
        if (!arc)
            return Arc2D();
        return Arc2D(arc->GetBasePoint(), arc->GetRadius(), arc->GetStartAngle(), arc->GetMoveAngle());
    }
};

struct ElementForm {
    using Item = boost::shared_ptr<ILineArc2D>;
    struct Style {};

    static Point2D Start(Item const& e) { return e->GetStartPoint(); }
    static Point2D End(Item const& e) { return e->GetEndPoint(); }
    static void SetEnd(Item const& e, Point2D const& p) { e->SetEndPoint(p); }
    static Kind KindOf(Item const& e) { return e->GetType() == LINE_2D ? Kind::Line : Kind::Arc; }
    static Style StyleOf(Item const&) { return Style{}; }
    static Item MakeLine(Point2D const& from, Point2D const& to, Style const&)
    {
        return boost::make_shared<Line2D>(from, to);
    }
    static Item MakeArc(Arc2D const& arc, Style const&)
    {
        return boost::make_shared<Arc2D>(arc.GetCenterPoint(), arc.GetRadius(), arc.GetStartAngle(),
                                         arc.GetSweepAngle());
    }
    static Arc2D ArcOf(Item const& e)
    {
        auto const arc = boost::dynamic_pointer_cast<Arc2D>(e);
        return arc ? *arc : Arc2D();
    }
};

// The direction of an item from its start to its end.
template <class F>
Vector2D DirectionOf(typename F::Item const& item)
{
    return Vector2D(F::Start(item), F::End(item));
}

// The distance from p to the segment from a to b.
inline double SegmentDistance(Point2D const& p, Point2D const& a, Point2D const& b)
{
    return Line2D(a, b).Distance(p);
}

// v scaled to length 1; a zero vector stays as it is.
inline Vector2D UnitOrPlain(Vector2D const& v)
{
    double const len = v.Length();
    return len > 0 ? v / len : v;
}

// A fitted arc flat enough to be a line: bow below offset and sweep below pi/4.
inline bool IsFlat(Arc2D const& arc, double offset)
{
    return arc.GetBowHeight() < offset && std::fabs(arc.GetSweepAngle()) < kQuarterPi;
}

} // namespace Quorvant::LoopFit
