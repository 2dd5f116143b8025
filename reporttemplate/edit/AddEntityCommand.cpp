/*
 * Adds an entity to the list and takes it out again, marking the list modified both ways. The
 * command keeps the entity itself, so a repeated Do appends the same object.
 */
#include "reporttemplate/edit/AddEntityCommand.h"

#include "reporttemplate/edit/RptCmdNames.h"

namespace Quorvant {

AddEntityCommand::AddEntityCommand(ViewKey view, TplEntityListPtr entities, ITplEntityPtr entity)
    : RptCmdBase(view, RptCmdNames::DrawEntity)
    , m_entityList(std::move(entities))
    , m_entity(std::move(entity))
{
}

void AddEntityCommand::Do()
{
    m_entityList->push_back(m_entity);
    m_entityList->SetModified(1);
}

void AddEntityCommand::UnDo()
{
    m_entityList->DeleteEntity(m_entity);
    m_entityList->SetModified(1);
}

} // namespace Quorvant
