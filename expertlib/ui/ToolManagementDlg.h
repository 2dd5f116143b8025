#pragma once
// "Tool Management" (template 30177): edits the tools of a tool rule in place, with no undo;
// Quit (1010) only closes (with 1). Grid 1386 lists the tools ("Num", "Name", "Size",
// "Cut Offset", "Color"); list 1385 the machine's condition types for the selected tool, a
// checked row for each type the tool has a value of.
//   - Names: a rename to another tool's name shows 15326 and puts the old name back, an empty
//     name is put back silently; Add Tool (3) names the new tool with the first free of
//     "New tool", "New tool1", ... so that tool names stay unique.
//   - Size: stored when it differs by more than 0.0001; cut offset "Auto" 1 or "Cut On" 0 (an
//     offset of another value shows an empty cell); colour from the colour chooser on a click
//     in its cell.
//   - Conditions: checking a row gives the tool a value read from the row's text, clearing it
//     removes the value; values are edited only on checked rows (a boolean from "Yes"/"No").
//   - Delete Tool (1384): a default tool is refused (15321), a tool that a size rule or a
//     drawing-map entry uses too (15327); otherwise after the question 15320.
// Every change marks the tool (the tool list for a deletion).
#include "expertlib/ToolAssignmentRule.h"
#include "machinelib/ConditionTypeList.h"
#include "uilib/ui/QVDialog.h"
#include "utility/ColorRef.h"

#include <functional>

class wxGridEvent;

namespace Quorvant {

class QvGroupListCtrl;
class QvMessageEvent;
class ToolGridListCtrl;

class ToolManagementDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30177;
    static constexpr int ToolGridID = 1386;
    static constexpr int ConditionListID = 1385;
    static constexpr int AddToolID = 3;
    static constexpr int DeleteToolID = 1384;
    static constexpr int QuitID = 1010;

    // Asks the user for a colour, starting from the given one; false when cancelled. The
    // default is the system's colour dialog; tests install their own.
    using ColourChooser = std::function<bool(wxWindow* owner, COLORREF& colour)>;
    static void SetColourChooser(ColourChooser chooser);

    ToolManagementDlg(wxWindow* parent, ToolAssignmentRulePtr rule, ConditionTypeListPtr condTypes);

    bool OnInitDialog() override;

    ToolGridListCtrl* GetToolGrid() const { return m_toolGrid; }
    QvGroupListCtrl* GetConditionList() const { return m_condList; }
    // Selects the tool row (-1: none) and shows its conditions.
    void SelectTool(int item);
    // The tool whose conditions are shown.
    ToolInstancePtr GetShownTool() const { return m_shownTool; }

private:
    void FillTools();
    void AppendToolRow(const ToolInstancePtr& tool);
    void ShowToolRow(int item, const ToolInstance& tool);
    void FillConditions(const ToolInstancePtr& tool);
    ToolInstancePtr ToolOfItem(int item) const;
    ConditionTypePtr TypeOfItem(int item) const;
    void SyncShownTool();

    void OnToolSelected(wxEvent& event);
    void OnToolEditEnd(wxGridEvent& event);
    void OnConditionEditEnd(wxGridEvent& event);
    void OnItemClick(QvMessageEvent& event);
    void OnEditorRequest(QvMessageEvent& event);
    void OnAddTool(wxCommandEvent& event);
    void OnDeleteTool(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void ConditionClicked(int item);
    void ColourClicked(int item);
    void Rename(int item, ToolInstance& tool, const std::string& text);

    ToolAssignmentRulePtr m_rule;
    ConditionTypeListPtr m_condTypes;
    ToolGridListCtrl* m_toolGrid = nullptr;
    QvGroupListCtrl* m_condList = nullptr;
    ToolInstancePtr m_shownTool;
    bool m_filling = false;
};

} // namespace Quorvant
