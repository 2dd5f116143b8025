#pragma once
// The cut sequence rule page (child template 227), which the configuration page and a sheet's
// automatic-sequencing dialog embed. DisplaySeqConfigItem keeps and shows a rule;
// GetSeqConfigItem applies the controls to it (what differs is stored and marks the rule
// modified) and returns it. The rule also changes before that: the parameter buttons edit its
// records in their dialogs (an OK that modified a record marks the rule), and checking "Use
// Chain Cut" clears the collision record's avoidance-path flag. Enter and Escape do nothing.
//
// Radio groups and rule values: start corner 1120 upper left 3, 1121 upper right 4, 1106
// lower left 1, 1107 lower right 2; part direction 1123 X 1, 1124 Y 2; loop direction 1119
// shortest 0, 1134 X 1, 1135 Y 2. A value outside a group's table leaves the group as it was.
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/ui/ICutParamDialogs.h"
#include "uilib/ui/QVResizablePage.h"

#include <memory>
#include <vector>

namespace Quorvant {

class QvCheckBox;
class QvRadioButton;

class CutSequenceGenerationRulePage : public QVResizablePage {
public:
    static constexpr int TemplateID = 227;

    // Without a dialog set the page opens the system's dialogs.
    explicit CutSequenceGenerationRulePage(wxWindow* parent, std::shared_ptr<ICutParamDialogs> dialogs = {});

    bool OnInitDialog() override;

    void DisplaySeqConfigItem(CutSequenceGenerationRulePtr rule);
    CutSequenceGenerationRulePtr GetSeqConfigItem();

private:
    // The rule value of the checked button of a group; -1 when none is checked.
    static int CheckedValue(const std::vector<QvRadioButton*>& group, const std::vector<int>& values);
    static void CheckValue(const std::vector<QvRadioButton*>& group, const std::vector<int>& values, int value);
    static bool IsChecked(const QvCheckBox* box);

    void OnCheckComCut(wxCommandEvent& event);
    void OnCheckChainCut(wxCommandEvent& event);
    void OnSetCollisionAvoid(wxCommandEvent& event);
    // A parameter button: the record's dialog; an OK that modified the record marks the rule.
    template <class Param, class Run>
    void EditRecord(const Param& param, Run&& run);
    void OnCharHook(wxKeyEvent& event);

    std::shared_ptr<ICutParamDialogs> m_dialogs;
    CutSequenceGenerationRulePtr m_rule;
    std::vector<QvRadioButton*> m_corner;
    std::vector<QvRadioButton*> m_partDir;
    std::vector<QvRadioButton*> m_loopDir;
    QvCheckBox* m_checkIntf = nullptr;
    QvCheckBox* m_embedded = nullptr;
    QvCheckBox* m_comCut = nullptr;
    QvCheckBox* m_chainCut = nullptr;
    QvCheckBox* m_softwareOffset = nullptr;
};

} // namespace Quorvant
