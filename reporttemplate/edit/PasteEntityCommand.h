#pragma once
// Entities pasted onto the page: Do appends those whose id the page does not hold yet, UnDo
// removes every entity whose id is among the pasted ones.
#include "reporttemplate/edit/RptCmdBase.h"
#include "reporttemplate/model/TplEntityList.h"

namespace Quorvant {

class PasteEntityCommand : public RptCmdBase {
public:
    PasteEntityCommand(ViewKey view, TplEntityListPtr entities, TplEntityListPtr pasted);

    void Do() override;
    void UnDo() override;

private:
    TplEntityListPtr m_entityList;
    TplEntityListPtr m_pastedEntities;
};

} // namespace Quorvant
