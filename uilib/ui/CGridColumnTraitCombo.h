#pragma once
// A column of a grid list edited with a combo box of fixed items. The style keeps the combo
// box styles of the classic kit: the default is a drop-down with an edit field (a typed text
// is taken); with CBS_DROPDOWNLIST only an item can be chosen. Each item carries its data.
#include "uilib/ui/CGridColumnTrait.h"

#include <wx/defs.h>

#include <utility>
#include <vector>

namespace Quorvant {

class CGridColumnTraitCombo : public CGridColumnTrait {
public:
    static constexpr unsigned long CBS_DROPDOWN = 0x2;
    static constexpr unsigned long CBS_DROPDOWNLIST = 0x3;
    static constexpr unsigned long CBS_TYPEMASK = 0x3;
    static constexpr unsigned long WS_VSCROLL = 0x00200000;

    CGridColumnTraitCombo() = default;

    // Appends an item with its data.
    void AddItem(wxUIntPtr itemData, const wxString& text) { m_items.emplace_back(itemData, text); }
    const std::vector<std::pair<wxUIntPtr, wxString>>& GetItems() const { return m_items; }

    unsigned long GetStyle() const { return m_style; }
    void SetStyle(unsigned long style) { m_style = style; }
    // Whether a text that is not an item can be typed.
    bool AllowsTyping() const { return (m_style & CBS_TYPEMASK) != CBS_DROPDOWNLIST; }

    wxGridCellAttr* CreateAttr() const override;
    std::string AttrKey() const override;
    bool IsEditable() const override { return true; }

private:
    std::vector<std::pair<wxUIntPtr, wxString>> m_items;
    unsigned long m_style = WS_VSCROLL | CBS_DROPDOWN;
};

} // namespace Quorvant
