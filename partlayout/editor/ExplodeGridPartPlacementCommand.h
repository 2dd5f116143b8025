#pragma once
// Replaces a grid placement by one single placement per copy ("Explode Part Grid", 14558).
// The grid's instances are taken from the sheet when the command is made, the instances of
// the new placements are built then. Do removes the grid and its instances and appends the
// new ones at the end of both lists; UnDo removes the new ones and appends the grid and its
// instances at the end. Both mark the two lists modified and notify with -1.
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class ExplodeGridPartPlacementCommand : public CommandBase {
public:
    static constexpr int NameText = 14558;

    ExplodeGridPartPlacementCommand(EditorData editorData, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                                    PartPlacementPtr gridPartPmt, PartPlacementListPtr newPartPmts);
    ~ExplodeGridPartPlacementCommand() override;

    void Do() override;
    void UnDo() override;

private:
    void Finish();

    PartPlacementListPtr m_pPartPmts;
    PartInstanceListPtr m_pPartInsts;
    PartPlacementPtr m_pGridPartPmt;
    PartPlacementListPtr m_pNewPartPmts;
    PartInstanceListPtr m_pGridPartInsts;
    PartInstanceListPtr m_pNewPartInsts;
};

} // namespace Quorvant
