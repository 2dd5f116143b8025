/*
 * Lets the user edit the corner type and value of each angle range and the manual default,
 * directly in the shared rule. The row selected in the range list determines which setting
 * CurrentSetting returns, and the display, commit and preview code all rely on it. List picks are
 * stored at once, while numbers are stored when an edit reports that it is finished. The rule must
 * be given through DisplayCornerConfigItem; until then the handlers find no setting and change
 * nothing.
 */
#include "expertlib/ui/CornerAssignmentRulePage.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/ui/CornerDrawStatic.h"
#include "uilib/ApplicationCore.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvListBox.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/SubclassDlgItem.h"

#include <wx/textctrl.h>

namespace Quorvant {

namespace {

const wxColour kBackground(239, 247, 253);
// A text's position is its row in the list and also the index into the rule's settings, so the
// order must not change.
const char* const kRangeTexts[RangeCornerInfo::RangeCount] = {"0 - 90", "90", "90 - 180", "180 - 270", "270", "270 - 360"};
// The ranges above 180 degrees, which alone may get a loop corner.
constexpr int kFirstLoopRow = 3;
// Controls that show the page's background: labels, group boxes, the icon and the hint.
constexpr int kStaticIDs[] = {1251, 1252, 1211, 1089, 1226, 1254, 1255, 1341, 1342};

// Entry i stands for type first + i. The selection handlers undo this with fixed offsets, so
// changing the first type passed in, or the enum's order, means changing them too.
void FillTypes(QvComboBox* combo, tagCornerType first, tagCornerType last)
{
    combo->Clear();
    for (int type = first; type <= last; ++type)
        combo->Append(wxString::FromUTF8(RangeCornerInfo::GetNameByType(static_cast<tagCornerType>(type))));
}

void SelectEntry(QvComboBox* combo, int index)
{
    // An index outside the list clears the selection. A loop corner stored for one of the first
    // three ranges, for example, has no entry there and shows as nothing selected.
    combo->SetSelection(index >= 0 && index < static_cast<int>(combo->GetCount()) ? index : wxNOT_FOUND);
}

bool IsReplaying()
{
    // Without an application core the answer is false, as in a normal run.
    const ApplicationCore* core = ApplicationCore::GetCurrent();
    return core && core->GetAppRunningMode() == APP_RUNNING_REPLAYING;
}

} // namespace

CornerAssignmentRulePage::CornerAssignmentRulePage(wxWindow* parent) : QVResizablePage(TemplateID, parent)
{
    m_rangeList = SubclassDlgItem<QvListBox>(this, 739);
    m_cornerType = SubclassDlgItem<QvComboBox>(this, 1066);
    m_cornerValue = SubclassDlgItem<QvNumberEditBox>(this, 1043);
    m_manualType = SubclassDlgItem<QvComboBox>(this, 1067);
    m_manualValue = SubclassDlgItem<QvNumberEditBox>(this, 1044);
    m_preview = CornerDrawStatic::Replace(GetDlgItem(1076));
    // ChangeValue, unlike SetValue, sends no text event.
    if (auto* hint = dynamic_cast<wxTextCtrl*>(GetDlgItem(1089)))
        hint->ChangeValue(wxString::FromUTF8(ExpLibText::TranslateString(ExpLibText::CornerShapeHint)));

    Bind(wxEVT_LISTBOX, &CornerAssignmentRulePage::OnSelchangeRangeType, this, 739);
    Bind(wxEVT_COMBOBOX, &CornerAssignmentRulePage::OnSelchangeCornerType, this, 1066);
    Bind(wxEVT_COMBOBOX, &CornerAssignmentRulePage::OnSelchangeMCornerType, this, 1067);
    Bind(wxEVT_QV_MESSAGE, &CornerAssignmentRulePage::OnNumberEditFinished, this, UiMessage::NumberEditFinished);
    Bind(wxEVT_CHAR_HOOK, &CornerAssignmentRulePage::OnCharHook, this);
}

bool CornerAssignmentRulePage::OnInitDialog()
{
    QVResizablePage::OnInitDialog();
    // Every control keeps its place relative to the page's top-left corner.
    for (wxWindow* child : GetChildren())
        if (child->GetId() != wxID_ANY)
            AddAnchor(child->GetId(), TOP_LEFT);
    if (m_rangeList) {
        m_rangeList->Clear();
        for (const char* text : kRangeTexts)
            m_rangeList->Append(text);
        m_rangeList->SetSelection(0);
    }
    SetBackgroundColour(kBackground);
    for (int id : kStaticIDs)
        if (wxWindow* control = GetDlgItem(id))
            control->SetBackgroundColour(kBackground);
    return true;
}

RangeCornerInfoPtr CornerAssignmentRulePage::CurrentSetting() const
{
    // Callers get an empty pointer for a missing rule, no selected row, or a row beyond the
    // settings, and each must check for it. Otherwise the pointer leads into the rule itself, so a
    // change through it is a change to the rule.
    if (!m_rule || !m_rangeList)
        return RangeCornerInfoPtr();
    const int row = m_rangeList->GetSelection();
    const auto& settings = *m_rule->GetRangeCornerInfoList();
    return row >= 0 && static_cast<size_t>(row) < settings.size() ? settings[static_cast<size_t>(row)]
                                                                  : RangeCornerInfoPtr();
}

void CornerAssignmentRulePage::DisplayCornerConfigItem(CornerAssignmentRulePtr rule)
{
    m_rule = std::move(rule);
    // Row 0 must be selected before the calls below, since they find their setting through the
    // list's selection. The row passed to InitByRange only decides which types are offered.
    if (m_rangeList)
        m_rangeList->SetSelection(0);
    InitByRange(0);
    ShowInPreview(CurrentSetting());
    InitManualGroup();
}

void CornerAssignmentRulePage::InitByRange(int row)
{
    const RangeCornerInfoPtr setting = CurrentSetting();
    if (m_cornerType) {
        // The entries are rebuilt for each range before one is selected. Row 2 (90 - 180) ends
        // with CORNER_TAB, row 3 (180 - 270) goes on to CORNER_LOOP.
        FillTypes(m_cornerType, CORNER_NONE, row >= kFirstLoopRow ? CORNER_LOOP : CORNER_TAB);
        SelectEntry(m_cornerType, setting ? setting->GetCornerType() : -1);
    }
    if (m_cornerValue)
        m_cornerValue->Init(setting ? setting->GetCornerVal() : QvNumberEditBox::NoValue, Digits, false);
}

void CornerAssignmentRulePage::InitManualGroup()
{
    if (m_manualType) {
        FillTypes(m_manualType, CORNER_CROSS, CORNER_LOOP);
        // This list starts at CORNER_CROSS, so type 1 is entry 0. A default type of 0 gives -1, as
        // does a missing rule, and nothing is selected.
        SelectEntry(m_manualType, m_rule ? m_rule->GetDflCornerType() - 1 : -1);
    }
    if (m_manualValue)
        m_manualValue->Init(m_rule ? m_rule->GetDflCornerVal() : QvNumberEditBox::NoValue, Digits, false);
}

void CornerAssignmentRulePage::ShowInPreview(const RangeCornerInfoPtr& setting)
{
    if (!m_preview)
        return;
    m_preview->SetRangeCornerInfo(setting);
    m_preview->Redraw();
}

void CornerAssignmentRulePage::MarkModified()
{
    if (m_rule)
        m_rule->SetModified(1);
}

// Works on the selected row, so it must run while the row the number was typed for is still
// selected. The result is true only when the rule changed, which lets GetCornerConfigItem skip a
// needless redraw.
bool CornerAssignmentRulePage::CommitRangeValue()
{
    const RangeCornerInfoPtr setting = CurrentSetting();
    if (!setting || !m_cornerValue)
        return false;
    const double typed = m_cornerValue->Get_Number();
    if (typed == QvNumberEditBox::NoValue) {
        // An emptied box stores nothing: it shows the value again.
        m_cornerValue->Set_Number(setting->GetCornerVal());
        return false;
    }
    // The comparison is exact, without a tolerance, so an unchanged number leaves the modified
    // flag alone.
    if (typed == setting->GetCornerVal())
        return false;
    setting->SetCornerVal(typed);
    MarkModified();
    return true;
}

bool CornerAssignmentRulePage::CommitManualValue()
{
    if (!m_rule || !m_manualValue)
        return false;
    const double typed = m_manualValue->Get_Number();
    // As with the range value, an emptied box gets the stored number back and the rule stays
    // unmarked.
    if (typed == QvNumberEditBox::NoValue) {
        m_manualValue->Set_Number(m_rule->GetDflCornerVal());
        return false;
    }
    if (typed == m_rule->GetDflCornerVal())
        return false;
    m_rule->SetDflCornerVal(typed);
    MarkModified();
    return true;
}

CornerAssignmentRulePtr CornerAssignmentRulePage::GetCornerConfigItem()
{
    SetFocus();
    if (IsReplaying()) {
        if (m_cornerValue) {
            // The typed text has to be taken over first, because CommitRangeValue reads the edit's
            // number and not its text.
            m_cornerValue->UpdateNumEdit_fromUI();
            if (CommitRangeValue())
                ShowInPreview(CurrentSetting());
        }
        if (m_manualValue) {
            // Same order as above, but no redraw follows: the preview shows range settings, not
            // the manual corner.
            m_manualValue->UpdateNumEdit_fromUI();
            CommitManualValue();
        }
    }
    // The caller receives the same shared rule that was handed in, already edited, and not a copy.
    return m_rule;
}

void CornerAssignmentRulePage::OnSelchangeRangeType(wxCommandEvent& event)
{
    event.Skip();
    const int row = m_rangeList ? m_rangeList->GetSelection() : -1;
    // With no row selected the group and the preview keep what they show.
    if (row < 0)
        return;
    InitByRange(row);
    ShowInPreview(CurrentSetting());
}

void CornerAssignmentRulePage::OnSelchangeCornerType(wxCommandEvent& event)
{
    event.Skip();
    const RangeCornerInfoPtr setting = CurrentSetting();
    if (!setting || !m_cornerType)
        return;
    const int selection = m_cornerType->GetSelection();
    // The range list starts at CORNER_NONE, so the entry number is used as the type without an
    // offset. No selection (-1) is ignored.
    if (selection >= 0 && selection != setting->GetCornerType()) {
        setting->SetCornerType(static_cast<tagCornerType>(selection));
        MarkModified();
    }
    ShowInPreview(setting);
}

void CornerAssignmentRulePage::OnSelchangeMCornerType(wxCommandEvent& event)
{
    event.Skip();
    if (!m_rule || !m_manualType)
        return;
    const int selection = m_manualType->GetSelection();
    // The list lacks CORNER_NONE, hence the offset: picking entry 2 stores type 3. InitManualGroup
    // subtracts the same 1 when showing it.
    if (selection >= 0 && selection + 1 != m_rule->GetDflCornerType()) {
        m_rule->SetDflCornerType(static_cast<tagCornerType>(selection + 1));
        MarkModified();
    }
}

void CornerAssignmentRulePage::OnNumberEditFinished(QvMessageEvent& event)
{
    // Both edits report through this one handler, so the sender tells which value to commit. The
    // preview is redrawn for the range value even if nothing was stored.
    if (event.GetEventObject() == m_cornerValue) {
        CommitRangeValue();
        ShowInPreview(CurrentSetting());
    } else if (event.GetEventObject() == m_manualValue) {
        CommitManualValue();
    }
}

void CornerAssignmentRulePage::OnCharHook(wxKeyEvent& event)
{
    // The page is embedded: Enter and Escape neither close it nor reach its host.
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_ESCAPE: return;
    // Other keys must be skipped on, or typing in the page's edits would stop working.
    default: event.Skip();
    }
}

} // namespace Quorvant
