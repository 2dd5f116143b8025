/*
 * Tries the straight move, a move with one bend, a walk along an enclosing rectangle and a route
 * over the corners of the avoid box, and returns the first whose legs are free. Each test for a
 * blocked leg adds the loops it meets to one shared list, crossed, and the avoid box is built from
 * that list, so failed tests shape the next step. FindTracePath keeps this order and repeats the
 * box searches once with a rebuilt box. Those searches run from the lower point to the upper one,
 * so the finished list may have to be turned round.
 */
#include "cutsequence/AvoidPathFinder.h"

#include "cutsequence/AvoidRouteTable.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/RectBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Quorvant {

namespace {

// Linear blend of two points: q = 0 gives a, q = 1 gives b.
Point2D Mix(Point2D const& a, Point2D const& b, double q)
{
    return Point2D((1 - q) * a.X() + q * b.X(), (1 - q) * a.Y() + q * b.Y());
}

bool Near(Point2D const& a, Point2D const& b)
{
    return std::fabs(a.X() - b.X()) < 1e-4 && std::fabs(a.Y() - b.Y()) < 1e-4;
}

// Consecutive points within 1e-4 in x and y merged; the last point always ends the list.
boost::shared_ptr<Point2DList> WithoutDuplicates(Point2DList const& pts)
{
    boost::shared_ptr<Point2DList> out(new Point2DList);
    // A point close to its successor is dropped in favour of it, so the last point of such a run
    // is the one that stays.
    for (size_t i = 0; i < pts.size(); ++i)
        if (i + 1 == pts.size() || !Near(pts[i], pts[i + 1]))
            out->push_back(pts[i]);
    return out;
}

// The first edge k (from corner k to corner k + 1) on which p lies beyond its start corner.
std::optional<int> EdgeOf(Point2DList const& corners, Point2D const& p)
{
    // A point on a corner counts for the edge that ends there: corner 1 belongs to edge 0, corner
    // 0 to edge 3.
    for (int k = 0; k < 4; ++k) {
        Line2D edge(corners[static_cast<size_t>(k)], corners[static_cast<size_t>((k + 1) % 4)]);
        if (edge.GetPercentByPoint(p) > 0)
            return k;
    }
    return std::nullopt;
}

} // namespace

void AvoidPathFinder::Init(Point2D const& start, Point2D const& end, boost::shared_ptr<GeomLoopList> loops,
                           Rect2D const& searchRect, double avoidDistance)
{
    m_start = start;
    m_end = end;
    // The list is shared with the caller, not copied, so later changes to it reach the search.
    m_loops = std::move(loops);
    m_searchRect = searchRect;
    m_avoidDistance = avoidDistance;
}

bool AvoidPathFinder::Blocked(Point2D const& a, Point2D const& b, Crossed const& crossed) const
{
    // Without a loop list every segment is free.
    if (!m_loops)
        return false;
    return m_loops->GetIntersectLoop(boost::shared_ptr<Line2D>(new Line2D(a, b)), crossed, 1) != 0;
}

bool AvoidPathFinder::LegFree(Point2D const& a, Point2D const& b, Crossed const& crossed) const
{
    // The rectangle is tested first, so a leg that leaves it is refused without adding its loops
    // to crossed.
    return m_searchRect.ContainPt(a) && m_searchRect.ContainPt(b) && !Blocked(a, b, crossed);
}

boost::shared_ptr<Point2DList> AvoidPathFinder::FindTracePath() const
{
    boost::shared_ptr<Point2DList> result(new Point2DList);
    Crossed crossed(new GeomLoopList);
    if (!Blocked(m_start, m_end, crossed)) {
        *result = {m_start, m_end};
        return result;
    }
    if (boost::shared_ptr<Point2D> bend = FindCornerPath(m_start, m_end, crossed)) {
        *result = {m_start, *bend, m_end};
        return result;
    }
    // By now crossed holds the loops met by the straight move and by the one-bend tries; the first
    // box encloses them all.
    AvoidRectInfoPtr info = CalcAvoidRectInfo(*crossed, m_avoidDistance);
    Point2D p1 = m_start;
    Point2D p2 = m_end;
    // The route table is keyed by lower and upper point, so the searches need p1 to be the lower
    // one. At equal heights the start stays first.
    if (m_start.Y() > m_end.Y())
        std::swap(p1, p2);
    result = FindRandomPath(p1, p2, info, crossed);
    if (result->empty()) {
        // The centre search has emptied crossed and refilled it with the loops its own legs met,
        // so this box may differ from the first and open other routes.
        info = CalcAvoidRectInfo(*crossed, m_avoidDistance);
        result = FindRandomPath(p1, p2, info, crossed);
    }
    if (!result->empty())
        ProcessPtList(result, m_start);
    return result;
}

// Prefers a bend that joins a 45 degree leg to a level or upright one, then falls back to the two
// right-angled bends. From (0,0) to (10,4), q is 0.4 and the candidates are (4,4), (6,0), (10,0)
// and (0,4), in that order.
boost::shared_ptr<Point2D> AvoidPathFinder::FindCornerPath(Point2D const& s, Point2D const& e, Crossed const& crossed) const
{
    Point2D axis(e.X(), s.Y());
    double dx = s.DistanceTo(axis);
    double dy = e.DistanceTo(axis);
    std::vector<Point2D> candidates;
    // With equal distances the 45 degree leg would be the straight move itself, so only the right
    // angles remain. Past this test the larger distance is above zero and can divide.
    if (std::fabs(dx - dy) > 1e-9) {
        Point2D verticalFirst(s.X(), e.Y());
        if (dx > dy) {
            double q = dy / dx;
            candidates.push_back(Mix(verticalFirst, e, q));
            candidates.push_back(Mix(axis, s, q));
        } else {
            double q = dx / dy;
            candidates.push_back(Mix(axis, e, q));
            candidates.push_back(Mix(verticalFirst, s, q));
        }
    }
    candidates.push_back(axis);
    candidates.push_back(Point2D(s.X(), e.Y()));
    for (Point2D const& c : candidates) {
        // When the first leg is blocked the second is not tested, so its loops do not join
        // crossed.
        if (Blocked(s, c, crossed) || Blocked(e, c, crossed))
            continue;
        if (m_searchRect.ContainPt(c) && m_searchRect.ContainPt(s) && m_searchRect.ContainPt(e))
            return boost::shared_ptr<Point2D>(new Point2D(c));
    }
    return boost::shared_ptr<Point2D>();
}

boost::shared_ptr<Point2DList> AvoidPathFinder::FindRandomPath(Point2D const& p1, Point2D const& p2,
                                                               AvoidRectInfoPtr const& info, Crossed const& crossed) const
{
    // Region 9 is the inside of the box; a walk around it makes sense only when both points lie
    // outside.
    if (info->GetPtRegion(p1) != 9 && info->GetPtRegion(p2) != 9) {
        boost::shared_ptr<Point2DList> path = FindSurroundRegionPath(p1, p2, info, crossed);
        if (!path->empty())
            return path;
    }
    return FindCenterRegionPath(p1, p2, info, crossed);
}

boost::shared_ptr<Point2DList> AvoidPathFinder::FindSurroundRegionPath(Point2D const& p1, Point2D const& p2,
                                                                       AvoidRectInfoPtr const& info,
                                                                       Crossed const& crossed) const
{
    boost::shared_ptr<Point2DList> pts = info->GetAvoidRect().GetAllCornerPoint();
    pts->push_back(p1);
    pts->push_back(p2);
    // The rectangle is stretched to take in both points, so a point outside the box can lie on its
    // border and start or end a walk there.
    Rect2D enclosing = RectBuilder().BuildRectFromPt(pts);
    boost::shared_ptr<Point2DList> corners = enclosing.GetAllCornerPoint();
    std::optional<int> e1 = EdgeOf(*corners, p1);
    std::optional<int> e2 = EdgeOf(*corners, p2);
    // A point on no edge of the enclosing rectangle has no walk: the centre search decides.
    if (!e1 || !e2)
        return boost::shared_ptr<Point2DList>(new Point2DList);

    auto passes = [&](Point2DList const& walk) {
        // Stops at the first leg that fails; later legs add nothing to crossed.
        for (size_t i = 0; i + 1 < walk.size(); ++i)
            if (!LegFree(walk[i], walk[i + 1], crossed))
                return false;
        return true;
    };
    auto corner = [&](int k) { return (*corners)[static_cast<size_t>(k)]; };

    Point2DList forward{p1};
    int stop = (*e2 + 1) % 4;
    // Collects corners in rising order up to the end corner of p2's edge, without wrapping past 3.
    // With p1 on edge 0 and p2 on edge 2, stop is 3 and the walk takes corners 1 and 2. The flag
    // first admits the first corner even when it equals stop.
    for (int k = (*e1 + 1) % 4, first = 1; k <= 3 && (first || k != stop); ++k, first = 0)
        forward.push_back(corner(k));
    forward.push_back(p2);
    if (passes(forward))
        return WithoutDuplicates(forward);

    crossed->clear();
    Point2DList backward{p1};
    // Falling order, beginning with the start corner of p1's edge: from edge 1 to edge 3 it takes
    // corners 1 and 0.
    for (int k = *e1, first = 1; k >= 0 && (first || k != *e2); --k, first = 0)
        backward.push_back(corner(k));
    backward.push_back(p2);
    if (passes(backward))
        return WithoutDuplicates(backward);
    return boost::shared_ptr<Point2DList>(new Point2DList);
}

// Tests the links from both points to all four corners and the four box edges up front, then picks
// the first listed route whose parts are all free. No early exit cuts these tests short, so
// crossed gathers loops from all sides for the second box.
boost::shared_ptr<Point2DList> AvoidPathFinder::FindCenterRegionPath(Point2D const& p1, Point2D const& p2,
                                                                     AvoidRectInfoPtr const& info,
                                                                     Crossed const& crossed) const
{
    crossed->clear();
    boost::shared_ptr<Point2DList> corners = info->GetAvoidRect().GetAllCornerPoint();
    auto corner = [&](int k) { return (*corners)[static_cast<size_t>(k)]; };
    std::array<boost::shared_ptr<Point2D>, 4> link1, link2;
    std::array<bool, 4> edgeFree{};
    for (int k = 0; k < 4; ++k)
        link1[static_cast<size_t>(k)] = FindCornerPath(p1, corner(k), crossed);
    // Searched from p2 towards the corner; the route uses the same bend in the opposite direction.
    for (int k = 0; k < 4; ++k)
        link2[static_cast<size_t>(k)] = FindCornerPath(p2, corner(k), crossed);
    for (int k = 0; k < 4; ++k)
        edgeFree[static_cast<size_t>(k)] = LegFree(corner(k), corner((k + 1) % 4), crossed);

    // The edge between two neighbouring corners a and b.
    auto edgeBetween = [](int a, int b) { return (b - a + 4) % 4 == 1 ? a : b; };
    boost::shared_ptr<Point2DList> path(new Point2DList);
    for (std::vector<int> const& route : AvoidRouteTable::Routes(info->GetPtRegion(p1), info->GetPtRegion(p2))) {
        if (route.empty())
            continue;
        auto const& in = link1[static_cast<size_t>(route.front())];
        auto const& out = link2[static_cast<size_t>(route.back())];
        if (!in || !out)
            continue;
        bool edgesFree = true;
        // Edge k joins corners k and k + 1, whichever way it is travelled: the step 1-2 uses edge
        // 1, the step 0-3 uses edge 3.
        for (size_t i = 0; i + 1 < route.size(); ++i)
            edgesFree = edgesFree && edgeFree[static_cast<size_t>(edgeBetween(route[i], route[i + 1]))];
        if (!edgesFree)
            continue;
        path->push_back(p1);
        path->push_back(*in);
        for (int k : route)
            path->push_back(corner(k));
        path->push_back(*out);
        path->push_back(p2);
        return path;
    }
    return path;
}

void AvoidPathFinder::ProcessPtList(boost::shared_ptr<Point2DList> const& list, Point2D const& start)
{
    Point2DList& pts = *list;
    if (pts.size() > 2) {
        // After an erase the index stays, so the next point is measured against the same
        // predecessor. The first and last points are never removed.
        for (size_t i = 1; i + 1 < pts.size();) {
            Point2D const& a = pts[i - 1];
            Point2D const& b = pts[i];
            Point2D const& c = pts[i + 1];
            double dx1 = b.X() - a.X(), dy1 = b.Y() - a.Y();
            double dx2 = c.X() - b.X(), dy2 = c.Y() - b.Y();
            bool vertical = std::fabs(dx1) < 0.001 && std::fabs(dx2) < 0.001;
            // Slopes are compared only when both legs have a usable x extent, which keeps the
            // division away from zero.
            bool sameSlope = std::fabs(dx1) >= 0.001 && std::fabs(dx2) >= 0.001 && std::fabs(dy1 / dx1 - dy2 / dx2) < 0.001;
            if (vertical || sameSlope)
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }
    // The search ran from the lower point, so a list that does not begin at start is reversed.
    if (!pts.empty() && (std::fabs(pts.front().X() - start.X()) >= 1e-4 || std::fabs(pts.front().Y() - start.Y()) >= 1e-4))
        std::reverse(pts.begin(), pts.end());
}

AvoidRectInfoPtr AvoidPathFinder::CalcAvoidRectInfo(GeomLoopList const& crossed, double avoidDistance)
{
    Rect2D box;
    for (size_t i = 0; i < crossed.size(); ++i) {
        Rect2D loopBox = crossed[i]->GetLineArc2Ds()->GetRectBox();
        // The first box is assigned rather than united, so the default rectangle does not count
        // towards the result.
        if (i == 0)
            box = loopBox;
        else
            box.Unite(loopBox);
    }
    box.Expand(avoidDistance);
    return AvoidRectInfoPtr(new AvoidRectInfo(box));
}

} // namespace Quorvant
