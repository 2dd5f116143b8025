#include "partlayout/loopedit/LoopInstanceSpread.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

LoopInstanceListPtr LoopInstanceSpread::Gather(const LoopInstanceListPtr& sheetLoopInsts, const LoopInstancePtr& picked,
                                               bool spread)
{
    auto result = boost::make_shared<LoopInstanceList>();
    if (!picked)
        return result;
    if (!spread || !sheetLoopInsts) {
        result->push_back(picked);
        return result;
    }
    for (const LoopInstancePtr& loopInst : *sheetLoopInsts)
        if (loopInst && loopInst->GetLoopID() == picked->GetLoopID())
            result->push_back(loopInst);
    return result;
}

std::vector<PatternLoopStartCutPtr> LoopInstanceSpread::DistinctStartCuts(const LoopInstanceList& loopInsts)
{
    std::vector<PatternLoopStartCutPtr> result;
    for (const LoopInstancePtr& loopInst : loopInsts) {
        PatternLoopStartCutPtr const startCut = loopInst ? loopInst->GetCacheData()->GetLoopStartCutData()
                                                         : PatternLoopStartCutPtr();
        if (startCut && std::find(result.begin(), result.end(), startCut) == result.end())
            result.push_back(startCut);
    }
    return result;
}

} // namespace Quorvant
