/*
 * Takes the dissolved groups out of the group list and puts them back on undo, marking the list
 * modified each time. AddGroup skips ids already present, so undo duplicates no group.
 */
#include "reporttemplate/edit/UnGroupEntityCommand.h"

#include "reporttemplate/edit/RptCmdNames.h"

namespace Quorvant {

UnGroupEntityCommand::UnGroupEntityCommand(ViewKey view, EntityGroupListPtr groups, EntityGroupListPtr dissolved)
    : RptCmdBase(view, RptCmdNames::UnGroupEntity)
    , m_groupList(std::move(groups))
    , m_dissolvedGroups(std::move(dissolved))
{
}

void UnGroupEntityCommand::Do()
{
    m_groupList->DeleteGroup(m_dissolvedGroups);
    m_groupList->SetModified(1);
}

void UnGroupEntityCommand::UnDo()
{
    m_groupList->AddGroup(m_dissolvedGroups);
    m_groupList->SetModified(1);
}

} // namespace Quorvant
