/*
 * Builds a new part in memory from a typed name and a chosen configuration. The constructor finds
 * and lays out the template's controls and binds the two buttons, OnInitDialog fills in the
 * starting texts, and OK assembles the part. m_config carries the configuration between these
 * steps: "..." changes it, and OK reads the id from it.
 */
#include "part/ui/NewPartDlg.h"

#include "part/ui/DialogRows.h"
#include "uilib/ui/DialogLook.h"
#include "utility/MultiLanguageMgr.h"

#include <boost/make_shared.hpp>
#include <wx/textctrl.h>

namespace Quorvant {

namespace {

constexpr const char* kNoDefaultCode = "43271";
constexpr const char* kChosenMissingCode = "87136";

} // namespace

NewPartDlg::NewPartDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    m_name = dynamic_cast<wxTextCtrl*>(GetDlgItem(NameID));
    m_config.SetEdit(dynamic_cast<wxTextCtrl*>(GetDlgItem(ConfigTextID)));
    for (int id : {NameID, ConfigTextID})
        if (wxWindow* edit = GetDlgItem(id))
            edit->SetMinSize(wxSize(edit->FromDIP(240), -1));
    // The button is at least as wide as its dots plus 24 DIP; -1 leaves the height open.
    if (wxWindow* dots = GetDlgItem(SelectID))
        dots->SetMinSize(wxSize(dots->GetTextExtent("...").x + dots->FromDIP(24), -1));
    DialogRows::Arrange(this, {{GetDlgItem(1482), m_name}, {GetDlgItem(1483), GetDlgItem(ConfigTextID), GetDlgItem(SelectID)},
                               {GetDlgItem(1), GetDlgItem(2)}});
    Bind(wxEVT_BUTTON, &NewPartDlg::OnSelectCamParam, this, SelectID);
    Bind(wxEVT_BUTTON, &NewPartDlg::OnBnClickedOk, this, 1);
}

bool NewPartDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    m_config.TakeDefault(kNoDefaultCode);
    // ChangeValue sets the text without sending a text event, which SetValue would do.
    if (m_name)
        m_name->ChangeValue(wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateString(NameText)));
    SetBackgroundColour(DialogLook::Background());
    return true;
}

void NewPartDlg::OnSelectCamParam(wxCommandEvent&)
{
    m_config.Choose(this, kChosenMissingCode);
}

void NewPartDlg::OnBnClickedOk(wxCommandEvent&)
{
    auto part = boost::make_shared<Part>();
    part->SetName(m_name ? m_name->GetValue().utf8_string() : std::string());
    part->SetCadData(boost::make_shared<PartCadData>());
    // The geometry has no loop yet: the set gets no features.
    auto camData = boost::make_shared<PartCamData>();
    camData->SetParamConfigID(m_config.GetParamConfigID());
    auto camDataList = boost::make_shared<PartCamDataList>();
    camDataList->push_back(camData);
    part->SetCamDataList(camDataList);
    // Set only here, so a cancelled dialog keeps a null part.
    m_part = part;
    // EndModal is valid only while a modal loop runs; a modeless dialog is just hidden.
    if (IsModal())
        EndModal(1);
    else
        Hide();
}

} // namespace Quorvant
