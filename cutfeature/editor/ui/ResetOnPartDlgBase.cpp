/*
 * Drives the steps that the derived dialogs fill in. SetTargets, directly or through Init, stores
 * what is to be reset, and must run before the page loads because LoadAndShow relies on ConfigID.
 * OnOk then calls SaveParam, lets Reset record its work on a command and hands that command to the
 * CommandManager.
 */
#include "cutfeature/editor/ui/ResetOnPartDlgBase.h"

#include "basedata/DataBaseMgr.h"
#include "cutfeature/editor/ResetOnPartText.h"
#include "expertlib/ui/RulePageSupport.h"
#include "uilib/CommandManager.h"
#include "uilib/ui/QvMessageBox.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// FromUTF8 decodes the text as UTF-8 whatever the current locale is.
wxString Text(int id)
{
    return wxString::FromUTF8(ResetOnPartText::TranslateString(id));
}

} // namespace

ResetOnPartDlgBase::ResetOnPartDlgBase(int templateId, int doneTextId, wxWindow* parent)
    : RulePageDlgBase(templateId, parent), m_doneTextId(doneTextId)
{
}

void ResetOnPartDlgBase::Init(PartCamDataPtr camData, EditorData editorData)
{
    m_camData = std::move(camData);
    ResetOnPartSteps::Targets targets;
    // The target is built from a raw pointer, so m_camData has to keep the set alive as long as
    // the dialog uses it. A null set leaves the targets empty and the configuration id at -1, and
    // OnOk then skips the reset.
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
    RulePageDlgBase::OnInitDialog();
    SetBackgroundColour(RulePageSupport::Background());
    return true;
}

void ResetOnPartDlgBase::LoadPage()
{
    DataBaseMgr* const db = DataBaseMgr::GetInstance();
    LoadAndShow(db->GetExpLibDBConnect(), db->GetMacLibDBConnect());
}

void ResetOnPartDlgBase::OnOk()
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
        // Finish has to come before the command is measured and filed. A command of size 0 is
        // dropped, so that undo gets no step that does nothing.
        command->Finish();
        if (command->Size() > 0)
            CommandManager::GetInstance()->AddCommand(command);
    }
    QvMessageBox(this, Text(m_doneTextId), Text(ProductTitle), MB_OK | MB_ICONINFORMATION);
    EndModal(1);
}

void ResetOnPartDlgBase::OnCancel()
{
    EndModal(2);
}

} // namespace Quorvant
