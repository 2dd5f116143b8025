#pragma once
// The nesting rule page (child template 30097), which the nesting configuration dialog embeds
// (IRulePage). It edits the rule it is given in place: the margins 1089 left, 1091 right,
// 1090 bottom, 1092 top and 1105 of irregular sheets, the part space 1101 (disabled while
// common-edge cutting is on, keeping its value), the start corner buttons 1093 top left (3),
// 1094 top right (4), 1095 bottom left (1), 1096 bottom right (2), the direction buttons 1098
// along X (1) and 1097 along Y (2), and the check boxes 1106 "Enable Common Edge", 1099 "Nest
// Parts Inside Cutouts" and 1100 "Exclude CAM Feature". "Advance Setting" (1085) opens
// NestAdvParamDlg on the rule. The part-group flag and the hull ratios are never touched.
//
// A number is stored when its box is left and differs from the field (exact comparison); a
// corner or direction is stored when it differs; a check box always stores its state. Each
// change marks the rule. The page frames the buttons of the rule's corner and direction in
// red (RGB(255, 0, 0)) when it paints, and repaints after each of their changes.
#include "expertlib/NestingRule.h"
#include "expertlib/ui/IRulePage.h"
#include "expertlib/ui/RulePageEdits.h"
#include "uilib/ui/QVResizablePage.h"

#include <utility>
#include <vector>

namespace Quorvant {

class QvCheckBox;
class QvMessageEvent;

class NestingRulePage : public QVResizablePage, public IRulePage<NestingRule> {
public:
    static constexpr int TemplateID = 30097;
    static constexpr int AdvanceButtonID = 1085;

    explicit NestingRulePage(wxWindow* parent);

    bool OnInitDialog() override;

    // Keeps the rule (shared) and shows it.
    void DisplayNestConfigItem(NestingRulePtr rule);
    // Commits the active edit and returns the rule. While a recorded test case is replayed
    // the six number edits are read back too (stored where they differ).
    NestingRulePtr GetNestConfigItem();
    // Commits the value of the edit the user is in, as leaving it does.
    void CommitActiveEdit();

    // The red frames the page paints: the button of the rule's start corner (when it is one
    // of the four) and the button of its direction, each with its rectangle.
    std::vector<std::pair<int, wxRect>> SelectionFrames() const;

    wxWindow* GetPageWindow() override { return this; }
    void DisplayRule(const NestingRulePtr& rule) override { DisplayNestConfigItem(rule); }
    NestingRulePtr GetRule() override { return GetNestConfigItem(); }

private:
    bool CommitEdit(QvNumberEditBox* box);
    void MarkModified();

    void OnNumberEditMessage(QvMessageEvent& event);
    void OnCornerButton(wxCommandEvent& event);
    void OnDirectionButton(wxCommandEvent& event);
    void OnCheck(wxCommandEvent& event);
    void OnAdvanceSetting(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    NestingRulePtr m_rule;
    RulePageEdits m_edits;
    QvCheckBox* m_comCut = nullptr;
    QvCheckBox* m_partInPart = nullptr;
    QvCheckBox* m_excludeCam = nullptr;
};

} // namespace Quorvant
