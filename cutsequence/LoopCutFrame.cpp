/*
 * Builds what stands before and after a loop's contour moves. Head puts the tool and
 * loop-information nodes first and then the entry, while Tail gives the exit alone. Both read the
 * cached start cut, whose points are in the loop's own coordinates, and place the result with the
 * instance's transform.
 */
#include "cutsequence/LoopCutFrame.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutsequence/LeadCutter.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/LoopToolCutter.h"
#include "cutsequence/PierceCutter.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/model/PartInstance.h"
#include "partlayout/model/PartPlacement.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

CutNodeListPtr LoopCutFrame::Head(const LoopInstance& loopInst, int dropHead, int sequenceType)
{
    const LoopInstanceCachePtr cache = loopInst.GetCacheData();
    const PatternLoopStartCutPtr startCut = cache->GetLoopStartCutData();
    const Matrix2D m = loopInst.GetTransformMat();
    CutNodeListPtr nodes = LoopToolCutter::GenerateCutNodes(cache->GetLoopTool());
    const int64_t partID = loopInst.GetPartInstance()->GetPartPlacement()->GetPart()->GetID();
    nodes->push_back(boost::make_shared<LoopInfo_of_seq>(cache->GetPatternLoop()->IsBoundaryLoop(), partID,
                                                         sequenceType, std::string()));
    if (loopInst.EnableLeadIn()) {
        CutNodeListPtr const leadIn = LeadCutter::GenLeadinCutNodes(*startCut, m, dropHead);
        // The straight start is worked out while the list holds the lead-in alone, because
        // StraightOntoArc expects the pierce at its front; after the append the tool and
        // information nodes would come first.
        LeadCutter::StraightOntoArc(*leadIn, loopInst);
        nodes->Append(leadIn);
    } else {
        // A copy is transformed, so the cached point stays in the loop's own coordinates for the
        // next call.
        Point2D piercePt = startCut->GetCacheData()->GetPiercePt();
        piercePt *= m;
        nodes->Append(PierceCutter::GenDoPierceCutNodes(piercePt, startCut->GetLoopCutSide(), dropHead, 1, 0));
    }
    return nodes;
}

CutNodeListPtr LoopCutFrame::Tail(const LoopInstance& loopInst, int leadOutOff, int raiseHead)
{
    const PatternLoopStartCutPtr startCut = loopInst.GetCacheData()->GetLoopStartCutData();
    const Matrix2D m = loopInst.GetTransformMat();
    // Switching the lead-out off matters just for a loop that has one; a loop without one takes
    // the second branch of the choice below whatever the flag says.
    if (loopInst.EnableLeadOut() && leadOutOff == 0)
        return LeadCutter::GenLeadoutCutNodes(*startCut, m, raiseHead);
    // Without its lead-out the cut ends at the end-cut point; the lead-out's end, where the
    // start cut puts the un-pierce, is never reached then.
    Point2D at = loopInst.EnableLeadOut() ? startCut->CalculateEndCutPt(0)
                                          : PatternLoopStartCutDataProcessor::CalcUnPiercePt(startCut.get(), 0);
    at *= m;
    return PierceCutter::GenUnPierceCutNodes(at, raiseHead, 0);
}

} // namespace Quorvant
