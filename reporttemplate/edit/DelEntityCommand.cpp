/*
 * Gives RemoveEntityCommandBase the same kinds of list as CutEntityCommand does, under the
 * DeleteEntity name; removing and putting back are left to the base.
 */
#include "reporttemplate/edit/DelEntityCommand.h"

#include "reporttemplate/edit/RptCmdNames.h"

namespace Quorvant {

DelEntityCommand::DelEntityCommand(ViewKey view, TplEntityListPtr entities, TplEntityListPtr removed,
           EntityGroupListPtr groups, EntityGroupListPtr removedGroups)
    : RemoveEntityCommandBase(view, RptCmdNames::DeleteEntity, std::move(entities), std::move(removed),
                              std::move(groups), std::move(removedGroups))
{
}

} // namespace Quorvant
