/*
 * Adds the pasted entities to the page's list as one batch and takes them off as one, keeping the
 * batch here so that a redo can use it again.
 */
#include "reporttemplate/edit/PasteEntityCommand.h"

#include "reporttemplate/edit/RptCmdNames.h"

namespace Quorvant {

PasteEntityCommand::PasteEntityCommand(ViewKey view, TplEntityListPtr entities, TplEntityListPtr pasted)
    : RptCmdBase(view, RptCmdNames::PasteEntity)
    , m_entityList(std::move(entities))
    , m_pastedEntities(std::move(pasted))
{
}

void PasteEntityCommand::Do()
{
    m_entityList->AddEntity(m_pastedEntities);
    m_entityList->SetModified(1);
}

void PasteEntityCommand::UnDo()
{
    m_entityList->DeleteEntity(m_pastedEntities);
    m_entityList->SetModified(1);
}

} // namespace Quorvant
