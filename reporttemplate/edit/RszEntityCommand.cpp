/*
 * Swaps the entity's rectangle with the stored one and marks the entity list modified.
 */
#include "reporttemplate/edit/RszEntityCommand.h"

#include "reporttemplate/edit/RptCmdNames.h"

namespace Quorvant {

RszEntityCommand::RszEntityCommand(ViewKey view, TplEntityListPtr entities, ITplEntityPtr entity,
                                   const ITplEntityPtr& target)
    : RptCmdBase(view, RptCmdNames::ResizeEntity)
    , m_entityList(std::move(entities))
    , m_entity(std::move(entity))
    , m_rect(target->GetEntityRect())
{
}

void RszEntityCommand::Exchange()
{
    const QvRect current = m_entity->GetEntityRect();
    m_entity->SetEntityRect(m_rect);
    // Keeps the rectangle just replaced, so that the next run, in either direction, puts it back.
    m_rect = current;
    m_entityList->SetModified(1);
}

} // namespace Quorvant
