#pragma once
// A new group of entities: Do appends it (no check for its id), UnDo removes the first group
// with its id.
#include "reporttemplate/edit/RptCmdBase.h"
#include "reporttemplate/model/EntityGroupList.h"

namespace Quorvant {

class GroupEntityCommand : public RptCmdBase {
public:
    GroupEntityCommand(ViewKey view, EntityGroupListPtr groups, EntityGroupPtr group);

    void Do() override;
    void UnDo() override;

private:
    EntityGroupListPtr m_groupList;
    EntityGroupPtr m_group;
};

} // namespace Quorvant
