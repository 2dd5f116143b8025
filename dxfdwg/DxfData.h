#pragma once
// A drawing as the reader gives it: the single patterns (lines, arcs, circles, ellipses) and
// the polylines (PolygonPatterns of lines and arcs: polylines, elliptical arcs and splines as
// chords), in drawing units and in the order the drawing holds them, caches up to date. These
// are the two lists that PatternLoopBuilder::BuildPartCadData takes; the drawing road takes
// the single entities as records instead.
#include "geometrybase/LineArc2DList.h"
#include "geometryfeature/DrawingEntities.h"
#include "geometryfeature/PatternList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class DxfData {
public:
    // Two empty lists, no $INSUNITS, nothing skipped.
    DxfData();

    // A drawing read with its single entities kept as records (DxfDwgConvertor::ExtractDrawing)
    // makes their patterns on the first call.
    PatternListPtr GetPatterns() const;
    PatternListPtr GetPolylines() const { return m_polylines; }
    // Whether neither list holds anything.
    bool Empty() const;
    // The single entities as records, for a drawing read so; the reader fills them.
    bool HoldsEntities() const { return m_holdsEntities; }
    void HoldEntities() { m_holdsEntities = true; }
    DrawingEntities& GetEntities() { return m_entities; }
    // The records given away whole (for the drawing road), the patterns' list left empty.
    DrawingEntities TakeEntities();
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
    mutable PatternListPtr m_patterns;
    mutable DrawingEntities m_entities;
    mutable bool m_holdsEntities = false;
    PatternListPtr m_polylines;
    int m_insUnits = -1;
    int m_skipped = 0;
};

using DxfDataPtr = boost::shared_ptr<DxfData>;

} // namespace Quorvant
