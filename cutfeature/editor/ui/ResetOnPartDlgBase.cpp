#include "cutfeature/editor/ui/ResetOnPartDlgBase.h"

#include "basedata/DataBaseMgr.h"
#include "cutfeature/editor/ResetOnPartText.h"
#include "expertlib/ui/RulePageSupport.h"
#include "uilib/CommandManager.h"
#include "uilib/ui/QvMessageBox.h"

namespace Quorvant {

namespace {

wxString Text(int id)
{
    return wxString::FromUTF8(ResetOnPartText::TranslateString(id));
}

} // namespace

ResetOnPartDlgBase::ResetOnPartDlgBase(int templateId, int doneTextId, wxWindow* parent)
    : QVResizableDialog(templateId, parent), m_doneTextId(doneTextId)
{
    Bind(wxEVT_BUTTON, &ResetOnPartDlgBase::OnBnClickedOk, this, 1);
    Bind(wxEVT_BUTTON, &ResetOnPartDlgBase::OnBnClickedCancel, this, 2);
    Bind(wxEVT_SIZE, &ResetOnPartDlgBase::OnResized, this);
}

void ResetOnPartDlgBase::Init(PartCamDataPtr camData, EditorData editorData)
{
    m_camData = std::move(camData);
    m_editorData = std::move(editorData);
}

bool ResetOnPartDlgBase::OnInitDialog()
{
    QVResizableDialog::OnInitDialog();
    AddAnchor(PlaceholderID, TOP_LEFT, BOTTOM_RIGHT);
    AddAnchor(1, BOTTOM_RIGHT);
    AddAnchor(2, BOTTOM_RIGHT);
    if (!m_page) {
        m_page = CreatePage();
        if (m_page && m_page->GetParent() != this)
            m_page->Reparent(this);
        ArrangeLayout();
        PlaceSubDlg();
        DataBaseMgr* const db = DataBaseMgr::GetInstance();
        LoadAndShow(db->GetExpLibDBConnect(), db->GetMacLibDBConnect());
    }
    SetBackgroundColour(RulePageSupport::Background());
    return true;
}

void ResetOnPartDlgBase::PlaceSubDlg()
{
    RulePageSupport::PlaceOver(m_page, GetDlgItem(PlaceholderID));
}

void ResetOnPartDlgBase::OnResized(wxSizeEvent& event)
{
    ArrangeLayout();
    PlaceSubDlg();
    event.Skip();
}

void ResetOnPartDlgBase::OnBnClickedOk(wxCommandEvent&)
{
    DataBaseMgr* const db = DataBaseMgr::GetInstance();
    if (!SaveParam(db->GetExpLibDBConnect())) {
        QvMessageBox(this, Text(SaveFailedText), Text(ProductTitle), MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_camData) {
        const ResetFeaturesOnPartCommandPtr command =
            Reset(db->GetExpLibDBConnect(), db->GetMacLibDBConnect(), GetTitle().utf8_string(), m_editorData);
        if (command && command->Size() > 0)
            CommandManager::GetInstance()->AddCommand(command);
    }
    QvMessageBox(this, Text(m_doneTextId), Text(ProductTitle), MB_OK | MB_ICONINFORMATION);
    EndModal(1);
}

void ResetOnPartDlgBase::OnBnClickedCancel(wxCommandEvent&)
{
    EndModal(2);
}

} // namespace Quorvant
