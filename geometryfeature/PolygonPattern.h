#pragma once
// A polyline (type 310): an ordered, connected chain of lines and arcs held as one pattern,
// the working form of a contour while loops are built. Never stored. The base point and base
// vector are not used. Copies share the element list and copy the polyline fields.
//
// Two points coincide for the chain-building operations when |dx| + |dy| < 1e-4.
#include "geometryfeature/PatternBase.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class PolygonPattern : public PatternBase, public boost::enable_shared_from_this<PolygonPattern> {
public:
    // A new empty chain, both flags false, start point (0, 0).
    PolygonPattern();
    // Takes the given list itself (not a copy).
    explicit PolygonPattern(LineArc2DListPtr elements);
    PolygonPattern(const PolygonPattern& other);
    PolygonPattern& operator=(const PolygonPattern& other);
    ~PolygonPattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_POLYGON; }
    // The chain itself (shared); callers change it through this.
    LineArc2DListPtr GetConnectedLineArc2Ds() const { return m_elements; }
    void SetIsFromOdDb2dPolyline(bool from) { m_fromPolyline = from; }
    bool GetIsFromOdDb2dPolyline() const { return m_fromPolyline; }
    void SetIsOpenOdDb2dPolyline(bool open) { m_openPolyline = open; }
    bool GetIsOpenOdDb2dPolyline() const { return m_openPolyline; }
    void SetStartPt_of_OdDb2dPolyline(Point2D const& pt) { m_polylineStart = pt; }
    Point2D GetStartPt_of_OdDb2dPolyline() const { return m_polylineStart; }

    // The first element's start and the last element's end; the chain must not be empty
    // (std::out_of_range otherwise).
    Point2D GetStartPoint() const override { return GetStartPoint_byRef(); }
    Point2D GetEndPoint() const override { return GetEndPoint_byRef(); }
    Point2D const& GetStartPoint_byRef() const;
    Point2D const& GetEndPoint_byRef() const;
    // On the first element; a line keeps its end.
    void SetStartPoint(Point2D const& pt) override;
    // On the last element.
    void SetEndPoint(Point2D const& pt) override;
    // Every element's start, then the last end, each only when no point within 1e-4 of it is
    // in the list yet (points there before the call included).
    void GetSnapPoints(Point2DList& pts) const override;
    // The smallest distance to the elements.
    double DistanceTo(Point2D const& pt) const override;
    // A deep copy of the chain, in its own order and direction.
    LineArc2DListPtr Calculate2DLineArcs() const override;
    // The chain becomes a deep copy of the other polyline's; the polyline fields stay.
    void UpdateFrom(IPatternPtr const& other) override;
    // 1 when the other polyline runs through the same points, in either direction: equal
    // counts, every element start and the last end coincide (the other's chain taken reversed
    // when the two starts do not coincide, and a closed chain tried both ways). Element kinds
    // and bulges are not compared; two empty chains are duplicates. Any other kind of pattern
    // gives 0.
    int IsDuplicate(IPatternPtr const& other) const override;
    int Accept(IPatternVisitorPtr const& visitor) override;
    // A new polyline over a deep copy of the chain: new id, flags false, start (0, 0), no
    // relations.
    IDataPtr Clone() const override;
    // Type (read-only, the text of "Line") and Length (total length, "%.4f"); nothing is
    // editable.
    DataProperty GetProperty() const override;
    void UpdateProperty(DataPropItem&) override {}

    // Code of the warning for an empty chain handed to AddLineArc2DList_2_PolygonPattern.
    static constexpr int EmptyChainWarning = 266354;

    // Appends e when it touches the chain's last element q at either end, turning the pieces
    // so that they connect: a single first element is reversed when e meets only its start,
    // and e is reversed when its end meets q's end. The first element of an empty chain is
    // reversed when both polyline flags are set and its end is the polyline's start point.
    // An element touching only the start of the last element of a longer chain is appended
    // unturned; one touching nothing is not appended.
    void AddLineArc2D_2_PolygonPattern(boost::shared_ptr<ILineArc2D> const& e);
    // The same for a connected chain of elements (f its first, b its last): the chain is
    // reversed as a whole where a single element would be. An empty chain is reported with
    // EmptyChainWarning and nothing is added. The elements are shared, not copied; the chain
    // is reversed in place when it is turned. The pattern's own list is not appended.
    void AddLineArc2DList_2_PolygonPattern(LineArc2DListPtr const& list);
    // True for a chain of exactly two elements that double back on each other: two lines, the
    // second one the first's way back; or two arcs, the first no full circle, covering the
    // same stretch of one circle.
    bool IsTwoOverlappedLineArc2Ds() const;
    // With two or more elements, makes every joint exact (each element starts where the one
    // before it ends) and, when the gap between end and start is at most tolerance, closes the
    // chain exactly on its start.
    void ClampPolygonPattern(double tolerance);
    // True when the gap between the chain's end and start is less than tolerance (strictly);
    // an empty chain is not closed.
    bool IsClosedPolygon(double tolerance) const;

protected:
    // The chain's own elements in a list of the cache's own: no copy of any curve. Nothing
    // changes a polyline's curves through its cache (readers compare boxes, counts, lengths
    // and points), and a curve changed in place through the chain shows in the cache at once,
    // its box after the next UpdateCache. A list of the cache's own keeps elements added to or
    // dropped from the chain out of it until then.
    LineArc2DListPtr CacheExpansion() const override;
    // The chain's elements into the cache's list (its buffer kept: a polyline's cache is
    // refreshed several times while loops are built).
    bool RefillExpansion(LineArc2DList& list) const override;

private:
    LineArc2DListPtr m_elements;
    bool m_fromPolyline = false;
    bool m_openPolyline = false;
    Point2D m_polylineStart;
};

using PolygonPatternPtr = boost::shared_ptr<PolygonPattern>;

} // namespace Quorvant
