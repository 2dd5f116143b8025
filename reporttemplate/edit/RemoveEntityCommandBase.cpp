/*
 * Takes entities and groups off the page's two lists in one step and puts them back from the
 * removed lists held here.
 */
#include "reporttemplate/edit/RemoveEntityCommandBase.h"

namespace Quorvant {

RemoveEntityCommandBase::RemoveEntityCommandBase(ViewKey view, int nameId, TplEntityListPtr entities,
                                                 TplEntityListPtr removed, EntityGroupListPtr groups,
                                                 EntityGroupListPtr removedGroups)
    : RptCmdBase(view, nameId)
    , m_entityList(std::move(entities))
    , m_removedEntities(std::move(removed))
    , m_groupList(std::move(groups))
    , m_removedGroups(std::move(removedGroups))
{
}

void RemoveEntityCommandBase::Do()
{
    m_entityList->DeleteEntity(m_removedEntities);
    m_entityList->SetModified(1);
    m_groupList->DeleteGroup(m_removedGroups);
    m_groupList->SetModified(1);
}

// Membership comes back, but not position: with A, B and C on the page, removing B and undoing it
// leaves A, C, B.
void RemoveEntityCommandBase::UnDo()
{
    m_entityList->AddEntity(m_removedEntities);
    m_entityList->SetModified(1);
    m_groupList->AddGroup(m_removedGroups);
    m_groupList->SetModified(1);
}

} // namespace Quorvant
