/*
 * Edits a machine's parameters in place: table size, travel limits, clamp, NC postfix, NC encoding
 * and driver package. The ten numeric edits are driven by the m_fields table, whose getters and
 * setters serve both display and commit. Create must come before DisplayMacParam, which sets the
 * shared m_param that the handlers write to. Handlers store a value only if it differs and then
 * set the modified flag; saving is left to the caller.
 */
#include "machinelib/ui/MacParamPage.h"

#include "machinelib/DriverPackage.h"
#include "machinelib/MacLibText.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/FileDialogWildcard.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "utility/PathHelper.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

constexpr int Digits = 4;
// Clamp values that differ by no more than this count as equal in CommitField.
constexpr double ClampTolerance = 0.0001;

// The parts a commit writes into, made when the parameters lack them.
MachineTable& Table(MachineParam& p)
{
    if (!p.GetMacTable())
        p.SetMacTable(MachineTablePtr(new MachineTable));
    return *p.GetMacTable();
}
OverTravel& Travel(MachineParam& p)
{
    if (!p.GetOverTravel())
        p.SetOverTravel(OverTravelPtr(new OverTravel));
    return *p.GetOverTravel();
}
ClampParam& Clamp(MachineParam& p)
{
    // A new clamp part starts switched off with all four numbers at zero.
    if (!p.GetClampParam())
        p.SetClampParam(ClampParamPtr(new ClampParam(false, 0, 0, 0, 0)));
    return *p.GetClampParam();
}

void Inform(wxWindow* owner, const std::string& text)
{
    QvMessageBox(owner, wxString::FromUTF8(text), wxString::FromUTF8(MacLibText::TranslateString(MacLibText::ProductTitle)),
                 MB_OK | MB_ICONINFORMATION);
}

} // namespace

bool MacParamPage::Create(wxWindow* parent)
{
    if (!QVResizablePage::Create(225, parent))
        return false;
    Hide();
    // Each entry gives the control id, whether negatives are allowed, whether it is a clamp value,
    // then getter and setter. The getters also go through Table, Travel and Clamp, so showing
    // parameters that lack a part adds that part, without setting the modified flag.
    m_fields = {
        {1077, false, false, [](MachineParam& p) { return Table(p).GetTableSizeX(); },
         [](MachineParam& p, double v) { Table(p).SetTableSizeX(v); }},
        {1078, false, false, [](MachineParam& p) { return Table(p).GetTableSizeY(); },
         [](MachineParam& p, double v) { Table(p).SetTableSizeY(v); }},
        {1091, true, false, [](MachineParam& p) { return Travel(p).GetMinOTX(); },
         [](MachineParam& p, double v) { Travel(p).SetMinOTX(v); }},
        {1093, true, false, [](MachineParam& p) { return Travel(p).GetMinOTY(); },
         [](MachineParam& p, double v) { Travel(p).SetMinOTY(v); }},
        {1092, false, false, [](MachineParam& p) { return Travel(p).GetMaxOTX(); },
         [](MachineParam& p, double v) { Travel(p).SetMaxOTX(v); }},
        {1094, false, false, [](MachineParam& p) { return Travel(p).GetMaxOTY(); },
         [](MachineParam& p, double v) { Travel(p).SetMaxOTY(v); }},
        {1095, true, true, [](MachineParam& p) { return Clamp(p).GetClampCenterX(); },
         [](MachineParam& p, double v) { Clamp(p).SetClampCenterX(v); }},
        {1097, true, true, [](MachineParam& p) { return Clamp(p).GetClampCenterY(); },
         [](MachineParam& p, double v) { Clamp(p).SetClampCenterY(v); }},
        {1096, true, true, [](MachineParam& p) { return Clamp(p).GetClampWidth(); },
         [](MachineParam& p, double v) { Clamp(p).SetClampWidth(v); }},
        {1098, true, true, [](MachineParam& p) { return Clamp(p).GetClampHeight(); },
         [](MachineParam& p, double v) { Clamp(p).SetClampHeight(v); }},
    };
    // Swaps the template's plain edits for number boxes. If the control is missing or cannot be
    // replaced, the field has no box, which is why later code tests field.box before using it.
    for (Field& field : m_fields) {
        wxWindow* old = GetDlgItem(field.id);
        if (!old)
            continue;
        QvNumberEditBox* box = QvNumberEditBox::CreateLike(this, *old);
        if (!DialogBuilder::ReplaceControl(this, field.id, box)) {
            // A box that found no place is still a child window of the page, so it is destroyed
            // here.
            box->Destroy();
            continue;
        }
        // NoValue keeps the box empty until parameters are displayed.
        box->Set_Data(QvNumberEditBox::NoValue, Digits, field.allowNegative);
        field.box = box;
    }
    Bind(wxEVT_QV_MESSAGE, &MacParamPage::OnNumberEditFinished, this, UiMessage::NumberEditFinished);
    Bind(wxEVT_CHECKBOX, &MacParamPage::OnCheckHaveClamp, this, 1125);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectDriver(); }, 1116);
    // Bound to the edit itself, since focus events do not reach the page by propagation.
    if (wxWindow* postfix = GetDlgItem(1102))
        postfix->Bind(wxEVT_KILL_FOCUS, &MacParamPage::OnKillNCPostfix, this);
    Bind(wxEVT_CHOICE, &MacParamPage::OnChooseEncoding, this, 1103);
    return true;
}

// Gives null for an id that is not in the table as well as for a field whose box was not put in
// place.
QvNumberEditBox* MacParamPage::GetNumberBox(int id) const
{
    for (const Field& field : m_fields) {
        if (field.id == id)
            return field.box;
    }
    return nullptr;
}

void MacParamPage::DisplayMacParam(const MachineParamPtr& param)
{
    m_param = param;
    // After a null the controls still show the former values, but the commits return early and
    // store nothing.
    if (!m_param)
        return;
    for (Field& field : m_fields) {
        if (!field.box)
            continue;
        field.box->Set_Data(field.get(*m_param), Digits, field.allowNegative);
        field.box->Set_Number(field.get(*m_param));
    }
    if (auto* check = dynamic_cast<wxCheckBox*>(GetDlgItem(1125)))
        check->SetValue(m_param->GetClampParam() && m_param->GetClampParam()->GetIsHaveClamp());
    if (auto* postfix = dynamic_cast<wxTextCtrl*>(GetDlgItem(1102)))
        postfix->ChangeValue(wxString::FromUTF8(m_param->GetNCPostfix()));
    ShowEncoding();
    ShowDriverName();
}

// Refills the drop-down list and m_codePages side by side: entry i of the list stands for
// m_codePages[i], which is how OnChooseEncoding finds the code page. The two must stay the same
// length and in the same order.
void MacParamPage::ShowEncoding()
{
    auto* choice = dynamic_cast<wxChoice*>(GetDlgItem(1103));
    if (!choice || !m_param)
        return;
    choice->Clear();
    m_codePages.clear();
    for (const NCEncoding::Choice& c : NCEncoding::Choices()) {
        choice->Append(wxString::FromUTF8(c.name));
        m_codePages.push_back(c.codePage);
    }
    const int current = m_param->GetNCCodePage();
    if (!NCEncoding::IsChoice(current)) {
        // A code page this system cannot write stays shown as it is stored.
        choice->Append(wxString::FromUTF8(NCEncoding::Name(current)));
        m_codePages.push_back(current);
    }
    const auto at = std::find(m_codePages.begin(), m_codePages.end(), current);
    // If three choices are offered and the stored page is not among them, it was appended as entry
    // 3 and is selected here. Setting the selection in code sends no choice event, so the
    // parameters are not marked as modified.
    choice->SetSelection(static_cast<int>(at - m_codePages.begin()));
}

void MacParamPage::OnChooseEncoding(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    // The index is checked against m_codePages because it is used to read from it; -1 means that
    // nothing is selected.
    if (!m_param || index < 0 || index >= static_cast<int>(m_codePages.size()))
        return;
    const int codePage = m_codePages[static_cast<size_t>(index)];
    if (codePage == m_param->GetNCCodePage())
        return;
    m_param->SetNCCodePage(codePage);
    m_param->SetModified(1);
}

// For values that may still be in an edit that has the focus. The check box, the encoding and the
// driver are stored as soon as they are chosen, so they need no commit here.
void MacParamPage::CommitEdits()
{
    for (Field& field : m_fields) {
        if (field.box) {
            // Brings the typed text into the box's number first, as CommitField reads only that
            // number.
            field.box->UpdateNumEdit_fromUI();
            CommitField(field);
        }
    }
    CommitPostfix();
}

void MacParamPage::OnNumberEditFinished(QvMessageEvent& event)
{
    for (Field& field : m_fields) {
        // One handler serves all number boxes; the sender's address tells which field to commit.
        if (field.box && field.box == event.GetEventObject())
            CommitField(field);
    }
}

// Moves one box's number into the parameters, if it counts as a change. Both the finished-edit
// message and CommitEdits come through here, so a second call with the same value does nothing.
void MacParamPage::CommitField(Field& field)
{
    if (!m_param || !field.box)
        return;
    const double current = field.get(*m_param);
    const double typed = field.box->Get_Number();
    if (typed == QvNumberEditBox::NoValue) {
        // An emptied box stores nothing: it shows the field again.
        field.box->Set_Number(current);
        return;
    }
    // Clamp values need a difference above 0.0001: with 10.00004 stored, a typed 10 differs by
    // 0.00004 and is dropped, while 10.001 is stored. The other fields take any difference.
    const bool changed = field.isClamp ? std::fabs(typed - current) > ClampTolerance : typed != current;
    if (!changed)
        return;
    field.set(*m_param, typed);
    m_param->SetModified(1);
}

void MacParamPage::OnCheckHaveClamp(wxCommandEvent& event)
{
    if (!m_param)
        return;
    const bool checked = event.IsChecked();
    // Clamp makes a missing part with the flag off, so ticking the box is a change, while
    // unticking it returns here.
    if (Clamp(*m_param).GetIsHaveClamp() == checked)
        return;
    Clamp(*m_param).SetIsHaveClamp(checked);
    m_param->SetModified(1);
}

void MacParamPage::OnKillNCPostfix(wxFocusEvent& event)
{
    // Skipped on first, so the edit still gets its own focus handling.
    event.Skip();
    CommitPostfix();
}

void MacParamPage::CommitPostfix()
{
    auto* postfix = dynamic_cast<wxTextCtrl*>(GetDlgItem(1102));
    if (!m_param || !postfix)
        return;
    const std::string text = postfix->GetValue().utf8_string();
    // Equal text leaves the modified flag alone.
    if (text == m_param->GetNCPostfix())
        return;
    m_param->SetNCPostfix(text);
    m_param->SetModified(1);
}

// Chooses, reads and checks a driver package, and changes the parameters only after all of that
// has worked. On any failure the machine keeps the driver it had.
void MacParamPage::OnSelectDriver()
{
    if (!m_param)
        return;
    const std::string path =
        FileDialogSeam::ChooseExisting(this, FileDialogWildcard::From(MacLibText::TranslateString(MacLibText::DriverFilter)))
            .value_or(std::string());
    // A dismissed file dialog arrives here as an empty path and ends quietly, without a message.
    if (path.empty())
        return;
    DriverData::Bytes bytes;
    // The text of the fault with the package's file in place of "%s".
    auto tell = [&](int fault) {
        std::string text = MacLibText::TranslateString(fault);
        const size_t at = text.find("%s");
        // Only the first "%s" is replaced, and by plain text replacement, so percent signs in the
        // path do no harm. A text without it is shown as it is.
        if (at != std::string::npos)
            text.replace(at, 2, path);
        Inform(this, text);
    };
    if (!DriverPackage::ReadFile(path, bytes)) {
        tell(MacLibText::DriverFileUnreadable);
        return;
    }
    auto driver = DriverDataPtr(new DriverData);
    driver->SetDriName(PathHelper::GetFileName(path));
    driver->SetDriData(std::move(bytes));
    // Zero means that the package can be used; any other value is the id of the text that explains
    // the fault.
    if (const int fault = DriverPackage::CheckForUse(*driver)) {
        tell(fault);
        return;
    }
    // A new object replaces the old driver data; the old object itself is not altered.
    m_param->SetDriverData(driver);
    m_param->SetModified(1);
    ShowDriverName();
}

void MacParamPage::ShowDriverName()
{
    auto* name = dynamic_cast<wxTextCtrl*>(GetDlgItem(1101));
    // Without driver data the edit is emptied, so a name from the machine shown before does not
    // remain.
    if (name && m_param)
        name->ChangeValue(wxString::FromUTF8(m_param->GetDriverData() ? m_param->GetDriverData()->GetDriName() : ""));
}

} // namespace Quorvant
