#include "part/ui/NewPartFromDxfDwgDlg.h"

#include "dxfdwg/DxfDwgConvertor.h"
#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "uilib/ui/DialogBuilder.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/PathHelper.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <strings.h>

#include <vector>

namespace Quorvant {

namespace {

constexpr int kOpenText = 10562;
constexpr int kFilterText = 21024;
constexpr int kDxfExtText = 21010;
constexpr int kDwgExtText = 21011;
constexpr const char* kNoDefaultCode = "34583";
constexpr const char* kChosenMissingCode = "91476";

std::string Text(int id)
{
    return MultiLanguageMgr::GetInstance()->TranslateString(id);
}

wxString Title()
{
    const std::string text = Text(kOpenText);
    return wxString::FromUTF8(text.empty() ? "Open" : text);
}

// The filter text without its trailing "|".
wxString FilterText()
{
    wxString filter = wxString::FromUTF8(Text(kFilterText));
    while (filter.EndsWith("|"))
        filter.RemoveLast();
    return filter;
}

bool SameExtension(const std::string& ext, int textId)
{
    const std::string known = Text(textId);
    return !known.empty() && strcasecmp(ext.c_str(), known.c_str()) == 0;
}

// The template's columns are as tall as the whole file dialog; under the list the label, the
// text and "..." stand in one row, the text taking the width.
void LayOutParamRow(wxPanel* page)
{
    std::vector<wxWindow*> controls(page->GetChildren().begin(), page->GetChildren().end());
    page->SetSizer(nullptr, true);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* control : controls) {
        const bool text = control->GetId() == NewPartFromDxfDwgDlg::ConfigTextID;
        row->Add(control, text ? 1 : 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    }
    page->SetSizer(row);
}

} // namespace

NewPartFromDxfDwgDlg::NewPartFromDxfDwgDlg(wxWindow* parent)
    : QvPreviewFileDialog(parent, Title(), FilterText(), Flags)
{
    GetPreview()->SetId(PreviewID);
    wxPanel* extra = GetExtraPanel();
    m_panel = new wxPanel;
    if (DialogBuilder::BuildPage(*m_panel, extra, ChildTemplateID)) {
        // The standard controls and the preview have their places in the dialog already.
        for (int id : {1119, PreviewID})
            if (wxWindow* placeholder = DialogBuilder::FindControl(m_panel, id))
                placeholder->Destroy();
    } else {
        m_panel->Create(extra, wxID_ANY);
    }
    LayOutParamRow(m_panel);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_panel, 0, wxEXPAND);
    extra->SetSizer(sizer);
    m_config.SetEdit(dynamic_cast<wxTextCtrl*>(DialogBuilder::FindControl(m_panel, ConfigTextID)));
    GetSizer()->SetSizeHints(this);
    Layout();

    m_panel->Bind(wxEVT_BUTTON, &NewPartFromDxfDwgDlg::OnSelectCamParam, this, SelectID);
    Bind(wxEVT_INIT_DIALOG, &NewPartFromDxfDwgDlg::HandleInitDialog, this);
    SetSelectionHook([this](const std::string& path) { OnFileNameChange(path); });
}

NewPartFromDxfDwgDlg::~NewPartFromDxfDwgDlg()
{
    GetPreview()->ReleaseViewPort();
}

void NewPartFromDxfDwgDlg::HandleInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    OnInitDialog();
}

void NewPartFromDxfDwgDlg::OnInitDialog()
{
    // A file dialog has no translating base.
    MultiLanguageMgr::GetInstance()->TranslateDialog(this);
    MultiLanguageMgr::GetInstance()->TranslateDialog(m_panel);
    GetPreview()->InitViewPort(Rect2D(0, 10, 0, 10));
    m_config.TakeDefault(kNoDefaultCode);
}

void NewPartFromDxfDwgDlg::EndModal(int result)
{
    GetPreview()->ReleaseViewPort();
    QvPreviewFileDialog::EndModal(result);
}

void NewPartFromDxfDwgDlg::OnSelectCamParam(wxCommandEvent&)
{
    m_config.Choose(this, kChosenMissingCode);
}

void NewPartFromDxfDwgDlg::OnFileNameChange(const std::string& path)
{
    const std::string ext = PathHelper::GetFileExt(path);
    int kind = -1;
    if (SameExtension(ext, kDxfExtText))
        kind = DxfDwgConvertor::KindDxf;
    else if (SameExtension(ext, kDwgExtText))
        kind = DxfDwgConvertor::KindDwg;
    if (kind < 0)
        return;
    DxfReadError error;
    const DxfDataPtr drawing = DxfDwgConvertor::ExtractPatList(path, kind, error);
    if (!drawing)
        return;
    const boost::shared_ptr<LineArc2DList> curves = drawing->Calculate2DLineArcs();
    if (!curves || curves->empty())
        return;
    LineArc2DStaticControl* preview = GetPreview();
    preview->FitRect(curves->GetRectBox());
    preview->SetSolidLineArc2Ds(curves);
    preview->Refresh(false);
}

} // namespace Quorvant
