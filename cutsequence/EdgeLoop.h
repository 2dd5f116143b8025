#pragma once
// The classified outer loop of one part instance of a common-cut group, in sheet coordinates
// and in the group's cut direction. As built, each edge ends where the next one starts and the
// last one ends where the first starts, except where the clean-up passes removed edges. Every
// lookup finds an edge by its id, never by pointer; an edge the loop does not hold gives an
// empty pointer (or no change).
#include "basedata/QvData.h"
#include "cutsequence/EdgeList.h"

#include <cstdint>

namespace Quorvant {

class EdgeLoop : public QvData {
public:
    EdgeLoop();
    ~EdgeLoop() override = default;

    int64_t GetPartInstID() const { return m_partInstID; }
    void SetPartInstID(int64_t id) { m_partInstID = id; }
    EdgeListPtr GetEdgeList() const { return m_edges; }
    void SetEdgeList(EdgeListPtr edges) { m_edges = std::move(edges); }

    // The index of the edge with the edge's id, -1 when none.
    int GetEdgeIndex(const IEdgePtr& edge) const;
    // Wrap around: after the last the first, before the first the last.
    IEdgePtr GetNextEdge(const IEdgePtr& edge) const;
    IEdgePtr GetPrevEdge(const IEdgePtr& edge) const;
    IEdgePtr GetEdgeByIndex(int index) const;

    EdgeListPtr GetUncutEdges() const;
    EdgeListPtr GetComEdges() const { return EdgesOfType(EDGE_COMMON); }
    EdgeListPtr GetScrapEdges() const { return EdgesOfType(EDGE_SCRAP); }
    EdgeListPtr GetOuterEdges() const { return EdgesOfType(EDGE_OUTER); }

    // The edge nearest to pt (the first one on ties), -1 for an empty loop.
    int GetClosestEdgeIndex(const Point2D& pt) const;
    // The first edge starting within |dx| + |dy| < 1e-4 of pt, -1 when none.
    int GetEdgeIndexByStartPt(const Point2D& pt) const;
    // The smallest distance from pt to the edges, 0 for an empty loop.
    double DistanceTo(const Point2D& pt) const;
    Rect2D GetRectBox() const;

    void ReplaceEdge(const IEdgePtr& edge, const IEdgePtr& newEdge);
    void ReplaceEdgeByList(const IEdgePtr& edge, const EdgeList& newEdges);
    void RemoveEdge(const IEdgePtr& edge);
    // Rotates the loop so that the edge comes first, keeping the cyclic order.
    void SetStartEdge(const IEdgePtr& edge);
    // Splits an outer or scrap edge at the point into two new uncut edges of its kind; a common
    // edge is never split.
    void SplitEdge(const Point2D& pt, const IEdgePtr& edge);

    // Removes an edge between two common edges whose partners meet the same third loop's
    // common edges: the sliver where three part instances meet.
    void RemoveJunctionEdges();
    // Removes two non-common edges between two common edges towards one neighbour whose
    // partners follow each other in that neighbour: a notch against one part instance. Loops
    // of fewer than four edges are left alone.
    void RemoveNotchEdges();

private:
    EdgeListPtr EdgesOfType(int type) const;

    int64_t m_partInstID = 0;
    EdgeListPtr m_edges;
};

using EdgeLoopPtr = boost::shared_ptr<EdgeLoop>;

} // namespace Quorvant
