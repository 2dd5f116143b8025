#pragma once
// The lead rule page (child template 418), which the configuration page and the lead reset
// dialogs embed. It edits the rule it is given in place: the tab 1072 chooses the inner (tab
// 0) or outer loops (tab 1), whose lead-in (type 1047, edits 1043 length, 1044 angle, 1045
// arc radius, 1046 arc angle, 1049 split) and lead-out (type 1050, edits 1051-1054 and 1058
// over-cut) it shows; the corner group (1048, 1055 lead-in, 1056, 1057 lead-out, 1059
// over-cut) belongs to no tab. Edits show four decimals; only the over-cuts take negatives.
//
// Each type enables the edits it uses (lead-in: line - length, angle; two lines - length,
// angle, split; line and arc - length, arc angle; hook - length, radius; none - nothing;
// lead-out: line - length, angle, over-cut; arc - radius, arc angle, over-cut; line and arc -
// length, arc angle, over-cut; none - over-cut). A lead-in arc and lead-out types 2 and 5,
// which the lists do not offer, keep the list's selection and enable all five edits.
//
// A type marks the rule only when it differs; a number commits when its box is left and marks
// the rule when it differs from the field by more than 1e-9. The corner lead-out edits 1056
// and 1057 are enabled on display only while |corner over-cut| < 0.0001; leaving 1059 decides
// 1057 again (1056 keeps its state). The preview shows the current tab's leads and follows a
// tab change at once.
#include "expertlib/ExpLibText.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ui/RulePageEdits.h"
#include "uilib/ui/QVResizablePage.h"

#include <wx/bookctrl.h>

namespace Quorvant {

class LeadDrawStatic;
class QvComboBox;
class QvMessageEvent;
class QvTabCtrl;

class LeadAssignmentRulePage : public QVResizablePage {
public:
    static constexpr int TemplateID = 418;
    static constexpr int InnerTabText = ExpLibText::InternalGeometry;
    static constexpr int OuterTabText = ExpLibText::ExternalGeometry;
    static constexpr double ChangeTolerance = 1e-9;
    static constexpr double ZeroOverCut = 0.0001;

    explicit LeadAssignmentRulePage(wxWindow* parent);

    bool OnInitDialog() override;

    // Keeps the rule (shared) and shows the current tab's leads and the corner group.
    void DisplayLeadSetting(LeadAssignmentRulePtr rule);
    // Commits the active edit and returns the rule. While a recorded test case is replayed
    // focus changes may not reach the edits: the ten lead edits of the current tab and the
    // five corner edits are then read back too, with the same change test.
    LeadAssignmentRulePtr GetLeadAssignmentRule();
    // Commits the value of the edit the user is in, as leaving it does.
    void CommitActiveEdit();

    LeadDrawStatic* GetPreview() const { return m_preview; }
    // 0 inner loops, 1 outer loops.
    int GetShownTab() const { return m_shownTab; }

private:
    LeadInOutDataPtr CurrentLead(bool leadIn) const;
    void ShowLeadGroup(bool leadIn);
    void ShowCornerGroup();
    void ShowInPreview();
    void MarkModified();
    // Stores the number of the box into its field; true when it changed.
    bool CommitEdit(QvNumberEditBox* box);

    void OnSelchangeLeadType(wxCommandEvent& event);
    void OnNumberEditMessage(QvMessageEvent& event);
    void OnTabChanging(wxBookCtrlEvent& event);
    void OnTabChanged(wxBookCtrlEvent& event);

    LeadAssignmentRulePtr m_rule;
    int m_shownTab = 0;
    QvTabCtrl* m_tab = nullptr;
    QvComboBox* m_leadInType = nullptr;
    QvComboBox* m_leadOutType = nullptr;
    LeadDrawStatic* m_preview = nullptr;
    RulePageEdits m_edits;
};

} // namespace Quorvant
