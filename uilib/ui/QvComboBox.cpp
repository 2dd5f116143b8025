/*
 * Does the recording behind the combo mixin and converts existing list controls. The mixin's
 * selection handler calls RecordSelection, which adds the event through ControlRecorder. Both
 * CreateLike functions read the old control through EntriesOf and SelectionOf.
 */
#include "uilib/ui/QvComboBox.h"

namespace Quorvant {

namespace ComboRecording {

void RecordSelection(const wxWindow* combo, int index, const wxString& shownText)
{
    // With no hub there is nothing to record to, so the comment is not even composed.
    ApplicationCore* hub = ControlRecorder::RecordingHub();
    if (!hub)
        return;
    const std::string comment = ControlRecorder::Comment(RecordComment::ComboSelect, {ControlRecorder::Utf8(shownText)});
    ControlRecorder::RecordAction(combo, RecordCode::CheckBox, [&](ApplicationCore& h, int templateId, int itemId) {
        h.Add_SelectComboBoxItemOnDialogEvent(templateId, itemId, index, comment);
    });
}

wxArrayString EntriesOf(const wxWindow& control)
{
    wxArrayString entries;
    // A window that is no item container gives an empty list, and SelectionOf gives wxNOT_FOUND
    // for it.
    if (const auto* items = dynamic_cast<const wxItemContainerImmutable*>(&control))
        for (unsigned i = 0; i < items->GetCount(); ++i)
            entries.Add(items->GetString(i));
    return entries;
}

int SelectionOf(const wxWindow& control)
{
    const auto* items = dynamic_cast<const wxItemContainerImmutable*>(&control);
    return items ? items->GetSelection() : wxNOT_FOUND;
}

} // namespace ComboRecording

QvComboBox* QvComboBox::CreateLike(wxWindow* parent, const wxWindow& old)
{
    long style = old.GetWindowStyleFlag();
    wxString value;
    // A combo's text may be typed and match no entry, so it is copied apart from the selection.
    // Style bits of another class mean something else in a combo, so they are replaced.
    if (const auto* combo = dynamic_cast<const wxComboBox*>(&old))
        value = combo->GetValue();
    else
        style = wxCB_DROPDOWN | wxCB_READONLY;
    auto* box = new QvComboBox(parent, wxID_ANY, value, wxDefaultPosition, wxDefaultSize,
        ComboRecording::EntriesOf(old), style);
    // The index refers to the entries, which are already in. Skipping wxNOT_FOUND leaves a typed
    // text in place.
    const int selection = ComboRecording::SelectionOf(old);
    if (selection != wxNOT_FOUND)
        box->SetSelection(selection);
    return box;
}

QvChoice* QvChoice::CreateLike(wxWindow* parent, const wxWindow& old)
{
    auto* choice = new QvChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, ComboRecording::EntriesOf(old));
    const int selection = ComboRecording::SelectionOf(old);
    if (selection != wxNOT_FOUND)
        choice->SetSelection(selection);
    return choice;
}

} // namespace Quorvant
