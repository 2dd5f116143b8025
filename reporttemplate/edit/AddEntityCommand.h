#pragma once
// A new entity drawn on the page: Do appends it (no check for its id), UnDo removes the
// first entity with its id.
#include "reporttemplate/edit/RptCmdBase.h"
#include "reporttemplate/model/TplEntityList.h"

namespace Quorvant {

class AddEntityCommand : public RptCmdBase {
public:
    AddEntityCommand(ViewKey view, TplEntityListPtr entities, ITplEntityPtr entity);

    void Do() override;
    void UnDo() override;

private:
    TplEntityListPtr m_entityList;
    ITplEntityPtr m_entity;
};

} // namespace Quorvant
