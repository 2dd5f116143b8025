#pragma once
// Entities deleted from the page.
#include "reporttemplate/edit/RemoveEntityCommandBase.h"

namespace Quorvant {

class DelEntityCommand : public RemoveEntityCommandBase {
public:
    DelEntityCommand(ViewKey view, TplEntityListPtr entities, TplEntityListPtr removed, EntityGroupListPtr groups,
         EntityGroupListPtr removedGroups);
};

} // namespace Quorvant
