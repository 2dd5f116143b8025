/*
 * Turns one sequence into cut nodes: first the rapid moves to the pierce point, then the loop
 * through the PatternLoopCutter call for its kind. The trace-point states of this sequence and the
 * next decide whether the head moves at either end. At the end the nodes are tied to the sequence
 * and the loop is recorded as cut.
 */
#include "cutsequence/LoopSequenceCutter.h"

#include "cutsequence/GridLoopSequence.h"
#include "cutsequence/PatternLoopCutter.h"
#include "cutsequence/TraceLineNodes.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

CutNodeListPtr LoopSequenceCutter::LoopSeq2CutNodes(const Point2D& current, const LoopInstanceListPtr& cutLoops,
                                                    int nextState) const
{
    const LoopInstancePtr loopInst = m_sequence->GetLoopInst();
    CutNodeListPtr nodes = GenTraceLineNodes(current, LoopInstManager::GetPiercePt(loopInst.get()), m_sequence->GetTracePts());
    // State 0 means an ordinary move with the head up. With this state 0 and the next one 1, the
    // head drops at the pierce and stays down at the end.
    const int dropHead = m_sequence->GetTracePtState() == 0 ? 1 : 0;
    const int raiseHead = nextState == 0 ? 1 : 0;
    const int leadOutOff = m_sequence->LeadOutOff();

    // Stays null for a plain loop sequence, which is how an array loop there is cut without
    // avoidance.
    AvoidDataPtr avoid;
    bool cut = true;
    if (m_sequence->GetCutSequenceType() == CUTSEQ_GRID_LOOP_SEQUENCE) {
        if (auto const grid = boost::dynamic_pointer_cast<GridLoopSequence>(m_sequence))
            avoid = grid->GetAvoidData();
    } else if (m_sequence->GetCutSequenceType() != CUTSEQ_LOOP_SEQUENCE) {
        cut = false;
    }
    if (cut) {
        switch (loopInst->GetCacheData()->GetPatternLoop()->GetLoopType()) {
        case LOOP_POLYGON:
            nodes->Append(PatternLoopCutter::LoopInst2CutNodes(leadOutOff, dropHead, raiseHead, loopInst));
            break;
        case LOOP_STD:
            nodes->Append(PatternLoopCutter::StdLoopInst2CutNodes(leadOutOff, dropHead, raiseHead, loopInst));
            break;
        case LOOP_ARRAY:
            nodes->Append(PatternLoopCutter::ArrayLoopInst2CutNodes(cutLoops.get(), leadOutOff, dropHead, raiseHead,
                                                                    loopInst, avoid));
            break;
        }
    }
    // Done after the appends, so that the rapid moves and the loop's nodes alike carry the id.
    for (const ICutNodePtr& node : *nodes)
        node->SetParentID(m_sequence->GetID());
    if (cutLoops)
        cutLoops->push_back(loopInst);
    return nodes;
}

} // namespace Quorvant
