/*
 * The constructor gathers everything both directions need: the grid, its instances, the new
 * placements and their instances. Do and UnDo then only exchange these fixed sets in the two
 * shared lists, so repeated undo and redo put back the same objects instead of building new ones.
 */
#include "partlayout/editor/ExplodeGridPartPlacementCommand.h"

#include "basedata/DataText.h"
#include "partlayout/calc/PartPmtManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

ExplodeGridPartPlacementCommand::ExplodeGridPartPlacementCommand(EditorData editorData, PartPlacementListPtr partPmts,
                                                                 PartInstanceListPtr partInsts,
                                                                 PartPlacementPtr gridPartPmt,
                                                                 PartPlacementListPtr newPartPmts)
    : CommandBase(DataText::TranslateString(NameText), std::move(editorData)), m_pPartPmts(std::move(partPmts)),
      m_pPartInsts(std::move(partInsts)), m_pGridPartPmt(std::move(gridPartPmt)),
      m_pNewPartPmts(newPartPmts ? std::move(newPartPmts) : boost::make_shared<PartPlacementList>())
{
    // The lookup has to happen before Do, while the grid's instances are still in the sheet's
    // list. A null result becomes an empty list, so Do and UnDo can iterate without checks.
    m_pGridPartInsts = m_pPartInsts->GetPartInstanceByPartPlacement(m_pGridPartPmt);
    if (!m_pGridPartInsts)
        m_pGridPartInsts = boost::make_shared<PartInstanceList>();
    m_pNewPartInsts = PartPmtManager::BuildPartInsts(m_pNewPartPmts);
    if (!m_pNewPartInsts)
        m_pNewPartInsts = boost::make_shared<PartInstanceList>();
}

ExplodeGridPartPlacementCommand::~ExplodeGridPartPlacementCommand() = default;

void ExplodeGridPartPlacementCommand::Do()
{
    // With placements A, G, B and G exploded into S1 and S2, Do leaves A, B, S1, S2. UnDo then
    // gives A, B, G, so the grid does not return to its old position.
    m_pPartPmts->RemovePartPmt(m_pGridPartPmt);
    m_pPartInsts->DeletePartInstances(m_pGridPartInsts);
    m_pPartPmts->insert(m_pPartPmts->end(), m_pNewPartPmts->begin(), m_pNewPartPmts->end());
    m_pPartInsts->insert(m_pPartInsts->end(), m_pNewPartInsts->begin(), m_pNewPartInsts->end());
    Finish();
}

void ExplodeGridPartPlacementCommand::UnDo()
{
    m_pPartPmts->DelPartPmtList(m_pNewPartPmts);
    m_pPartInsts->DeletePartInstances(m_pNewPartInsts);
    m_pPartPmts->push_back(m_pGridPartPmt);
    m_pPartInsts->insert(m_pPartInsts->end(), m_pGridPartInsts->begin(), m_pGridPartInsts->end());
    Finish();
}

void ExplodeGridPartPlacementCommand::Finish()
{
    // Both lists are complete and marked before observers are told, so an observer reading them
    // sees placements and instances that match.
    m_pPartPmts->SetModified(1);
    m_pPartInsts->SetModified(1);
    m_pPartPmts->NotifyAllObserver(-1);
}

} // namespace Quorvant
