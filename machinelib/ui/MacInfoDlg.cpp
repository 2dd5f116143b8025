/*
 * Asks for a name and a comment and builds a new machine from a clone of the library's reserved
 * one. The two texts live in members: OnInitDialog puts them into the edits and OK reads them back
 * before it turns to the library. The result is handed out through GetMacItem only once OK has
 * succeeded.
 */
#include "machinelib/ui/MacInfoDlg.h"

#include "basedata/DataBaseMgr.h"
#include "machinelib/MacItemLoader.h"
#include "utility/DateHelper.h"
#include "utility/DebugWarner.h"

#include <wx/textctrl.h>

namespace Quorvant {

MacInfoDlg::MacInfoDlg(wxWindow* parent) : QVDialog(30127, parent)
{
    Bind(wxEVT_BUTTON, &MacInfoDlg::OnBnClickedOk, this, 1);
}

bool MacInfoDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    if (auto* name = dynamic_cast<wxTextCtrl*>(GetDlgItem(1054)))
        name->ChangeValue(wxString::FromUTF8(m_name));
    if (auto* comment = dynamic_cast<wxTextCtrl*>(GetDlgItem(1057)))
        comment->ChangeValue(wxString::FromUTF8(m_comment));
    return true;
}

void MacInfoDlg::OnBnClickedOk(wxCommandEvent& event)
{
    if (auto* name = dynamic_cast<wxTextCtrl*>(GetDlgItem(1054)))
        m_name = name->GetValue().utf8_string();
    if (auto* comment = dynamic_cast<wxTextCtrl*>(GetDlgItem(1057)))
        m_comment = comment->GetValue().utf8_string();

    auto conn = DataBaseMgr::GetInstance()->GetMacLibDBConnect();
    MachineItemPtr reserved = MacItemLoader::LoadMacItem(conn, MacItemLoader::GetReserverdMacItem(conn));
    // A machine that did not load and a clone of another type both end as null, so the one test
    // below covers both.
    auto machine = reserved ? boost::dynamic_pointer_cast<MachineItem>(reserved->Clone()) : MachineItemPtr();
    if (!machine) {
        DebugWarner::Warn(NoReservedMachineCode, this);
        return; // the dialog stays open
    }
    machine->SetName(m_name);
    machine->SetComment(m_comment);
    machine->SetCreateTime(DateHelper::GetTickCount());
    machine->SetModifyTime(DateHelper::GetTickCount());
    machine->IsReserved(0);
    machine->IsVisible(1);
    m_machine = machine;
    // Skipping passes the click on to the dialog's default OK handling; the early return above
    // withholds it.
    event.Skip();
}

} // namespace Quorvant
