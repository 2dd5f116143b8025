#pragma once

#include "geometrybase/PolyPoint.h"
#include "geometrybase/PolyPtList.h"
#include "geometrybase/Polygon2D.h"

#include <utility>
#include <vector>

namespace Quorvant {

// Traces the outlines that the edges of two polygons A and B form, passing from one polygon
// to the other where they meet at vertices: shared vertices, a vertex of one on an edge of
// the other, and stretches of edges lying on one another. B enters reversed, so the outlines
// run along B against its direction: with A and B counter-clockwise the positive outlines are
// A minus B. Edges that cross away from every vertex are not seen; callers insert such
// crossings, and the vertices of one polygon lying on the other's edges, as vertices of both
// polygons first (PolygonProcessor::SubtractPolygon does).
//
// Use once: PolyPtList::Build(A, B), Init(A, B), Process(list), ComparePoly(result).
class PolyTracer {
public:
    using Outline = std::pair<Polygon2D, std::vector<Polygon2D>>;

    // Fills the edge, vertex and vertex-record lists.
    void Init(Polygon2D const& a, Polygon2D const& b);
    // The sweep: edges enter and leave the status list, neighbouring edges of the two
    // polygons are cut at their common points and cross-linked there. Consumes the list.
    void Process(PolyPtList& list);
    // The outlines, each with an empty hole list, traced along the links of the sweep: the
    // next link along a polygon, the cross link to the other polygon at a common point. Every
    // edge piece bounds either A minus B (A's pieces outside B, B's inside A) or the reversed
    // outline of B minus A (the rest); a stretch shared by both polygons bounds one of each
    // when the polygons lie on either side of it, and neither (both marked overlapping) when
    // they lie on the same side. A chain takes the cross link when the edge it names bounds
    // the same outline, and keeps to its own polygon otherwise (a mere touch). Only chains
    // that return to their first edge are outlines; an open chain is dropped with a warning.
    void ComparePoly(std::vector<Outline>& pairs);
    // A diagnostic walk over the lists with no output.
    void PrintObject() const;

    std::vector<PolyEdge> const& Edges() const { return m_edges; }
    std::vector<PolyEdge> const& Status() const { return m_result; }

    // The relation of a to b at the x of `at`: below, above, the same, or none when the x is
    // outside either edge.
    static PolyPtRelation CompareEdge(PolyEdge const& a, PolyEdge const& b, PolyPoint const& at);

private:
    using Record = std::pair<std::vector<PolyEdge>, std::vector<PolyEdge>>; // by left point, by right point

    void AddEdges(Polygon2D const& p, int32_t first, int32_t tag);
    void AddToResult(PolyEdge const& e);
    int DeleteFromResult(PolyEdge const& e);
    int Above(PolyEdge const& e, PolyEdge& out) const;
    int Below(PolyEdge const& e, PolyEdge& out) const;
    PolyEdge* SearchEdge(PolyPoint const& v, PolyEdge const& e);
    bool InResult(int32_t id) const;
    // The outline each edge bounds: 1 for A minus B, -1 for B minus A reversed, 0 for an
    // overlapping edge; sets the overlap flags.
    std::vector<int> Classify();
    template <typename F>
    void ForEachStartingAt(PolyPoint const& p, F&& f);
    // The sweep links only edges that it finds beside each other: an edge ending at a common
    // point beside none of the other polygon's edges there has no cross link yet. It gets the
    // other polygon's edge leaving that point, one bounding the same outline where there is one.
    void CompleteCrossLinks(std::vector<int> const& side);
    // The edge after e on its outline: the cross link at a common point when the edge it
    // names bounds the same outline, else the next link when that one does; -1 when neither.
    int32_t Successor(PolyEdge const& e, std::vector<int> const& side) const;

    // Inserts a cut point at its place among the pending events.
    void InsertEvent(PolyPtList& list, PolyPoint const& p) const;
    void NeighbourTest(PolyEdge& n, PolyEdge& e, PolyPtList& list);
    void RefreshResult(PolyPoint const& p, PolyPtList& list);
    int EdgeCommonPt(PolyEdge const& a, PolyEdge const& b, std::vector<PolyPoint>& out) const;
    int GetCommonPt(PolyEdge const& a, PolyEdge const& b, PolyPoint const& c, std::vector<PolyPoint>& out) const;
    void CheckCommon(std::vector<PolyPoint> const& cps);
    void CheckNextEdge(PolyPoint const& c, PolyEdge const& a, PolyEdge const& b);
    void CutEdge(PolyPoint const& c, PolyEdge& a, PolyEdge& b, PolyPtList& list);
    void CutEdge(PolyPoint const& c, PolyEdge const& e, PolyEdge& first, PolyEdge& second, PolyEdge const& other);
    void CutNextEdge(PolyPoint const& c, PolyEdge const& e, PolyEdge& first, PolyEdge& second, PolyEdge const& q);
    void ProcessEdge(PolyPoint const& c, PolyEdge& e, PolyEdge const& first, PolyEdge const& second);

    std::vector<PolyEdge> m_result;
    std::vector<PolyEdge> m_edges;
    std::vector<PolyPoint> m_vertices;
    std::vector<Record> m_records;
    Polygon2D m_a, m_b; // B as entered, reversed
    std::vector<int32_t> m_byStart; // edge ids by the x of their start point
    size_t m_head = 0;              // the events consumed so far by Process
};

} // namespace Quorvant
