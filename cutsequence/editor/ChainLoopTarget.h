#pragma once
// What the cursor points at in the chain actions: the nearest boundary loop within the
// loop-capture distance (pixels, turned into world units at every update, so zooming changes
// it), else nothing (a free point). Within that distance of the loop's start-cut point the
// loop keeps its start cut; otherwise the start cut is to move to the pick point, the point of
// the loop nearest the cursor (of the first instance for an array loop).
#include "geometrybase/Point2D.h"
#include "utility/ColorRef.h"
#include "geometryfeature/LoopPt.h"
#include "partlayout/model/LoopInstanceList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;
class PatternLoopCutFeatureDrawer;

class ChainLoopTarget {
public:
    // The mark of a kept start-cut point: pure red.
    static constexpr COLORREF StartPtMarkColor = 255;

    // The loop-capture distance in pixels, the sheet-edit options' (read at every call).
    static int CaptureDistancePixels();

    void Update(const LoopInstanceListPtr& outerLoops, const Point2D& cursor, const GlViewPort* viewPort);
    void Reset() { m_pLoop.reset(); }

    LoopInstancePtr GetLoop() const { return m_pLoop; }
    bool KeepsStartPt() const { return m_pLoop && m_iKeepStartPt != 0; }
    Point2D GetPickPt() const { return m_pickPt; }
    int GetPickNodeIndex() const { return m_iPickNodeIndex; }
    // The pick point in part coordinates on its node; null without a loop or when the start
    // cut is kept.
    boost::shared_ptr<LoopPt> PickedLoopPt() const;
    // The red mark at a kept start-cut point or the ring at the pick point; nothing without a
    // loop.
    void DrawMark(PatternLoopCutFeatureDrawer& drawer) const;

private:
    void ComputePickPt(const Point2D& cursor);

    LoopInstancePtr m_pLoop;
    int m_iKeepStartPt = 0;
    Point2D m_pickPt;
    int m_iPickNodeIndex = -1;
};

} // namespace Quorvant
