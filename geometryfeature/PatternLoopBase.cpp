/*
 * Implements the lookups and geometric queries that loop kinds have in common, all of them working
 * on the node list. Lookups by pattern id first find a node index and then use the index
 * overloads. The crossing query tests cached curve elements against a ray, while the closest-point
 * query asks each pattern itself; both pass over nodes without a pattern. Reversing a single-node
 * loop changes the node, so copies sharing the node list see it too.
 */
#include "geometryfeature/PatternLoopBase.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/PatternList.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Quorvant {

PatternLoopBase::PatternLoopBase()
    : m_nodes(boost::make_shared<PatternLoopNodeList>()), m_cache(boost::make_shared<PatternLoopCache>())
{
}

PatternLoopBase::PatternLoopBase(const PatternLoopBase& other) = default;

PatternLoopBase& PatternLoopBase::operator=(const PatternLoopBase& other) = default;

PatternLoopBase::~PatternLoopBase() = default;

int PatternLoopBase::IsModified() const
{
    // The conditional binds more loosely than ||, so this reads as (own flag or node list's flag)
    // ? 1 : 0.
    return QvData::IsModified() || m_nodes->IsModified() ? 1 : 0;
}

boost::shared_ptr<PatternList> PatternLoopBase::GetPatternList() const
{
    // The list is new on each call but holds the loop's own pattern objects. Empty patterns are
    // added as well, so position i in the list is always node i.
    boost::shared_ptr<PatternList> list = boost::make_shared<PatternList>();
    for (PatternLoopNodePtr const& n : *m_nodes)
        list->push_back(n->GetPattern());
    return list;
}

IPatternPtr PatternLoopBase::GetPatByNodeIdx(int nodeIdx) const
{
    // A negative index becomes a huge size_t in the cast, so at() rejects it with
    // std::out_of_range just like one past the end.
    return m_nodes->at(static_cast<size_t>(nodeIdx))->GetPattern();
}

IPatternPtr PatternLoopBase::GetPatByNodeIdx(int nodeIdx, int& follow) const
{
    PatternLoopNodePtr const& node = m_nodes->at(static_cast<size_t>(nodeIdx));
    follow = node->GetIsFollowPatternLoopDirection();
    return node->GetPattern();
}

IPatternPtr PatternLoopBase::GetPatByPatID(int64_t patternID) const
{
    int follow = 0;
    return GetPatByPatID(patternID, follow);
}

IPatternPtr PatternLoopBase::GetPatByPatID(int64_t patternID, int& follow) const
{
    int i = GetNodeIdxByPatID(patternID);
    // When the id is not found, follow keeps the value the caller gave it.
    return i < 0 ? IPatternPtr() : GetPatByNodeIdx(i, follow);
}

int PatternLoopBase::GetNodeIdxByPatID(int64_t patternID) const
{
    for (size_t i = 0; i < m_nodes->size(); ++i) {
        IPatternPtr const& p = (*m_nodes)[i]->GetPattern();
        if (p && p->GetID() == patternID)
            return static_cast<int>(i);
    }
    return -1;
}

// Models the ray as a very long line from pt and keeps the crossing nearest to pt. Without a
// crossing, nodeIdx is -1 and cross is left as it was, so callers must check the index first.
void PatternLoopBase::GetClosestCrossPt(Point2D const& pt, double angle, Matrix2D const& mat, Point2D& cross,
                                        int& nodeIdx) const
{
    nodeIdx = -1;
    bool const transform = !mat.EqualTo(Matrix2D());
    double const length = 4294967295.0;
    double const c = std::cos(angle), s = std::sin(angle);
    Line2D const ray(pt, Vector2D(length * c, length * s));
    // The signed distance of a point from the ray's line. An element lying wholly farther
    // than this from the line on one side can neither cross the ray nor come within the
    // crossing tolerance (1e-4) of it, so it is passed over; the margin covers rounding.
    constexpr double kClear = 1e-3;
    // (c, s) has length 1, so this cross product is a true distance, positive to the left of the
    // ray. At angle 0 it reduces to q.Y() - pt.Y(): a point 2 above the ray gives +2.
    auto const side = [&](Point2D const& q) { return (q.Y() - pt.Y()) * c - (q.X() - pt.X()) * s; };
    auto const apart = [&](ILineArc2D const& curve) {
        if (curve.GetType() == LINE_2D) {
            double const a = side(curve.GetStartPoint()), b = side(curve.GetEndPoint());
            return (a > kClear && b > kClear) || (a < -kClear && b < -kClear);
        }
        // Any element that is not a line is taken to be an Arc2D. The test uses the full circle,
        // so an arc whose swept part is clear of the line may still be kept; that costs time but
        // loses no crossing.
        auto const& arc = static_cast<Arc2D const&>(curve);
        return std::fabs(side(arc.GetCenterPoint())) > arc.GetRadius() + kClear;
    };
    double best = -1.0;
    Point2D bestPt;
    for (size_t i = 0; i < m_nodes->size(); ++i) {
        IPatternPtr const& p = (*m_nodes)[i]->GetPattern();
        if (!p)
            continue;
        PatternCachePtr const cache = p->GetCacheData();
        // The cached box holds the cached elements (both come from the pattern's UpdateCache).
        if (!transform) {
            // The box is in the pattern's own coordinates, so it is usable only without a
            // transform. If all four corners lie on one side, the pattern is skipped: for a ray
            // along the x axis, a box from y = 1 to 3 gives a least distance of 1, above kClear.
            Rect2D const& box = cache->GetRect();
            double const a = side(Point2D(box.GetXMin(), box.GetYMin())), b = side(Point2D(box.GetXMax(), box.GetYMin()));
            double const d = side(Point2D(box.GetXMin(), box.GetYMax())), f = side(Point2D(box.GetXMax(), box.GetYMax()));
            if (std::min({a, b, d, f}) > kClear || std::max({a, b, d, f}) < -kClear)
                continue;
        }
        LineArc2DListPtr const elements = cache->GetLineArc2DList();
        for (boost::shared_ptr<ILineArc2D> const& e : *elements) {
            boost::shared_ptr<ILineArc2D> curve = e;
            if (transform) {
                // The elements belong to the pattern's cache, so the transform is applied to a
                // clone; moving them in place would alter the cached geometry.
                curve = e->Clone();
                curve->Transform(mat);
            }
            if (apart(*curve))
                continue;
            boost::shared_ptr<Point2DList> pts;
            if (curve->GetType() == LINE_2D)
                pts = boost::static_pointer_cast<Line2D>(curve)->GetLineCrossPoint(&ray, 1e-4);
            else
                pts = boost::static_pointer_cast<Arc2D>(curve)->GetLineCrossPoint(&ray, 1e-4);
            if (!pts)
                continue;
            for (Point2D const& q : *pts) {
                double d = q.DistanceTo(pt);
                if (best < 0 || best > d) {
                    best = d;
                    bestPt = q;
                    nodeIdx = static_cast<int>(i);
                }
            }
        }
    }
    if (nodeIdx >= 0)
        cross = bestPt;
}

void PatternLoopBase::GetClosestPt(Point2D const& pt, Point2D& closest, int& nodeIdx, Matrix2D const& mat) const
{
    closest = Point2D();
    nodeIdx = 0;
    double best = 0.0;
    // Needed because best starts at 0, and no distance could be strictly less than that.
    bool found = false;
    for (size_t i = 0; i < m_nodes->size(); ++i) {
        IPatternPtr p = (*m_nodes)[i]->GetPattern();
        if (!p)
            continue;
        Point2D q = p->GetClosestPt(pt, mat);
        double d = q.DistanceTo(pt);
        if (!found || d < best) {
            found = true;
            best = d;
            closest = q;
            nodeIdx = static_cast<int>(i);
        }
    }
}

Vector2D PatternLoopBase::UnitOrZero(Vector2D const& v)
{
    // The comparison avoids dividing by zero, and a length that is not a number fails it too and
    // gives the zero vector.
    double const length = v.Length();
    return length > 0.0 ? v / length : Vector2D(0.0, 0.0);
}

tagDirection PatternLoopBase::GetFirstNodeDirection() const
{
    return m_nodes->at(0)->GetIsFollowPatternLoopDirection() ? DIRECTION_CCW : DIRECTION_CW;
}

void PatternLoopBase::ToggleFirstNode()
{
    PatternLoopNodePtr const& node = m_nodes->at(0);
    node->SetIsFollowPatternLoopDirection(node->GetIsFollowPatternLoopDirection() ? 0 : 1);
}

bool PatternLoopBase::FromPatList(boost::shared_ptr<PatternList> const& patterns) const
{
    // Patterns are matched by id, not by object. A null list leaves the set empty, so only a loop
    // without nodes passes. The list may hold more than the loop uses: nodes 1 and 2 pass against
    // patterns 1, 2 and 3.
    std::unordered_set<int64_t> ids;
    if (patterns) {
        for (IPatternPtr const& p : *patterns)
            ids.insert(p->GetID());
    }
    for (PatternLoopNodePtr const& n : *m_nodes) {
        IPatternPtr p = n->GetPattern();
        if (!p || ids.count(p->GetID()) == 0)
            return false;
    }
    return true;
}

} // namespace Quorvant
