#pragma once
// Turns a placement into a grid ("Grid Part", 14554) by swapping two states of the one
// placement object in the sheet: Do and UnDo both keep a copy of the current state, delete
// the placement's instances, take the other state's values (UpdateFrom), exchange the roles
// of the two, add the placement's instances again and notify with -1. The placement keeps
// its id and stays the same object throughout.
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class CreateGridPartPlacementCommand : public CommandBase {
public:
    static constexpr int NameText = 14554;

    CreateGridPartPlacementCommand(EditorData editorData, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                                   PartPlacementPtr partPmt, PartPlacementPtr gridPartPmt);
    ~CreateGridPartPlacementCommand() override;

    void Do() override;
    void UnDo() override;

private:
    void Swap();

    PartPlacementListPtr m_pPartPmts;
    PartInstanceListPtr m_pPartInsts;
    // The sheet's object; the state it takes next.
    PartPlacementPtr m_pPartPmt;
    PartPlacementPtr m_pOtherState;
};

} // namespace Quorvant
