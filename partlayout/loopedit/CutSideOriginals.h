#pragma once
// What a cut-side action remembers of each contour it switches, keyed by (part-instance id,
// loop id): the cut offset and leads from before its first switch, with the lead lengths of
// the contour picked at that switch. A later switch of the same contour gets the same record,
// so the leads are rebuilt from the originals and not from what the last switch made. The map
// lives as long as its action.
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "partlayout/model/LoopInstance.h"

#include <map>
#include <utility>

namespace Quorvant {

class CutSideOriginals {
public:
    // The record of loopInst, made at its first request from its start cut and the lead
    // lengths of picked's start cut.
    CutSideSwitchState RecordFor(const LoopInstance& loopInst, const LoopInstance& picked);
    bool Empty() const { return m_records.empty(); }

private:
    std::map<std::pair<int64_t, int64_t>, CutSideSwitchState> m_records;
};

} // namespace Quorvant
