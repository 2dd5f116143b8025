#pragma once
// Entities cut from the page (the designer puts them on its clipboard).
#include "reporttemplate/edit/RemoveEntityCommandBase.h"

namespace Quorvant {

class CutEntityCommand : public RemoveEntityCommandBase {
public:
    CutEntityCommand(ViewKey view, TplEntityListPtr entities, TplEntityListPtr removed, EntityGroupListPtr groups,
         EntityGroupListPtr removedGroups);
};

} // namespace Quorvant
