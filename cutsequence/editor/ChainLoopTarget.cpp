/*
 * Chooses the boundary loop a chain action would snap to and the point on it, then draws that
 * choice. Update makes the decision and stores the loop, the keep flag and the pick; KeepsStartPt,
 * PickedLoopPt and DrawMark read only this stored state, so they answer for the cursor of the last
 * Update. The pick is computed only when the start cut is not kept; after a kept one, the point
 * and node index are those of an earlier update.
 */
#include "cutsequence/editor/ChainLoopTarget.h"

#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/IArrayPattern.h"
#include "options/QVOptionInfo.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

int ChainLoopTarget::CaptureDistancePixels()
{
    return QVOptionInfo::GetInstance()->GetSheetEditParam()->GetLoopCaptureDistance();
}

void ChainLoopTarget::Update(const LoopInstanceListPtr& outerLoops, const Point2D& cursor, const GlViewPort* viewPort)
{
    LoopInstancePtr const closest = LoopInstManager::GetClosestLoopInst(outerLoops, cursor);
    double capture = CaptureDistancePixels();
    // Without a viewport the pixel count itself serves as the world distance.
    if (viewPort)
        viewPort->DToW(capture);
    // The limit is exclusive: with a capture of 5 world units, a loop at 4.9 is taken and one at
    // 5.0 is not.
    if (!closest || !(closest->DistanceTo(cursor) < capture)) {
        m_pLoop.reset();
        return;
    }
    m_pLoop = closest;
    m_iKeepStartPt = cursor.DistanceTo(closest->GetStartCutPt()) < capture ? 1 : 0;
    if (!m_iKeepStartPt)
        ComputePickPt(cursor);
}

void ChainLoopTarget::ComputePickPt(const Point2D& cursor)
{
    IPatternLoopPtr const loop = m_pLoop->CachedLoop();
    Matrix2D const mat = m_pLoop->GetTransformMat();
    // The cursor and node 0 are the fallback, left in place when there is no cached loop or an
    // array yields no first instance.
    m_pickPt = cursor;
    m_iPickNodeIndex = 0;
    if (!loop)
        return;
    if (loop->GetLoopType() == LOOP_ARRAY) {
        PatternLoopNodeListPtr const nodes = loop->GetLoopNodes();
        // The array pattern is read from the loop's first node alone, so the node index stays 0
        // for array loops.
        auto const array = nodes && !nodes->empty() ? boost::dynamic_pointer_cast<IArrayPattern>(nodes->front()->GetPattern())
                                                    : IArrayPatternPtr();
        if (IPatternPtr const first = array ? array->GetFirstInst() : IPatternPtr())
            m_pickPt = first->GetClosestPt(cursor, mat);
        return;
    }
    loop->GetClosestPt(cursor, m_pickPt, m_iPickNodeIndex, mat);
}

boost::shared_ptr<LoopPt> ChainLoopTarget::PickedLoopPt() const
{
    if (!m_pLoop || m_iKeepStartPt)
        return boost::shared_ptr<LoopPt>();
    // The pick was found through the loop's transform, so the inverse takes it back to part
    // coordinates.
    return boost::make_shared<LoopPt>(m_pickPt.InverseTransform(m_pLoop->GetTransformMat()), m_iPickNodeIndex);
}

void ChainLoopTarget::DrawMark(PatternLoopCutFeatureDrawer& drawer) const
{
    if (KeepsStartPt())
        drawer.DrawFeatureLoc(m_pLoop->GetStartCutPt(), StartPtMarkColor);
    else if (m_pLoop)
        drawer.DrawPosRing(m_pickPt);
}

} // namespace Quorvant
