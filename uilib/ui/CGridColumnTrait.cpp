/*
 * Chooses a column trait from editor data and caches one reference-counted attribute per trait,
 * which GetAttr obtains from the derived class's CreateAttr on first use.
 */
#include "uilib/ui/CGridColumnTrait.h"

#include "uilib/ui/CGridColumnTraitCombo.h"
#include "uilib/ui/CGridColumnTraitEdit.h"
#include "uilib/ui/CGridColumnTraitText.h"
#include "uilib/ui/CellEditorData.h"

namespace Quorvant {

CGridColumnTrait::~CGridColumnTrait()
{
    if (m_attr)
        m_attr->DecRef();
}

wxGridCellAttr* CGridColumnTrait::GetAttr() const
{
    if (!m_attr)
        m_attr = CreateAttr();
    // The reference from CreateAttr stays with the trait, and this one is the caller's: the count
    // is 2 after the first call, so the attribute outlives the trait while a caller holds on.
    m_attr->IncRef();
    return m_attr;
}

std::unique_ptr<CGridColumnTrait> CGridColumnTrait::FromEditorData(const CellEditorData& data)
{
    switch (data.editorType) {
    case CELL_EDITOR_TEXT:
    case CELL_EDITOR_INTEGER:
    case CELL_EDITOR_NUMBER:
        return std::make_unique<CGridColumnTraitEdit>(static_cast<tagCellEditorType>(data.editorType));
    case CELL_EDITOR_DROPLIST:
    case CELL_EDITOR_COMBO: {
        auto combo = std::make_unique<CGridColumnTraitCombo>();
        // The default type bits 0x2 become 0x3, which makes AllowsTyping false; the scroll bit
        // stays set.
        if (data.editorType == CELL_EDITOR_DROPLIST)
            combo->SetStyle(combo->GetStyle() | CGridColumnTraitCombo::CBS_DROPDOWNLIST);
        for (std::size_t i = 0; i < data.options.size(); ++i)
            combo->AddItem(static_cast<int>(i), data.options[i]);
        return combo;
    }
    default:
        // 0, and a type the list does not know: read-only text rather than no trait at all.
        return std::make_unique<CGridColumnTraitText>();
    }
}

} // namespace Quorvant
