/*
 * Both directions run through Apply, which receives either the new or the old item, so undoing
 * follows the same path as doing. The command keeps its own two items but works directly on the
 * sheet's placement and instance list.
 */
#include "partlayout/editor/EditPartPlacementPropertyCommand.h"

#include "basedata/DataText.h"

namespace Quorvant {

EditPartPlacementPropertyCommand::EditPartPlacementPropertyCommand(EditorData editorData, PartPlacementPtr partPmt,
                                                                   PartInstanceListPtr partInsts,
                                                                   DataPropItem newItem, DataPropItem oldItem)
    : CommandBase(DataText::TranslateString(NameText), std::move(editorData)), m_pPartPmt(std::move(partPmt)),
      m_pPartInsts(std::move(partInsts)), m_newItem(std::move(newItem)), m_oldItem(std::move(oldItem))
{
}

EditPartPlacementPropertyCommand::~EditPartPlacementPropertyCommand() = default;

bool EditPartPlacementPropertyCommand::IsCountItem(int itemName)
{
    return itemName == PartPlacement::kItemRowCount || itemName == PartPlacement::kItemColumnCount;
}

void EditPartPlacementPropertyCommand::Do()
{
    Apply(m_newItem);
}

void EditPartPlacementPropertyCommand::UnDo()
{
    Apply(m_oldItem);
}

void EditPartPlacementPropertyCommand::Apply(DataPropItem item)
{
    // Without an instance list a count edit still changes the placement, but nothing is rebuilt.
    // Other properties leave the existing instances in the list.
    bool const counts = IsCountItem(item.GetItemName()) && m_pPartInsts;
    // The old instances leave while the placement still has its old count; the new ones are added
    // only after UpdateProperty, so they follow the new count.
    if (counts)
        m_pPartInsts->DeletePartInstanceByPartPlacement(m_pPartPmt);
    m_pPartPmt->UpdateProperty(item);
    m_pPartPmt->SetModified(1);
    if (counts)
        m_pPartInsts->AddPartInstanceByPartPlacement(m_pPartPmt);
    m_pPartPmt->NotifyAllObserver(-1);
}

} // namespace Quorvant
