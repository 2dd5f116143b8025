/*
 * Lets the user pick files from a generic file list beside a drawing preview, and does the
 * filtering by pattern itself. The control is told to show every file; after each refill
 * DropUnmatchedFiles deletes the rows that the chosen filter does not match. A change of selection
 * hands the picked path to the hook, if one is set. The OK button and the activation of a file
 * both end in Accept, which decides whether the dialog may close; the chosen paths are read from
 * the control on request, not stored.
 */
#include "uilib/ui/QvPreviewFileDialog.h"

#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/TextById.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/generic/filectrlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

namespace Quorvant {

namespace {

wxString FileMissing(const wxString& path)
{
    std::string text = TextById::Get(QvPreviewFileDialog::FileMissingText);
    if (text.empty())
        text = "The file %s does not exist. Check the file name and try again.";
    wxString message = wxString::FromUTF8(text);
    // Replaced rather than formatted: other percent signs in a translated text do no harm, and
    // only its first %s takes the path.
    message.Replace("%s", path, false);
    return message;
}

// What the control itself is given: every filter's text over all files; the dialog matches.
wxString ControlWildcard(const std::vector<QvPreviewFileDialog::Filter>& filters)
{
    if (filters.empty())
        return "*";
    wxString wildcard;
    for (const auto& filter : filters) {
        if (!wildcard.empty())
            wildcard << "|";
        // One entry for each filter in the same order, so the control's filter index also indexes
        // m_filters: Drawings with *.dxf is passed on as Drawings|*.
        wildcard << filter.description << "|*";
    }
    return wildcard;
}

} // namespace

QvPreviewFileDialog::QvPreviewFileDialog(wxWindow* parent, const wxString& title, const wxString& filter,
    unsigned long flags, const wxString& directory)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_flags(flags), m_filters(ParseFilter(filter))
{
    long style = wxFC_OPEN | wxFC_NOSHOWHIDDEN;
    if (IsMultiSelect())
        style |= wxFC_MULTIPLE;
    const wxString start = directory.empty() ? wxGetCwd() : directory;
    m_files = new wxGenericFileCtrl(this, wxID_ANY, start, wxString(), ControlWildcard(m_filters), style,
        wxDefaultPosition, wxSize(520, 360));
    m_preview = new LineArc2DStaticControl(this, wxID_ANY, wxDefaultPosition, wxSize(PreviewWidth, 300));
    m_preview->SetMinSize(wxSize(PreviewWidth, 200));
    m_preview->SetMaxSize(wxSize(PreviewWidth, -1));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_files, 1, wxEXPAND | wxALL, 6);
    row->Add(m_preview, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(cancel, 0);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND);
    buttons->SetMinSize(wxSize(-1, ok->GetBestSize().y));
    top->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
    ok->SetDefault();
    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);

    // Neither handler skips the event, so the toolkit does not close the dialog itself and Accept
    // can keep it open.
    Bind(wxEVT_BUTTON, &QvPreviewFileDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
    m_files->Bind(wxEVT_FILECTRL_SELECTIONCHANGED, &QvPreviewFileDialog::OnSelectionChanged, this);
    m_files->Bind(wxEVT_FILECTRL_FOLDERCHANGED, &QvPreviewFileDialog::OnListFilled, this);
    m_files->Bind(wxEVT_FILECTRL_FILTERCHANGED, &QvPreviewFileDialog::OnListFilled, this);
    m_files->Bind(wxEVT_FILECTRL_FILEACTIVATED, &QvPreviewFileDialog::OnFileActivated, this);
    // The control filled its list while being constructed, before the handlers were bound, so the
    // first list is thinned by hand.
    DropUnmatchedFiles();
    // As in the desktop's open dialogs, the keys go to the file name first: a name or a whole
    // path typed and Return opens it.
    for (wxWindow* child : m_files->GetChildren())
        if (auto* name = dynamic_cast<wxTextCtrl*>(child)) {
            name->SetFocus();
            break;
        }
}

QvPreviewFileDialog::~QvPreviewFileDialog() = default;

wxPanel* QvPreviewFileDialog::GetExtraPanel()
{
    if (!m_extra) {
        m_extra = new wxPanel(this, wxID_ANY);
        GetSizer()->Insert(1, m_extra, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
        Layout();
    }
    return m_extra;
}

bool QvPreviewFileDialog::SetDirectory(const wxString& directory)
{
    const bool done = m_files->SetDirectory(directory);
    DropUnmatchedFiles();
    return done;
}

std::vector<QvPreviewFileDialog::Filter> QvPreviewFileDialog::ParseFilter(const wxString& filter)
{
    std::vector<Filter> filters;
    // The escape character is switched off, so backslashes stay in the patterns. Drawings|*.dxf;
    // *.dwg|All|*|| becomes two entries, the first with the patterns *.dxf and *.dwg.
    wxArrayString parts = wxSplit(filter, '|', '\0');
    // The classic filter ends with "|" (or "||"): no entry is made of what follows it.
    while (!parts.empty() && parts.back().empty())
        parts.pop_back();
    for (size_t i = 0; i < parts.size(); i += 2) {
        Filter entry;
        entry.description = parts[i];
        // A last description without a partner serves as its own pattern: a filter of just *.txt
        // shows the .txt files.
        const wxString patterns = i + 1 < parts.size() ? parts[i + 1] : parts[i];
        wxStringTokenizer tokens(patterns, ";");
        while (tokens.HasMoreTokens()) {
            wxString pattern = tokens.GetNextToken().Strip(wxString::both);
            if (!pattern.empty())
                entry.patterns.push_back(pattern);
        }
        if (entry.description.empty() && entry.patterns.empty())
            continue;
        filters.push_back(std::move(entry));
    }
    return filters;
}

bool QvPreviewFileDialog::Matches(const wxString& name, const std::vector<wxString>& patterns)
{
    const wxString lower = name.Lower();
    for (const wxString& pattern : patterns) {
        // Both sides are in lower case, so *.DXF finds part.dxf; the false lets * match a leading
        // dot too. With no patterns nothing matches, and only folders and drives stay in the list.
        if (wxMatchWild(pattern.Lower(), lower, false))
            return true;
    }
    return false;
}

void QvPreviewFileDialog::DropUnmatchedFiles()
{
    const int index = m_files->GetFilterIndex();
    if (index < 0 || index >= static_cast<int>(m_filters.size()))
        return;
    const std::vector<wxString>& patterns = m_filters[static_cast<size_t>(index)].patterns;
    wxFileListCtrl* list = m_files->GetFileList();
    // From the bottom up: deleting row 3 moves row 4 to 3, which an upward count would step over,
    // while the rows still to be visited keep their numbers.
    for (long item = list->GetItemCount() - 1; item >= 0; --item) {
        const auto* data = reinterpret_cast<const wxFileData*>(list->GetItemData(item));
        // Folders and drives stay whatever their name, or the user could not move through the
        // tree.
        if (data && (data->IsDir() || data->IsDrive()))
            continue;
        if (!Matches(list->GetItemText(item), patterns))
            list->DeleteItem(item); // the list frees the item's data
    }
}

wxString QvPreviewFileDialog::PickedPath() const
{
    wxFileListCtrl* list = m_files->GetFileList();
    const long focused = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    // With several files selected, the focused one is preferred, while GetPath would give the
    // first of the list. The focus can also rest on a row that has been deselected, hence the
    // second test.
    if (focused >= 0 && list->GetItemState(focused, wxLIST_STATE_SELECTED)) {
        const auto* data = reinterpret_cast<const wxFileData*>(list->GetItemData(focused));
        if (data && !data->IsDir() && !data->IsDrive())
            return data->GetFilePath();
    }
    return GetPath();
}

wxString QvPreviewFileDialog::GetPath() const
{
    const std::vector<std::string> paths = GetPaths();
    return paths.empty() ? wxString() : wxString::FromUTF8(paths.front());
}

std::vector<std::string> QvPreviewFileDialog::GetPaths() const
{
    wxArrayString chosen;
    m_files->GetPaths(chosen);
    std::vector<std::string> paths;
    for (const wxString& path : chosen) {
        // The control gives the shown folder alone when no file is chosen.
        if (!path.empty() && !wxDirExists(path))
            paths.push_back(path.utf8_string());
    }
    return paths;
}

void QvPreviewFileDialog::OnSelectionChanged(wxFileCtrlEvent& event)
{
    event.Skip();
    const wxString path = PickedPath();
    // Folders and an empty selection are not reported, so the hook hears nothing when the
    // selection is cleared.
    if (!path.empty() && m_hook)
        m_hook(path.utf8_string());
}

void QvPreviewFileDialog::OnListFilled(wxFileCtrlEvent& event)
{
    event.Skip();
    DropUnmatchedFiles();
}

void QvPreviewFileDialog::OnFileActivated(wxFileCtrlEvent& event)
{
    event.Skip();
    Accept();
}

void QvPreviewFileDialog::OnOK(wxCommandEvent&)
{
    Accept();
}

void QvPreviewFileDialog::Accept()
{
    const std::vector<std::string> paths = GetPaths();
    if (paths.empty())
        return;
    if (m_flags & OFN_FILEMUSTEXIST) {
        // Every path is checked before anything closes; the first missing one is named and the
        // user stays in the dialog. Without the flag, a typed name of a file that does not exist
        // is accepted.
        for (const std::string& path : paths) {
            if (!wxFileName::FileExists(wxString::FromUTF8(path))) {
                QvMessageBox(this, FileMissing(wxString::FromUTF8(path)), GetTitle(), MB_OK | MB_ICONWARNING);
                return;
            }
        }
    }
    // Shown without a modal loop, the dialog only hides, and the chosen paths can still be read.
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

} // namespace Quorvant
