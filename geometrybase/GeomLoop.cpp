#include "geometrybase/GeomLoop.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "utility/MathEx.h"
#include "utility/RandomGen.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quorvant {

namespace {

// Deeper refinement than this only happens on degenerate loops.
constexpr int MaxRefineDepth = 8;

Arc2D const* AsArc(ILineArc2D const* e)
{
    return e->GetType() == ARC_2D ? static_cast<Arc2D const*>(e) : nullptr;
}

boost::shared_ptr<ILineArc2D> MakeArc(Point2D const& c, double r, double a, double s)
{
    return boost::shared_ptr<Arc2D>(new Arc2D(c, r, a, s));
}

// The arc as four arcs of a quarter sweep each.
void AppendQuarters(Arc2D const& arc, LineArc2DList& out)
{
    double s = arc.GetSweepAngle(), a0 = arc.GetBaseAngle(), r = arc.GetRadius();
    for (int k = 0; k < 4; ++k)
        out.push_back(MakeArc(arc.GetCenterPoint(), r, a0 + k * s / 4, s / 4));
}

void AppendCrossings(LineArc2DList const& elements, Line2D const& line, Point2DList& out)
{
    for (boost::shared_ptr<ILineArc2D> const& e : elements) {
        boost::shared_ptr<Point2DList> pts = e->GetCrossPt(&line, 1e-4);
        out.insert(out.end(), pts->begin(), pts->end());
    }
}

// Within this of the loop a point is on it: neither inside nor outside.
constexpr double kOnLoopTolerance = 1e-4;

Vector2D Between(Point2D const& from, Point2D const& to)
{
    return Vector2D(to.X() - from.X(), to.Y() - from.Y());
}

bool LiesInsideLoop(LineArc2DList const& elements, Point2D const& p)
{
    return GeomLoop::GetPointPos(elements, p, kOnLoopTolerance) == PT_POLYGON_INSIDE;
}

// Whether the segment from s to e, which meets the loop at the points given, crosses it: some
// stretch of the segment between two of those points, or between one and an end of the
// segment, lies inside the loop. One stretch alone does not count: the whole segment from an
// end on the loop to an end inside it (the move leaves or enters the loop that holds its other
// end, touching the loop only there). Touches at a point, at the ends or along an element
// leave no stretch inside.
bool PassesInside(LineArc2DList const& elements, Point2D const& s, Point2D const& e, Point2DList const& pts)
{
    Vector2D const d = Between(s, e);
    double const length = d.Length();
    if (length <= kOnLoopTolerance)
        return false;
    std::vector<double> at{0.0, 1.0};
    for (Point2D const& p : pts)
        at.push_back(std::clamp(Between(s, p).DotProduct(d) / (length * length), 0.0, 1.0));
    std::sort(at.begin(), at.end());
    // The points along the segment, those within the tolerance of one another merged (the
    // segment's own ends kept).
    std::vector<double> cuts;
    for (double const t : at) {
        if (cuts.empty() || (t - cuts.back()) * length > kOnLoopTolerance)
            cuts.push_back(t);
        else if (t == 1.0)
            cuts.back() = 1.0;
    }
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (!LiesInsideLoop(elements, s + d * ((cuts[i] + cuts[i + 1]) / 2)))
            continue;
        if (cuts.size() == 2) {
            bool const startOn = elements.GetClosestDis(s) <= kOnLoopTolerance;
            bool const endOn = elements.GetClosestDis(e) <= kOnLoopTolerance;
            if (startOn != endOn)
                continue;
        }
        return true;
    }
    return false;
}

} // namespace

PtPolygonPos GeomLoop::GetPointPos(LineArc2DList const& elements, Point2D const& p, double tol)
{
    return GetPointPos(std::span<boost::shared_ptr<ILineArc2D> const>(elements.data(), elements.size()), p, tol);
}

PtPolygonPos GeomLoop::GetPointPos(std::span<boost::shared_ptr<ILineArc2D> const> elements, Point2D const& p,
                                   double tol)
{
    // The least distance as LineArc2DList::GetClosestDis takes it.
    double closest = 4294967295.0;
    for (boost::shared_ptr<ILineArc2D> const& e : elements)
        closest = std::min(closest, e->Distance(p));
    if (closest <= tol)
        return PT_POLYGON_ON_BOUNDARY;
    // The parity of the crossings of the ray from p towards +x. An arc crosses it as often as
    // its chord does, once more when p lies in the cap between chord and arc; a full circle
    // (no chord) once when p lies in its disc. Each element counts alone, whatever its
    // direction and place in the list: a pattern loop's cache keeps every pattern as it was
    // drawn, and an array loop's all its copies.
    // The ray starts a hair off p (well inside the tolerance): the ends of neighbouring elements
    // agree only to their last bits (an arc's ends come from its angles), so a ray through a
    // vertex, at the exact heights drawings are made of, would count its crossing there once,
    // twice or not at all.
    double const hair = std::min(1e-9, tol * 0.25);
    Point2D const q(p.X() + 0.618 * hair, p.Y() + hair);
    bool inside = false;
    for (boost::shared_ptr<ILineArc2D> const& e : elements) {
        Point2D const& a = e->GetStartPoint();
        Point2D const& b = e->GetEndPoint();
        Arc2D const* arc = AsArc(e.get());
        Vector2D const chord = Between(a, b);
        bool const fullCircle = arc && chord.Length() <= 1e-9;
        if (!fullCircle && (a.Y() > q.Y()) != (b.Y() > q.Y()) &&
            a.X() + (q.Y() - a.Y()) * (b.X() - a.X()) / (b.Y() - a.Y()) > q.X())
            inside = !inside;
        if (!arc || q.DistanceTo(arc->GetCenterPoint()) >= arc->GetRadius())
            continue;
        bool inCap = false;
        if (fullCircle) {
            inCap = std::fabs(arc->GetSweepAngle()) > MathEx::PI;
        } else {
            double const arcSide = chord.CrossProduct(Between(a, arc->GetMiddlePoint()));
            // Still on the chord's line (no tolerance): read as the ray's rule reads the chord,
            // a hair above it (an end at the ray's height counts as below it), or, on a
            // vertical chord, a hair to its right (an intercept at the start is not beyond it).
            double side = chord.CrossProduct(Between(a, q));
            if (side == 0.0)
                side = chord.X() != 0.0 ? chord.X() : -chord.Y();
            inCap = arcSide * side > 0.0;
        }
        if (inCap)
            inside = !inside;
    }
    return inside ? PT_POLYGON_INSIDE : PT_POLYGON_OUTSIDE;
}

GeomLoop::GeomLoop()
    : m_elements(new LineArc2DList), m_id(static_cast<std::int64_t>(RandomGen::genrand64_int63()))
{
}

boost::shared_ptr<Point2DList> GeomLoop::GetPointList() const
{
    boost::shared_ptr<Point2DList> pts(new Point2DList);
    pts->reserve(m_elements->size());
    for (boost::shared_ptr<ILineArc2D> const& e : *m_elements)
        pts->push_back(e->GetStartPoint());
    return pts;
}

int GeomLoop::AdjacentWith(boost::shared_ptr<GeomLoop> const& other, double tol) const
{
    for (boost::shared_ptr<ILineArc2D> const& e : *other->m_elements)
        if (e->GetType() == LINE_2D && AdjacentWith(static_cast<Line2D const*>(e.get()), tol))
            return 1;
    return 0;
}

int GeomLoop::AdjacentWith(Line2D const* line, double tol) const
{
    for (boost::shared_ptr<ILineArc2D> const& e : *m_elements)
        if (e->GetType() == LINE_2D && static_cast<Line2D const*>(e.get())->CoincideWith(line, tol))
            return 1;
    return 0;
}

int GeomLoop::IntersectWithLine(boost::shared_ptr<Line2D> const& line, int endCheck, int rejectEndTouch) const
{
    Point2D const s = line->GetStartPoint();
    Point2D const e = line->GetEndPoint();
    Point2DList pts;
    AppendCrossings(*m_elements, *line, pts);
    if (pts.empty())
        return 0;
    if (!endCheck)
        return 1;
    if (rejectEndTouch)
        return PassesInside(*m_elements, s, e, pts) ? 1 : 0;
    if (pts.size() > 1)
        return 1;
    Point2D from;
    Vector2D along = line->GetBaseVector();
    if (pts[0].IsEqual(s, 1e-4))
        from = s;
    else if (pts[0].IsEqual(e, 1e-4)) {
        from = e;
        along = -along;
    } else
        return 1;
    Line2D probe(from, along);
    probe.SetLength(10000);
    Point2DList probePts;
    AppendCrossings(*m_elements, probe, probePts);
    return probePts.size() > 1 && !rejectEndTouch ? 1 : 0;
}

std::pair<boost::shared_ptr<ILineArc2D>, boost::shared_ptr<ILineArc2D>>
GeomLoop::GetTwo2DLineArcsAtConnectionPt(int index) const
{
    LineArc2DList const& l = *m_elements;
    int n = static_cast<int>(l.size());
    return {l.at(static_cast<size_t>((index + n - 1) % n)), l.at(static_cast<size_t>(index))};
}

tagDirection GeomLoop::GetDirection() const
{
    return GetDirection(0);
}

tagDirection GeomLoop::GetDirection(int depth) const
{
    boost::shared_ptr<Point2DList> pts = GetPointList();
    int n = static_cast<int>(pts->size());
    if (n == 0)
        return DIRECTION_CCW;
    int i = 0;
    for (int k = 1; k < n; ++k)
        if (Point2D::Lefter((*pts)[static_cast<size_t>(k)], (*pts)[static_cast<size_t>(i)]))
            i = k;
    Point2D const c = (*pts)[static_cast<size_t>(i)];
    Point2D const a = (*pts)[static_cast<size_t>((i + n - 1) % n)];
    Point2D const b = (*pts)[static_cast<size_t>((i + 1) % n)];
    LineArc2DList const& l = *m_elements;

    if (depth < MaxRefineDepth) {
        auto meeting = GetTwo2DLineArcsAtConnectionPt(i);
        double off = Line2D(a, c).GetDistance(b);
        if (std::fabs(off) <= 1e-9 && (meeting.first->GetType() == ARC_2D || meeting.second->GetType() == ARC_2D))
            return SplitAllNodes()->GetDirection(depth + 1);
        for (boost::shared_ptr<ILineArc2D> const& e : l) {
            Arc2D const* arc = AsArc(e.get());
            if (arc && std::fabs(arc->GetSweepAngle()) > MathEx::PI / 2)
                return SplitArcNodes()->GetDirection(depth + 1);
        }
        double d1 = c.DistanceTo(a), d2 = c.DistanceTo(b);
        ILineArc2D const* bulging = nullptr;
        if (d2 > d1 && meeting.second->GetType() == ARC_2D) {
            Line2D towards(c, a);
            towards.SetLength(2 * d2);
            if (meeting.second->GetCrossPt(&towards, 1e-4)->size() == 2)
                bulging = meeting.second.get();
        } else if (d1 > d2 && meeting.first->GetType() == ARC_2D) {
            Line2D towards(c, b);
            towards.SetLength(2 * d1);
            if (meeting.first->GetCrossPt(&towards, 1e-4)->size() == 2)
                bulging = meeting.first.get();
        }
        if (bulging)
            return SplitOneArcGeom_of_twoAdjacentGeoms(bulging)->GetDirection(depth + 1);
    }

    double a1 = Vector2D(a, c).Angle();
    double a2 = Vector2D(c, b).Angle();
    double t = MathEx::GetUnsignedAng(a2 - a1 + MathEx::PI, 1e-9);
    return t > MathEx::PI - 1e-9 ? DIRECTION_CCW : DIRECTION_CW;
}

boost::shared_ptr<GeomLoop> GeomLoop::SplitAllNodes() const
{
    boost::shared_ptr<GeomLoop> loop(new GeomLoop);
    LineArc2DList& out = *loop->m_elements;
    for (boost::shared_ptr<ILineArc2D> const& e : *m_elements) {
        if (Arc2D const* arc = AsArc(e.get())) {
            double s = arc->GetSweepAngle(), a0 = arc->GetBaseAngle(), r = arc->GetRadius();
            out.push_back(MakeArc(arc->GetCenterPoint(), r, a0, s / 2));
            out.push_back(MakeArc(arc->GetCenterPoint(), r, a0 + s / 2, s / 2));
        } else {
            Point2D const& s = e->GetStartPoint();
            Point2D const& t = e->GetEndPoint();
            Point2D m((s.X() + t.X()) / 2, (s.Y() + t.Y()) / 2);
            out.push_back(boost::make_shared<Line2D>(s, m));
            out.push_back(boost::make_shared<Line2D>(m, t));
        }
    }
    return loop;
}

boost::shared_ptr<GeomLoop> GeomLoop::SplitArcNodes() const
{
    boost::shared_ptr<GeomLoop> loop(new GeomLoop);
    LineArc2DList& out = *loop->m_elements;
    for (boost::shared_ptr<ILineArc2D> const& e : *m_elements) {
        Arc2D const* arc = AsArc(e.get());
        if (arc && !(std::fabs(arc->GetSweepAngle()) < MathEx::PI / 2))
            AppendQuarters(*arc, out);
        else
            out.push_back(e);
    }
    return loop;
}

boost::shared_ptr<GeomLoop> GeomLoop::SplitOneArcGeom_of_twoAdjacentGeoms(ILineArc2D const* arc) const
{
    boost::shared_ptr<GeomLoop> loop(new GeomLoop);
    LineArc2DList& out = *loop->m_elements;
    for (boost::shared_ptr<ILineArc2D> const& e : *m_elements) {
        if (e.get() == arc)
            AppendQuarters(*static_cast<Arc2D const*>(arc), out);
        else
            out.push_back(e);
    }
    return loop;
}

void GeomLoop::ReverseDirection()
{
    std::reverse(m_elements->begin(), m_elements->end());
    for (boost::shared_ptr<ILineArc2D> const& e : *m_elements)
        e->Reverse();
}

bool GeomLoop::LoopIsRect() const
{
    LineArc2DList const& l = *m_elements;
    if (l.size() != 4)
        return false;
    for (boost::shared_ptr<ILineArc2D> const& e : l)
        if (e->GetType() != LINE_2D)
            return false;
    auto vec = [&](int k) { return static_cast<Line2D const*>(l[static_cast<size_t>(k)].get())->GetBaseVector(); };
    return std::fabs(vec(0).Length() - vec(2).Length()) <= 1e-4 && std::fabs(vec(1).Length() - vec(3).Length()) <= 1e-4 &&
           vec(0).OrthogonalTo(vec(1));
}

bool GeomLoop::LoopIsRound() const
{
    LineArc2DList const& l = *m_elements;
    if (l.size() != 1)
        return false;
    Arc2D const* arc = AsArc(l[0].get());
    return arc && std::fabs(arc->GetSweepAngle() - MathEx::TWO_PI) <= 1e-4;
}

} // namespace Quorvant
