#pragma once
// One edited property of a placement ("Edit Part Property", 14553): Do applies the new item,
// UnDo the old one (PartPlacement::UpdateProperty, marked modified, observers told with -1).
// A row or column count rebuilds the placement's part instances around the change.
#include "basedata/DataPropItem.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacement.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class EditPartPlacementPropertyCommand : public CommandBase {
public:
    static constexpr int NameText = 14553;

    EditPartPlacementPropertyCommand(EditorData editorData, PartPlacementPtr partPmt, PartInstanceListPtr partInsts,
                                     DataPropItem newItem, DataPropItem oldItem);
    ~EditPartPlacementPropertyCommand() override;

    void Do() override;
    void UnDo() override;

    static bool IsCountItem(int itemName);

private:
    void Apply(DataPropItem item);

    PartPlacementPtr m_pPartPmt;
    PartInstanceListPtr m_pPartInsts;
    DataPropItem m_newItem;
    DataPropItem m_oldItem;
};

} // namespace Quorvant
