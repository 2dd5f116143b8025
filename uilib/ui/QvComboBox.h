#pragma once
// Combo boxes of the system's dialogs. QvComboBoxMixin<Base> adds the recording to any wx
// combo or choice class (wxComboBox, wxChoice, and the owner-drawn combo boxes built on
// wxOwnerDrawnComboBox): when the user selects an item, SelectComboBoxItemOnDialog with the
// index of the current selection, commented with the shown text (code 65646 when the parent
// is not a dialog of the system). Choosing the item that is already selected sends no
// selection event and records nothing; selections made by the program record nothing.
#include "uilib/ui/ControlRecorder.h"

#include <wx/choice.h>
#include <wx/combobox.h>

namespace Quorvant {

namespace ComboRecording {
// The action event for the combo's current selection.
void RecordSelection(const wxWindow* combo, int index, const wxString& shownText);
// The texts of a list control, in order.
wxArrayString EntriesOf(const wxWindow& control);
int SelectionOf(const wxWindow& control);
} // namespace ComboRecording

template <class Base>
class QvComboBoxMixin : public Base {
public:
    template <class... Args>
    explicit QvComboBoxMixin(Args&&... args) : Base(std::forward<Args>(args)...)
    {
        BindRecording();
    }
    QvComboBoxMixin() = default;

    // For two-step creation: call after the base's Create.
    void BindRecording()
    {
        this->Bind(wxEVT_COMBOBOX, &QvComboBoxMixin::OnSelected, this);
        this->Bind(wxEVT_CHOICE, &QvComboBoxMixin::OnSelected, this);
    }

private:
    void OnSelected(wxCommandEvent& event)
    {
        event.Skip();
        if (event.GetEventObject() != this)
            return;
        ComboRecording::RecordSelection(this, this->GetSelection(), this->GetStringSelection());
    }
};

class QvComboBox : public QvComboBoxMixin<wxComboBox> {
public:
    using QvComboBoxMixin<wxComboBox>::QvComboBoxMixin;
    // From a wxComboBox or a drop-down list (wxChoice, which becomes a read-only combo).
    static QvComboBox* CreateLike(wxWindow* parent, const wxWindow& old);
};

class QvChoice : public QvComboBoxMixin<wxChoice> {
public:
    using QvComboBoxMixin<wxChoice>::QvComboBoxMixin;
    static QvChoice* CreateLike(wxWindow* parent, const wxWindow& old);
};

} // namespace Quorvant
