#pragma once
// An editable column of a grid list, with the cell editor of its type: 1 free text, 2 a
// number edit box with no decimals and no negative values, 3 a number edit box with its
// defaults (3 decimals, negatives allowed). Another type edits as free text.
#include "uilib/ui/CGridColumnTrait.h"
#include "uilib/ui/CellEditorData.h"

namespace Quorvant {

class CGridColumnTraitEdit : public CGridColumnTrait {
public:
    explicit CGridColumnTraitEdit(tagCellEditorType type = CELL_EDITOR_TEXT) : m_type(type) {}

    tagCellEditorType GetEditorType() const { return m_type; }

    wxGridCellAttr* CreateAttr() const override;
    std::string AttrKey() const override { return "edit:" + std::to_string(static_cast<int>(m_type)); }
    bool IsEditable() const override { return true; }

private:
    tagCellEditorType m_type;
};

} // namespace Quorvant
