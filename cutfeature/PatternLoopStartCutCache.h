#pragma once
// The computed geometry of a start cut: start-cut point, pierce point, the start marker, the
// lines and arcs of both leads and, for an array loop, the placements of its instances. It
// is valid only after the start cut's cache update ran, and it is never stored. A new cache
// has both points at (0, 0), no marker, two new empty lead lists and no repeat data; copies
// copy the points and share the four pointed-to objects.
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Point2D.h"
#include "geometrybase/RepeatData.h"
#include "geometrybase/Triangle2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class PatternLoopStartCutCache {
public:
    PatternLoopStartCutCache();
    PatternLoopStartCutCache(const PatternLoopStartCutCache& other) = default;
    PatternLoopStartCutCache& operator=(const PatternLoopStartCutCache& other) = default;
    ~PatternLoopStartCutCache() = default;

    void SetStartCutPt(const Point2D& pt) { m_startCutPt = pt; }
    const Point2D& GetStartCutPt() const { return m_startCutPt; }
    // Where the tool pierces: the start of the lead-in.
    void SetPiercePt(const Point2D& pt) { m_piercePt = pt; }
    const Point2D& GetPiercePt() const { return m_piercePt; }
    void SetStartPtGeom(boost::shared_ptr<Triangle2D> marker) { m_startPtGeom = std::move(marker); }
    boost::shared_ptr<Triangle2D> GetStartPtGeom() const { return m_startPtGeom; }
    // The lead-in ends at the start-cut point; the lead-out starts at the end-cut point.
    void SetLeadInBaseGeom(boost::shared_ptr<LineArc2DList> geometry) { m_leadInGeom = std::move(geometry); }
    boost::shared_ptr<LineArc2DList> GetLeadInGeom() const { return m_leadInGeom; }
    void SetLeadOutBaseGeom(boost::shared_ptr<LineArc2DList> geometry) { m_leadOutGeom = std::move(geometry); }
    boost::shared_ptr<LineArc2DList> GetLeadOutGeom() const { return m_leadOutGeom; }
    void SetRepeatData(boost::shared_ptr<RepeatData> repeat) { m_repeatData = std::move(repeat); }
    boost::shared_ptr<RepeatData> GetRepeatData() const { return m_repeatData; }

private:
    Point2D m_startCutPt;
    Point2D m_piercePt;
    boost::shared_ptr<Triangle2D> m_startPtGeom;
    boost::shared_ptr<LineArc2DList> m_leadInGeom;
    boost::shared_ptr<LineArc2DList> m_leadOutGeom;
    boost::shared_ptr<RepeatData> m_repeatData;
};

using PatternLoopStartCutCachePtr = boost::shared_ptr<PatternLoopStartCutCache>;

} // namespace Quorvant
