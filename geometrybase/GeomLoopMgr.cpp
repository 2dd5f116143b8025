/*
 * Chains loose lines and arcs into closed loops, then groups such loops, picks the largest,
 * crosses them with a line or cuts them into two paths. No state is kept between calls, but it
 * matters who shares elements. Chaining works in place on the caller's list and objects, while
 * splitting and cutting build new elements and leave the source loop as it was. A cut makes a node
 * at each of its two points, finds these nodes by the elements' start points and walks between
 * them both ways round.
 */
#include "geometrybase/GeomLoopMgr.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/EndPointGrid.h"
#include "geometrybase/Line2D.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

boost::shared_ptr<GeomLoop> StartLoop(LineArc2DList const& elements, size_t k, Point2D& loopStart)
{
    boost::shared_ptr<GeomLoop> loop(new GeomLoop);
    loop->GetLineArc2Ds()->push_back(elements[k]);
    loopStart = elements[k]->GetStartPoint();
    return loop;
}

bool NearLoop(GeomLoop const& loop, Point2D const& p)
{
    for (boost::shared_ptr<ILineArc2D> const& e : *loop.GetLineArc2Ds())
        if (e->Distance(p) < 1e-4)
            return true;
    return false;
}

// The last index whose element starts within 1e-4 of p; -1 when none.
int LastStartAt(LineArc2DList const& l, Point2D const& p)
{
    int found = -1;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i]->GetStartPoint().DistanceTo(p) < 1e-4)
            found = static_cast<int>(i);
    return found;
}

// The elements from `from` onward, wrapping, up to but not including `to`; at most one round.
boost::shared_ptr<LineArc2DList> Walk(LineArc2DList const& l, int from, int to)
{
    boost::shared_ptr<LineArc2DList> path(new LineArc2DList);
    int n = static_cast<int>(l.size());
    int i = from;
    for (int steps = 0; steps < n; ++steps) {
        path->push_back(l[static_cast<size_t>(i)]);
        i = (i + 1) % n;
        // Testing after the push makes from == to give a whole round instead of nothing. With four
        // elements, from 3 to 1 yields 3 and 0.
        if (i == to)
            break;
    }
    return path;
}

} // namespace

boost::shared_ptr<GeomLoopList> GeomLoopMgr::BuildGeomLoop(boost::shared_ptr<LineArc2DList> const& elements, double tol)
{
    boost::shared_ptr<GeomLoopList> result(new GeomLoopList);
    LineArc2DList& l = *elements;
    size_t const n = l.size();
    if (n == 0)
        return result;
    // Distances are compared squared. With tol 0.01 the limit is 0.0101 and q is 0.00010201, so a
    // gap of 0.01 chains and one of 0.011 does not.
    double const q = (tol + 1e-4) * (tol + 1e-4);
    // Only ends nearer than sqrt(q) can be chosen; the grid hands out those of the remaining
    // elements in list order, and the search below keeps its first-nearest rule over them.
    std::vector<Point2D> starts, ends;
    CollectEnds(l, starts, ends);
    EndPointGrid grid(starts, ends, std::sqrt(q));
    std::vector<size_t> near;
    Point2D loopStart;
    boost::shared_ptr<GeomLoop> loop = StartLoop(l, 0, loopStart);
    grid.Remove(0);
    size_t last = 0;
    // Elements 0 to last are used up and the grid holds the others by their index in l. Each round
    // appends one element or starts a new chain at k, so the loop ends once none remain.
    for (;;) {
        Point2D const t = l[last]->GetEndPoint();
        size_t const k = last + 1;
        double best = q;
        size_t cand = n;
        bool byEnd = false;
        grid.Near(t, near);
        for (size_t j : near) {
            double ds = t.SquareDistanceTo(l[j]->GetStartPoint());
            // Both tests are strict: of equally near ends the first in the list wins, and an
            // element's start wins over its own end, which spares a reversal.
            if (best > ds) {
                best = ds;
                cand = j;
                byEnd = false;
            }
            double de = t.SquareDistanceTo(l[j]->GetEndPoint());
            if (best > de) {
                best = de;
                cand = j;
                byEnd = true;
            }
        }
        double const c = t.SquareDistanceTo(loopStart);
        // On a tie between the chain's own start and a candidate, the chain goes on with the
        // candidate. Without a candidate best is still q, so the gap must be under the limit to
        // close. Elements of a dropped chain stay used and are not tried again.
        if (c < best || cand == n) {
            // Closed (kept unless it is one single line), or open and dropped.
            LineArc2DList const& mine = *loop->GetLineArc2Ds();
            if (c < best && !(mine.size() == 1 && mine[0]->GetType() == LINE_2D))
                result->push_back(loop);
            if (k == n)
                break;
            loop = StartLoop(l, k, loopStart);
            grid.Remove(k);
            last = k;
            continue;
        }
        if (byEnd)
            l[cand]->Reverse();
        loop->GetLineArc2Ds()->push_back(l[cand]);
        // Moving the chosen element to k keeps the used ones in front. The grid must follow the
        // swap, because its answers are indices into l.
        std::swap(l[k], l[cand]);
        grid.Swap(k, cand);
        grid.Remove(k);
        last = k;
    }
    return result;
}

int GeomLoopMgr::FindGeomLoop(std::vector<boost::shared_ptr<GeomLoopList>> groups, std::int64_t id)
{
    for (size_t g = 0; g < groups.size(); ++g)
        if (groups[g]->GetGeomLoopByID(id))
            return static_cast<int>(g);
    return -1;
}

std::vector<boost::shared_ptr<GeomLoopList>> GeomLoopMgr::FindAdjacentLoopsList(boost::shared_ptr<GeomLoopList> const& loops,
                                                                                double tol)
{
    std::vector<boost::shared_ptr<GeomLoopList>> groups;
    GeomLoopList const& l = *loops;
    for (size_t a = 0; a < l.size(); ++a) {
        for (size_t b = a + 1; b < l.size(); ++b) {
            if (!l[a]->AdjacentWith(l[b], tol))
                continue;
            auto pair = [&] { return boost::shared_ptr<GeomLoopList>(new GeomLoopList{l[a], l[b]}); };
            if (groups.empty()) {
                groups.push_back(pair());
                continue;
            }
            int ga = FindGeomLoop(groups, l[a]->GetID());
            int gb = FindGeomLoop(groups, l[b]->GetID());
            if (ga < 0 && gb < 0)
                groups.push_back(pair());
            else if (ga < 0)
                groups[static_cast<size_t>(gb)]->push_back(l[a]);
            else if (gb < 0)
                groups[static_cast<size_t>(ga)]->push_back(l[b]);
            else if (ga != gb) {
                // The pair links two groups, so one is poured into the other and removed, which
                // keeps a loop from being in both. If 0 touches 2, 1 touches 3 and 2 touches 3,
                // {0, 2} and {1, 3} become {0, 2, 1, 3}.
                GeomLoopList& into = *groups[static_cast<size_t>(ga)];
                GeomLoopList const& from = *groups[static_cast<size_t>(gb)];
                into.insert(into.end(), from.begin(), from.end());
                groups.erase(groups.begin() + gb);
            }
        }
    }
    return groups;
}

int GeomLoopMgr::GetOuterGeomLoop(boost::shared_ptr<GeomLoopList> const& loops)
{
    int result = -1;
    double best = 0;
    for (size_t i = 0; i < loops->size(); ++i) {
        Rect2D box = (*loops)[i]->GetLineArc2Ds()->GetRectBox();
        double area = box.GetWidth() * box.GetHeight();
        // Starting from 0 with a strict test, a loop whose box has no width or no height is never
        // chosen.
        if (area > best) {
            best = area;
            result = static_cast<int>(i);
        }
    }
    return result;
}

boost::shared_ptr<Point2DList> GeomLoopMgr::GetCrossPts_with_line(Line2D const& line, GeomLoop const* loop)
{
    boost::shared_ptr<Point2DList> result(new Point2DList);
    for (boost::shared_ptr<ILineArc2D> const& e : *loop->GetLineArc2Ds()) {
        boost::shared_ptr<Point2DList> pts = line.GetCrossPt(e.get(), 1e-4);
        // A line through a node can meet both elements that share it; the check keeps one point
        // for the two.
        for (Point2D const& p : *pts)
            if (!result->IsExist(p, 1e-4))
                result->push_back(p);
    }
    return result;
}

boost::shared_ptr<GeomLoop> GeomLoopMgr::SplitNode_at_pt(GeomLoop const* loop, Point2D const& pt)
{
    boost::shared_ptr<GeomLoop> split(new GeomLoop);
    LineArc2DList& out = *split->GetLineArc2Ds();
    for (boost::shared_ptr<ILineArc2D> const& e : *loop->GetLineArc2Ds()) {
        if (!(e->Distance(pt) < 1e-4)) {
            out.push_back(e->Clone());
            continue;
        }
        if (e->GetType() == LINE_2D) {
            // Both pieces use pt itself, even when it lies slightly off the line. Near a node the
            // short pieces on either side are dropped and the long ones meet at pt.
            boost::shared_ptr<Line2D> a(new Line2D(e->GetStartPoint(), pt));
            boost::shared_ptr<Line2D> b(new Line2D(pt, e->GetEndPoint()));
            if (a->GetBaseVector().Length() > 1e-4)
                out.push_back(a);
            if (b->GetBaseVector().Length() > 1e-4)
                out.push_back(b);
            continue;
        }
        Arc2D const& arc = *static_cast<Arc2D const*>(e.get());
        if (arc.GetPercentByPoint(pt) == -1) {
            out.push_back(e->Clone());
            continue;
        }
        // The pieces keep centre and radius and share out the sweep, so the arc's shape does not
        // change. With a sweep of 3 and a move angle of 1, a sweeps 1 from a0 and b sweeps 2 from
        // a0 + 1.
        double s = arc.GetSweepAngle(), m = arc.GetMoveAngleAtPt(pt);
        double a0 = arc.GetBaseAngle(), r = arc.GetRadius();
        boost::shared_ptr<Arc2D> a(new Arc2D(arc.GetCenterPoint(), r, a0, m));
        boost::shared_ptr<Arc2D> b(new Arc2D(arc.GetCenterPoint(), r, a0 + m, s - m));
        if (a->GetArcLen() > 1e-4)
            out.push_back(a);
        if (b->GetArcLen() > 1e-4)
            out.push_back(b);
    }
    return split;
}

std::vector<boost::shared_ptr<LineArc2DList>> GeomLoopMgr::CutGeomLoop_at_startEndPt(GeomLoop const* loop,
                                                                                    Point2D const& start,
                                                                                    Point2D const& end)
{
    std::vector<boost::shared_ptr<LineArc2DList>> paths{boost::shared_ptr<LineArc2DList>(new LineArc2DList),
                                                        boost::shared_ptr<LineArc2DList>(new LineArc2DList)};
    if (!NearLoop(*loop, start) || !NearLoop(*loop, end))
        return paths;
    boost::shared_ptr<GeomLoop> split = SplitNode_at_pt(SplitNode_at_pt(loop, start).get(), end);
    LineArc2DList const& l = *split->GetLineArc2Ds();
    int s = LastStartAt(l, start), e = LastStartAt(l, end);
    // An arc that the split kept whole gets no node at the point, so this search can fail although
    // the distance test passed.
    if (s < 0 || e < 0)
        return paths;
    // With s = 1 and e = 3 among four elements the first path is 1, 2. The second walk gives 3, 0
    // and is turned round below, so that it too leads from start to end.
    paths[0] = Walk(l, s, e);
    // The second path reverses its own copies: with start and end at one node both paths hold
    // every element, and reversing shared ones would turn the first path round as well.
    paths[1] = Walk(l, e, s)->Clone();
    paths[1]->Reverse();
    return paths;
}

} // namespace Quorvant
