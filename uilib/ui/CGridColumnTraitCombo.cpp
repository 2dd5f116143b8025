/*
 * Turns the items and the typing rule into a combo box attribute, and into a key for sharing it.
 */
#include "uilib/ui/CGridColumnTraitCombo.h"

#include "uilib/ui/CGridEditorComboBox.h"

namespace Quorvant {

wxGridCellAttr* CGridColumnTraitCombo::CreateAttr() const
{
    auto* attr = new wxGridCellAttr;
    attr->SetRenderer(new wxGridCellStringRenderer);
    attr->SetEditor(new CGridEditorComboBox(m_items, AllowsTyping()));
    return attr;
}

std::string CGridColumnTraitCombo::AttrKey() const
{
    std::string key = AllowsTyping() ? "combo:" : "list:";
    for (const auto& [data, text] : m_items) {
        // The separators keep items apart: without them, data 1 with "23" and data 12 with "3"
        // would both give "123".
        key += std::to_string(data);
        key += '\x1f';
        key += text.utf8_string();
        key += '\x1e';
    }
    return key;
}

} // namespace Quorvant
