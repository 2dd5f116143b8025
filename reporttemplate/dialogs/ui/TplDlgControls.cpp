/*
 * Helper functions that find a dialog's controls by id and move texts, numbers and selections in
 * and out of them. A control that is missing or of another type is skipped when written, and reads
 * as an empty text, 0 or -1. MakeLengthEdits must run before SetLengths and GetLengths, which work
 * on the number edits it puts in place. The page grid is handled by pointer instead: MakePageGrid
 * builds it, FillPageGrid and SelectedRow take it and accept null.
 */
#include "reporttemplate/dialogs/ui/TplDlgControls.h"

#include "basedata/DataText.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/SubclassDlgItem.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace Quorvant::TplDlgControls {

namespace {

// Index i counts from kFirstLength, so 2 finds control 770. The cast gives null while the control
// is still a plain edit.
QvNumberEditBox* LengthEdit(wxWindow* dialog, int i)
{
    return dynamic_cast<QvNumberEditBox*>(DialogBuilder::FindControl(dialog, kFirstLength + i));
}

wxString Translated(int id)
{
    return wxString::FromUTF8(DataText::TranslateString(id));
}

} // namespace

void MakeLengthEdits(wxWindow* dialog)
{
    // These ids must stay the six in a row from kFirstLength, as LengthEdit computes them.
    SubclassDlgItems<QvNumberEditBox>(dialog, {768, 769, 770, 771, 772, 773});
}

void SetLengths(wxWindow* dialog, const std::array<double, 6>& values, int digits)
{
    for (int i = 0; i < 6; ++i)
        if (QvNumberEditBox* edit = LengthEdit(dialog, i)) {
            edit->Set_Data(values[i], digits, false);
            edit->Set_Number(values[i]);
        }
}

std::array<double, 6> GetLengths(wxWindow* dialog)
{
    std::array<double, 6> values{};
    for (int i = 0; i < 6; ++i) {
        if (QvNumberEditBox* edit = LengthEdit(dialog, i)) {
            // The box keeps its number apart from the text on screen, so the text is taken over
            // before the number is read.
            edit->UpdateNumEdit_fromUI();
            values[i] = edit->Get_Number();
        }
    }
    return values;
}

void SetText(wxWindow* dialog, int id, const std::string& text)
{
    if (auto* edit = dynamic_cast<wxTextCtrl*>(DialogBuilder::FindControl(dialog, id)))
        edit->ChangeValue(wxString::FromUTF8(text));
}

std::string GetText(wxWindow* dialog, int id)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(DialogBuilder::FindControl(dialog, id));
    return edit ? edit->GetValue().utf8_string() : std::string();
}

void EnableItems(wxWindow* dialog, std::initializer_list<int> ids, bool enable)
{
    for (int id : ids)
        if (wxWindow* control = DialogBuilder::FindControl(dialog, id))
            control->Enable(enable);
}

// Set replaces all the old entries, which drops the selection, so the selection is made
// afterwards.
void Fill(wxWindow* dialog, int id, const std::vector<std::string>& texts, int selection)
{
    wxArrayString items;
    for (const std::string& text : texts)
        items.Add(wxString::FromUTF8(text));
    wxWindow* control = DialogBuilder::FindControl(dialog, id);
    if (auto* choice = dynamic_cast<wxChoice*>(control)) {
        choice->Set(items);
        choice->SetSelection(selection);
    } else if (auto* list = dynamic_cast<wxListBox*>(control)) {
        list->Set(items);
        // Each negative value clears the list's selection, not just -1.
        if (selection >= 0)
            list->SetSelection(selection);
        else
            list->SetSelection(wxNOT_FOUND);
    }
}

// Only the texts go into the control; the number paired with each is not stored there. Selection
// therefore returns a position in entries, not a type.
void FillFilter(wxWindow* dialog, int id, const std::vector<std::pair<std::string, int>>& entries)
{
    std::vector<std::string> texts;
    for (const auto& entry : entries)
        texts.push_back(entry.first);
    Fill(dialog, id, texts, 0);
}

// The filter keeps its entries and only its selection moves, while the list is filled anew.
void ShowFilteredList(wxWindow* dialog, int filterId, int filterIndex, int listId,
                      const std::vector<std::string>& names, int selection)
{
    if (auto* filter = dynamic_cast<wxChoice*>(DialogBuilder::FindControl(dialog, filterId)))
        filter->SetSelection(filterIndex);
    Fill(dialog, listId, names, selection);
}

int Selection(wxWindow* dialog, int id)
{
    wxWindow* control = DialogBuilder::FindControl(dialog, id);
    if (auto* choice = dynamic_cast<wxChoice*>(control))
        return choice->GetSelection();
    if (auto* list = dynamic_cast<wxListBox*>(control))
        return list->GetSelection();
    return -1;
}

QvGroupListCtrl* MakePageGrid(wxWindow* dialog, int id)
{
    auto* grid = new QvGroupListCtrl(dialog, id);
    if (!DialogBuilder::ReplaceControl(dialog, id, grid))
        grid->SetId(id);
    grid->SetExtendedStyle(QvListCtrl::LVS_EX_FULLROWSELECT | QvListCtrl::LVS_EX_GRIDLINES);
    // The hidden column takes index 0, so the visible ones run from 1 to 4, the same numbers
    // FillPageGrid writes to.
    grid->InsertHiddenLabelColumn();
    grid->InsertColumn(1, Translated(10531), QvListCtrl::LVCFMT_LEFT, 110);
    grid->InsertColumn(2, Translated(17230), QvListCtrl::LVCFMT_LEFT, 120);
    grid->InsertColumn(3, Translated(17220), QvListCtrl::LVCFMT_LEFT, 80);
    grid->InsertColumn(4, Translated(17221), QvListCtrl::LVCFMT_LEFT, 80);
    return grid;
}

// Rows are rebuilt in the order of pages, so a row number is also an index into that list. No
// pointer in it may be null, since each is dereferenced.
void FillPageGrid(QvGroupListCtrl* grid, const std::vector<ReportTplPagePtr>& pages, int selection)
{
    if (!grid)
        return;
    grid->DeleteAllItems();
    for (size_t i = 0; i < pages.size(); ++i) {
        const ReportTplPage& page = *pages[i];
        const int item = grid->InsertItem(static_cast<int>(i), wxString());
        grid->SetItemText(item, 1, wxString::FromUTF8(page.GetName()));
        grid->SetItemText(item, 2, wxString::FromUTF8(ReportTplPage::GetTplPageTypeName(page.GetTplPageType())));
        grid->SetItemText(item, 3, wxString::Format("%d", page.GetPaperWidth()));
        grid->SetItemText(item, 4, wxString::Format("%d", page.GetPaperHeight()));
    }
    // With three pages 0 to 2 select a row; -1 or 3 leaves none selected.
    if (selection >= 0 && selection < grid->GetItemCount())
        grid->SelectRow(selection, true);
}

int SelectedRow(QvGroupListCtrl* grid)
{
    if (!grid)
        return -1;
    const std::vector<int> rows = grid->GetSelectedItems();
    // If several rows are selected, the first one the grid reports counts.
    return rows.empty() ? -1 : rows.front();
}

} // namespace Quorvant::TplDlgControls
