/*
 * Gives the item texts to wx's choice editor, then attaches each item's number to the finished
 * combo box.
 */
#include "uilib/ui/CGridEditorComboBox.h"

#include <wx/combobox.h>

namespace Quorvant {

// Texts(items) reads the items before they are moved, since the base class is initialised before
// m_items.
CGridEditorComboBox::CGridEditorComboBox(std::vector<std::pair<wxUIntPtr, wxString>> items, bool allowTyping)
    : wxGridCellChoiceEditor(Texts(items), allowTyping)
    , m_items(std::move(items))
{
}

wxArrayString CGridEditorComboBox::Texts(const std::vector<std::pair<wxUIntPtr, wxString>>& items)
{
    wxArrayString texts;
    for (const auto& item : items)
        texts.Add(item.second);
    return texts;
}

void CGridEditorComboBox::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    wxGridCellChoiceEditor::Create(parent, id, evtHandler);
    wxComboBox* combo = Combo();
    // The combo box is filled from the texts in order, so index i means the same item on both
    // sides.
    for (std::size_t i = 0; i < m_items.size() && i < combo->GetCount(); ++i)
        combo->SetClientData(static_cast<unsigned int>(i), reinterpret_cast<void*>(m_items[i].first));
}

} // namespace Quorvant
