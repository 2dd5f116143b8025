/*
 * Lists the values of a shared rule in a grid and writes finished cell edits straight into that
 * rule. DisplayNcGenerationRule stores the ID of a value as item data in its row, and ValueOfItem
 * uses it to get from a row back to the value. When a cell is to be edited, OnEditorRequest picks
 * the editor from the value's type; when the edit ends, OnEditEnd stores the text and marks the
 * rule. GetNcGenerationRule closes an open edit first, so that it takes the same path.
 */
#include "expertlib/ui/NcGenerationRulePage.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/ui/RulePageSupport.h"
#include "expertlib/ui/RuleGrid.h"
#include "uilib/ui/CellEditorData.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/DialogLook.h"

namespace Quorvant {

namespace {

constexpr int kGroupBoxID = 1245;
// Column 0 takes the running number and column 1 the name.
constexpr int kValueColumn = 2;

} // namespace

NcGenerationRulePage::NcGenerationRulePage(wxWindow* parent) : QVResizablePage(TemplateID, parent)
{
    m_grid = RuleGrid::Replace(this, GridID,
                               {RuleGrid::Column(ExpLibText::Name, 150), RuleGrid::Column(ExpLibText::Value, 180)});
    m_grid->AddDynamicCol(kValueColumn);
    m_grid->Bind(wxEVT_GRID_CELL_CHANGED, &NcGenerationRulePage::OnEditEnd, this);
    Bind(wxEVT_QV_MESSAGE, &NcGenerationRulePage::OnEditorRequest, this, GridListMessage::CellEditorRequest);
    Bind(wxEVT_CHAR_HOOK, &NcGenerationRulePage::OnCharHook, this);
}

bool NcGenerationRulePage::OnInitDialog()
{
    QVResizablePage::OnInitDialog();
    AddAnchor(kGroupBoxID, TOP_LEFT, BOTTOM_RIGHT);
    AddAnchor(GridID, TOP_LEFT, BOTTOM_RIGHT);
    DialogLook::Colour(this);
    return true;
}

void NcGenerationRulePage::DisplayNcGenerationRule(NcGenerationRulePtr rule)
{
    m_rule = std::move(rule);
    TypeColumns::EndOpenEdit(*m_grid);
    m_grid->DeleteAllItems();
    if (!m_rule || !m_rule->GetNCConfigVal())
        return;
    int number = 1;
    for (const NCConfigValPtr& value : *m_rule->GetNCConfigVal()) {
        const int item = m_grid->InsertItem(m_grid->GetItemCount(), wxString::Format("%d", number++));
        // Rows are tied to values by ID, so the lookup does not depend on a row's position.
        m_grid->SetItemData(item, static_cast<wxUIntPtr>(value->GetID()));
        const NCConfigTypePtr type = value->GetNCConfigType();
        // A value without a type still gets its row, with an empty name; OnEditorRequest then
        // leaves the request as it came.
        m_grid->SetItemText(item, 1, wxString::FromUTF8(type ? type->GetNCConfigName() : std::string()));
        m_grid->SetItemText(item, kValueColumn, wxString::FromUTF8(value->GetStrValue(1)));
    }
}

NcGenerationRulePtr NcGenerationRulePage::GetNcGenerationRule()
{
    TypeColumns::EndOpenEdit(*m_grid);
    return m_rule;
}

// Returns null without a rule, without a value list or for a negative row. A non-null result
// therefore also proves that m_rule is set, which OnEditEnd relies on when it marks the rule.
NCConfigValPtr NcGenerationRulePage::ValueOfItem(int item) const
{
    if (!m_rule || !m_rule->GetNCConfigVal() || item < 0)
        return NCConfigValPtr();
    return m_rule->GetNCConfigVal()->GetNCConfigValByID(TypeColumns::RowID(*m_grid, item));
}

void NcGenerationRulePage::OnEditorRequest(QvMessageEvent& event)
{
    CellEditorData* data = RuleGrid::Request(event);
    // Requests from another list or column are left untouched.
    if (!data || data->list != m_grid || data->column != kValueColumn)
        return;
    const NCConfigValPtr value = ValueOfItem(data->row);
    const NCConfigTypePtr type = value ? value->GetNCConfigType() : NCConfigTypePtr();
    if (!type)
        return;
    switch (type->GetNCConfigDataType()) {
    case BDT_STRING: data->editorType = CELL_EDITOR_TEXT; break;
    case BDT_INT: data->editorType = CELL_EDITOR_INTEGER; break;
    case BDT_DOUBLE: data->editorType = CELL_EDITOR_NUMBER; break;
    case BDT_BOOL:
        data->editorType = CELL_EDITOR_DROPLIST;
        // The empty first entry lets the user choose no answer as well as Yes or No.
        data->options = {wxString(), wxString::FromUTF8(ExpLibText::TranslateString(ExpLibText::Yes)),
                         wxString::FromUTF8(ExpLibText::TranslateString(ExpLibText::No))};
        break;
    default: break;
    }
}

void NcGenerationRulePage::OnEditEnd(wxGridEvent& event)
{
    event.Skip();
    int item = -1;
    std::string text;
    if (event.GetCol() != kValueColumn || !RuleGrid::EditedCell(*m_grid, event, item, text))
        return;
    const NCConfigValPtr value = ValueOfItem(item);
    // The text is compared with the same form the grid was filled from, so opening and closing a
    // cell without typing changes nothing.
    if (!value || text == value->GetStrValue(1))
        return;
    value->SetNCConfigVal(text, 1);
    m_rule->SetModified(1);
}

void NcGenerationRulePage::OnCharHook(wxKeyEvent& event)
{
    RuleGrid::EmbeddedPageKeys(event, m_grid);
}

} // namespace Quorvant
