/*
 * Turns picks on a sheet into the loop instances or start cuts that an edit has to touch. Gather
 * matches instances by loop id, while the start-cut methods compare pointers, so two instances
 * count as one when they hold the same start-cut object, not merely equal data. Nothing is kept
 * between calls: each public method builds a new container and leaves its inputs unchanged.
 */
#include "partlayout/loopedit/LoopInstanceSpread.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

LoopInstanceListPtr LoopInstanceSpread::Gather(const LoopInstanceListPtr& sheetLoopInsts, const LoopInstancePtr& picked,
                                               bool spread)
{
    auto result = boost::make_shared<LoopInstanceList>();
    // A missing pick gives an empty list rather than null, so the result can be iterated without a
    // check.
    if (!picked)
        return result;
    if (!spread || !sheetLoopInsts) {
        result->push_back(picked);
        return result;
    }
    // The picked instance is not added separately: it is in the result only if the sheet list
    // holds it.
    for (const LoopInstancePtr& loopInst : *sheetLoopInsts)
        if (loopInst && loopInst->GetLoopID() == picked->GetLoopID())
            result->push_back(loopInst);
    return result;
}

namespace {

PatternLoopStartCutPtr SpreadStartCutOf(const LoopInstancePtr& loopInst)
{
    return loopInst && loopInst->GetCacheData() ? loopInst->GetCacheData()->GetLoopStartCutData()
                                                 : PatternLoopStartCutPtr();
}

} // namespace

LoopInstanceListPtr LoopInstanceSpread::DistinctByStartCut(const LoopInstanceList& loopInsts)
{
    auto result = boost::make_shared<LoopInstanceList>();
    std::vector<PatternLoopStartCutPtr> seen;
    for (const LoopInstancePtr& loopInst : loopInsts) {
        PatternLoopStartCutPtr const startCut = SpreadStartCutOf(loopInst);
        // Instances a, b, c with start cuts S1, S1, S2 give a and c. An instance without cache
        // data or without a start cut is dropped.
        if (startCut && std::find(seen.begin(), seen.end(), startCut) == seen.end()) {
            seen.push_back(startCut);
            result->push_back(loopInst);
        }
    }
    return result;
}

std::vector<PatternLoopStartCutPtr> LoopInstanceSpread::DistinctStartCuts(const LoopInstanceList& loopInsts)
{
    std::vector<PatternLoopStartCutPtr> result;
    LoopInstanceListPtr const firsts = DistinctByStartCut(loopInsts);
    for (const LoopInstancePtr& loopInst : *firsts)
        result.push_back(SpreadStartCutOf(loopInst));
    return result;
}

LoopInstanceSpread::StartCutPairs LoopInstanceSpread::DistinctStartCutPairs(const StartCutPairs& pairs)
{
    StartCutPairs result;
    std::vector<PatternLoopStartCutPtr> seen;
    for (const auto& pair : pairs)
        if (pair.first && std::find(seen.begin(), seen.end(), pair.first) == seen.end()) {
            seen.push_back(pair.first);
            result.push_back(pair);
        }
    return result;
}

LoopInstanceSpread::StartCutPairs LoopInstanceSpread::SpreadStartCutPairs(const LoopInstanceList& sheetLoopInsts,
                                                                          const StartCutPairs& pairs)
{
    // May hold nulls and repeats: two picked start cuts of one loop with three instances on the
    // sheet give six entries. The closing DistinctStartCutPairs removes both.
    StartCutPairs widened;
    for (const auto& pair : pairs) {
        IPatternLoopPtr const loop = pair.first ? pair.first->GetPatternLoop() : IPatternLoopPtr();
        if (!loop)
            continue;
        for (const LoopInstancePtr& loopInst : sheetLoopInsts)
            if (loopInst && loopInst->GetLoopID() == loop->GetID())
                widened.emplace_back(SpreadStartCutOf(loopInst), loopInst->GetStartCutPt());
    }
    return DistinctStartCutPairs(widened);
}

} // namespace Quorvant
