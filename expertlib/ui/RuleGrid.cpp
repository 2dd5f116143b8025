/*
 * Stateless helpers for pages that show rules in a grid. Replace and PlaceGrid set a grid up,
 * Column describes its columns, and Renumber keeps the row numbers right after rows change.
 * EditedCell and DiffersFrom serve the end of an edit: one fetches the text, the other tells
 * whether its number is a real change.
 */
#include "expertlib/ui/RuleGrid.h"

#include "expertlib/ExpLibText.h"
#include "uilib/ui/CellEditorData.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMessageEvent.h"
#include "utility/NumberText.h"

#include <cmath>

namespace Quorvant {

QvGroupListCtrl* RuleGrid::Replace(wxWindow* window, int id, const std::vector<ListColumn>& columns)
{
    return Place(window, id, new QvGroupListCtrl(window, id), columns);
}

void RuleGrid::PlaceGrid(wxWindow* window, int id, QvListCtrl* grid, const std::vector<ListColumn>& columns)
{
    // Without a control to replace, the grid still takes the id, so lookups and events by id work;
    // a caller's own grid may have come with another.
    if (!DialogBuilder::ReplaceControl(window, id, grid))
        grid->SetId(id);
    TypeColumns::InsertColumns(*grid, columns);
}

ListColumn RuleGrid::Column(int textId, int width, CellKind kind, std::vector<wxString> choices)
{
    ListColumn column;
    column.header = wxString::FromUTF8(ExpLibText::TranslateString(textId));
    column.width = width;
    column.kind = kind;
    column.choices = std::move(choices);
    return column;
}

void RuleGrid::Renumber(QvListCtrl& list)
{
    // Works on items, not grid rows, and writes the number to the hidden label column as well.
    for (int item = 0; item < list.GetItemCount(); ++item) {
        const wxString number = wxString::Format("%d", item + 1);
        list.SetItemText(item, 0, number);
        list.SetItemText(item, 1, number);
    }
}

CellEditorData* RuleGrid::Request(QvMessageEvent& event)
{
    return reinterpret_cast<CellEditorData*>(event.GetWParam());
}

std::vector<wxString> RuleGrid::ToolNames(const ToolInstanceListPtr& tools)
{
    std::vector<wxString> names;
    if (tools)
        for (const ToolInstancePtr& tool : *tools)
            names.push_back(wxString::FromUTF8(tool->GetToolName()));
    return names;
}

bool RuleGrid::HasFocusInside(const wxWindow* window)
{
    // Climbs from the focused window through its parents; a null window ends the loop at once and
    // gives false.
    for (const wxWindow* w = wxWindow::FindFocus(); w && window; w = w->GetParent())
        if (w == window)
            return true;
    return false;
}

void RuleGrid::EmbeddedPageKeys(wxKeyEvent& event, const wxWindow* grid)
{
    if (!HasFocusInside(grid)) {
        switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
        case WXK_ESCAPE: return;
        default: break;
        }
    }
    event.Skip();
}

bool RuleGrid::DiffersFrom(const std::string& text, double stored, double& typed)
{
    // The typed number is handed back in either case. With 1.5 stored, "1.50004" gives false and
    // "1.501" gives true.
    typed = NumberText::Atof(text);
    return std::fabs(typed - stored) > 0.0001;
}

wxString RuleGrid::Fixed3(double value)
{
    return wxString::FromUTF8(NumberText::Format("%.3f", value));
}

std::string RuleGrid::FirstFreeName(const std::string& base, const std::function<bool(const std::string&)>& taken)
{
    if (!taken(base))
        return base;
    // With "Rule" and "Rule1" taken the result is "Rule2". The loop ends only when the callback
    // returns false for some name.
    for (int n = 1;; ++n) {
        std::string name = base + std::to_string(n);
        if (!taken(name))
            return name;
    }
}

bool RuleGrid::EditedCell(const QvListCtrl& list, const wxGridEvent& event, int& item, std::string& text)
{
    item = list.ItemOfRow(event.GetRow());
    if (item < 0)
        return false;
    text = list.GetItemText(item, event.GetCol()).utf8_string();
    return true;
}

} // namespace Quorvant
