#include "part/ui/NewPartFromDxfDwgDlg.h"

#include "uilib/ui/DialogBuilder.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <vector>

namespace Quorvant {

namespace {

constexpr const char* kNewPartFromDxfDwgDlgNoDefaultCode = "34583";
constexpr const char* kNewPartFromDxfDwgDlgChosenMissingCode = "91476";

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

NewPartFromDxfDwgDlg::NewPartFromDxfDwgDlg(wxWindow* parent) : DrawingFileDialog(parent, ChildTemplateID)
{
    LayOutParamRow(GetOptionsPanel());
    m_config.SetEdit(dynamic_cast<wxTextCtrl*>(DialogBuilder::FindControl(GetOptionsPanel(), ConfigTextID)));
    FinishLayout();
    GetOptionsPanel()->Bind(wxEVT_BUTTON, &NewPartFromDxfDwgDlg::OnSelectCamParam, this, SelectID);
}

NewPartFromDxfDwgDlg::~NewPartFromDxfDwgDlg() = default;

void NewPartFromDxfDwgDlg::OnInitDialog()
{
    DrawingFileDialog::OnInitDialog();
    m_config.TakeDefault(kNewPartFromDxfDwgDlgNoDefaultCode);
}

void NewPartFromDxfDwgDlg::OnSelectCamParam(wxCommandEvent&)
{
    m_config.Choose(this, kNewPartFromDxfDwgDlgChosenMissingCode);
}

} // namespace Quorvant
