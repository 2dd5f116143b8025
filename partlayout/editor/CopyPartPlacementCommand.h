#pragma once
// Puts new placements on the sheet ("Copy Part", 14555): Do appends each placement and its
// part instances in list order, UnDo removes each with its instances; both mark the lists
// modified and notify the placement list's observers with -1. AddPartPlacementCommand is the
// same for one placement under its own name.
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "uilib/CommandBase.h"

#include <string>

namespace Quorvant {

class CopyPartPlacementCommand : public CommandBase {
public:
    static constexpr int NameText = 14555;

    CopyPartPlacementCommand(EditorData editorData, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                             PartPlacementListPtr newPartPmts);
    ~CopyPartPlacementCommand() override;

    void Do() override;
    void UnDo() override;

    PartPlacementListPtr GetNewPartPmts() const { return m_pNewPartPmts; }

protected:
    CopyPartPlacementCommand(std::string name, EditorData editorData, PartPlacementListPtr partPmts,
                             PartInstanceListPtr partInsts, PartPlacementListPtr newPartPmts);

private:
    PartPlacementListPtr m_pPartPmts;
    PartPlacementListPtr m_pNewPartPmts;
    PartInstanceListPtr m_pPartInsts;
};

// One new placement ("Add Part", 14551).
class AddPartPlacementCommand : public CopyPartPlacementCommand {
public:
    static constexpr int NameText = 14551;

    AddPartPlacementCommand(EditorData editorData, PartPlacementListPtr partPmts, PartPlacementPtr partPmt,
                            PartInstanceListPtr partInsts);
    ~AddPartPlacementCommand() override;
};

} // namespace Quorvant
