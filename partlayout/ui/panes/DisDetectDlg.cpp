/*
 * Runs a floating bar that edits two distances and a common-cut choice for a bound carrying
 * action. m_config holds the values: OnPanelCreated loads it from the options and fills the
 * controls, and UpdateData copies the controls back before the config is returned, applied or used
 * to enable the distance box. InitAction has to bind an action before Apply can reach one. A panel
 * built again starts from the options once more.
 */
#include "partlayout/ui/panes/DisDetectDlg.h"

#include "basedata/DataText.h"
#include "uilib/ui/DialogLook.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "partlayout/editor/PartPmtMoveBase.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>

namespace Quorvant {

namespace {

constexpr int kDigits = 4;

} // namespace

DisDetectDlg::DisDetectDlg() : FloatingActionBar(TemplateID), m_config(PartPmtMoveBase::OptionAttachConfig()) {}

void DisDetectDlg::OnPanelCreated(wxPanel& panel)
{
    MultiLanguageMgr::GetInstance()->TranslateDialog(&panel);
    panel.SetBackgroundColour(wxColour(239, 247, 253));
    DialogLook::Colour(&panel);
    m_config = PartPmtMoveBase::OptionAttachConfig();
    for (auto [id, value] : {std::pair{PartDistanceID, m_config.dPartDistance},
                             std::pair{SheetMarginID, m_config.dSheetMargin}}) {
        wxWindow* const old = DialogBuilder::FindControl(&panel, id);
        if (!old)
            continue;
        QvNumberEditBox* const box = QvNumberEditBox::CreateLike(&panel, *old);
        // If the swap fails, the template's own edit stays; NumberBox then finds no number box
        // under this id, and UpdateData leaves that distance as the options gave it.
        if (!DialogBuilder::ReplaceControl(&panel, id, box)) {
            box->Destroy();
            continue;
        }
        box->Set_Data(value, kDigits, false);
        box->Set_Number(value);
    }
    // SetValue raises no wxEVT_CHECKBOX, so OnCommonCut does not run here.
    if (auto* box = dynamic_cast<wxCheckBox*>(DialogBuilder::FindControl(&panel, CommonCutID)))
        box->SetValue(false);
    if (wxWindow* quit = DialogBuilder::FindControl(&panel, QuitID))
        quit->SetToolTip(wxString::FromUTF8(DataText::TranslateString(QuitTipText)));
    panel.Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnCommonCut(); }, CommonCutID);
    panel.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnApply(); }, ApplyID);
    panel.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnQuit(); }, QuitID);
}

QvNumberEditBox* DisDetectDlg::NumberBox(int id) const
{
    return GetPanel() ? dynamic_cast<QvNumberEditBox*>(DialogBuilder::FindControl(GetPanel(), id)) : nullptr;
}

void DisDetectDlg::UpdateData()
{
    if (!GetPanel())
        return;
    if (auto const* box = dynamic_cast<wxCheckBox const*>(DialogBuilder::FindControl(GetPanel(), CommonCutID)))
        m_config.bComCut = box->GetValue();
    for (auto [id, field] : {std::pair{PartDistanceID, &m_config.dPartDistance},
                             std::pair{SheetMarginID, &m_config.dSheetMargin}})
        if (QvNumberEditBox* box = NumberBox(id)) {
            box->UpdateNumEdit_fromUI();
            // A box without a number leaves the former value alone: with 5 stored and the box at
            // NoValue, 5 stays.
            if (box->Get_Number() != QvNumberEditBox::NoValue)
                *field = box->Get_Number();
        }
}

PartAttachConfig DisDetectDlg::GetPartAttachConfig() const
{
    // The getter is const but still refreshes m_config, so callers get what the controls hold now;
    // without a panel UpdateData returns at once.
    const_cast<DisDetectDlg*>(this)->UpdateData();
    return m_config;
}

void DisDetectDlg::OnCommonCut()
{
    UpdateData();
    if (QvNumberEditBox* box = NumberBox(PartDistanceID))
        box->Enable(!m_config.bComCut);
}

void DisDetectDlg::OnApply()
{
    UpdateData();
    if (!m_pMoveBase)
        return;
    m_pMoveBase->SetAttachConfig(m_config);
    m_pMoveBase->UpdateBeforeMov();
}

void DisDetectDlg::OnQuit()
{
    // Without a messenger nothing is posted, yet the bar still hides; the panel lives on with its
    // entries.
    if (auto messenger = SheetViewMessenger::Current())
        messenger->Post(UiMessage::SheetEnterSelectAction, 3);
    HideBar();
}

} // namespace Quorvant
