/*
 * Removes a fixed set of placements and their instances, and can put the same objects back. Both
 * sets are gathered in the constructor, which therefore has to run while the instances are still
 * on the sheet. Do and UnDo then work from these stored lists and share Finish for the flags and
 * the notification.
 */
#include "partlayout/editor/DeletePartPlacementCommand.h"

#include "basedata/DataText.h"
#include "partlayout/model/LayoutListOps.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

DeletePartPlacementCommand::DeletePartPlacementCommand(EditorData editorData, PartPlacementListPtr partPmts,
                                                       PartInstanceListPtr partInsts, const PartPlacementList& toDelete)
    : CommandBase(DataText::TranslateString(NameText), std::move(editorData)), m_pPartPmts(std::move(partPmts)),
      m_pPartInsts(std::move(partInsts)), m_pDelPartPmts(boost::make_shared<PartPlacementList>()),
      m_pDelPartInsts(boost::make_shared<PartInstanceList>())
{
    // Given A, B, A, the list holds A and B: instances are collected just when the placement was
    // newly added, so the repeat does not store them twice.
    for (PartPlacementPtr const& partPmt : toDelete)
        if (LayoutListOps::AppendOnceByID(*m_pDelPartPmts, partPmt) && m_pPartInsts)
            if (PartInstanceListPtr insts = m_pPartInsts->GetPartInstanceByPartPlacement(partPmt))
                m_pDelPartInsts->insert(m_pDelPartInsts->end(), insts->begin(), insts->end());
}

DeletePartPlacementCommand::~DeletePartPlacementCommand() = default;

void DeletePartPlacementCommand::Do()
{
    m_pPartPmts->DelPartPmtList(m_pDelPartPmts);
    m_pPartInsts->DeletePartInstances(m_pDelPartInsts);
    Finish();
}

void DeletePartPlacementCommand::UnDo()
{
    // Restored entries are appended: with A, B, C on the sheet and A deleted, undo gives B, C, A.
    m_pPartPmts->insert(m_pPartPmts->end(), m_pDelPartPmts->begin(), m_pDelPartPmts->end());
    m_pPartInsts->insert(m_pPartInsts->end(), m_pDelPartInsts->begin(), m_pDelPartInsts->end());
    Finish();
}

void DeletePartPlacementCommand::Finish()
{
    m_pPartPmts->SetModified(1);
    m_pPartInsts->SetModified(1);
    m_pPartPmts->NotifyAllObserver(-1);
}

} // namespace Quorvant
