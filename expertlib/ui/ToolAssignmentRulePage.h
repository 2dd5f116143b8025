#pragma once
// The tool rule page (child template 30176), which the configuration page and the tool reset
// dialogs embed. It edits the rule it is given in place: tab 1388 chooses the loop kind (tab 0
// "Internal Geometry", inner loops; tab 1 "External Geometry", outer loops), drop-down 1129
// the default tool of that kind, and grid 1382 its size rules ("Num", "Loop Width <=",
// "Loop Height <=", "Tool"). Buttons: 1085 Add Rule (100 x 100 with the kind's default tool),
// 1086 Delete Rule (after a question), 1087 Manage Tools (ToolManagementDlg, then the page is
// filled again), 1116 DXF Layer Mapping (ToolDxfMapDlg). Every change marks the object it
// changed: the rule for a default tool, a size rule for its limits or tool, the size-rule list
// for a deletion; a value equal to the stored one (limits within 0.0001) marks nothing. The
// page never saves. Enter and Escape do nothing.
#include "expertlib/ToolAssignmentRule.h"
#include "machinelib/ConditionTypeList.h"
#include "uilib/ui/QVResizablePage.h"

class wxBookCtrlEvent;
class wxGridEvent;
class wxKeyEvent;

namespace Quorvant {

class QvChoice;
class QvGroupListCtrl;
class QvMessageEvent;
class QvTabCtrl;

class ToolAssignmentRulePage : public QVResizablePage {
public:
    static constexpr int TemplateID = 30176;
    static constexpr int TabID = 1388;
    static constexpr int DefaultToolID = 1129;
    static constexpr int GridID = 1382;

    explicit ToolAssignmentRulePage(wxWindow* parent);

    bool OnInitDialog() override;

    // Keeps the rule and the machine's condition types (both shared) and fills the default
    // tool and the grid for the current tab.
    void DisplayToolAssignInfo(ToolAssignmentRulePtr rule, ConditionTypeListPtr condTypes);
    // Ends an open cell edit, so that its text reaches the rule, and returns the rule.
    ToolAssignmentRulePtr GetToolAssignConfigItem();

    QvTabCtrl* GetTabs() const { return m_tabs; }
    QvChoice* GetDefaultToolBox() const { return m_defaultTool; }
    QvGroupListCtrl* GetGrid() const { return m_grid; }
    // Whether the inner loops are shown (tab 0).
    bool IsInnerShown() const;

private:
    void FillForTab();
    void InitDefaultTool(bool inner);
    void InitGridData(bool inner);
    void AppendRow(const MapOfPatternLoopAndToolPtr& sizeRule);
    MapsOfPatternLoopAndToolPtr ShownRules() const;

    void OnTabChanged(wxBookCtrlEvent& event);
    void OnDefaultToolChanged(wxCommandEvent& event);
    void OnEditorRequest(QvMessageEvent& event);
    void OnEditEnd(wxGridEvent& event);
    void OnAddRule(wxCommandEvent& event);
    void OnDeleteRule(wxCommandEvent& event);
    void OnManageTools(wxCommandEvent& event);
    void OnDxfMapping(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);

    ToolAssignmentRulePtr m_rule;
    ConditionTypeListPtr m_condTypes;
    QvTabCtrl* m_tabs = nullptr;
    QvChoice* m_defaultTool = nullptr;
    QvGroupListCtrl* m_grid = nullptr;
};

} // namespace Quorvant
