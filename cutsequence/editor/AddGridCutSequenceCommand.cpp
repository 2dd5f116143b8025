/*
 * Prepares the grid and the inner-loop sequences once, in the constructor, so that Do and UnDo
 * only move the same objects into and out of the list. A redo therefore brings back the same
 * sequences with the same IDs, without generating again.
 */
#include "cutsequence/editor/AddGridCutSequenceCommand.h"

#include "cutsequence/LoopSequenceManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

AddGridCutSequenceCommand::AddGridCutSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                                     ConfigDataPtr configData, PartInstanceListPtr allPartInsts,
                                                     PartInstanceListPtr gridPartInsts, tagRectCorner startCorner,
                                                     double beamWidth)
    : SequenceCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pGridSeq(boost::make_shared<GridCutSequence>()), m_pInnerLoopSeqs(boost::make_shared<CutSequenceList>())
{
    CutSequenceGenerationRule const* const rule = m_pConfigData ? m_pConfigData->GetSeqConfigItem() : nullptr;
    m_pGridSeq->SetPartInsts(gridPartInsts ? gridPartInsts : boost::make_shared<PartInstanceList>());
    m_pGridSeq->SetStartCorner(startCorner);
    // Without a rule or its grid parameters neither setter runs and the grid keeps its own
    // defaults.
    if (GridCutParamPtr const param = rule ? rule->GetGridCutParam() : GridCutParamPtr()) {
        m_pGridSeq->IsCCW_4_outer(param->IsCCW_4_outer());
        m_pGridSeq->IsVertical_4_inner(param->IsVertical_4_inner());
    }
    m_pGridSeq->SetBeamWidth(beamWidth);
    // Generated against the list as it stands at construction, so the command should be built
    // right before its first Do. The groups are joined in the order of the grid's instances.
    if (rule && gridPartInsts && allPartInsts)
        for (PartInstancePtr const& instance : *gridPartInsts) {
            CutSequenceListPtr const inner =
                LoopSequenceManager::GenLoopSeqs_4_innerLoops(m_pCutSeqs, instance, allPartInsts, m_pConfigData.get());
            m_pInnerLoopSeqs->insert(m_pInnerLoopSeqs->end(), inner->begin(), inner->end());
        }
    // The adder gets no part sequence to replace, and knows the grid by its ID.
    m_pInnerLoopAdder = boost::make_shared<OutLoopAdder>(m_pCutSeqs, ICutPartSequencePtr(), m_pInnerLoopSeqs,
                                                         m_pGridSeq->GetID(), m_pConfigData);
}

AddGridCutSequenceCommand::~AddGridCutSequenceCommand() = default;

void AddGridCutSequenceCommand::Do()
{
    // The grid goes in first because the inner loops are placed in front of it, which needs it in
    // the list.
    InsertSeq(-1, m_pGridSeq);
    m_pInnerLoopAdder->InsertInnerLoopSeqs();
    ListChanged();
}

void AddGridCutSequenceCommand::UnDo()
{
    // The reverse order of Do: the inner loops leave while the grid they were placed by is still
    // there.
    m_pInnerLoopAdder->DeleteInnerLoopSeqs();
    DeleteSeq(m_pGridSeq);
    ListChanged();
}

} // namespace Quorvant
