#pragma once
// The cut side of every start cut the loop instances reach, each start cut once: a reversal
// of the cut direction exchanges sides 0 and 1, so tests read directions from it.
#include "cutfeature/PatternLoopStartCut.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/model/LoopInstanceList.h"

#include <map>

namespace Quorvant::Testing {

inline std::map<PatternLoopStartCut*, tagLoopCutSide> StartCutSides(const LoopInstanceList& loopInsts)
{
    std::map<PatternLoopStartCut*, tagLoopCutSide> result;
    for (const LoopInstancePtr& li : loopInsts) {
        PatternLoopStartCutPtr const sc = li->GetCacheData()->GetLoopStartCutData();
        result[sc.get()] = sc->GetLoopCutSide();
    }
    return result;
}

} // namespace Quorvant::Testing
