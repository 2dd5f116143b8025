#pragma once
// Groups dissolved: Do removes them, UnDo appends them again at the end of the group list.
// The entities stay on the page either way.
#include "reporttemplate/edit/RptCmdBase.h"
#include "reporttemplate/model/EntityGroupList.h"

namespace Quorvant {

class UnGroupEntityCommand : public RptCmdBase {
public:
    UnGroupEntityCommand(ViewKey view, EntityGroupListPtr groups, EntityGroupListPtr dissolved);

    void Do() override;
    void UnDo() override;

private:
    EntityGroupListPtr m_groupList;
    EntityGroupListPtr m_dissolvedGroups;
};

} // namespace Quorvant
