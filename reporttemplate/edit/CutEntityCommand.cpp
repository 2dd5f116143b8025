/*
 * Hands its lists to RemoveEntityCommandBase under the CutEntity command name; the class overrides
 * nothing, so Do and UnDo are the base's.
 */
#include "reporttemplate/edit/CutEntityCommand.h"

#include "reporttemplate/edit/RptCmdNames.h"

namespace Quorvant {

CutEntityCommand::CutEntityCommand(ViewKey view, TplEntityListPtr entities, TplEntityListPtr removed,
           EntityGroupListPtr groups, EntityGroupListPtr removedGroups)
    : RemoveEntityCommandBase(view, RptCmdNames::CutEntity, std::move(entities), std::move(removed),
                              std::move(groups), std::move(removedGroups))
{
}

} // namespace Quorvant
