/*
 * Lets the user edit the template designer's preferences in a modal dialog. The constructor copies
 * the current values of the shared configuration into the controls, which hold the edits from then
 * on. OnOk hands over to Apply, which checks both spacings before it writes to the configuration
 * and then to the file, so a refused spacing changes neither.
 */
#include "reportconfig/ui/TplDesignConfigDlg.h"

#include "reportconfig/TplDesignConfigWriter.h"

#include "basedata/DataText.h"
#include "basedata/QvFolderHelper.h"
#include "utility/ui/KnownText.h"
#include "utility/DebugWarner.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/NumberText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Quorvant {

namespace {

wxString Text(int id)
{
    return wxString::FromUTF8(DataText::TranslateString(id));
}

} // namespace

TplDesignConfigDlg::TplDesignConfigDlg(wxWindow* parent, std::filesystem::path optionFile)
    : wxDialog(parent, wxID_ANY, Text(17141)),
      m_optionFile(optionFile.empty() ? QvFolderHelper::GetOptionPath() / "UserOption.xml" : std::move(optionFile))
{
    const TplDesignConfigPtr config = TplDesignConfig::GetInstance();
    const auto display = config->GetTplDisplayParam();
    const auto edit = config->GetTplEditParam();

    // The dialog, as parent, owns the controls and deletes them; the members are plain pointers
    // for reading the values back.
    m_unit = new wxChoice(this, UnitID);
    for (int id : {17200, 17201, 17202})
        m_unit->Append(Text(id));
    // The position in the list is the stored unit number, so the three entries above must keep
    // their order. A stored value outside 0 to 2, say 5, selects the first entry, and OK then
    // stores 0 unless the user picks another.
    m_unit->SetSelection(display->GetDisplayUnit() >= 0 && display->GetDisplayUnit() <= 2 ? display->GetDisplayUnit() : 0);
    m_snap = new wxCheckBox(this, SnapID, KnownText("Snap To Grid"));
    m_snap->SetValue(edit->IsSnapToGrid() != 0);
    m_spaceX = new wxTextCtrl(this, SpaceXID, std::to_string(edit->GetGridSpaceX()));
    m_spaceY = new wxTextCtrl(this, SpaceYID, std::to_string(edit->GetGridSpaceY()));
    m_showGrid = new wxCheckBox(this, ShowGridID, KnownText("Show Grid"));
    m_showGrid->SetValue(display->IsShowGrid() != 0);
    m_showMargin = new wxCheckBox(this, ShowMarginID, KnownText("Show Margin"));
    m_showMargin->SetValue(display->IsShowMargin() != 0);

    auto* grid = new wxFlexGridSizer(2, 6, 6);
    grid->Add(new wxStaticText(this, wxID_ANY, KnownText("Display Unit:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_unit, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, KnownText("Grid X-Size:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_spaceX, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, KnownText("Grid Y-Size:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_spaceY, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, 8);
    for (wxCheckBox* box : {m_snap, m_showGrid, m_showMargin})
        top->Add(box, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    LabelStockButtons(this);
    SetSizerAndFit(top);
    // Handling the OK button here replaces the dialog's own handler, which would close the dialog
    // without asking Apply.
    Bind(wxEVT_BUTTON, &TplDesignConfigDlg::OnOk, this, wxID_OK);
}

bool TplDesignConfigDlg::Apply()
{
    int spaceX = 0, spaceY = 0;
    // Both fields are read before the test, and text that is not a number is refused like a
    // spacing of 0, so nothing has been stored when the warning appears.
    const bool readX = NumberText::FromChars(m_spaceX->GetValue().ToStdString(), spaceX);
    const bool readY = NumberText::FromChars(m_spaceY->GetValue().ToStdString(), spaceY);
    if (!readX || !readY || spaceX < 1 || spaceY < 1) {
        DebugWarner::Warn(kSpacingRefusedCode, this);
        return false;
    }
    const TplDesignConfigPtr config = TplDesignConfig::GetInstance();
    const auto display = config->GetTplDisplayParam();
    const auto edit = config->GetTplEditParam();
    display->SetDisplayUnit(m_unit->GetSelection());
    display->SetShowGrid(m_showGrid->GetValue() ? 1 : 0);
    display->SetShowMargin(m_showMargin->GetValue() ? 1 : 0);
    edit->SetSnapToGrid(m_snap->GetValue() ? 1 : 0);
    edit->SetGridSpaceX(spaceX);
    edit->SetGridSpaceY(spaceY);
    // Saved last, so that the file receives the six values just set.
    TplDesignConfigWriter::SaveTplDesignConfig(*config, m_optionFile);
    return true;
}

void TplDesignConfigDlg::OnOk(wxCommandEvent&)
{
    if (Apply())
        EndModal(wxID_OK);
}

} // namespace Quorvant
