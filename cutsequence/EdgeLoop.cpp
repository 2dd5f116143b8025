/*
 * Keeps the edges of one loop as a cyclic list and answers neighbour, distance and selection
 * queries on it. Edges are matched by ID, and every change of the list first looks up the position
 * of the edge concerned or walks the list by index. Two clean-up passes remove small edges between
 * common edges; they follow each common edge to its partner in the adjacent loop and compare the
 * neighbours there, so partners and adjacent loops must be set before they can remove anything.
 */
#include "cutsequence/EdgeLoop.h"

#include "cutsequence/ComEdge.h"
#include "cutsequence/OuterEdge.h"
#include "cutsequence/ScrapEdge.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// Limit for the sum of the X and Y offsets, not for the straight distance: 0.00006 off in both
// axes gives 0.00012 and is no match.
constexpr double kStartPtTol = 1e-4;
constexpr double kNoDistance = 4294967295.0;

ComEdgePtr AsCommon(const IEdgePtr& edge)
{
    return edge && edge->GetEdgeType() == EDGE_COMMON ? boost::dynamic_pointer_cast<ComEdge>(edge) : ComEdgePtr();
}

// Two null edges do not count as the same, so a missing neighbour can never produce a match.
bool SameEdge(const IEdgePtr& a, const IEdgePtr& b)
{
    return a && b && a->GetID() == b->GetID();
}

// The two segments of the geometry before and after percent t, empty for an unknown kind.
std::pair<boost::shared_ptr<ILineArc2D>, boost::shared_ptr<ILineArc2D>> SplitAt(const ILineArc2D& geometry, double t)
{
    if (auto line = dynamic_cast<const Line2D*>(&geometry))
        return {line->GetStartSegment(t), line->GetEndSegment(t)};
    if (auto arc = dynamic_cast<const Arc2D*>(&geometry))
        return {arc->GetStartSegment(t), arc->GetEndSegment(t)};
    return {};
}

} // namespace

EdgeLoop::EdgeLoop() : m_edges(boost::make_shared<EdgeList>()) {}

int EdgeLoop::GetEdgeIndex(const IEdgePtr& edge) const
{
    if (!edge)
        return -1;
    for (size_t i = 0; i < m_edges->size(); ++i) {
        if (SameEdge((*m_edges)[i], edge))
            return static_cast<int>(i);
    }
    return -1;
}

IEdgePtr EdgeLoop::GetNextEdge(const IEdgePtr& edge) const
{
    int const index = GetEdgeIndex(edge);
    if (index < 0)
        return IEdgePtr();
    // Wraps at the end: in a loop of four, index 3 leads to 0. A single edge is its own neighbour.
    return (*m_edges)[(static_cast<size_t>(index) + 1) % m_edges->size()];
}

IEdgePtr EdgeLoop::GetPrevEdge(const IEdgePtr& edge) const
{
    int const index = GetEdgeIndex(edge);
    if (index < 0)
        return IEdgePtr();
    // The size is added before subtracting so that the unsigned index cannot drop below zero:
    // index 0 of four gives (0 + 4 - 1) % 4 = 3.
    return (*m_edges)[(static_cast<size_t>(index) + m_edges->size() - 1) % m_edges->size()];
}

IEdgePtr EdgeLoop::GetEdgeByIndex(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_edges->size())
        return IEdgePtr();
    return (*m_edges)[static_cast<size_t>(index)];
}

EdgeListPtr EdgeLoop::GetUncutEdges() const
{
    return m_edges->GetUncutEdges();
}

EdgeListPtr EdgeLoop::EdgesOfType(int type) const
{
    auto selected = boost::make_shared<EdgeList>();
    for (const IEdgePtr& edge : *m_edges) {
        if (edge->GetEdgeType() == type)
            selected->push_back(edge);
    }
    return selected;
}

// Measures to the geometry itself, unlike the list's nearest-edge search, which looks at start
// points.
int EdgeLoop::GetClosestEdgeIndex(const Point2D& pt) const
{
    int best = -1;
    double bestDistance = kNoDistance;
    for (size_t i = 0; i < m_edges->size(); ++i) {
        boost::shared_ptr<ILineArc2D> const geometry = (*m_edges)[i]->GetLineArc();
        if (!geometry)
            continue;
        double const d = geometry->Distance(pt);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int EdgeLoop::GetEdgeIndexByStartPt(const Point2D& pt) const
{
    for (size_t i = 0; i < m_edges->size(); ++i) {
        boost::shared_ptr<ILineArc2D> const geometry = (*m_edges)[i]->GetLineArc();
        if (!geometry)
            continue;
        Point2D const& start = geometry->GetStartPoint();
        if (std::fabs(start.X() - pt.X()) + std::fabs(start.Y() - pt.Y()) < kStartPtTol)
            return static_cast<int>(i);
    }
    return -1;
}

// A loop without any geometry also gives 0.0, so zero alone does not prove that the point lies on
// the loop.
double EdgeLoop::DistanceTo(const Point2D& pt) const
{
    int const index = GetClosestEdgeIndex(pt);
    return index < 0 ? 0.0 : (*m_edges)[static_cast<size_t>(index)]->GetLineArc()->Distance(pt);
}

Rect2D EdgeLoop::GetRectBox() const
{
    Rect2D box;
    bool first = true;
    for (const IEdgePtr& edge : *m_edges) {
        if (!edge->GetLineArc())
            continue;
        // The first box is assigned rather than united, which keeps the default rectangle from
        // stretching the result.
        if (first)
            box = edge->GetRectBox();
        else
            box.Unite(edge->GetRectBox());
        first = false;
    }
    return box;
}

void EdgeLoop::ReplaceEdge(const IEdgePtr& edge, const IEdgePtr& newEdge)
{
    int const index = GetEdgeIndex(edge);
    if (index >= 0 && newEdge)
        (*m_edges)[static_cast<size_t>(index)] = newEdge;
}

void EdgeLoop::ReplaceEdgeByList(const IEdgePtr& edge, const EdgeList& newEdges)
{
    int const index = GetEdgeIndex(edge);
    if (index < 0)
        return;
    // The iterator returned by erase marks the gap, so the new edges take the old one's place in
    // loop order. An empty list simply removes the edge.
    auto const at = m_edges->erase(m_edges->begin() + index);
    m_edges->insert(at, newEdges.begin(), newEdges.end());
}

void EdgeLoop::RemoveEdge(const IEdgePtr& edge)
{
    int const index = GetEdgeIndex(edge);
    if (index >= 0)
        m_edges->erase(m_edges->begin() + index);
}

void EdgeLoop::SetStartEdge(const IEdgePtr& edge)
{
    int const index = GetEdgeIndex(edge);
    // Rotation keeps the cyclic order: making the third of a, b, c, d the start gives c, d, a, b.
    if (index > 0)
        std::rotate(m_edges->begin(), m_edges->begin() + index, m_edges->end());
}

// Works on the edge the loop holds under that ID, not on the argument's own geometry. Common edges
// stay whole. The pieces are new edges made from geometry alone and lie in the order before,
// after; any type other than outer yields scrap edges.
void EdgeLoop::SplitEdge(const Point2D& pt, const IEdgePtr& edge)
{
    int const index = GetEdgeIndex(edge);
    if (index < 0)
        return;
    IEdgePtr const held = (*m_edges)[static_cast<size_t>(index)];
    int const type = held->GetEdgeType();
    if (type == EDGE_COMMON || !held->GetLineArc())
        return;
    auto const [before, after] = SplitAt(*held->GetLineArc(), held->GetLineArc()->GetPercentByPoint(pt));
    if (!before || !after)
        return;
    EdgeList pieces;
    if (type == EDGE_OUTER)
        pieces = {boost::make_shared<OuterEdge>(before), boost::make_shared<OuterEdge>(after)};
    else
        pieces = {boost::make_shared<ScrapEdge>(before), boost::make_shared<ScrapEdge>(after)};
    ReplaceEdgeByList(held, pieces);
}

// Removes an edge lying between two common edges when the loops across them also border each other
// at that spot, that is, where three loops meet.
void EdgeLoop::RemoveJunctionEdges()
{
    // Both sides of the junction: the edge beside pp in A and the edge beside np in B, towards
    // the third loop, are common edges and partners of each other.
    auto const partnersMeet = [](const IEdgePtr& a, const IEdgePtr& b) {
        ComEdgePtr const ca = AsCommon(a), cb = AsCommon(b);
        return ca && cb && SameEdge(ca->GetPartnerEdge(), cb);
    };
    size_t k = 0;
    while (k < m_edges->size()) {
        size_t const n = m_edges->size();
        ComEdgePtr const prev = AsCommon((*m_edges)[(k + n - 1) % n]);
        ComEdgePtr const next = AsCommon((*m_edges)[(k + 1) % n]);
        EdgeLoopPtr const a = prev ? prev->GetAdjacentLoop() : EdgeLoopPtr();
        EdgeLoopPtr const b = next ? next->GetAdjacentLoop() : EdgeLoopPtr();
        if (a && b) {
            IEdgePtr const pp = prev->GetPartnerEdge(), np = next->GetPartnerEdge();
            // The two tests cover both ways round: stepping back from one partner goes with
            // stepping forward from the other.
            if (partnersMeet(a->GetPrevEdge(pp), b->GetNextEdge(np)) ||
                partnersMeet(a->GetNextEdge(pp), b->GetPrevEdge(np))) {
                m_edges->erase(m_edges->begin() + static_cast<std::ptrdiff_t>(k));
                // The index stays, because the following edge has moved into this slot and now has
                // a new previous edge.
                continue;
            }
        }
        ++k;
    }
}

// Removes two successive edges that are not common when the common edges on either side of them
// border the same loop and their partners directly follow each other there. The neighbour then has
// nothing between the partners that would match the pair.
void EdgeLoop::RemoveNotchEdges()
{
    size_t k = 0;
    // The pattern needs four distinct edges: the pair and a common edge on each side. A loop of
    // exactly four is left with the two common ones.
    while (k < m_edges->size() && m_edges->size() >= 4) {
        IEdgePtr const d = (*m_edges)[k];
        IEdgePtr const n = GetNextEdge(d);
        if (d->GetEdgeType() != EDGE_COMMON && n->GetEdgeType() != EDGE_COMMON) {
            ComEdgePtr const p = AsCommon(GetPrevEdge(d));
            ComEdgePtr const nn = AsCommon(GetNextEdge(n));
            EdgeLoopPtr const a = p ? p->GetAdjacentLoop() : EdgeLoopPtr();
            EdgeLoopPtr const an = nn ? nn->GetAdjacentLoop() : EdgeLoopPtr();
            if (a && an && a->GetID() == an->GetID()) {
                IEdgePtr const pPartner = p->GetPartnerEdge(), nnPartner = nn->GetPartnerEdge();
                // Either partner may come first, since the adjacent loop can run in the same or
                // the opposite sense.
                if (SameEdge(a->GetNextEdge(pPartner), nnPartner) || SameEdge(a->GetNextEdge(nnPartner), pPartner)) {
                    RemoveEdge(d);
                    RemoveEdge(n);
                    continue;
                }
            }
        }
        ++k;
    }
}

} // namespace Quorvant
