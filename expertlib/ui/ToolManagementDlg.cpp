/*
 * Keeps two grids in step with the tool list of a rule. Selecting a tool row leads through
 * SyncShownTool to FillConditions, which rebuilds the condition list for m_shownTool. Rows carry
 * the ids of tools or condition types, and the edit and click handlers turn a row back into its
 * object with ToolOfItem or TypeOfItem before changing it. Edits go straight into the shared
 * objects, and the edited cells are then rewritten from what was stored. While the tool grid is
 * being filled, m_filling stops selection events from rebuilding the condition list.
 */
#include "expertlib/ui/ToolManagementDlg.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/ui/ExpLibMessage.h"
#include "expertlib/ui/RulePageSupport.h"
#include "expertlib/ui/RuleGrid.h"
#include "expertlib/ui/ToolGridListCtrl.h"
#include "uilib/ui/CellEditorData.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "utility/DataHelper.h"
#include "uilib/ui/DialogLook.h"

#include <wx/colordlg.h>

namespace Quorvant {

namespace {

constexpr int kNameColumn = 2;
constexpr int kSizeColumn = 3;
constexpr int kOffsetColumn = 4;
constexpr int kConditionValueColumn = 2;
// A COLORREF holds red in its lowest byte, so 255 is pure red.
constexpr COLORREF kNewToolColour = 255;
constexpr double kNewToolWidth = 0.1;

// The colour is written only after OK, so a cancelled dialog leaves the caller's value as it was.
bool SystemColourDialog(wxWindow* owner, COLORREF& colour)
{
    wxColourData data;
    data.SetColour(wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    wxColourDialog dialog(owner, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxColour chosen = dialog.GetColourData().GetColour();
    colour = RGB(chosen.Red(), chosen.Green(), chosen.Blue());
    return true;
}

// One chooser serves every dialog of the process. It stays empty until SetColourChooser is called,
// and ColourClicked takes an empty one to mean the system dialog.
ToolManagementDlg::ColourChooser& Chooser()
{
    static ToolManagementDlg::ColourChooser chooser;
    return chooser;
}

wxString Text(int id)
{
    return wxString::FromUTF8(ExpLibText::TranslateString(id));
}

// OnToolEditEnd turns the same two texts back into a type, so a new offset type needs a case here,
// one there and an entry in the column's choices.
wxString OffsetText(CutOffsetType type)
{
    switch (type) {
    case CUT_OFFSET_AUTO: return Text(ExpLibText::CutAuto);
    case CUT_OFFSET_CUT_ON: return Text(ExpLibText::CutOn);
    default: return wxString();
    }
}

// An empty string is blank too, because the search then finds nothing; line breaks are not counted
// as blank.
bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

void ToolManagementDlg::SetColourChooser(ColourChooser chooser)
{
    Chooser() = std::move(chooser);
}

ToolManagementDlg::ToolManagementDlg(wxWindow* parent, ToolAssignmentRulePtr rule, ConditionTypeListPtr condTypes)
    : QVDialog(TemplateID, parent), m_rule(std::move(rule)), m_condTypes(std::move(condTypes))
{
    SubclassDlgItems<QvMFCButton>(this, {DeleteToolID, QuitID, AddToolID});
    m_toolGrid = RuleGrid::Place(
        this, ToolGridID, new ToolGridListCtrl(this, ToolGridID),
        {RuleGrid::Column(ExpLibText::Num, 40), RuleGrid::Column(ExpLibText::Name, 80, CellKind::Text),
         RuleGrid::Column(ExpLibText::Size, 75, CellKind::Number),
         RuleGrid::Column(ExpLibText::CutOffset, 70, CellKind::Choice,
                          {Text(ExpLibText::CutAuto), Text(ExpLibText::CutOn)}),
         RuleGrid::Column(ExpLibText::Color, 75)});
    // Without a rule the grid keeps a null list, and its colour callback then leaves the cells
    // alone.
    if (m_rule)
        m_toolGrid->SetToolInstanceList(m_rule->GetToolInstanceList());
    m_toolGrid->IsSendItemClickEventToParent(true);

    m_condList = RuleGrid::Replace(this, ConditionListID,
                                   {RuleGrid::Column(ExpLibText::Name, 80), RuleGrid::Column(ExpLibText::Value, 80)});
    // Column 0 becomes the visible check-box column "Enable".
    m_condList->SetExtendedStyle(m_condList->GetExtendedStyle() | QvListCtrl::LVS_EX_CHECKBOXES);
    m_condList->SetColLabelValue(0, Text(ExpLibText::Enable));
    m_condList->SetColSize(0, 50);
    m_condList->AddDynamicCol(kConditionValueColumn);
    m_condList->IsSendItemClickEventToParent(true);

    // The cursor, a range selection and a click can each move the selection, so all three lead to
    // one handler. Repeated calls cost little, since SyncShownTool skips a tool that is already
    // shown.
    m_toolGrid->Bind(wxEVT_GRID_SELECT_CELL, &ToolManagementDlg::OnToolSelected, this);
    m_toolGrid->Bind(wxEVT_GRID_RANGE_SELECTED, &ToolManagementDlg::OnToolSelected, this);
    m_toolGrid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &ToolManagementDlg::OnToolSelected, this);
    m_toolGrid->Bind(wxEVT_GRID_CELL_CHANGED, &ToolManagementDlg::OnToolEditEnd, this);
    m_condList->Bind(wxEVT_GRID_CELL_CHANGED, &ToolManagementDlg::OnConditionEditEnd, this);
    Bind(wxEVT_QV_MESSAGE, &ToolManagementDlg::OnItemClick, this, GridListMessage::ItemClick);
    Bind(wxEVT_QV_MESSAGE, &ToolManagementDlg::OnEditorRequest, this, GridListMessage::CellEditorRequest);
    Bind(wxEVT_BUTTON, &ToolManagementDlg::OnAddTool, this, AddToolID);
    Bind(wxEVT_BUTTON, &ToolManagementDlg::OnDeleteTool, this, DeleteToolID);
    Bind(wxEVT_BUTTON, &ToolManagementDlg::OnQuit, this, QuitID);
}

bool ToolManagementDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    FillTools();
    // FillTools mutes the selection handler, so this call is what first fills the condition list.
    // An empty grid passes -1, which shows no tool.
    SelectTool(m_toolGrid->GetItemCount() > 0 ? 0 : -1);
    DialogLook::Colour(this);
    return true;
}

void ToolManagementDlg::FillTools()
{
    m_filling = true;
    m_toolGrid->DeleteAllItems();
    if (m_rule && m_rule->GetToolInstanceList())
        for (const ToolInstancePtr& tool : *m_rule->GetToolInstanceList())
            AppendToolRow(tool);
    m_filling = false;
}

// The count is read before the row exists: an empty grid gives the first row number 1, and three
// rows give the next one 4.
void ToolManagementDlg::AppendToolRow(const ToolInstancePtr& tool)
{
    const int item = TypeColumns::AppendRow(*m_toolGrid, m_toolGrid->GetItemCount() + 1, tool->GetID());
    ShowToolRow(item, *tool);
}

void ToolManagementDlg::ShowToolRow(int item, const ToolInstance& tool)
{
    m_toolGrid->SetItemText(item, kNameColumn, wxString::FromUTF8(tool.GetToolName()));
    m_toolGrid->SetItemText(item, kSizeColumn, RuleGrid::Fixed3(tool.GetToolWidth()));
    m_toolGrid->SetItemText(item, kOffsetColumn, OffsetText(tool.GetCutOffsetType()));
}

// The lookup goes by the row's id and not by its position, so it stays right after a deletion
// shifts the rows. A negative item, meaning no selection, gives null.
ToolInstancePtr ToolManagementDlg::ToolOfItem(int item) const
{
    if (!m_rule || item < 0)
        return ToolInstancePtr();
    return m_rule->GetToolInstanceList()->GetToolByID(TypeColumns::RowID(*m_toolGrid, item));
}

// Valid only for rows of the condition list, where FillConditions has stored the type's id as item
// data.
ConditionTypePtr ToolManagementDlg::TypeOfItem(int item) const
{
    if (!m_condTypes || item < 0)
        return ConditionTypePtr();
    return m_condTypes->GetItemByID(TypeColumns::RowID(*m_condList, item));
}

void ToolManagementDlg::SelectTool(int item)
{
    m_toolGrid->ClearSelection();
    if (item >= 0 && item < m_toolGrid->GetItemCount()) {
        m_toolGrid->SetGridCursor(m_toolGrid->RowOfItem(item), 1);
        m_toolGrid->SelectRow(item, true);
    }
    // Called directly and not left to the selection events, so the conditions are already up to
    // date when SelectTool returns.
    SyncShownTool();
}

void ToolManagementDlg::SyncShownTool()
{
    const ToolInstancePtr tool = ToolOfItem(TypeColumns::SelectionMark(*m_toolGrid));
    // The same tool is not filled again, which spares an editor open in its condition list. No
    // tool always refills, so the list is emptied even when m_shownTool was null before.
    if (tool != m_shownTool || !tool)
        FillConditions(tool);
}

void ToolManagementDlg::FillConditions(const ToolInstancePtr& tool)
{
    // An open editor still belongs to the previous tool. It has to end before m_shownTool changes,
    // because OnConditionEditEnd stores into m_shownTool and would otherwise write to the new
    // tool.
    TypeColumns::EndOpenEdit(*m_condList);
    m_shownTool = tool;
    m_condList->DeleteAllItems();
    if (!tool || !m_condTypes)
        return;
    const ConditionValueInfoListPtr values = tool->GetCondValList();
    for (const ConditionTypePtr& type : *m_condTypes) {
        const int item = m_condList->InsertItem(m_condList->GetItemCount(), wxString());
        m_condList->SetItemText(item, 1, wxString::FromUTF8(type->GetCondName()));
        // A type without a value shows its default text, and ConditionClicked reads that text as
        // the first value when the row is checked.
        const ConditionValueInfoPtr value = values ? values->GetItemByCondType(type->GetID()) : ConditionValueInfoPtr();
        m_condList->SetItemText(item, kConditionValueColumn,
                                wxString::FromUTF8(value ? value->GetStrValue(1)
                                                         : DataHelper::GetDefaultValue_4_display(type->GetCondDataType())));
        m_condList->SetCheck(item, value != nullptr);
        m_condList->SetItemData(item, static_cast<wxUIntPtr>(type->GetID()));
    }
}

void ToolManagementDlg::OnToolSelected(wxEvent& event)
{
    // Without Skip the grid would not get to handle the event itself, and the selection might not
    // move.
    event.Skip();
    if (m_filling)
        return;
    // The selection follows the event: look at it once it has moved.
    CallAfter([this] {
        // The flag is tested again because this runs later from the event loop, not at the time of
        // the event.
        if (!m_filling)
            SyncShownTool();
    });
}

void ToolManagementDlg::Rename(int item, ToolInstance& tool, const std::string& text)
{
    // An unchanged name returns before the tool is marked as modified.
    if (text == tool.GetToolName())
        return;
    if (IsBlank(text)) {
        m_toolGrid->SetItemText(item, kNameColumn, wxString::FromUTF8(tool.GetToolName()));
        return;
    }
    // Tool names stay unique: lookups by name find the first tool of a name.
    const ToolInstancePtr other = m_rule->GetToolInstanceList()->GetToolByName(text);
    // Ids are compared so that a lookup which finds the tool itself does not count as a clash.
    if (other && other->GetID() != tool.GetID()) {
        m_toolGrid->SetItemText(item, kNameColumn, wxString::FromUTF8(tool.GetToolName()));
        ExpLibMessage::Show(this, ExpLibText::ToolNameExists, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    tool.SetToolName(text);
    tool.SetModified(1);
}

void ToolManagementDlg::OnToolEditEnd(wxGridEvent& event)
{
    event.Skip();
    int item = -1;
    std::string text;
    if (!RuleGrid::EditedCell(*m_toolGrid, event, item, text))
        return;
    const ToolInstancePtr tool = ToolOfItem(item);
    if (!tool)
        return;
    switch (event.GetCol()) {
    case kNameColumn: Rename(item, *tool, text); break;
    case kSizeColumn:
        // With 0.1 stored, typing 0.10005 stays within the tolerance and neither stores nor marks
        // anything, while 0.125 does both.
        if (double typed = 0; RuleGrid::DiffersFrom(text, tool->GetToolWidth(), typed)) {
            tool->SetToolWidth(typed);
            tool->SetModified(1);
        }
        break;
    case kOffsetColumn: {
        const wxString shown = wxString::FromUTF8(text);
        // Any other text leaves the type alone; the ShowToolRow call below then puts the stored
        // choice back in the cell.
        if (shown != Text(ExpLibText::CutAuto) && shown != Text(ExpLibText::CutOn))
            break;
        const CutOffsetType type = shown == Text(ExpLibText::CutAuto) ? CUT_OFFSET_AUTO : CUT_OFFSET_CUT_ON;
        if (type != tool->GetCutOffsetType()) {
            tool->SetCutOffsetType(type);
            tool->SetModified(1);
        }
        break;
    }
    default: break;
    }
    // Rewrites the name, size and offset cells from the tool, so text that was not accepted does
    // not stay visible.
    ShowToolRow(item, *tool);
}

void ToolManagementDlg::OnConditionEditEnd(wxGridEvent& event)
{
    event.Skip();
    int item = -1;
    std::string text;
    if (event.GetCol() != kConditionValueColumn || !m_shownTool || !RuleGrid::EditedCell(*m_condList, event, item, text))
        return;
    const ConditionTypePtr type = TypeOfItem(item);
    const ConditionValueInfoPtr value =
        type ? m_shownTool->GetCondValList()->GetItemByCondType(type->GetID()) : ConditionValueInfoPtr();
    // A row without a value has nothing to edit, and unchanged text must not mark the tool.
    if (!value || text == value->GetStrValue(1))
        return;
    value->SetCondValue(text, 1);
    m_shownTool->SetModified(1);
    // Read back from the value object, so the cell shows what was stored and not what was typed.
    m_condList->SetItemText(item, kConditionValueColumn, wxString::FromUTF8(value->GetStrValue(1)));
}

void ToolManagementDlg::OnItemClick(QvMessageEvent& event)
{
    // Both grids send this message with the row in WParam and the column in LParam; the event
    // object tells them apart.
    const int item = static_cast<int>(event.GetWParam());
    const int column = static_cast<int>(event.GetLParam());
    if (event.GetEventObject() == m_condList && column == 0)
        ConditionClicked(item);
    else if (event.GetEventObject() == m_toolGrid && column == ToolGridListCtrl::ColorColumn)
        ColourClicked(item);
}

void ToolManagementDlg::ConditionClicked(int item)
{
    const ConditionTypePtr type = TypeOfItem(item);
    if (!type || !m_shownTool)
        return;
    ConditionValueInfoListPtr values = m_shownTool->GetCondValList();
    // A tool may come without a value list. The new one is attached to the tool at once, so values
    // added below belong to it.
    if (!values) {
        values.reset(new ConditionValueInfoList);
        m_shownTool->SetCondValList(values);
    }
    const ConditionValueInfoPtr value = values->GetItemByCondType(type->GetID());
    const bool checked = m_condList->GetCheck(item);
    // Only a mismatch between box and list changes anything: checked without a value creates one,
    // cleared with a value deletes it. A click that leaves both in agreement does nothing.
    if (checked && !value) {
        ConditionValueInfoPtr created(new ConditionValueInfo);
        created->SetCondType(type);
        created->SetCondValue(m_condList->GetItemText(item, kConditionValueColumn).utf8_string(), 1);
        values->push_back(created);
        m_shownTool->SetModified(1);
        m_condList->SetItemText(item, kConditionValueColumn, wxString::FromUTF8(created->GetStrValue(1)));
    } else if (!checked && value) {
        values->DeleteCondVal(value);
        m_shownTool->SetModified(1);
    }
}

void ToolManagementDlg::ColourClicked(int item)
{
    const ToolInstancePtr tool = ToolOfItem(item);
    if (!tool)
        return;
    COLORREF colour = tool->GetToolColor();
    const bool chosen = Chooser() ? Chooser()(this, colour) : SystemColourDialog(this, colour);
    if (!chosen)
        return;
    // Choosing the colour the tool already has does not mark it.
    if (colour != tool->GetToolColor()) {
        tool->SetToolColor(colour);
        tool->SetModified(1);
    }
    // The colour is not part of any cell text; the grid asks for it while painting, so it needs a
    // repaint to show the new one.
    m_toolGrid->ForceRefresh();
}

void ToolManagementDlg::OnEditorRequest(QvMessageEvent& event)
{
    CellEditorData* data = RuleGrid::Request(event);
    if (!data || data->list != m_condList || data->column != kConditionValueColumn || !m_shownTool)
        return;
    const ConditionTypePtr type = TypeOfItem(data->row);
    if (!type || !m_shownTool->GetCondValList() || !m_shownTool->GetCondValList()->GetItemByCondType(type->GetID()))
        return; // no value: no editor
    switch (type->GetCondDataType()) {
    case BDT_STRING: data->editorType = CELL_EDITOR_TEXT; break;
    case BDT_INT: data->editorType = CELL_EDITOR_INTEGER; break;
    case BDT_DOUBLE: data->editorType = CELL_EDITOR_NUMBER; break;
    case BDT_BOOL:
        // The two options are the texts a boolean value is edited from, so the user picks one
        // instead of typing.
        data->editorType = CELL_EDITOR_DROPLIST;
        data->options = {Text(ExpLibText::Yes), Text(ExpLibText::No)};
        break;
    default: break;
    }
}

void ToolManagementDlg::OnAddTool(wxCommandEvent&)
{
    if (!m_rule)
        return;
    const ToolInstanceListPtr tools = m_rule->GetToolInstanceList();
    const std::string name = RuleGrid::FirstFreeName(ExpLibText::TranslateString(ExpLibText::NewTool),
                                                     [&](const std::string& n) { return tools->GetToolByName(n) != nullptr; });
    ToolInstancePtr tool(new ToolInstance(name, TOOL_TYPE_DEFAULT, kNewToolWidth, kNewToolColour,
                                          ConditionValueInfoListPtr(new ConditionValueInfoList), CUT_OFFSET_AUTO));
    // The tool must be in the list before SelectTool runs, because the selected row finds its tool
    // there by id.
    tools->push_back(tool);
    AppendToolRow(tool);
    SelectTool(m_toolGrid->GetItemCount() - 1);
}

void ToolManagementDlg::OnDeleteTool(wxCommandEvent&)
{
    const int item = TypeColumns::SelectionMark(*m_toolGrid);
    const ToolInstancePtr tool = ToolOfItem(item);
    if (!tool)
        return;
    // A rule may have no default tool for a loop, so null has to be ruled out before the ids are
    // compared.
    const auto same = [&](const ToolInstancePtr& other) { return other && other->GetID() == tool->GetID(); };
    if (same(m_rule->GetDefaultTool_4_innerLoop()) || same(m_rule->GetDefaultTool_4_outerLoop())) {
        ExpLibMessage::Show(this, ExpLibText::CannotDeleteDefaultTool, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const DxfLayerToolMapPtr map = m_rule->GetDxfLayerToolMap();
    // A tool counts as used if a size rule for inner or outer loops, a layer entry or a colour
    // entry names it. The map may be absent, which counts as no entries.
    const bool used = !m_rule->GetToolAssignRules_4_innerLoop()->GetRules_byTool(tool)->empty() ||
                      !m_rule->GetToolAssignRules_4_outerLoop()->GetRules_byTool(tool)->empty() ||
                      (map && !map->GetLayerMapInfos_byTool(tool).empty()) ||
                      (map && !map->GetColorMapInfos_byTool(tool).empty());
    if (used) {
        ExpLibMessage::Show(this, ExpLibText::ToolInUse, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (ExpLibMessage::Show(this, ExpLibText::DeleteToolQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The local pointer keeps the tool alive after the list has dropped it.
    m_rule->GetToolInstanceList()->DeleteToolByID(tool->GetID());
    m_rule->GetToolInstanceList()->SetModified(1);
    m_toolGrid->DeleteItem(item);
    // Deleting the second of four rows leaves 1, 3, 4 in the number column; this makes it 1, 2, 3.
    RuleGrid::Renumber(*m_toolGrid);
    // Also resets m_shownTool, so the condition list no longer edits the deleted tool.
    SelectTool(-1);
}

void ToolManagementDlg::OnQuit(wxCommandEvent&)
{
    // Text still in an open editor has to reach its tool while the dialog and its handlers are
    // running, so both edits end before EndModal.
    TypeColumns::EndOpenEdit(*m_toolGrid);
    TypeColumns::EndOpenEdit(*m_condList);
    EndModal(1);
}

} // namespace Quorvant
