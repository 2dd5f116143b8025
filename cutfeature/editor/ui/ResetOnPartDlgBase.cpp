#include "cutfeature/editor/ui/ResetOnPartDlgBase.h"

#include "basedata/DataBaseMgr.h"
#include "cutfeature/editor/ResetOnPartText.h"
#include "expertlib/ui/RulePageSupport.h"
#include "uilib/CommandManager.h"
#include "uilib/ui/QvMessageBox.h"

#include <boost/make_shared.hpp>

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
    ResetOnPartSteps::Targets targets;
    if (m_camData)
        targets.push_back({m_camData.get(), Matrix2D()});
    SetTargets(m_camData ? m_camData->GetParamConfigID() : -1, std::move(targets), {}, std::move(editorData));
}

void ResetOnPartDlgBase::SetTargets(int64_t configID, ResetOnPartSteps::Targets targets, CommandMaker makeCommand,
                                    EditorData editorData)
{
    m_configID = configID;
    m_targets = std::move(targets);
    m_makeCommand = std::move(makeCommand);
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
    if (!m_targets.empty()) {
        const std::string name = GetTitle().utf8_string();
        const ResetFeaturesOnPartCommandPtr command =
            m_makeCommand ? m_makeCommand(name, m_editorData)
                          : boost::make_shared<ResetFeaturesOnPartCommand>(name, m_editorData);
        Reset(db->GetExpLibDBConnect(), db->GetMacLibDBConnect(), *command);
        command->Finish();
        if (command->Size() > 0)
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
