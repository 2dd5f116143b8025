#pragma once
// The micro-joint rule page (child template 171), which the configuration page and the
// micro-joint reset dialogs embed. It edits the rule it is given in place: the tabs 1072
// ("Range 1" to "Range 3") choose the range by its position in the rule's list; each range
// has a hole half (X 1046, Y 1048, count 1066 of 0 to 4 joints, width 1045, picture 1062) and
// a boundary half (X 1050, Y 1051, count 1068 of 0, 2, 4 or 6 joints, width 1049, picture
// 1067). Below them the manual joint width 1047 and the lead-in (check 1063, length 1052,
// angle 1054) and lead-out (check 1070, length 1053, angle 1055) at joints. Edits show four
// decimals and take no negatives.
//
// A picture shows the arrangement of its half's joints (MicroJointPicture); a click steps to
// the next arrangement of the count. A count change shows the pictures of the new count at
// its default arrangement (the arrangement stored, when the count is the stored one again).
//
// Typing changes nothing in the rule: the shown range is written back before the tab changes
// and when the rule is taken (GetLeadAssignmentRule); the manual width and the lead values in
// the latter only. A value is stored, and the rule marked, only where it differs from the
// field. The check boxes only enable their edits until then.
//
// Tabs without a range in the rule cannot be chosen. A rule with fewer ranges than the shown
// tab's position is shown at the tab of its last range; a rule without ranges disables the
// range controls.
#include "expertlib/ExpLibText.h"
#include "expertlib/MicroJointAssignmentRule.h"
#include "expertlib/ui/RulePageEdits.h"
#include "uilib/ui/QVResizablePage.h"

#include <wx/bookctrl.h>

#include <wx/imaglist.h>

#include <array>
#include <memory>

namespace Quorvant {

class ImageStatic;
class QvCheckBox;
class QvComboBox;
class QvTabCtrl;

class MicroJointAssignmentRulePage : public QVResizablePage {
public:
    static constexpr int TemplateID = 171;
    static constexpr int FirstTabText = ExpLibText::Range1;
    static constexpr int TabCount = 3;

    explicit MicroJointAssignmentRulePage(wxWindow* parent);
    ~MicroJointAssignmentRulePage() override;

    bool OnInitDialog() override;

    // Keeps the rule (shared) and shows the range of the shown tab, the manual width and the
    // leads.
    void DisplayMicroJointAssignmentRule(MicroJointAssignmentRulePtr rule);
    // Writes the shown range, the manual width and the leads back into the rule and returns
    // it.
    MicroJointAssignmentRulePtr GetLeadAssignmentRule();

    int GetShownTab() const { return m_shownTab; }
    // Whether the tab has a range of the shown rule to edit.
    bool IsTabEnabled(int tab) const;

private:
    // The controls of one half of a range.
    struct Half {
        bool hole = true;
        QvNumberEditBox* x = nullptr;
        QvNumberEditBox* y = nullptr;
        QvNumberEditBox* width = nullptr;
        QvComboBox* count = nullptr;
        ImageStatic* picture = nullptr;
    };

    int RangeCount() const;
    MicroJointRangeInfoPtr InfoOf(const Half& half, int tab) const;
    void ShowRange(int tab);
    void ShowHalf(Half& half, const MicroJointRangeInfoPtr& info);
    void EnableRangeControls(bool enable);
    void ShowPicture(Half& half, int count, int image);
    int CountOf(const Half& half) const;
    // Writes the half's controls into the setting; true when anything changed.
    bool ReadBackHalf(const Half& half, MicroJointRangeInfo& info);
    void ReadBackRange(int tab);
    void ReadBackRest();
    void EnableLeadEdits();
    void MarkModified();

    void OnTabChanging(wxBookCtrlEvent& event);
    void OnTabChanged(wxBookCtrlEvent& event);
    void OnSelchangeCount(wxCommandEvent& event);
    void OnCheckLead(wxCommandEvent& event);

    MicroJointAssignmentRulePtr m_rule;
    int m_shownTab = 0;
    QvTabCtrl* m_tab = nullptr;
    Half m_holeHalf;
    Half m_boundaryHalf;
    QvNumberEditBox* m_manualWidth = nullptr;
    QvCheckBox* m_leadIn = nullptr;
    QvNumberEditBox* m_leadInLen = nullptr;
    QvNumberEditBox* m_leadInAng = nullptr;
    QvCheckBox* m_leadOut = nullptr;
    QvNumberEditBox* m_leadOutLen = nullptr;
    QvNumberEditBox* m_leadOutAng = nullptr;
    RulePageEdits m_edits;
    // The picture lists of the counts 0 to 6 (none for 5).
    std::array<std::unique_ptr<wxImageList>, 7> m_images;
};

} // namespace Quorvant
