#pragma once
// A drawing as the reader gives it: the single patterns (lines, arcs, circles, ellipses) and
// the polylines (PolygonPatterns of lines and arcs: polylines, elliptical arcs and splines as
// chords), in drawing units and in the order the drawing holds them, caches up to date. These
// are the two lists that PatternLoopBuilder::BuildPartCadData takes.
#include "geometrybase/LineArc2DList.h"
#include "geometryfeature/PatternList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class DxfData {
public:
    // Two empty lists, no $INSUNITS, nothing skipped.
    DxfData();

    PatternListPtr GetPatterns() const { return m_patterns; }
    PatternListPtr GetPolylines() const { return m_polylines; }
    // Every line and arc of both lists (copies), single patterns first: the drawing for a
    // preview, in drawing units.
    boost::shared_ptr<LineArc2DList> Calculate2DLineArcs() const;

    // The drawing's $INSUNITS as read (0 unitless, 1 inch, 4 millimetre, ...); -1 when the
    // header has none. It is information only: the import unit comes from the options.
    int GetInsUnits() const { return m_insUnits; }
    void SetInsUnits(int units) { m_insUnits = units; }
    // The entities left out: text, hatches, dimensions, 3-D entities, tilted extrusions,
    // blocks nested too deep, curves that come to no length. (A drawing that writes a number
    // as not finite is refused as damaged.)
    int GetSkippedCount() const { return m_skipped; }
    void SetSkippedCount(int count) { m_skipped = count; }

private:
    PatternListPtr m_patterns;
    PatternListPtr m_polylines;
    int m_insUnits = -1;
    int m_skipped = 0;
};

using DxfDataPtr = boost::shared_ptr<DxfData>;

} // namespace Quorvant
