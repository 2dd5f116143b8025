#pragma once
// The combo-box cell editor of a grid list: the items of a combo trait, each with its item
// data as the combo item's client data. With typing refused the combo box is read-only (only
// an item can be chosen); otherwise a typed text is taken as the cell's text.
#include <wx/grid.h>

#include <utility>
#include <vector>

namespace Quorvant {

class CGridEditorComboBox : public wxGridCellChoiceEditor {
public:
    CGridEditorComboBox(std::vector<std::pair<wxUIntPtr, wxString>> items, bool allowTyping);
    CGridEditorComboBox(const CGridEditorComboBox& other) = default;

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    wxGridCellEditor* Clone() const override { return new CGridEditorComboBox(*this); }

    // The combo box while the editor exists (tests and derived lists).
    wxComboBox* GetComboBox() const { return Combo(); }

private:
    static wxArrayString Texts(const std::vector<std::pair<wxUIntPtr, wxString>>& items);

    std::vector<std::pair<wxUIntPtr, wxString>> m_items;
};

} // namespace Quorvant
