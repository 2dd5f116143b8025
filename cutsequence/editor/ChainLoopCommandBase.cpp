/*
 * Prepares the helpers that put a loop into a chain and offers the start point move and its
 * reversal to derived commands. The constructor builds the helpers from the list's present state,
 * so a command has to be made when the list stands as its first Do will find it. Without a loop or
 * a picked point there is no mover, and both start point methods do nothing.
 */
#include "cutsequence/editor/ChainLoopCommandBase.h"

#include "cutsequence/LoopSequenceManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// partInsts and configData are copied where other arguments are moved, since a later initialiser
// or the body still reads them and would find them null.
ChainLoopCommandBase::ChainLoopCommandBase(int nameTextID, EditorData editorData, CutSequenceListPtr cutSeqs,
                                           ConfigDataPtr configData, PartPlacementListPtr,
                                           PartInstanceListPtr partInsts, LoopInstanceListPtr outerLoops,
                                           ChainCutSequencePtr chain, LoopInstancePtr loop,
                                           const boost::shared_ptr<LoopPt>& loopPt)
    : SequenceCommandBase(nameTextID, std::move(editorData), std::move(cutSeqs), configData),
      m_pChainSeq(std::move(chain)), m_pLoop(std::move(loop)), m_avoidance(std::move(outerLoops), partInsts, configData)
{
    if (m_pLoop && loopPt)
        m_pStartPtMover = boost::make_shared<StartPtMover>(m_pLoop->CachedStartCut(), *loopPt,
                                                           m_pConfigData ? m_pConfigData->GetLeadConfigItem_FW()
                                                                         : LeadAssignmentRulePtr());
    // Stays null unless the loop, its part instance, the instance list and the sequencing rule are
    // all present; the adder is built either way.
    CutSequenceListPtr innerSeqs;
    if (m_pLoop && m_pLoop->GetPartInstance() && partInsts && m_pConfigData && m_pConfigData->GetSeqConfigItem())
        innerSeqs = LoopSequenceManager::GenLoopSeqs_4_innerLoops(m_pCutSeqs, m_pLoop->GetPartInstance(), partInsts,
                                                                  m_pConfigData.get());
    m_pOutLoopAdder = boost::make_shared<OutLoopAdder>(
        m_pCutSeqs, m_pLoop ? m_pCutSeqs->GetCutSequenceByLoopInstance(m_pLoop.get()) : ICutPartSequencePtr(),
        innerSeqs, m_pChainSeq ? m_pChainSeq->GetID() : -1, m_pConfigData);
}

ChainLoopCommandBase::~ChainLoopCommandBase() = default;

void ChainLoopCommandBase::MoveStartPt()
{
    if (m_pStartPtMover)
        m_pStartPtMover->MoveStartPt();
}

void ChainLoopCommandBase::RestoreStartPt()
{
    if (m_pStartPtMover)
        m_pStartPtMover->RestoreStartPt();
}

} // namespace Quorvant
