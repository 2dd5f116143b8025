#pragma once
// Deletes placements with their part instances from the sheet ("Delete Part", 14552). Do
// removes them (by id); UnDo appends them again at the end of both lists. Both end by marking
// the lists modified and notifying the placement list's observers with -1. Each placement is
// kept once (by id), whatever the list it was made with.
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class DeletePartPlacementCommand : public CommandBase {
public:
    static constexpr int NameText = 14552;

    DeletePartPlacementCommand(EditorData editorData, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                               const PartPlacementList& toDelete);
    ~DeletePartPlacementCommand() override;

    void Do() override;
    void UnDo() override;

    PartPlacementListPtr GetDeletedPartPmts() const { return m_pDelPartPmts; }

private:
    void Finish();

    PartPlacementListPtr m_pPartPmts;
    PartInstanceListPtr m_pPartInsts;
    PartPlacementListPtr m_pDelPartPmts;
    PartInstanceListPtr m_pDelPartInsts;
};

} // namespace Quorvant
