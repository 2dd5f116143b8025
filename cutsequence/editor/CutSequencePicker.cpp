/*
 * Translates a point on the sheet into the sequences that an order change should move. PickAt goes
 * from point to loop to sequence and stops there for a single pick; with apply-part it passes both
 * to WholePartsOf, which widens the result by part instance. Failed lookups give an empty list,
 * not null.
 */
#include "cutsequence/editor/CutSequencePicker.h"

#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// These are the types whose pick widens to all part instances of the sequence, not just to the
// part of the picked loop.
bool TakesWholeParts(const ICutSequencePtr& seq)
{
    switch (seq->GetCutSequenceType()) {
    case CUTSEQ_BRIDGE_SEQUENCE:
    case CUTSEQ_CHAIN_CUT_SEQUENCE:
    case CUTSEQ_GRID_CUT_SEQUENCE: return true;
    default: return false;
    }
}

} // namespace

CutSequenceListPtr CutSequencePicker::PickAt(const CutSequenceList& list, const LoopInstanceListPtr& candidates,
                                             const Point2D& pt, bool applyPart)
{
    auto picked = boost::make_shared<CutSequenceList>();
    // A null candidate list is treated like one without loops.
    LoopInstancePtr const loop = candidates ? LoopInstManager::GetClosestLoopInst(candidates, pt) : LoopInstancePtr();
    if (!loop)
        return picked;
    ICutPartSequencePtr const seq = list.GetCutSequenceByLoopInstance(loop.get());
    if (!seq)
        return picked;
    if (!applyPart) {
        picked->push_back(seq);
        return picked;
    }
    return WholePartsOf(list, loop, seq);
}

CutSequenceListPtr CutSequencePicker::WholePartsOf(const CutSequenceList& list, const LoopInstancePtr& loop,
                                                   const ICutPartSequencePtr& seq)
{
    if (TakesWholeParts(seq))
        return list.GetCutSequencesByPartInstances(seq->GetPartInsts());
    PartInstancePtr const part = loop->GetPartInstance();
    LoopInstancePtr const outer = LoopInstManager::GetOuterLoopInst(part);
    ICutPartSequencePtr const outerSeq = outer ? list.GetCutSequenceByLoopInstance(outer.get()) : ICutPartSequencePtr();
    // A hole with its own sequence still follows its outer loop. If a chain cuts the outer loops
    // of parts P1 and P2, picking a hole in P1 takes the sequences of both parts, so the group
    // stays together.
    if (outerSeq && TakesWholeParts(outerSeq))
        return list.GetCutSequencesByPartInstances(outerSeq->GetPartInsts());
    return list.GetCutSequencesByPartInstance(part);
}

} // namespace Quorvant
