#pragma once
// An entity dragged to a new size: the rectangle of the dragged copy is taken at
// construction; Do and UnDo both swap it with the entity's.
#include "reporttemplate/edit/RptCmdBase.h"
#include "reporttemplate/model/TplEntityList.h"

namespace Quorvant {

class RszEntityCommand : public RptCmdBase {
public:
    RszEntityCommand(ViewKey view, TplEntityListPtr entities, ITplEntityPtr entity,
                     const ITplEntityPtr& target);

    void Do() override { Exchange(); }
    void UnDo() override { Exchange(); }

private:
    void Exchange();

    TplEntityListPtr m_entityList;
    ITplEntityPtr m_entity;
    QvRect m_rect;
};

} // namespace Quorvant
