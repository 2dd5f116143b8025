#pragma once
// A polyline (type 310): an ordered, connected chain of lines and arcs held as one pattern,
// the working form of a contour while loops are built. Never stored. The base point and base
// vector are not used. Copies share the element list and copy the polyline fields.
//
// The chain-building operations (appending elements and chains, clamping, the closed and
// doubled-back tests, the duplicate test) come with the loop-processing side.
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
    int Accept(IPatternVisitorPtr const& visitor) override;
    // A new polyline over a deep copy of the chain: new id, flags false, start (0, 0), no
    // relations.
    IDataPtr Clone() const override;
    // Type (read-only, the text of "Line") and Length (total length, "%.4f"); nothing is
    // editable.
    DataProperty GetProperty() const override;
    void UpdateProperty(DataPropItem&) override {}

private:
    LineArc2DListPtr m_elements;
    bool m_fromPolyline = false;
    bool m_openPolyline = false;
    Point2D m_polylineStart;
};

using PolygonPatternPtr = boost::shared_ptr<PolygonPattern>;

} // namespace Quorvant
