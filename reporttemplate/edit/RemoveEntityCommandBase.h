#pragma once
// Entities taken off the page with the groups they dissolve (delete and cut, which differ only
// in their names). Do removes the entities, then the groups; UnDo appends both again at the
// end of their lists.
#include "reporttemplate/edit/RptCmdBase.h"
#include "reporttemplate/model/EntityGroupList.h"

namespace Quorvant {

class RemoveEntityCommandBase : public RptCmdBase {
public:
    void Do() override;
    void UnDo() override;

protected:
    RemoveEntityCommandBase(ViewKey view, int nameId, TplEntityListPtr entities, TplEntityListPtr removed,
                            EntityGroupListPtr groups, EntityGroupListPtr removedGroups);

private:
    TplEntityListPtr m_entityList;
    TplEntityListPtr m_removedEntities;
    EntityGroupListPtr m_groupList;
    EntityGroupListPtr m_removedGroups;
};

} // namespace Quorvant
