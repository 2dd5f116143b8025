/*
 * Shows a cutting sequence rule in radio buttons and check boxes and carries the user's choices
 * back into it. DisplaySeqConfigItem keeps the rule pointer and fills the controls;
 * GetSeqConfigItem compares the controls with the rule and stores the differences. Between these
 * calls the two may disagree, because the check box handlers mainly keep the controls consistent
 * with one another. The parameter dialogs, in contrast, work directly on the records the rule
 * holds.
 */
#include "expertlib/ui/CutSequenceGenerationRulePage.h"

#include "uilib/ui/QvCheckBox.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvRadioButton.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant {

namespace {

// These tables are matched by position with the button ids given to SubclassDlgItems in the
// constructor. Reordering one without the other would store the wrong value for a button.
const std::vector<int> kCornerValues = {RECT_LEFT_TOP, RECT_RIGHT_TOP, RECT_LEFT_BOTTOM, RECT_RIGHT_BOTTOM};
const std::vector<int> kPartDirValues = {SEQ_POLICY_X, SEQ_POLICY_Y};
const std::vector<int> kLoopDirValues = {SEQ_POLICY_SHORTEST, SEQ_POLICY_X, SEQ_POLICY_Y};

} // namespace

CutSequenceGenerationRulePage::CutSequenceGenerationRulePage(wxWindow* parent, std::shared_ptr<ICutParamDialogs> dialogs)
    : QVResizablePage(TemplateID, parent), m_dialogs(dialogs ? std::move(dialogs) : std::make_shared<CutParamDialogs>())
{
    // The resource template numbers the upper-right button 121; it is 1121.
    if (wxWindow* upperRight = DialogBuilder::FindControl(this, 121); upperRight && !DialogBuilder::FindControl(this, 1121))
        upperRight->SetId(1121);
    // This has to follow the renumbering above, since 1121 is looked up here.
    m_corner = SubclassDlgItems<QvRadioButton>(this, {1120, 1121, 1106, 1107});
    m_partDir = SubclassDlgItems<QvRadioButton>(this, {1123, 1124});
    m_loopDir = SubclassDlgItems<QvRadioButton>(this, {1119, 1134, 1135});
    m_checkIntf = SubclassDlgItem<QvCheckBox>(this, 1130);
    m_embedded = SubclassDlgItem<QvCheckBox>(this, 1138);
    m_comCut = SubclassDlgItem<QvCheckBox>(this, 1126);
    m_chainCut = SubclassDlgItem<QvCheckBox>(this, 1136);
    m_softwareOffset = SubclassDlgItem<QvCheckBox>(this, 1316);
    SubclassDlgItems<QvMFCButton>(this, {1127, 1137, 1131, 1132, 1133, 1129});

    Bind(wxEVT_CHECKBOX, &CutSequenceGenerationRulePage::OnCheckComCut, this, 1126);
    Bind(wxEVT_CHECKBOX, &CutSequenceGenerationRulePage::OnCheckChainCut, this, 1136);
    Bind(wxEVT_BUTTON, &CutSequenceGenerationRulePage::OnSetCollisionAvoid, this, 1129);
    auto edit = [this](int id, auto run) {
        // The lambda keeps its own copy of run, because it is called long after the constructor
        // has returned.
        Bind(wxEVT_BUTTON, [this, run](wxCommandEvent&) { run(); }, id);
    };
    // m_rule is read at the click, not now, so the button edits the rule shown at that time. With
    // no rule the typed null pointer makes EditRecord do nothing.
    edit(1127, [this] { EditRecord(m_rule ? m_rule->GetComCutParam() : ComCutParamPtr(), [this](auto& p) { return m_dialogs->RunComCut(this, p); }); });
    edit(1137, [this] { EditRecord(m_rule ? m_rule->GetChainCutParam() : ChainCutParamPtr(), [this](auto& p) { return m_dialogs->RunChainCut(this, p); }); });
    edit(1131, [this] { EditRecord(m_rule ? m_rule->GetBdgeCutParam() : BdgeCutParamPtr(), [this](auto& p) { return m_dialogs->RunBdgeCut(this, p); }); });
    edit(1132, [this] { EditRecord(m_rule ? m_rule->GetGridCutParam() : GridCutParamPtr(), [this](auto& p) { return m_dialogs->RunGridCut(this, p); }); });
    edit(1133, [this] { EditRecord(m_rule ? m_rule->GetFlyCutParam() : FlyCutParamPtr(), [this](auto& p) { return m_dialogs->RunFlyCut(this, p); }); });
    Bind(wxEVT_CHAR_HOOK, &CutSequenceGenerationRulePage::OnCharHook, this);
}

bool CutSequenceGenerationRulePage::OnInitDialog()
{
    // Children without an id of their own are passed over below, since an anchor is set by id.
    QVResizablePage::OnInitDialog();
    // Every control keeps its place relative to the page's top-left corner.
    for (wxWindow* child : GetChildren())
        if (child->GetId() != wxID_ANY)
            AddAnchor(child->GetId(), TOP_LEFT);
    return true;
}

int CutSequenceGenerationRulePage::CheckedValue(const std::vector<QvRadioButton*>& group, const std::vector<int>& values)
{
    // With the third corner button checked, i is 2 and the result is RECT_LEFT_BOTTOM. The double
    // bound keeps the index inside both vectors.
    for (size_t i = 0; i < group.size() && i < values.size(); ++i)
        if (group[i] && group[i]->GetValue())
            return values[i];
    return -1;
}

void CutSequenceGenerationRulePage::CheckValue(const std::vector<QvRadioButton*>& group, const std::vector<int>& values,
                                               int value)
{
    // The reverse of CheckedValue: SEQ_POLICY_Y is at index 1 of kPartDirValues, so the second
    // button, 1124, gets checked.
    for (size_t i = 0; i < group.size() && i < values.size(); ++i)
        if (values[i] == value && group[i])
            group[i]->SetValue(true);
}

bool CutSequenceGenerationRulePage::IsChecked(const QvCheckBox* box)
{
    return box && box->GetValue();
}

void CutSequenceGenerationRulePage::DisplaySeqConfigItem(CutSequenceGenerationRulePtr rule)
{
    // A null rule is kept too: the controls stay as they are, and GetSeqConfigItem then returns
    // null without reading them.
    m_rule = std::move(rule);
    if (!m_rule)
        return;
    CheckValue(m_corner, kCornerValues, m_rule->GetStartCorner());
    CheckValue(m_partDir, kPartDirValues, m_rule->GetPartSeqDir());
    CheckValue(m_loopDir, kLoopDirValues, m_rule->GetLoopSeqDir());
    if (m_checkIntf)
        m_checkIntf->SetValue(m_rule->IsCheckIntf() != 0);
    if (m_embedded)
        m_embedded->SetValue(m_rule->GetIsCutEmbededPartsByInnerLoopCutOrder() != 0);
    if (m_comCut)
        m_comCut->SetValue(m_rule->IsUseComCut() != 0);
    if (m_chainCut)
        m_chainCut->SetValue(m_rule->IsUseAutoChainCut() != 0);
    if (m_softwareOffset) {
        // Common cutting is computed by the software: the box then shows it and is locked.
        const bool comCut = m_rule->IsUseComCut() != 0;
        // The box can show a check that the record lacks; GetSeqConfigItem then stores it in the
        // rule.
        m_softwareOffset->SetValue(comCut || m_rule->IsSoftwareOffset() != 0);
        m_softwareOffset->Enable(!comCut);
    }
}

CutSequenceGenerationRulePtr CutSequenceGenerationRulePage::GetSeqConfigItem()
{
    if (!m_rule)
        return m_rule;
    CutSequenceGenerationRule& r = *m_rule;
    bool changed = false;
    // Stores a value only if it differs, so reading back an unchanged page does not mark the rule.
    // The test is >= 0 because -1 means no button is checked, while 0 is a real value,
    // SEQ_POLICY_SHORTEST.
    auto store = [&changed](int value, int current, auto set) {
        if (value >= 0 && value != current) {
            set(value);
            changed = true;
        }
    };
    store(CheckedValue(m_partDir, kPartDirValues), r.GetPartSeqDir(),
          [&](int v) { r.SetPartSeqDir(static_cast<tagSeqPolicyType>(v)); });
    store(CheckedValue(m_loopDir, kLoopDirValues), r.GetLoopSeqDir(),
          [&](int v) { r.SetLoopSeqDir(static_cast<tagSeqPolicyType>(v)); });
    store(CheckedValue(m_corner, kCornerValues), r.GetStartCorner(),
          [&](int v) { r.SetStartCorner(static_cast<tagRectCorner>(v)); });
    // IsChecked gives 0 or 1, so the -1 case does not arise for the check boxes. Called with an
    // argument, IsCheckIntf, IsUseComCut and their like are the setters.
    store(IsChecked(m_checkIntf), r.IsCheckIntf(), [&](int v) { r.IsCheckIntf(v); });
    store(IsChecked(m_embedded), r.GetIsCutEmbededPartsByInnerLoopCutOrder(),
          [&](int v) { r.SetIsCutEmbededPartsByInnerLoopCutOrder(v); });
    store(IsChecked(m_comCut), r.IsUseComCut(), [&](int v) { r.IsUseComCut(v); });
    store(IsChecked(m_softwareOffset), r.IsSoftwareOffset(), [&](int v) { r.IsSoftwareOffset(v); });
    store(IsChecked(m_chainCut), r.IsUseAutoChainCut(), [&](int v) { r.IsUseAutoChainCut(v); });
    if (changed)
        r.SetModified(1);
    // This is the same object that DisplaySeqConfigItem received, not a copy.
    return m_rule;
}

void CutSequenceGenerationRulePage::OnCheckComCut(wxCommandEvent& event)
{
    event.Skip();
    if (!m_softwareOffset)
        return;
    // Common cutting and chain cutting exclude each other, so checking one clears the other.
    // Unchecking common cutting only unlocks the offset box, whose check stays as it is.
    if (IsChecked(m_comCut)) {
        m_softwareOffset->SetValue(true);
        m_softwareOffset->Disable();
        if (m_chainCut)
            m_chainCut->SetValue(false);
    } else {
        m_softwareOffset->Enable();
    }
}

void CutSequenceGenerationRulePage::OnCheckChainCut(wxCommandEvent& event)
{
    event.Skip();
    // Unchecking chain cutting has no effect on the other controls or on the collision record.
    if (!IsChecked(m_chainCut))
        return;
    if (m_comCut)
        m_comCut->SetValue(false);
    // Unlocked here as well, because OnCheckComCut is bound to events of box 1126 and is not
    // called from this handler.
    if (m_softwareOffset)
        m_softwareOffset->Enable();
    // Chain cutting makes no avoidance paths; the record is not marked for that.
    if (m_rule && m_rule->GetCollisionAvoidParam())
        m_rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(0);
}

template <class Param, class Run>
void CutSequenceGenerationRulePage::EditRecord(const Param& param, Run&& run)
{
    // A non-null record came from m_rule, which is why the rule itself is not tested again below.
    if (!param)
        return;
    if (run(param) == wxID_OK && param->IsModified())
        m_rule->SetModified(1);
}

// Kept apart from EditRecord because an accepted change can also affect the chain cut box.
void CutSequenceGenerationRulePage::OnSetCollisionAvoid(wxCommandEvent&)
{
    const CollisionAvoidParamPtr param = m_rule ? m_rule->GetCollisionAvoidParam() : CollisionAvoidParamPtr();
    if (!param)
        return;
    if (m_dialogs->RunCollisionAvoid(this, param) != wxID_OK || !param->IsModified())
        return;
    m_rule->SetModified(1);
    // Avoidance paths and chain cutting exclude each other, as in OnCheckChainCut. Only the box is
    // cleared here; the rule's own flag follows in GetSeqConfigItem.
    if (param->GetIsGenerateAvoidPath() && m_chainCut)
        m_chainCut->SetValue(false);
}

void CutSequenceGenerationRulePage::OnCharHook(wxKeyEvent& event)
{
    // The page is embedded: Enter and Escape neither close it nor reach its host.
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_ESCAPE: return;
    default: event.Skip();
    }
}

} // namespace Quorvant
