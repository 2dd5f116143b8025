/*
 * Picks the cell editor from the column's type, while the cells are drawn as plain strings in
 * every case.
 */
#include "uilib/ui/CGridColumnTraitEdit.h"

#include "uilib/ui/CGridEditorNumText.h"

namespace Quorvant {

wxGridCellAttr* CGridColumnTraitEdit::CreateAttr() const
{
    auto* attr = new wxGridCellAttr;
    // The attribute takes ownership of its renderer and editor.
    attr->SetRenderer(new wxGridCellStringRenderer);
    switch (m_type) {
    case CELL_EDITOR_INTEGER:
        attr->SetEditor(new CGridEditorNumText(0, false));
        break;
    case CELL_EDITOR_NUMBER:
        attr->SetEditor(new CGridEditorNumText(3, true));
        break;
    default:
        attr->SetEditor(new wxGridCellTextEditor);
        break;
    }
    return attr;
}

} // namespace Quorvant
