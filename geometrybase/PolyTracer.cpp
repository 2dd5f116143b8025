/*
 * Splits the edges of two polygons A and B where they meet and links the pieces into closed
 * outlines: those of A minus B, and those of B minus A run in reverse. Init files the edges,
 * Process sweeps over a PolyPtList built from the same two polygons and cuts them, and ComparePoly
 * sorts the pieces by side and walks them. An edge's id is its position in m_edges, the master
 * copy; m_records holds further copies by vertex and m_result those now under the sweep, so a cut
 * has to update all three.
 */
#include "geometrybase/PolyTracer.h"

#include "geometrybase/Line2DList.h"
#include "utility/DebugWarner.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// Warned when a traced chain does not return to its first edge.
constexpr int OpenChainWarning = 31231;

// Not for vertical edges, whose Slope is a marker value; CompareEdge deals with those before it
// gets here.
double YAt(PolyEdge const& e, double x)
{
    return e.left.y + (x - e.left.x) * e.Slope();
}

// Compares places, not vertex numbers: a vertex of A and one of B within 1e-4 in both x and y are
// the same here although their indexes differ.
bool Same(PolyPoint const& a, PolyPoint const& b)
{
    return a.Compare(b) == 2;
}

// Left and right follow the sweep order, so two edges run in opposite directions also match;
// callers that care compare start and end as well.
bool SameSegment(PolyEdge const& a, PolyEdge const& b)
{
    return Same(a.left, b.left) && Same(a.right, b.right);
}

} // namespace

// Edge i takes the number of its start vertex as its id, and the id later serves as an index into
// m_edges. So first must equal the number of edges already filed, and m_records must already have
// a slot for each vertex.
void PolyTracer::AddEdges(Polygon2D const& p, int32_t first, int32_t tag)
{
    boost::shared_ptr<Line2DList> lines = p.GetLineList();
    int32_t n = static_cast<int32_t>(lines->size());
    for (int32_t i = 0; i < n; ++i) {
        Line2D const& l = *(*lines)[static_cast<size_t>(i)];
        PolyPoint s(l.GetStartPoint().X(), l.GetStartPoint().Y(), first + i % n);
        PolyPoint t(l.GetEndPoint().X(), l.GetEndPoint().Y(), first + (i + 1) % n);
        m_vertices.push_back(s);
        PolyEdge e;
        e.id = s.index;
        // An edge from (3, 0) to (1, 0) has t as its left end, while start and end keep the
        // polygon's direction.
        bool sFirst = s.Compare(t) == 0;
        e.left = sFirst ? s : t;
        e.right = sFirst ? t : s;
        e.tag = e.tagCopy = tag;
        e.start = s;
        e.end = t;
        // The edge that begins at t has t's number as its id. With 4 edges in A and 3 in B, B's
        // edges are 4 to 6 and the next of edge 6 is 4 + 3 % 3 = 4.
        e.next = t.index;
        m_edges.push_back(e);
        // The record of a vertex lists in first the edges the sweep opens there and in second
        // those it closes there.
        m_records[static_cast<size_t>(e.left.index)].first.push_back(e);
        m_records[static_cast<size_t>(e.right.index)].second.push_back(e);
    }
}

void PolyTracer::Init(Polygon2D const& a, Polygon2D const& b)
{
    m_edges.clear();
    m_vertices.clear();
    Polygon2D rb(b);
    // With B turned round, its stretches inside A run in the direction in which they bound A minus
    // B, so a walk can pass from A's edges to B's without changing direction.
    rb.Reverse();
    m_a = a;
    m_b = rb;
    int32_t na = static_cast<int32_t>(a.size());
    m_records.resize(m_records.size() + a.size() + b.size());
    AddEdges(a, 0, 1);
    AddEdges(rb, na, 0);
}

// Tells how a lies to b at the x of the given point; its y is not read. The results of
// PolyPoint::Compare can be cast to the relation because at one x "comes first" means lower, and
// the numbers of both scales agree.
PolyPtRelation PolyTracer::CompareEdge(PolyEdge const& a, PolyEdge const& b, PolyPoint const& at)
{
    double x = at.x;
    for (PolyEdge const* e : {&a, &b})
        if (x < e->left.x - 1e-4 || x - e->right.x > 1e-4)
            return POLY_REL_NONE;
    bool va = a.Vertical(), vb = b.Vertical();
    // A vertical edge is represented by its right end, which is its upper one.
    if (va && vb)
        return static_cast<PolyPtRelation>(a.right.Compare(b.right));
    if (va)
        return static_cast<PolyPtRelation>(a.right.Compare(PolyPoint(x, YAt(b, x), 0)));
    if (vb)
        return static_cast<PolyPtRelation>(PolyPoint(x, YAt(a, x), 0).Compare(b.right));
    int r = PolyPoint(x, YAt(a, x), 0).Compare(PolyPoint(x, YAt(b, x), 0));
    if (r != 2)
        return static_cast<PolyPtRelation>(r);
    // At equal heights the steeper edge counts as above, which is the order just to the right of
    // x: of slopes 1 and 2, the edge of slope 1 is below.
    double sa = a.Slope(), sb = b.Slope();
    if (sa < sb - 1e-9)
        return POLY_REL_BELOW;
    if (std::fabs(sa - sb) <= 1e-9)
        return POLY_REL_SAME;
    return POLY_REL_ABOVE;
}

// Keeps m_result ordered from the top edge down to the lowest. Above and Below read neighbours
// straight from this order.
void PolyTracer::AddToResult(PolyEdge const& e)
{
    double maxLeft = e.left.x, minRight = e.right.x;
    for (PolyEdge const& r : m_result) {
        maxLeft = std::max(maxLeft, r.left.x);
        minRight = std::min(minRight, r.right.x);
    }
    // The edges are compared in the middle of the x range they all share, away from common end
    // points where their heights would tie. If the largest left x is 2 and the smallest right x is
    // 6, the probe is at 4.
    PolyPoint probe((maxLeft + minRight) / 2, 1.0, 0);
    if (m_result.empty()) {
        m_result.push_back(e);
        return;
    }
    if (m_result.size() == 1) {
        if (CompareEdge(e, m_result[0], probe) == POLY_REL_ABOVE)
            m_result.insert(m_result.begin(), e);
        else
            m_result.push_back(e);
        return;
    }
    auto belowOrSame = [](PolyPtRelation r) { return r == POLY_REL_BELOW || r == POLY_REL_SAME; };
    if (CompareEdge(e, m_result.front(), probe) == POLY_REL_ABOVE) {
        m_result.insert(m_result.begin(), e);
        return;
    }
    if (belowOrSame(CompareEdge(e, m_result.back(), probe))) {
        m_result.push_back(e);
        return;
    }
    // The place sought lies between an edge that e is not above and the following one that e is
    // above. When no pair qualifies, m_result stays as it is.
    for (size_t k = 0; k + 1 < m_result.size(); ++k) {
        if (belowOrSame(CompareEdge(e, m_result[k], probe)) && CompareEdge(e, m_result[k + 1], probe) == POLY_REL_ABOVE) {
            m_result.insert(m_result.begin() + static_cast<long>(k) + 1, e);
            return;
        }
    }
}

// Matches by id, since the end points of a stored edge change when it is cut. The result tells
// ProcessEdge whether the edge was under the sweep.
int PolyTracer::DeleteFromResult(PolyEdge const& e)
{
    for (auto it = m_result.begin(); it != m_result.end(); ++it) {
        if (it->SameID(e)) {
            m_result.erase(it);
            return 1;
        }
    }
    return 0;
}

bool PolyTracer::InResult(int32_t id) const
{
    for (PolyEdge const& r : m_result)
        if (r.id == id)
            return true;
    return false;
}

// Walks from e towards the top and skips edges of e's own polygon, so the edge found is the
// nearest one of the other polygon. It is handed out as a copy, and out keeps its old value when 0
// is returned.
int PolyTracer::Above(PolyEdge const& e, PolyEdge& out) const
{
    for (size_t i = 0; i < m_result.size(); ++i) {
        if (!m_result[i].SameID(e))
            continue;
        for (size_t k = i; k-- > 0;) {
            if (m_result[k].tag != e.tag) {
                out = m_result[k];
                return 1;
            }
        }
        return 0;
    }
    return 0;
}

int PolyTracer::Below(PolyEdge const& e, PolyEdge& out) const
{
    for (size_t i = 0; i < m_result.size(); ++i) {
        if (!m_result[i].SameID(e))
            continue;
        for (size_t k = i + 1; k < m_result.size(); ++k) {
            if (m_result[k].tag != e.tag) {
                out = m_result[k];
                return 1;
            }
        }
        return 0;
    }
    return 0;
}

// The pointer leads into a record's list and is good only until that list grows; ProcessEdge
// writes through it before it appends anything.
PolyEdge* PolyTracer::SearchEdge(PolyPoint const& v, PolyEdge const& e)
{
    Record& r = m_records[static_cast<size_t>(v.index)];
    std::vector<PolyEdge>& list = v.SameIndex(e.left) ? r.first : r.second;
    for (PolyEdge& copy : list)
        if (copy.SameID(e))
            return &copy;
    return nullptr;
}

void PolyTracer::Process(PolyPtList& list)
{
    // The points before m_head are consumed; they are dropped in batches, not one by one, and
    // cut points are inserted behind them (InsertEvent).
    std::vector<PolyPoint>& points = list.points;
    m_head = 0;
    while (m_head < points.size()) {
        // Dropping only when at least half the list is consumed means that no more points are
        // moved than removed. With 2000 points this first happens at 1024, as 2048 >= 2000.
        if (m_head >= 1024 && 2 * m_head >= points.size()) {
            points.erase(points.begin(), points.begin() + static_cast<long>(m_head));
            m_head = 0;
        }
        // The point and the list of edges below are copies, because a cut inserts into points and
        // rewrites the records while the loop runs.
        PolyPoint p = points[m_head++];
        std::vector<PolyEdge> starting = m_records[static_cast<size_t>(p.index)].first;
        // When the next event is another vertex at the same place, its edges are opened now too,
        // so that edges of both polygons meeting here are under the sweep together. InResult skips
        // those still there when that event has its own turn.
        if (m_head < points.size() && points[m_head].Compare(p) == 2 && !points[m_head].SameIndex(p)) {
            auto const& more = m_records[static_cast<size_t>(points[m_head].index)].first;
            starting.insert(starting.end(), more.begin(), more.end());
        }
        for (PolyEdge e : starting) {
            // Edges away from B's box never enter m_result and so take part in no neighbour test.
            if (!list.Meets(e.left, e.right) || InResult(e.id))
                continue;
            AddToResult(e);
            PolyEdge n;
            if (Above(e, n))
                NeighbourTest(n, e, list);
            if (Below(e, n))
                NeighbourTest(n, e, list);
        }
        // Edges ending at p are removed only after those starting there were added, so that the
        // two can still be tested against each other.
        RefreshResult(p, list);
    }
    points.clear();
    m_head = 0;
}

void PolyTracer::InsertEvent(PolyPtList& list, PolyPoint const& p) const
{
    // The search begins at m_head, so even a cut point that sorts before the current event lands
    // among the pending ones and is still processed.
    auto first = list.points.begin() + static_cast<long>(std::min(m_head, list.points.size()));
    list.points.insert(std::upper_bound(first, list.points.end(), p, PolyPoint::Before), p);
}

// Finds where two neighbours meet, then marks, links and cuts there, in that order: the new pieces
// copy the common mark that CheckCommon has set. A crossing inside both edges with no vertex on it
// is turned down by GetCommonPt and leads to no cut.
void PolyTracer::NeighbourTest(PolyEdge& n, PolyEdge& e, PolyPtList& list)
{
    std::vector<PolyPoint> points;
    if (!EdgeCommonPt(n, e, points))
        return;
    for (PolyPoint const& c : points) {
        std::vector<PolyPoint> cps;
        if (!GetCommonPt(n, e, c, cps))
            continue;
        CheckCommon(cps);
        // The vertex cps[0] is used instead of c because c is only a computed place, and its index
        // 0 does not identify a vertex.
        CheckNextEdge(cps[0], n, e);
        CutEdge(cps[0], n, e, list);
    }
}

void PolyTracer::RefreshResult(PolyPoint const& p, PolyPtList& list)
{
    // Copied, because a cut in NeighbourTest changes this very list. The neighbours may have
    // changed since the edge was opened, hence one more test before it is closed.
    std::vector<PolyEdge> ending = m_records[static_cast<size_t>(p.index)].second;
    for (PolyEdge e : ending) {
        PolyEdge n;
        if (Above(e, n))
            NeighbourTest(n, e, list);
        if (Below(e, n))
            NeighbourTest(n, e, list);
        DeleteFromResult(e);
    }
}

// Gives one point for a crossing or a touch and two for the ends of a collinear overlap; the
// return value is 0 when the edges do not meet.
int PolyTracer::EdgeCommonPt(PolyEdge const& a, PolyEdge const& b, std::vector<PolyPoint>& out) const
{
    out.clear();
    double dax = a.right.x - a.left.x, day = a.right.y - a.left.y;
    double dbx = b.right.x - b.left.x, dby = b.right.y - b.left.y;
    double wx = a.left.x - b.left.x, wy = a.left.y - b.left.y;
    double den = dby * dax - day * dbx;
    double la = std::hypot(dax, day), lb = std::hypot(dbx, dby);
    // The tolerance is a share of the edge's length: on an edge of length 10 it reaches 0.001 past
    // each end.
    auto within = [](double t) { return t >= -0.0001 && t <= 1.0001; };
    // Parallel and collinear are judged on the edges' lengths (the sine of their angle, the
    // distances from the other's line): on the bare cross products short edges would pass
    // for parallel and collinear with anything near them.
    if (std::fabs(den) > 1e-9 * la * lb) {
        double t = (wy * dbx - dby * wx) / den;
        double u = (wy * dax - day * wx) / den;
        if (!within(t) || !within(u))
            return 0;
        out.push_back(PolyPoint(a.left.x + t * dax, a.left.y + t * day, 0));
        return 1;
    }
    if (la == 0 || lb == 0 || std::fabs(wy * dax - day * wx) > 1e-4 * la || std::fabs(wy * dbx - dby * wx) > 1e-4 * lb)
        return 0;
    // The position along b as a fraction, taken from y when b is nearly vertical, since dividing
    // by its dx would then be meaningless.
    auto along = [&](PolyPoint const& p) {
        return std::fabs(dbx) <= 1e-4 ? (p.y - b.left.y) / dby : (p.x - b.left.x) / dbx;
    };
    // If b runs from x = 0 to 10 and a from 4 to 16, lo is 0.4 and hi is 1.6, cut back to 1, so
    // the overlap is reported by points at x = 4 and x = 10.
    double lo = along(a.left), hi = along(a.right);
    if (lo > hi + 1e-4)
        std::swap(lo, hi);
    if (!(lo <= 1.0001 && hi >= -0.0001))
        return 0;
    if (lo < 1e-4)
        lo = 0;
    if (hi > 1.0001)
        hi = 1;
    out.push_back(PolyPoint(b.left.x + lo * dbx, b.left.y + lo * dby, 0));
    // Edges that only touch end to end have lo and hi alike and give a single point.
    if (std::fabs(lo - hi) > 1e-4)
        out.push_back(PolyPoint(b.left.x + hi * dbx, b.left.y + hi * dby, 0));
    return 1;
}

// Replaces the computed point by the real vertices lying on it. The point must be within both
// edges in sweep order and at an end of at least one of them; a's ends come first in out.
int PolyTracer::GetCommonPt(PolyEdge const& a, PolyEdge const& b, PolyPoint const& c, std::vector<PolyPoint>& out) const
{
    int al = c.Compare(a.left), ar = c.Compare(a.right), bl = c.Compare(b.left), br = c.Compare(b.right);
    bool inA = (al == 1 || al == 2) && (ar == 0 || ar == 2);
    bool inB = (bl == 1 || bl == 2) && (br == 0 || br == 2);
    if (!inA || !inB || !(al == 2 || ar == 2 || bl == 2 || br == 2))
        return 0;
    if (al == 2)
        out.push_back(a.left);
    if (ar == 2)
        out.push_back(a.right);
    if (bl == 2)
        out.push_back(b.left);
    if (br == 2)
        out.push_back(b.right);
    return 1;
}

// Points are stored by value, so the mark must be set in the vertex list, in the record copies and
// in m_edges. Successor later reads it from the end points in m_edges.
void PolyTracer::CheckCommon(std::vector<PolyPoint> const& cps)
{
    for (PolyPoint const& c : cps) {
        m_vertices[static_cast<size_t>(c.index)].common = 1;
        Record& r = m_records[static_cast<size_t>(c.index)];
        auto mark = [&](PolyEdge const& copy) {
            PolyEdge& e = m_edges[static_cast<size_t>(copy.id)];
            if (e.start.index == c.index)
                e.start.common = 1;
            else
                e.end.common = 1;
        };
        for (PolyEdge& copy : r.first) {
            copy.left.common = 1;
            mark(copy);
        }
        for (PolyEdge& copy : r.second) {
            copy.right.common = 1;
            mark(copy);
        }
    }
}

// Links the polygons where both edges have an end at c, so that no cut is needed for it. An edge
// that ends at c crosses to the other edge if that one starts there; otherwise the other ends
// there too, and its next is taken. Coincident edges of different polygons get no link here.
void PolyTracer::CheckNextEdge(PolyPoint const& c, PolyEdge const& a, PolyEdge const& b)
{
    if (SameSegment(a, b) && a.tag != b.tag)
        return;
    if (!(Same(c, a.left) || Same(c, a.right)) || !(Same(c, b.left) || Same(c, b.right)))
        return;
    if (Same(c, a.end))
        m_edges[static_cast<size_t>(a.id)].cross = Same(c, b.start) ? b.id : m_edges[static_cast<size_t>(b.id)].next;
    if (Same(c, b.end))
        m_edges[static_cast<size_t>(b.id)].cross = Same(c, a.start) ? a.id : m_edges[static_cast<size_t>(a.id)].next;
}

// c is a copy of an end of a or of b, so at most one of the two is cut. The single new id that the
// inner CutEdge reads from m_edges.size() depends on this.
void PolyTracer::CutEdge(PolyPoint const& c, PolyEdge& a, PolyEdge& b, PolyPtList& list)
{
    bool cutA = !Same(c, a.left) && !Same(c, a.right);
    bool cutB = !Same(c, b.left) && !Same(c, b.right);
    PolyEdge a1, a2, b1, b2;
    if (cutA)
        CutEdge(c, a, a1, a2, b);
    if (cutB)
        CutEdge(c, b, b1, b2, a);
    // The cut point becomes an event, so that the sweep opens the right-hand piece when it gets
    // there.
    if (cutA || cutB)
        InsertEvent(list, m_vertices[static_cast<size_t>(c.index)]);
    // Only a stretch run both ways is left out; run the same way it bounds both outlines.
    if (SameSegment(a, b) && a.tag != b.tag && Same(a.start, b.end)) {
        m_edges[static_cast<size_t>(a.id)].overlap = 1;
        m_edges[static_cast<size_t>(b.id)].overlap = 1;
    }
    if (cutA)
        ProcessEdge(c, a, a1, a2);
    if (cutB)
        ProcessEdge(c, b, b1, b2);
}

// The left piece keeps the id of e; the right one takes the next free id, which becomes true once
// ProcessEdge appends it. Points come from m_vertices and so carry the current common mark. If an
// edge from (10, 0) to (0, 0) is cut at (4, 0), second runs from 10 to 4 and first from 4 to 0.
void PolyTracer::CutEdge(PolyPoint const& c, PolyEdge const& e, PolyEdge& first, PolyEdge& second, PolyEdge const& other)
{
    PolyPoint const cut = m_vertices[static_cast<size_t>(c.index)];
    PolyPoint const lv = m_vertices[static_cast<size_t>(e.left.index)];
    PolyPoint const rv = m_vertices[static_cast<size_t>(e.right.index)];
    bool fromLeft = e.start.SameIndex(e.left);
    first = PolyEdge();
    first.id = e.id;
    first.left = lv;
    first.right = cut;
    first.start = fromLeft ? lv : cut;
    first.end = fromLeft ? cut : lv;
    first.tag = first.tagCopy = e.tag;
    second = PolyEdge();
    second.id = static_cast<int32_t>(m_edges.size());
    second.left = cut;
    second.right = rv;
    second.start = fromLeft ? cut : rv;
    second.end = fromLeft ? rv : cut;
    second.tag = second.tagCopy = e.tag;
    CutNextEdge(c, e, first, second, other);
}

// Rebuilds the links round a cut in the polygon's direction, where leading is the piece walked
// first. If edge 3 runs right to left and is cut while m_edges holds 9 edges, leading is 9 and
// trailing is 3, so the chain becomes previous, 9, 3, old next.
void PolyTracer::CutNextEdge(PolyPoint const& c, PolyEdge const& e, PolyEdge& first, PolyEdge& second, PolyEdge const& q)
{
    bool fromLeft = e.start.SameIndex(e.left);
    PolyEdge& leading = fromLeft ? first : second;
    PolyEdge& trailing = fromLeft ? second : first;
    PolyEdge const& stored = m_edges[static_cast<size_t>(e.id)];
    leading.next = trailing.id;
    // The old links belonged to the far end of e, which is now the end of trailing.
    trailing.next = stored.next;
    trailing.cross = stored.cross;
    bool atQStart = Same(c, q.start);
    leading.cross = atQStart ? q.id : m_edges[static_cast<size_t>(q.id)].next;
    Record const& rc = m_records[static_cast<size_t>(c.index)];
    // Edges of the other polygon that end at the cut must cross to trailing, which starts there.
    // If q starts at the cut, they are looked up in the vertex's record; otherwise q itself is
    // such an edge.
    if (atQStart) {
        for (std::vector<PolyEdge> const* list : {&rc.first, &rc.second})
            for (PolyEdge const& copy : *list) {
                PolyEdge& edge = m_edges[static_cast<size_t>(copy.id)];
                if (edge.tag == q.tag && Same(edge.end, c))
                    edge.cross = trailing.id;
            }
    } else {
        m_edges[static_cast<size_t>(q.id)].cross = trailing.id;
    }
    // The edge before e in its own polygon may still name e's id, which is wrong when leading is
    // the new piece, so its next is set again.
    Record const& rs = m_records[static_cast<size_t>(e.start.index)];
    for (std::vector<PolyEdge> const* list : {&rs.first, &rs.second})
        for (PolyEdge const& copy : *list) {
            PolyEdge& edge = m_edges[static_cast<size_t>(copy.id)];
            if (edge.tag == e.tag && edge.id != e.id && edge.end.SameIndex(e.start))
                edge.next = leading.id;
        }
}

void PolyTracer::ProcessEdge(PolyPoint const& c, PolyEdge& e, PolyEdge const& first, PolyEdge const& second)
{
    m_edges[static_cast<size_t>(e.id)] = first;
    m_edges.push_back(second);
    // The sweep has not yet opened the right-hand piece, so only the left one takes over the place
    // of e in m_result.
    if (DeleteFromResult(e))
        AddToResult(first);
    if (PolyEdge* l = SearchEdge(m_vertices[static_cast<size_t>(e.left.index)], e))
        *l = first;
    if (PolyEdge* r = SearchEdge(m_vertices[static_cast<size_t>(e.right.index)], e))
        *r = second;
    Record& rc = m_records[static_cast<size_t>(c.index)];
    // The left piece closes at the cut and the right one opens there, which is how Process and
    // RefreshResult will find them.
    rc.second.push_back(first);
    rc.first.push_back(second);
    e.id = second.id;
}

namespace {

// Crossing-number test without a boundary band: the pieces classified with it can be much
// shorter than the 1e-4 band of Polygon2D::GetPointPos, yet their midpoints are off the other
// outline. The edges are filed in horizontal bands, so that a test reads only the edges
// spanning its y.
class InsideTest {
public:
    explicit InsideTest(Polygon2D const& poly) : m_poly(poly)
    {
        size_t n = poly.size();
        if (n == 0)
            return;
        double lo = poly[0].Y(), hi = lo;
        for (Point2D const& p : poly) {
            lo = std::min(lo, p.Y());
            hi = std::max(hi, p.Y());
        }
        m_y0 = lo;
        m_bands.resize(std::max<size_t>(1, n / 2));
        // A polygon of no height gets bands of height 1, so that Band does not divide by zero.
        m_h = hi > lo ? (hi - lo) / static_cast<double>(m_bands.size()) : 1;
        // Edge i joins vertex i to the one before it. With y from 0 to 8 and 8 vertices there are
        // 4 bands of height 2, and an edge from y = 1 to 5 is filed in bands 0 to 2.
        for (size_t i = 0, k = n - 1; i < n; k = i++) {
            double a = poly[i].Y(), b = poly[k].Y();
            for (size_t band = Band(std::min(a, b)), last = Band(std::max(a, b)); band <= last; ++band)
                m_bands[band].push_back(i);
        }
    }

    bool operator()(double x, double y) const
    {
        size_t n = m_poly.size();
        if (n == 0)
            return false;
        bool odd = false;
        for (size_t i : m_bands[Band(y)]) {
            Point2D const& p = m_poly[i];
            Point2D const& q = m_poly[i == 0 ? n - 1 : i - 1];
            // A vertex exactly at height y counts as not above it, so an outline passing through
            // that vertex is counted once. Horizontal edges fail the first test, which also keeps
            // the divisor from being 0.
            if ((p.Y() > y) != (q.Y() > y) && x < (q.X() - p.X()) * (y - p.Y()) / (q.Y() - p.Y()) + p.X())
                odd = !odd;
        }
        return odd;
    }

private:
    size_t Band(double y) const
    {
        double k = std::floor((y - m_y0) / m_h);
        // A y outside the polygon is sent to the first or last band, where no edge spans it, so
        // the answer is false.
        return k <= 0 ? 0 : std::min(m_bands.size() - 1, static_cast<size_t>(k));
    }

    // Held by reference: the polygon must outlive the test and stay unchanged.
    Polygon2D const& m_poly;
    double m_y0 = 0, m_h = 1;
    std::vector<std::vector<size_t>> m_bands;
};

} // namespace

// Gives each edge id 1 or -1 for the outline it bounds and leaves 0 for overlapping edges that are
// not traced. It also builds m_byStart, which CompleteCrossLinks goes on using, so it has to run
// first.
std::vector<int> PolyTracer::Classify()
{
    // The edges by start point, x ascending, for the look-ups of ends and coincident edges.
    m_byStart.clear();
    for (PolyEdge const& e : m_edges)
        m_byStart.push_back(e.id);
    std::sort(m_byStart.begin(), m_byStart.end(),
              [this](int32_t u, int32_t v) { return m_edges[static_cast<size_t>(u)].start.x < m_edges[static_cast<size_t>(v)].start.x; });
    std::vector<int> side(m_edges.size(), 0);
    InsideTest insideA(m_a), insideB(m_b);
    // The marks from the sweep are dropped, since the loop below finds the overlapping pairs again
    // among all the edges.
    for (PolyEdge& e : m_edges)
        e.overlap = 0;
    for (PolyEdge& e : m_edges) {
        size_t id = static_cast<size_t>(e.id);
        if (e.overlap)
            continue;
        // A stretch that both polygons share: run the same way (B lies beyond A's edge), A's
        // copy bounds the difference and B's the other outline; run against each other (B
        // covers A's side), neither is traced.
        bool shared = false;
        ForEachStartingAt(e.start, [&](PolyEdge& f) {
            if (!shared && f.tag != e.tag && Same(f.end, e.end)) {
                shared = true;
                side[id] = e.tag == 1 ? 1 : -1;
                side[static_cast<size_t>(f.id)] = f.tag == 1 ? 1 : -1;
            }
        });
        if (shared)
            continue;
        ForEachStartingAt(e.end, [&](PolyEdge& f) {
            if (!e.overlap && f.tag != e.tag && Same(f.end, e.start))
                e.overlap = f.overlap = 1;
        });
        if (e.overlap || side[id] != 0)
            continue;
        // Otherwise by the midpoint: A's edges outside B and B's inside A bound the difference
        // (1), the rest bound the outline of B minus A, reversed (-1).
        double mx = (e.start.x + e.end.x) / 2, my = (e.start.y + e.end.y) / 2;
        // One midpoint speaks for the whole edge, which holds only if the edge does not pass
        // through the other outline between its ends.
        bool in = e.tag == 1 ? insideB(mx, my) : insideA(mx, my);
        side[id] = (e.tag == 1) != in ? 1 : -1;
    }
    return side;
}

// Finds the first start within 1e-4 in x by binary search, scans to the end of that band and lets
// Same check y too. It depends on m_byStart being sorted by the current start points, so f must
// not move a start.
template <typename F>
void PolyTracer::ForEachStartingAt(PolyPoint const& p, F&& f)
{
    auto first = std::lower_bound(m_byStart.begin(), m_byStart.end(), p.x - 1e-4,
                                  [this](int32_t id, double x) { return m_edges[static_cast<size_t>(id)].start.x < x; });
    for (auto it = first; it != m_byStart.end() && m_edges[static_cast<size_t>(*it)].start.x <= p.x + 1e-4; ++it)
        if (Same(m_edges[static_cast<size_t>(*it)].start, p))
            f(m_edges[static_cast<size_t>(*it)]);
}

// Gives a cross link to edges that end at a common point and got none in the sweep. A candidate on
// the same side is preferred; any other is a fallback that Successor will turn down in favour of
// next.
void PolyTracer::CompleteCrossLinks(std::vector<int> const& side)
{
    for (PolyEdge& e : m_edges) {
        if (!e.end.common || e.cross >= 0)
            continue;
        int32_t any = -1, same = -1;
        ForEachStartingAt(e.end, [&](PolyEdge& f) {
            if (f.tag == e.tag || f.overlap)
                return;
            if (any < 0)
                any = f.id;
            if (same < 0 && side[static_cast<size_t>(f.id)] == side[static_cast<size_t>(e.id)])
                same = f.id;
        });
        e.cross = same >= 0 ? same : any;
    }
}

int32_t PolyTracer::Successor(PolyEdge const& e, std::vector<int> const& side) const
{
    // Accepts only links to edges that are traced and bound the same outline, so a walk never
    // changes sides.
    auto takes = [&](int32_t id) {
        return id >= 0 && !m_edges[static_cast<size_t>(id)].overlap &&
               side[static_cast<size_t>(id)] == side[static_cast<size_t>(e.id)];
    };
    // At a point shared with the other polygon the outline passes over along the cross link
    // when the edge it names bounds the same outline; at a mere touch it keeps to its own
    // polygon along the next link.
    if (e.end.common && takes(e.cross))
        return e.cross;
    return takes(e.next) ? e.next : -1;
}

// Walks each chain once, and the visited marks are not reset here, so another run needs edges
// filed anew. Only start points are collected, so the first point is not repeated at the end.
void PolyTracer::ComparePoly(std::vector<Outline>& pairs)
{
    pairs.clear();
    std::vector<int> side = Classify();
    CompleteCrossLinks(side);
    for (size_t s = 0; s < m_edges.size(); ++s) {
        if (m_edges[s].visited || m_edges[s].overlap)
            continue;
        Polygon2D poly;
        size_t cur = s;
        bool closed = false;
        for (;;) {
            PolyEdge& e = m_edges[cur];
            e.visited = 1;
            poly.push_back(Point2D(e.start.x, e.start.y));
            int32_t next = Successor(e, side);
            if (next < 0)
                break;
            // The walk ends at the first visited edge, so it cannot run for ever. The chain is an
            // outline only if that edge is the one it began with: 0, 5, 2 and back to 0 gives
            // three points, while a return to 5 is dropped with a warning.
            if (m_edges[static_cast<size_t>(next)].visited) {
                closed = static_cast<size_t>(next) == s;
                break;
            }
            cur = static_cast<size_t>(next);
        }
        if (closed)
            pairs.emplace_back(poly, std::vector<Polygon2D>());
        else
            DebugWarner::Warn(OpenChainWarning);
    }
}

void PolyTracer::PrintObject() const
{
    size_t seen = m_result.size() + m_edges.size() + m_vertices.size();
    for (Record const& r : m_records)
        seen += r.first.size() + r.second.size();
    (void)seen;
}

} // namespace Quorvant
