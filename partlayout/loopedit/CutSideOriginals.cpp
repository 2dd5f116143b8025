/*
 * Looks up a contour's side-switch record by its ids, or builds and stores one from the current
 * start cuts when there is none yet.
 */
#include "partlayout/loopedit/CutSideOriginals.h"

#include "cutfeature/PatternLoopStartCutCache.h"
#include "geometrybase/LineArc2DList.h"

namespace Quorvant {

namespace {

double LengthOf(const boost::shared_ptr<LineArc2DList>& geometry)
{
    return geometry ? geometry->GetTotalLength() : 0.0;
}

} // namespace

CutSideSwitchState CutSideOriginals::RecordFor(const LoopInstance& loopInst, const LoopInstance& picked)
{
    std::pair<int64_t, int64_t> const key(loopInst.GetPartInstanceID(), loopInst.GetLoopID());
    auto const found = m_records.find(key);
    // A hit ignores picked: if the first pick had leads of 5 and 3, these lengths stay even when a
    // later pick has 8 and 2.
    if (found != m_records.end())
        return found->second;
    PatternLoopStartCutPtr const startCut = loopInst.GetCacheData()->GetLoopStartCutData();
    PatternLoopStartCutPtr const pickedCut = picked.GetCacheData()->GetLoopStartCutData();
    // The picked contour may lack a start cut or its cache, which gives lead lengths of 0. The
    // start cut of loopInst itself must exist, as its leads are read below.
    PatternLoopStartCutCachePtr const lengths = pickedCut ? pickedCut->GetCacheData() : PatternLoopStartCutCachePtr();
    CutSideSwitchState const record(PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(startCut.get()),
                                    startCut->GetLeadIn(), startCut->GetLeadOut(),
                                    lengths ? LengthOf(lengths->GetLeadInGeom()) : 0.0,
                                    lengths ? LengthOf(lengths->GetLeadOutGeom()) : 0.0);
    m_records.emplace(key, record);
    return record;
}

} // namespace Quorvant
