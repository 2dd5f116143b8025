#pragma once
// The corner rule page (child template 30084), which the configuration page and the corner
// reset dialogs embed. It edits the rule it is given in place: the range list 739 (row k is
// range type k) with the corner type 1066 ("Loop Corner" only for the three ranges above 180
// degrees) and value 1043 of the selected range, the preview 1076 of that range's corner, and
// the manual corner type 1067 (no "None": entry i is type i + 1) and value 1044. Every edit
// that changes a value marks the rule modified; the same value again marks nothing. Enter and
// Escape do nothing. A range row past the rule's settings shows an empty group and edits
// nothing.
#include "expertlib/CornerAssignmentRule.h"
#include "uilib/ui/QVResizablePage.h"

namespace Quorvant {

class CornerDrawStatic;
class QvComboBox;
class QvListBox;
class QvMessageEvent;
class QvNumberEditBox;

class CornerAssignmentRulePage : public QVResizablePage {
public:
    static constexpr int TemplateID = 30084;
    static constexpr int Digits = 4;

    explicit CornerAssignmentRulePage(wxWindow* parent);

    bool OnInitDialog() override;

    // Keeps the rule (shared) and shows row 0 and the manual group.
    void DisplayCornerConfigItem(CornerAssignmentRulePtr rule);
    // Moves the focus to the page, so that a value edit still holding it commits its value,
    // and returns the rule. While a recorded test case is replayed focus changes may not reach
    // the edits: both values are then also compared with the rule and a differing one stored.
    CornerAssignmentRulePtr GetCornerConfigItem();

    CornerDrawStatic* GetPreview() const { return m_preview; }

private:
    // The setting at the selected row; empty when the rule has none there.
    RangeCornerInfoPtr CurrentSetting() const;
    void InitByRange(int row);
    void InitManualGroup();
    void ShowInPreview(const RangeCornerInfoPtr& setting);
    // Stores a typed number into the current setting or the manual value; true when it
    // changed (the rule is then marked).
    bool CommitRangeValue();
    bool CommitManualValue();
    void MarkModified();

    void OnSelchangeRangeType(wxCommandEvent& event);
    void OnSelchangeCornerType(wxCommandEvent& event);
    void OnSelchangeMCornerType(wxCommandEvent& event);
    void OnNumberEditFinished(QvMessageEvent& event);
    void OnCharHook(wxKeyEvent& event);

    CornerAssignmentRulePtr m_rule;
    QvListBox* m_rangeList = nullptr;
    QvComboBox* m_cornerType = nullptr;
    QvNumberEditBox* m_cornerValue = nullptr;
    CornerDrawStatic* m_preview = nullptr;
    QvComboBox* m_manualType = nullptr;
    QvNumberEditBox* m_manualValue = nullptr;
};

} // namespace Quorvant
