/*
 * Ties a floating panel's controls to a state object in both directions. Once the panel exists,
 * two of its fields are replaced by number boxes and handlers are bound, so that edits, choices
 * and button presses go straight to the state. In the other direction, the state calls its refresh
 * handler, which runs Load. The constructor sets that handler and the destructor clears it, so the
 * state has to outlive the bar.
 */
#include "cutsequence/ui/GenerateRemCutLineBar.h"

#include "basedata/DataText.h"
#include "uilib/ui/DialogLook.h"
#include "cutsequence/editor/GenerateRemCutLineDlg.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/panel.h>

namespace Quorvant {

namespace {

// Both wxChoice and wxComboBox derive from wxItemContainer, so the caller can fill either kind.
// Null while there is no panel.
wxItemContainer* Combo(wxWindow* panel)
{
    return panel ? dynamic_cast<wxItemContainer*>(DialogBuilder::FindControl(panel, GenerateRemCutLineDlg::PositionID))
                 : nullptr;
}

} // namespace

GenerateRemCutLineBar::GenerateRemCutLineBar(GenerateRemCutLineDlg& state)
    : FloatingActionBar(GenerateRemCutLineDlg::TemplateID), m_state(state)
{
    // A refresh may come before the panel is made; Load then finds no controls and does nothing to
    // them.
    m_state.SetRefreshHandler([this] { Load(); });
}

GenerateRemCutLineBar::~GenerateRemCutLineBar()
{
    m_state.SetRefreshHandler(nullptr);
}

QvNumberEditBox* GenerateRemCutLineBar::NumberBox(int id) const
{
    return GetPanel() ? dynamic_cast<QvNumberEditBox*>(DialogBuilder::FindControl(GetPanel(), id)) : nullptr;
}

QvNumberEditBox* GenerateRemCutLineBar::PutNumberBox(wxPanel& panel, int id, double value, int digits)
{
    wxWindow* const old = DialogBuilder::FindControl(&panel, id);
    if (!old)
        return nullptr;
    // The template's control serves as the model for the new box. If the swap fails, the new box
    // is destroyed and null is returned, which BindNumber accepts.
    QvNumberEditBox* const box = QvNumberEditBox::CreateLike(&panel, *old);
    if (!DialogBuilder::ReplaceControl(&panel, id, box)) {
        box->Destroy();
        return nullptr;
    }
    box->Init(value, digits, false);
    return box;
}

void GenerateRemCutLineBar::BindNumber(QvNumberEditBox* box, std::function<void(double)> write)
{
    if (!box)
        return;
    box->Bind(wxEVT_TEXT, [box, write = std::move(write)](wxCommandEvent& event) {
        event.Skip();
        box->UpdateNumEdit_fromUI();
        double const value = box->Get_Number();
        // The NoValue marker is turned into 0.0 here, so it does not reach the state.
        write(value == QvNumberEditBox::NoValue ? 0.0 : value);
    });
}

void GenerateRemCutLineBar::OnPanelCreated(wxPanel& panel)
{
    MultiLanguageMgr::GetInstance()->TranslateDialog(&panel);
    panel.SetBackgroundColour(wxColour(239, 247, 253));
    DialogLook::Colour(&panel);
    // The state hears of the window before its values are read into the boxes below.
    m_state.OnWindowCreated();
    BindNumber(PutNumberBox(panel, GenerateRemCutLineDlg::OffsetID, m_state.GetOffsetDistance(),
                            GenerateRemCutLineDlg::OffsetDigits),
               [this](double value) { m_state.SetOffsetDistance(value); });
    BindNumber(PutNumberBox(panel, GenerateRemCutLineDlg::StepID, m_state.GetStepWidthValue(),
                            GenerateRemCutLineDlg::StepDigits),
               [this](double value) { m_state.SetStepWidthValue(value); });
    if (wxWindow* combo = DialogBuilder::FindControl(&panel, GenerateRemCutLineDlg::PositionID)) {
        // The control raises just one of these two events, depending on its kind.
        combo->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { m_state.SelectEntry(event.GetSelection()); });
        combo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) { m_state.SelectEntry(event.GetSelection()); });
    }
    for (auto [id, cmd] : {std::pair{GenerateRemCutLineDlg::PreviewID, REMCUTLINE_CMD_PREVIEW},
                           std::pair{GenerateRemCutLineDlg::GenerateID, REMCUTLINE_CMD_GENERATE},
                           std::pair{GenerateRemCutLineDlg::SaveRemnantID, REMCUTLINE_CMD_SAVE_REMNANT},
                           std::pair{GenerateRemCutLineDlg::QuitID, REMCUTLINE_CMD_QUIT}})
        panel.Bind(wxEVT_BUTTON, [this, cmd = cmd](wxCommandEvent&) { m_state.Press(cmd); }, id);
    Load();
}

void GenerateRemCutLineBar::Load()
{
    if (wxItemContainer* combo = Combo(GetPanel())) {
        combo->Clear();
        for (int text : m_state.Entries())
            combo->Append(wxString::FromUTF8(DataText::TranslateString(text)));
        // Clear also dropped the selection, so it is set again after the refill, as an index into
        // Entries. Setting it from code raises no selection event.
        if (auto* choice = dynamic_cast<wxChoice*>(combo))
            choice->SetSelection(m_state.SelectedEntry());
        else if (auto* box = dynamic_cast<wxComboBox*>(combo))
            box->SetSelection(m_state.SelectedEntry());
    }
    if (QvNumberEditBox* box = NumberBox(GenerateRemCutLineDlg::StepID))
        box->Init(m_state.GetStepWidthValue(), GenerateRemCutLineDlg::StepDigits, false);
}

} // namespace Quorvant
