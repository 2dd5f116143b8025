/*
 * Chooses by loop type which cutter produces the nodes of one loop in a joined run, either with
 * its pierce and leads or as a bare contour, and can afterwards overwrite the part ids in a
 * complete cut.
 */
#include "cutsequence/RunLoopCutter.h"

#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/PatternLoopCutter.h"
#include "cutsequence/StdPatternCutter.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

CutNodeListPtr RunLoopCutter::CutWholeLoop(const LoopInstancePtr& loopInst)
{
    switch (loopInst->GetCacheData()->GetPatternLoop()->GetLoopType()) {
    case LOOP_POLYGON:
        return PatternLoopCutter::LoopInst2CutNodes(0, 1, 1, loopInst);
    case LOOP_STD:
        return PatternLoopCutter::StdLoopInst2CutNodes(0, 1, 1, loopInst);
    default:
        return boost::make_shared<CutNodeList>();
    }
}

CutNodeListPtr RunLoopCutter::CutContour(const LoopInstancePtr& loopInst)
{
    const IPatternLoopPtr loop = loopInst->GetCacheData()->GetPatternLoop();
    switch (loop->GetLoopType()) {
    case LOOP_POLYGON:
        return PatternLoopCutter::GenWholeLoopCutNodes(loopInst);
    case LOOP_STD: {
        // A standard loop is cut through its first loop node, wrapped in a temporary pattern
        // instance whose cache is updated before the cutter takes it.
        auto inst = boost::make_shared<PatternInstance>(loopInst, loop->GetLoopNodes()->at(0));
        inst->UpdateCache();
        return StdPatternCutter(inst).GenWholeStdPatternCutNodes();
    }
    default:
        return boost::make_shared<CutNodeList>();
    }
}

bool RunLoopCutter::SetRunPartIDs(const CutNodeList& loopCut, const IntegerListPtr& partIDs)
{
    // The size is tested first because the lists for other loop types are empty; the cast gives
    // null for a node of another type.
    auto info = loopCut.size() > 1 ? boost::dynamic_pointer_cast<LoopInfo_of_seq>(loopCut[1]) : LoopInfo_of_seqPtr();
    if (!info)
        return false;
    info->SetPartIDs(partIDs);
    return true;
}

} // namespace Quorvant
