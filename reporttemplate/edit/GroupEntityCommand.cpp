/*
 * Both directions work on the shared group list and mark it modified, and the group stays held
 * here in between, so a redo appends the same object.
 */
#include "reporttemplate/edit/GroupEntityCommand.h"

#include "reporttemplate/edit/RptCmdNames.h"

namespace Quorvant {

GroupEntityCommand::GroupEntityCommand(ViewKey view, EntityGroupListPtr groups, EntityGroupPtr group)
    : RptCmdBase(view, RptCmdNames::GroupEntity)
    , m_groupList(std::move(groups))
    , m_group(std::move(group))
{
}

void GroupEntityCommand::Do()
{
    m_groupList->push_back(m_group);
    m_groupList->SetModified(1);
}

void GroupEntityCommand::UnDo()
{
    m_groupList->DeleteGroup(m_group);
    m_groupList->SetModified(1);
}

} // namespace Quorvant
