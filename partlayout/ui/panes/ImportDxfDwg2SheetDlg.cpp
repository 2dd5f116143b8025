/*
 * Lets the user pick a drawing file and the data center folder for its parts. The constructor
 * rearranges the options panel and adds the error label; OnInitDialog then looks up the default
 * folder. That default and a later choice both go through SetSaveFolder, which keeps folder, path
 * text and OK button in step. Each file selection redraws the preview and replaces the error text.
 */
#include "partlayout/ui/panes/ImportDxfDwg2SheetDlg.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/ui/SelectDataCenterFolderDlg.h"
#include "uilib/ui/DialogBuilder.h"
#include "utility/DebugWarner.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

namespace Quorvant {

namespace {

FolderNodePtr ChooseWithDialog(wxWindow* parent)
{
    SelectDataCenterFolderDlg dialog(parent);
    if (dialog.ShowModal() != wxID_OK)
        return FolderNodePtr();
    return dialog.GetSelectFolder();
}

// The template's columns are as tall as the whole file dialog: here the group holds one row,
// "Save Path:", the edit taking the width, and "...".
void LayOutOptions(wxPanel* page)
{
    std::vector<wxWindow*> controls(page->GetChildren().begin(), page->GetChildren().end());
    page->SetSizer(nullptr, true);
    wxStaticBox* group = nullptr;
    for (wxWindow* control : controls)
        if (auto* box = dynamic_cast<wxStaticBox*>(control))
            group = box;
    // The group box becomes the sizer's own frame, so the loop below leaves it out; without one a
    // plain row holds the controls.
    wxBoxSizer* row = group ? new wxStaticBoxSizer(group, wxHORIZONTAL) : new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* control : controls)
        if (control != group)
            row->Add(control, control->GetId() == ImportDxfDwg2SheetDlg::SavePathID ? 1 : 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 3);
    page->SetSizer(row);
}

} // namespace

ImportDxfDwg2SheetDlg::ImportDxfDwg2SheetDlg(wxWindow* parent)
    : DrawingFileDialog(parent, ChildTemplateID), m_chooser(ChooseWithDialog)
{
    LayOutOptions(GetOptionsPanel());
    m_savePath = dynamic_cast<wxTextCtrl*>(DialogBuilder::FindControl(GetOptionsPanel(), SavePathID));
    // The label has to exist before FinishLayout, which receives it.
    m_error = new wxStaticText(GetExtraPanel(), wxID_ANY, wxString());
    FinishLayout(m_error);
    GetOptionsPanel()->Bind(wxEVT_BUTTON, &ImportDxfDwg2SheetDlg::OnSelectFolder, this, SelectFolderID);
}

ImportDxfDwg2SheetDlg::~ImportDxfDwg2SheetDlg() = default;

void ImportDxfDwg2SheetDlg::OnInitDialog()
{
    DrawingFileDialog::OnInitDialog();
    FolderNodePtr library;
    // No connection, no product tree, no such item or an item that is not a folder all leave
    // library null.
    if (boost::shared_ptr<DBConnect> main = DataBaseMgr::GetInstance()->GetMainDBConnect())
        if (FolderNodePtr root = DataCenterItemLoader::LoadProductTree(main)) {
            IDataCenterItemPtr item = root->SearchDataCenterItem(PartsLibraryID);
            if (item && item->IsFolder())
                library = boost::dynamic_pointer_cast<FolderNode>(item);
        }
    if (!library)
        DebugWarner::Warn(NoPartsLibraryCode);
    // Called for a null library too, since this is what clears the path and disables OK.
    SetSaveFolder(library, library ? library->GetName() : std::string());
}

void ImportDxfDwg2SheetDlg::SetSaveFolder(FolderNodePtr folder, const std::string& text)
{
    m_saveFolder = std::move(folder);
    if (m_savePath)
        m_savePath->ChangeValue(wxString::FromUTF8(text));
    // Tests the member, because folder was moved from above and is empty by now.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(m_saveFolder != nullptr);
}

void ImportDxfDwg2SheetDlg::OnSelectFolder(wxCommandEvent&)
{
    FolderNodePtr folder = m_chooser ? m_chooser(this) : FolderNodePtr();
    // A cancelled choice keeps the former folder. With item path A and name B the edit shows A\B,
    // whereas the default folder shows its name alone.
    if (folder)
        SetSaveFolder(folder, folder->GetItemPath() + "\\" + folder->GetName());
}

void ImportDxfDwg2SheetDlg::OnFileNameChange(const std::string& path)
{
    DxfReadError error;
    ShowDrawing(path, error);
    // Text id 0 means no error, so a readable drawing clears the message of the one before.
    m_error->SetLabel(error.GetTextId() ? wxString::FromUTF8(error.Message()) : wxString());
}

} // namespace Quorvant
