/*
 * Edits the default tool and the loop size rules of a shared tool rule, one loop kind at a time.
 * The two tabs share one drop-down and one grid; the selected tab decides which half of the rule
 * FillForTab loads and which half the handlers change. Accepted edits go straight into the rule,
 * and the grid is then updated to match. Grid rows carry the IDs of their size rules, which is how
 * edits and deletions find them. DisplayToolAssignInfo has to supply the rule first; until then
 * the lists stay empty and the buttons do nothing.
 */
#include "expertlib/ui/ToolAssignmentRulePage.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/ui/ExpLibMessage.h"
#include "expertlib/ui/RulePageSupport.h"
#include "expertlib/ui/RuleGrid.h"
#include "expertlib/ui/ToolDxfMapDlg.h"
#include "expertlib/ui/ToolManagementDlg.h"
#include "uilib/ui/CellEditorData.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/QvTabCtrl.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "uilib/ui/DialogLook.h"

#include <wx/panel.h>

namespace Quorvant {

namespace {

constexpr int kAddRuleID = 1085;
constexpr int kDeleteRuleID = 1086;
constexpr int kManageToolsID = 1087;
constexpr int kDxfMappingID = 1116;
// The numbers count from 1 for "Num", so the loop width, second in the list given to
// RuleGrid::Replace, is 2 and the tool, fourth there, is 4. A column added or moved in that list
// needs new numbers here.
constexpr int kWidthColumn = 2;
constexpr int kHeightColumn = 3;
constexpr int kToolColumn = 4;

// The tool id of a default-tool entry.
struct ToolEntry : wxClientData {
    explicit ToolEntry(int64_t toolID) : id(toolID) {}
    int64_t id;
};

} // namespace

ToolAssignmentRulePage::ToolAssignmentRulePage(wxWindow* parent) : QVResizablePage(TemplateID, parent)
{
    // The tabs and the drop-down may be missing, which leaves a null pointer that later code
    // tests. The grid has no such test, so the template has to contain GridID.
    m_tabs = SubclassDlgItem<QvTabCtrl>(this, TabID);
    m_defaultTool = SubclassDlgItem<QvChoice>(this, DefaultToolID);
    SubclassDlgItems<QvMFCButton>(this, {kAddRuleID, kDeleteRuleID, kManageToolsID, kDxfMappingID});
    m_grid = RuleGrid::Replace(this, GridID,
                               {RuleGrid::Column(ExpLibText::Num, 50), RuleGrid::Column(ExpLibText::LoopWidth, 120, CellKind::Number),
                                RuleGrid::Column(ExpLibText::LoopHeight, 120, CellKind::Number),
                                RuleGrid::Column(ExpLibText::Tool, 100)});
    // The choices of the tool column are not fixed here: OnEditorRequest supplies them when an
    // editor is asked for, so they follow changes to the tool list.
    m_grid->AddDynamicCol(kToolColumn);
    if (m_tabs) {
        // The panels stay empty. They exist to give the control its two tabs, while the drop-down
        // and the grid belong to the page itself.
        m_tabs->AddPage(new wxPanel(m_tabs), wxString::FromUTF8(ExpLibText::TranslateString(ExpLibText::InternalGeometry)));
        m_tabs->AddPage(new wxPanel(m_tabs), wxString::FromUTF8(ExpLibText::TranslateString(ExpLibText::ExternalGeometry)));
        m_tabs->ChangeSelection(0);
        // Bound after both tabs exist, so that building them cannot call OnTabChanged.
        m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &ToolAssignmentRulePage::OnTabChanged, this);
    }
    Bind(wxEVT_CHOICE, &ToolAssignmentRulePage::OnDefaultToolChanged, this, DefaultToolID);
    m_grid->Bind(wxEVT_GRID_CELL_CHANGED, &ToolAssignmentRulePage::OnEditEnd, this);
    Bind(wxEVT_QV_MESSAGE, &ToolAssignmentRulePage::OnEditorRequest, this, GridListMessage::CellEditorRequest);
    Bind(wxEVT_BUTTON, &ToolAssignmentRulePage::OnAddRule, this, kAddRuleID);
    Bind(wxEVT_BUTTON, &ToolAssignmentRulePage::OnDeleteRule, this, kDeleteRuleID);
    Bind(wxEVT_BUTTON, &ToolAssignmentRulePage::OnManageTools, this, kManageToolsID);
    Bind(wxEVT_BUTTON, &ToolAssignmentRulePage::OnDxfMapping, this, kDxfMappingID);
    Bind(wxEVT_CHAR_HOOK, &ToolAssignmentRulePage::OnCharHook, this);
}

bool ToolAssignmentRulePage::OnInitDialog()
{
    QVResizablePage::OnInitDialog();
    // The frame and the grid grow with the page; the controls above them keep to the top.
    AddAnchor(1383, TOP_LEFT, BOTTOM_RIGHT);
    AddAnchor(GridID, TOP_LEFT, BOTTOM_RIGHT);
    for (int id : {TabID, DefaultToolID, 1380, kManageToolsID, kDxfMappingID})
        AddAnchor(id, TOP_LEFT);
    // These two follow the bottom right corner, and so stay beside the lower edge of the growing
    // frame.
    for (int id : {kAddRuleID, kDeleteRuleID})
        AddAnchor(id, BOTTOM_RIGHT);
    DialogLook::Colour(this);
    return true;
}

bool ToolAssignmentRulePage::IsInnerShown() const
{
    // GetSelection gives -1 when no tab is selected; that, like a missing tab control, counts as
    // the inner loops.
    return !m_tabs || m_tabs->GetSelection() <= 0;
}

MapsOfPatternLoopAndToolPtr ToolAssignmentRulePage::ShownRules() const
{
    // OnAddRule and OnDeleteRule change the rule through the returned pointer, so it has to be the
    // rule's own list and not a copy. Null tells callers that there is nothing to edit.
    if (!m_rule)
        return MapsOfPatternLoopAndToolPtr();
    return IsInnerShown() ? m_rule->GetToolAssignRules_4_innerLoop() : m_rule->GetToolAssignRules_4_outerLoop();
}

void ToolAssignmentRulePage::DisplayToolAssignInfo(ToolAssignmentRulePtr rule, ConditionTypeListPtr condTypes)
{
    m_rule = std::move(rule);
    // The page reads nothing from the condition types; it keeps them for ToolManagementDlg.
    m_condTypes = std::move(condTypes);
    FillForTab();
}

ToolAssignmentRulePtr ToolAssignmentRulePage::GetToolAssignConfigItem()
{
    TypeColumns::EndOpenEdit(*m_grid);
    return m_rule;
}

void ToolAssignmentRulePage::FillForTab()
{
    InitDefaultTool(IsInnerShown());
    InitGridData(IsInnerShown());
}

void ToolAssignmentRulePage::InitDefaultTool(bool inner)
{
    if (!m_defaultTool)
        return;
    // Clearing comes before the checks, so a page without a rule or a tool list shows an empty
    // drop-down instead of the previous rule's tools.
    m_defaultTool->Clear();
    if (!m_rule || !m_rule->GetToolInstanceList())
        return;
    const ToolInstancePtr current = inner ? m_rule->GetDefaultTool_4_innerLoop() : m_rule->GetDefaultTool_4_outerLoop();
    // Entry 0 is shown when the rule has no default tool or one that is not in the list. This
    // affects the display alone: SetSelection sends no event, so the rule is not changed.
    int selection = 0;
    for (const ToolInstancePtr& tool : *m_rule->GetToolInstanceList()) {
        // The drop-down owns the ToolEntry and deletes it on Clear, so no pointer to one may be
        // kept across a refill.
        const int entry = m_defaultTool->Append(wxString::FromUTF8(tool->GetToolName()), new ToolEntry(tool->GetID()));
        if (current && tool->GetID() == current->GetID())
            selection = entry;
    }
    if (m_defaultTool->GetCount() > 0)
        m_defaultTool->SetSelection(selection);
}

void ToolAssignmentRulePage::InitGridData(bool)
{
    TypeColumns::EndOpenEdit(*m_grid);
    m_grid->DeleteAllItems();
    if (const MapsOfPatternLoopAndToolPtr rules = ShownRules())
        for (const MapOfPatternLoopAndToolPtr& sizeRule : *rules)
            AppendRow(sizeRule);
}

void ToolAssignmentRulePage::AppendRow(const MapOfPatternLoopAndToolPtr& sizeRule)
{
    // The number shown is the row count before the append plus one, so the first row reads 1. The
    // size rule's ID is stored with the row, since the number changes when rows above it are
    // deleted.
    const int item = TypeColumns::AppendRow(*m_grid, m_grid->GetItemCount() + 1, sizeRule->GetID());
    m_grid->SetItemText(item, kWidthColumn, RuleGrid::Fixed3(sizeRule->GetWidthRange_of_loop()));
    m_grid->SetItemText(item, kHeightColumn, RuleGrid::Fixed3(sizeRule->GetHeightRange_of_loop()));
    const ToolInstancePtr tool = sizeRule->GetToolInstance();
    m_grid->SetItemText(item, kToolColumn, wxString::FromUTF8(tool ? tool->GetToolName() : std::string()));
}

void ToolAssignmentRulePage::OnTabChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    // Page change events travel up the window tree, so one from a notebook nested in the tabs
    // could arrive here too; it must not refill the page.
    if (event.GetEventObject() == m_tabs)
        FillForTab();
}

void ToolAssignmentRulePage::OnDefaultToolChanged(wxCommandEvent& event)
{
    event.Skip();
    if (!m_rule || !m_defaultTool)
        return;
    const int entry = m_defaultTool->GetSelection();
    if (entry == wxNOT_FOUND)
        return;
    // The tool is found by the ID stored with the entry, not by the text shown, so two tools of
    // the same name stay distinct.
    const auto* data = dynamic_cast<ToolEntry*>(m_defaultTool->GetClientObject(static_cast<unsigned>(entry)));
    const ToolInstancePtr tool = data ? m_rule->GetToolInstanceList()->GetToolByID(data->id) : ToolInstancePtr();
    if (!tool)
        return;
    if (IsInnerShown())
        m_rule->SetDefaultTool_4_innerLoop(tool);
    else
        m_rule->SetDefaultTool_4_outerLoop(tool);
    m_rule->SetModified(1);
}

void ToolAssignmentRulePage::OnEditorRequest(QvMessageEvent& event)
{
    CellEditorData* data = RuleGrid::Request(event);
    if (!data || data->list != m_grid || data->column != kToolColumn || !m_rule)
        return;
    data->editorType = CELL_EDITOR_DROPLIST;
    // The editor offers names, and OnEditEnd turns the chosen name back into a tool of the same
    // list.
    data->options = RuleGrid::ToolNames(m_rule->GetToolInstanceList());
}

void ToolAssignmentRulePage::OnEditEnd(wxGridEvent& event)
{
    event.Skip();
    int item = -1;
    std::string text;
    const MapsOfPatternLoopAndToolPtr rules = ShownRules();
    if (!rules || !RuleGrid::EditedCell(*m_grid, event, item, text))
        return;
    const MapOfPatternLoopAndToolPtr sizeRule = rules->GetToolAssignRule_byID(TypeColumns::RowID(*m_grid, item));
    if (!sizeRule)
        return;
    switch (event.GetCol()) {
    case kWidthColumn:
        // DiffersFrom also fills typed. With 100 stored, entering 120 sets typed to 120, which is
        // stored and marks the size rule; entering 100 again stores and marks nothing.
        if (double typed = 0; RuleGrid::DiffersFrom(text, sizeRule->GetWidthRange_of_loop(), typed)) {
            sizeRule->SetWidthRange_of_loop(typed);
            sizeRule->SetModified(1);
        }
        // The cell is rewritten from the stored value in either case, so text that was not taken
        // disappears and an accepted number gets the grid's usual form.
        m_grid->SetItemText(item, kWidthColumn, RuleGrid::Fixed3(sizeRule->GetWidthRange_of_loop()));
        break;
    case kHeightColumn:
        if (double typed = 0; RuleGrid::DiffersFrom(text, sizeRule->GetHeightRange_of_loop(), typed)) {
            sizeRule->SetHeightRange_of_loop(typed);
            sizeRule->SetModified(1);
        }
        m_grid->SetItemText(item, kHeightColumn, RuleGrid::Fixed3(sizeRule->GetHeightRange_of_loop()));
        break;
    case kToolColumn: {
        const ToolInstancePtr current = sizeRule->GetToolInstance();
        // The names are compared first, so choosing the same name neither marks the size rule nor
        // replaces its tool with another of that name.
        if (current && current->GetToolName() == text)
            break;
        // Only a tool of the rule's list may be given (the invariant of the rule).
        if (const ToolInstancePtr tool = m_rule->GetToolInstanceList()->GetToolByName(text)) {
            sizeRule->SetToolInstance(tool);
            sizeRule->SetModified(1);
        }
        // After an unknown name this puts the old tool's name back, or an empty text if the size
        // rule has no tool.
        m_grid->SetItemText(item, kToolColumn,
                            wxString::FromUTF8(sizeRule->GetToolInstance() ? sizeRule->GetToolInstance()->GetToolName()
                                                                           : std::string()));
        break;
    }
    default: break;
    }
}

void ToolAssignmentRulePage::OnAddRule(wxCommandEvent&)
{
    const MapsOfPatternLoopAndToolPtr rules = ShownRules();
    // A list exists only when m_rule is set, so the rule is used below without a test of its own.
    if (!rules)
        return;
    const bool inner = IsInnerShown();
    MapOfPatternLoopAndToolPtr sizeRule(new MapOfPatternLoopAndTool(
        inner, 100.0, 100.0, inner ? m_rule->GetDefaultTool_4_innerLoop() : m_rule->GetDefaultTool_4_outerLoop()));
    // The list's own flag stays: the new rule reports modified by itself.
    rules->push_back(sizeRule);
    AppendRow(sizeRule);
}

void ToolAssignmentRulePage::OnDeleteRule(wxCommandEvent&)
{
    const MapsOfPatternLoopAndToolPtr rules = ShownRules();
    // A negative mark means that no row is selected, and then no question is asked.
    const int item = TypeColumns::SelectionMark(*m_grid);
    if (!rules || item < 0)
        return;
    if (ExpLibMessage::Show(this, ExpLibText::DeleteRuleQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The ID has to be read while the row still exists, so the rule is deleted before its row. The
    // list itself is marked because the removed size rule can no longer report a change.
    rules->DeleteToolAssignRule_byID(TypeColumns::RowID(*m_grid, item));
    rules->SetModified(1);
    m_grid->DeleteItem(item);
    // Deleting the second of three rows leaves the numbers 1 and 3; this makes them 1 and 2 again.
    RuleGrid::Renumber(*m_grid);
}

void ToolAssignmentRulePage::OnManageTools(wxCommandEvent&)
{
    if (!m_rule)
        return;
    // The dialog can change the tools, so no cell editor offering the old names may stay open
    // behind it.
    TypeColumns::EndOpenEdit(*m_grid);
    {
        ToolManagementDlg dialog(this, m_rule, m_condTypes);
        dialog.ShowModal();
    }
    // Tools may have been added, renamed or deleted.
    FillForTab();
}

void ToolAssignmentRulePage::OnDxfMapping(wxCommandEvent&)
{
    if (!m_rule)
        return;
    ToolDxfMapDlg dialog(this);
    // The rule has to be set before ShowModal, because OnInitDialog of the dialog reads it. The
    // page is not refilled afterwards: the mapping touches neither the default tools nor the size
    // rules.
    dialog.SetToolAssignmentRule(m_rule);
    dialog.ShowModal();
}

void ToolAssignmentRulePage::OnCharHook(wxKeyEvent& event)
{
    // The hook gets a key before the focused control handles it, so this call can stop keys that
    // would otherwise act on the embedded page or its parent dialog.
    RuleGrid::EmbeddedPageKeys(event, m_grid);
}

} // namespace Quorvant
