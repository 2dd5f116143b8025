/*
 * Lists machines from the machine library and lets the user confirm one that has no expert library
 * item yet. The list is filled once when the dialog opens, with each entry carrying its machine id
 * as item data, and OK reads the id back from there. HasItem serves both the colouring and the
 * check on OK.
 */
#include "expertlib/ui/MacSelectDlg.h"

#include "basedata/DataBaseMgr.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ExpLibText.h"
#include "expertlib/ui/ExpLibMessage.h"
#include "expertlib/ui/RulePageSupport.h"
#include "machinelib/MacItemLoader.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/MulColComboBox.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "uilib/ui/DialogLook.h"

#include <wx/textctrl.h>

namespace Quorvant {

namespace {

constexpr COLORREF kHasItemColour = RGB(255, 0, 0);
constexpr int kColumnWidth = 200;

} // namespace

MacSelectDlg::MacSelectDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    SubclassDlgItems<QvMFCButton>(this, {1, 2});
    m_machines = new MulColComboBox(this, MachineListID, wxDefaultPosition, wxSize(kColumnWidth + 30, -1), wxCB_READONLY);
    // Puts the multi-column box in the place of the template's control; when that fails, the box
    // is still given the id so that lookups by id find it.
    if (!DialogBuilder::ReplaceControl(this, MachineListID, m_machines))
        m_machines->SetId(MachineListID);
    Bind(wxEVT_BUTTON, &MacSelectDlg::OnOK, this, 1);
}

bool MacSelectDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    if (auto* note = dynamic_cast<wxTextCtrl*>(GetDlgItem(NoteID)))
        note->ChangeValue(wxString::FromUTF8(ExpLibText::TranslateString(ExpLibText::SelectMachineNote)));
    FillMachines();
    DialogLook::Colour(this);
    return true;
}

bool MacSelectDlg::HasItem(int64_t macID) const
{
    // An item id of -1 is taken as no item for this machine.
    return ExpLibItemLoader::GetExpLibItemID(DataBaseMgr::GetInstance()->GetExpLibDBConnect(), macID) != -1;
}

void MacSelectDlg::FillMachines()
{
    m_machines->Clear();
    m_machines->SetColumnCount(1);
    m_machines->SetColumnWidth(0, kColumnWidth);
    std::vector<DataProperty> rows;
    MacItemLoader::GetMacItemPropList(DataBaseMgr::GetInstance()->GetMacLibDBConnect(), rows, 1, 1);
    for (const DataProperty& row : rows) {
        const int64_t macID = row.GetItem(0).GetValue().ToInt64();
        // Column 0 of a row is read as the machine id and column 1 as the text shown.
        const int entry = m_machines->Append(wxString::FromUTF8(row.GetItem(1).GetValue().ToText()));
        if (HasItem(macID))
            m_machines->SetItemColor(entry, kHasItemColour);
        m_machines->SetItemData(entry, static_cast<wxUIntPtr>(macID));
    }
}

void MacSelectDlg::OnOK(wxCommandEvent&)
{
    const int entry = m_machines->GetSelection();
    if (entry == wxNOT_FOUND) {
        ExpLibMessage::Show(this, ExpLibText::SelectAMachine, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int64_t macID = static_cast<int64_t>(m_machines->GetItemData(entry));
    // Asks the library again instead of relying on the entry's colour, which was set when the list
    // was filled.
    if (HasItem(macID)) {
        ExpLibMessage::Show(this, ExpLibText::MachineHasItem, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Set only after both checks, so a refused OK leaves the earlier value and the dialog open.
    m_selected = macID;
    EndModal(1);
}

} // namespace Quorvant
