/*
 * Edits a lead rule in place through a table that ties each number box to a getter and setter.
 * Displaying a rule fills the boxes from that table, and leaving a box sends its number back
 * through CommitEdit, which stores it, marks the rule and refreshes the preview. The shown tab
 * decides which pair of leads the lead boxes mean, so a pending edit has to be committed before
 * the tab index moves. A second pair of tables links each lead type to its list entry and to the
 * boxes it enables.
 */
#include "expertlib/ui/LeadAssignmentRulePage.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/ui/LeadDrawStatic.h"
#include "expertlib/ui/RulePageSupport.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/QvTabCtrl.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "uilib/ui/DialogLook.h"

#include <wx/panel.h>

#include <array>
#include <cmath>

namespace Quorvant {

namespace {

enum Group { LEAD_IN_GROUP, LEAD_OUT_GROUP, CORNER_GROUP };

// One number edit and the field it edits: of the current tab's lead-in or lead-out, or of the
// rule itself (the corner group).
struct Field {
    int id;
    Group group;
    // Lead fields fill only the lead pair and corner fields only the rule pair; the other pair is
    // null, so the group must be checked before calling through either.
    double (LeadInOutData::*leadGet)() const;
    void (LeadInOutData::*leadSet)(double);
    double (LeadAssignmentRule::*ruleGet)() const;
    void (LeadAssignmentRule::*ruleSet)(double);
};

constexpr int kCornerOverCut = 1059;
constexpr int kCornerOutLine = 1056;
constexpr int kCornerOutArc = 1057;

// In each group's order: the lead-in's length, angle, arc radius, arc angle and split; the
// lead-out's length, angle, arc radius, arc angle and over-cut; then the corner edits.
const std::array<Field, 15> kFields = {{
    {1043, LEAD_IN_GROUP, &LeadInOutData::GetLength, &LeadInOutData::SetLength, nullptr, nullptr},
    {1044, LEAD_IN_GROUP, &LeadInOutData::GetAngle, &LeadInOutData::SetAngle, nullptr, nullptr},
    {1045, LEAD_IN_GROUP, &LeadInOutData::GetArcRadius, &LeadInOutData::SetArcRadius, nullptr, nullptr},
    {1046, LEAD_IN_GROUP, &LeadInOutData::GetArcAngle, &LeadInOutData::SetArcAngle, nullptr, nullptr},
    {1049, LEAD_IN_GROUP, &LeadInOutData::GetLineSplit, &LeadInOutData::SetLineSplit, nullptr, nullptr},
    {1051, LEAD_OUT_GROUP, &LeadInOutData::GetLength, &LeadInOutData::SetLength, nullptr, nullptr},
    {1052, LEAD_OUT_GROUP, &LeadInOutData::GetAngle, &LeadInOutData::SetAngle, nullptr, nullptr},
    {1053, LEAD_OUT_GROUP, &LeadInOutData::GetArcRadius, &LeadInOutData::SetArcRadius, nullptr, nullptr},
    {1054, LEAD_OUT_GROUP, &LeadInOutData::GetArcAngle, &LeadInOutData::SetArcAngle, nullptr, nullptr},
    {1058, LEAD_OUT_GROUP, &LeadInOutData::GetOverCut, &LeadInOutData::SetOverCut, nullptr, nullptr},
    {1048, CORNER_GROUP, nullptr, nullptr, &LeadAssignmentRule::GetCornerLineLen_leadIn,
     &LeadAssignmentRule::SetCornerLineLen_leadIn},
    {1055, CORNER_GROUP, nullptr, nullptr, &LeadAssignmentRule::GetCornerArcAngle_leadIn,
     &LeadAssignmentRule::SetCornerArcAngle_leadIn},
    {kCornerOutLine, CORNER_GROUP, nullptr, nullptr, &LeadAssignmentRule::GetCornerLineLen_leadOut,
     &LeadAssignmentRule::SetCornerLineLen_leadOut},
    {kCornerOutArc, CORNER_GROUP, nullptr, nullptr, &LeadAssignmentRule::GetCornerArcAngle_leadOut,
     &LeadAssignmentRule::SetCornerArcAngle_leadOut},
    {kCornerOverCut, CORNER_GROUP, nullptr, nullptr, &LeadAssignmentRule::GetOverCutAtCorner,
     &LeadAssignmentRule::SetOverCutAtCorner},
}};

// A lead type, its entry in the type list and the five edits of its group it uses.
struct TypeRow {
    tagLeadInOutType type;
    // Counts from 0 in the order in which Fill appends the texts, so these rows and the text lists
    // must keep the same order.
    int index;
    // Position i stands for the i-th kFields entry of the same group, so reordering kFields within
    // a group changes which box a flag controls.
    std::array<bool, 5> enabled;
};

// For example, LEAD_HOOK is entry 3 and sets flags 0 and 2, which enables 1043 (length) and 1045
// (arc radius) and disables 1044, 1046 and 1049.
const std::array<TypeRow, 5> kLeadInRows = {{
    {LEAD_LINE, 0, {true, true, false, false, false}},
    {LEAD_TWO_LINES, 1, {true, true, false, false, true}},
    {LEAD_LINE_ARC, 2, {true, false, false, true, false}},
    {LEAD_HOOK, 3, {true, false, true, false, false}},
    {LEAD_NONE, 4, {false, false, false, false, false}},
}};

// The last flag belongs to 1058, the over-cut, and is set in each row, so that box stays usable
// even for LEAD_NONE. The same type can have another index here than in the lead-in rows:
// LEAD_NONE is 3 here and 4 there.
const std::array<TypeRow, 4> kLeadOutRows = {{
    {LEAD_LINE, 0, {true, true, false, false, true}},
    {LEAD_ARC, 1, {false, false, true, true, true}},
    {LEAD_LINE_ARC, 2, {true, false, false, true, true}},
    {LEAD_NONE, 3, {false, false, false, false, true}},
}};

template <size_t N>
const TypeRow* RowOfType(const std::array<TypeRow, N>& rows, tagLeadInOutType type)
{
    for (const TypeRow& row : rows)
        if (row.type == type)
            return &row;
    return nullptr;
}

template <size_t N>
const TypeRow* RowOfIndex(const std::array<TypeRow, N>& rows, int index)
{
    for (const TypeRow& row : rows)
        if (row.index == index)
            return &row;
    return nullptr;
}

const Field* FieldOf(int id)
{
    for (const Field& field : kFields)
        if (field.id == id)
            return &field;
    return nullptr;
}

void Fill(QvComboBox* combo, const boost::shared_ptr<LeadInOutData::TextList>& texts)
{
    if (!combo)
        return;
    combo->Clear();
    for (const std::string& text : *texts)
        combo->Append(wxString::FromUTF8(text));
}

} // namespace

LeadAssignmentRulePage::LeadAssignmentRulePage(wxWindow* parent) : QVResizablePage(TemplateID, parent)
{
    m_tab = SubclassDlgItem<QvTabCtrl>(this, 1072);
    if (m_tab) {
        m_tab->AddPage(new wxPanel(m_tab), wxString::FromUTF8(ExpLibText::TranslateString(InnerTabText)));
        m_tab->AddPage(new wxPanel(m_tab), wxString::FromUTF8(ExpLibText::TranslateString(OuterTabText)));
        // Agrees with the initial m_shownTab of 0. ChangeSelection sends no page events, so the
        // handlers are not needed for this first selection.
        m_tab->ChangeSelection(0);
    }
    m_leadInType = SubclassDlgItem<QvComboBox>(this, 1047);
    m_leadOutType = SubclassDlgItem<QvComboBox>(this, 1050);
    Fill(m_leadInType, LeadInOutData::GetAllLeadInType());
    Fill(m_leadOutType, LeadInOutData::GetAllLeadOutType());
    // The last argument is true just for the two over-cut boxes, the ones that take negative
    // numbers.
    for (const Field& field : kFields)
        m_edits.Add(this, field.id, field.id == 1058 || field.id == kCornerOverCut);
    m_preview = LeadDrawStatic::Replace(GetDlgItem(1312));

    Bind(wxEVT_COMBOBOX, &LeadAssignmentRulePage::OnSelchangeLeadType, this, 1047);
    Bind(wxEVT_COMBOBOX, &LeadAssignmentRulePage::OnSelchangeLeadType, this, 1050);
    Bind(wxEVT_QV_MESSAGE, &LeadAssignmentRulePage::OnNumberEditMessage, this);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &LeadAssignmentRulePage::OnTabChanging, this, 1072);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &LeadAssignmentRulePage::OnTabChanged, this, 1072);
}

bool LeadAssignmentRulePage::OnInitDialog()
{
    QVResizablePage::OnInitDialog();
    RulePageSupport::AnchorTopLeft(*this);
    DialogLook::Colour(this);
    return true;
}

LeadInOutDataPtr LeadAssignmentRulePage::CurrentLead(bool leadIn) const
{
    // Tab 0 asks for the inner loops' lead, any other tab for the outer one. The result is null
    // while no rule is held, which callers must check.
    return m_rule ? m_rule->GetLead(m_shownTab == 0, leadIn) : LeadInOutDataPtr();
}

void LeadAssignmentRulePage::DisplayLeadSetting(LeadAssignmentRulePtr rule)
{
    // The rule has to be in place first, because the calls below read it through m_rule. With a
    // null rule the group methods return early and the preview is handed two null leads.
    m_rule = std::move(rule);
    ShowLeadGroup(true);
    ShowLeadGroup(false);
    ShowCornerGroup();
    ShowInPreview();
}

void LeadAssignmentRulePage::ShowLeadGroup(bool leadIn)
{
    const LeadInOutDataPtr lead = CurrentLead(leadIn);
    if (!lead)
        return;
    const Group group = leadIn ? LEAD_IN_GROUP : LEAD_OUT_GROUP;
    std::array<QvNumberEditBox*, 5> boxes{};
    size_t k = 0;
    // The slots fill in table order, which lines them up with the enabled flags. The array holds
    // five, so a lead group must not have more than five entries in kFields.
    for (const Field& field : kFields) {
        if (field.group != group)
            continue;
        QvNumberEditBox* box = m_edits.Box(field.id);
        boxes[k++] = box;
        if (box) {
            // Enabling each box before the type is looked up clears what the previous type
            // disabled; a type without a row then leaves them all enabled.
            box->Enable();
            RulePageEdits::Show(box, ((*lead).*field.leadGet)());
        }
    }
    const TypeRow* row = leadIn ? RowOfType(kLeadInRows, lead->GetType()) : RowOfType(kLeadOutRows, lead->GetType());
    if (!row)
        return; // a type the list does not offer: the selection stays and all five are enabled
    if (QvComboBox* combo = leadIn ? m_leadInType : m_leadOutType)
        combo->SetSelection(row->index);
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i])
            boxes[i]->Enable(row->enabled[i]);
}

void LeadAssignmentRulePage::ShowCornerGroup()
{
    if (!m_rule)
        return;
    for (const Field& field : kFields)
        if (field.group == CORNER_GROUP)
            RulePageEdits::Show(m_edits.Box(field.id), ((*m_rule).*field.ruleGet)());
    // An over-cut of 0.00005 counts as zero and enables both lead-out boxes; 0.5 or -0.5 disables
    // them.
    const bool zero = std::fabs(m_rule->GetOverCutAtCorner()) < ZeroOverCut;
    for (int id : {kCornerOutLine, kCornerOutArc})
        if (QvNumberEditBox* box = m_edits.Box(id))
            box->Enable(zero);
}

void LeadAssignmentRulePage::ShowInPreview()
{
    if (!m_preview)
        return;
    m_preview->SetLeads(CurrentLead(true), CurrentLead(false));
    m_preview->Redraw();
}

void LeadAssignmentRulePage::MarkModified()
{
    if (m_rule)
        m_rule->SetModified(1);
}

bool LeadAssignmentRulePage::CommitEdit(QvNumberEditBox* box)
{
    const Field* field = box ? FieldOf(box->GetId()) : nullptr;
    if (!field || !m_rule)
        return false;
    // From here on a null lead means a corner field, and the tests below use it to choose between
    // the lead and the rule accessors. A lead field whose lead is missing therefore has to leave
    // at the next check, or it would call through null rule accessors.
    const LeadInOutDataPtr lead = field->group == CORNER_GROUP ? LeadInOutDataPtr() : CurrentLead(field->group == LEAD_IN_GROUP);
    if (field->group != CORNER_GROUP && !lead)
        return false;
    const double stored = lead ? ((*lead).*field->leadGet)() : ((*m_rule).*field->ruleGet)();
    const double typed = box->Get_Number();
    bool changed = false;
    // Tested before the comparison, since NoValue would otherwise count as a changed number and be
    // stored.
    if (typed == QvNumberEditBox::NoValue) {
        // An emptied box stores nothing: it shows the value again.
        box->Set_Number(stored);
    } else if (std::fabs(stored - typed) > ChangeTolerance) {
        if (lead)
            ((*lead).*field->leadSet)(typed);
        else
            ((*m_rule).*field->ruleSet)(typed);
        MarkModified();
        changed = true;
    }
    // The preview draws only the leads, so corner edits skip it.
    if (lead)
        ShowInPreview();
    // Runs after the store, so the box follows the new over-cut: changing it from 0 to 0.5
    // disables 1057, and going back to 0 enables it.
    if (field->id == kCornerOverCut)
        if (QvNumberEditBox* arc = m_edits.Box(kCornerOutArc))
            arc->Enable(std::fabs(m_rule->GetOverCutAtCorner()) < ZeroOverCut);
    return changed;
}

void LeadAssignmentRulePage::CommitActiveEdit()
{
    m_edits.CommitActive([this](QvNumberEditBox* box) { return CommitEdit(box); });
}

LeadAssignmentRulePtr LeadAssignmentRulePage::GetLeadAssignmentRule()
{
    // Boxes commit through CommitEdit before the rule is returned, so callers should take the rule
    // from here to get pending input too.
    m_edits.CommitTaken([this](QvNumberEditBox* box) { return CommitEdit(box); });
    return m_rule;
}

void LeadAssignmentRulePage::OnSelchangeLeadType(wxCommandEvent& event)
{
    event.Skip();
    const bool leadIn = event.GetId() == 1047;
    QvComboBox* combo = leadIn ? m_leadInType : m_leadOutType;
    const LeadInOutDataPtr lead = CurrentLead(leadIn);
    if (!combo || !lead)
        return;
    // With nothing selected the index is -1, which matches no row, and the lead keeps its type.
    const int index = combo->GetSelection();
    const TypeRow* row = leadIn ? RowOfIndex(kLeadInRows, index) : RowOfIndex(kLeadOutRows, index);
    if (!row)
        return;
    if (row->type != lead->GetType()) {
        lead->SetType(row->type);
        MarkModified();
    }
    // Enabled boxes depend on the type, so the group is shown again from the lead; this also
    // happens when the same entry is picked again.
    ShowLeadGroup(leadIn);
    ShowInPreview();
}

void LeadAssignmentRulePage::OnNumberEditMessage(QvMessageEvent& event)
{
    if (!m_edits.Note(event))
        return;
    // Other messages that pass Note store nothing. The cast relies on the sender being a number
    // edit.
    if (event.GetMessageNumber() == UiMessage::NumberEditFinished)
        CommitEdit(static_cast<QvNumberEditBox*>(event.GetEventObject()));
}

void LeadAssignmentRulePage::OnTabChanging(wxBookCtrlEvent& event)
{
    event.Skip();
    // CommitEdit finds its lead through m_shownTab, which still names the old tab here. Committing
    // after the change would write an inner loop's number into the outer lead, or the reverse.
    if (event.GetEventObject() == m_tab)
        CommitActiveEdit();
}

void LeadAssignmentRulePage::OnTabChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != m_tab || event.GetSelection() < 0)
        return;
    // Must precede the calls below, which pick their leads by this index. The corner group is not
    // shown again because it does not depend on the tab.
    m_shownTab = event.GetSelection();
    ShowLeadGroup(true);
    ShowLeadGroup(false);
    ShowInPreview();
}

} // namespace Quorvant
