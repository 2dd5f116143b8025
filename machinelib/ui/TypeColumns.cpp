/*
 * Turns column descriptions into grid columns with fitting cell editors and holds the row handling
 * that the list pages share. A page describes its columns, passes them to InsertColumns once and
 * then adds rows with AppendRow, which stores the id that RowID reads back later. Nothing is
 * remembered between calls: the state lives in the list that is passed in.
 */
#include "machinelib/ui/TypeColumns.h"

#include "machinelib/BasicTypeText.h"
#include "machinelib/MacLibText.h"
#include "uilib/ui/CGridColumnTraitCombo.h"
#include "uilib/ui/CGridColumnTraitEdit.h"
#include "uilib/ui/CGridColumnTraitText.h"
#include "uilib/ui/QvListCtrl.h"
#include "utility/NumberText.h"

#include <algorithm>

namespace Quorvant {

// wxUIntPtr has the size of a pointer, so a 32-bit build would cut the ids that AppendRow stores
// and RowID casts back.
static_assert(sizeof(wxUIntPtr) >= sizeof(int64_t), "a row's item data holds a 64-bit id");

namespace {

CGridColumnTrait* TraitOf(const ListColumn& column)
{
    switch (column.kind) {
    case CellKind::Text: return new CGridColumnTraitEdit(CELL_EDITOR_TEXT);
    case CellKind::WholeNumber: return new CGridColumnTraitEdit(CELL_EDITOR_INTEGER);
    case CellKind::Number: return new CGridColumnTraitEdit(CELL_EDITOR_NUMBER);
    case CellKind::Choice: {
        auto* combo = new CGridColumnTraitCombo;
        // The drop-down-list flag is added to the style the combo already has, so its other flags
        // stay set.
        combo->SetStyle(combo->GetStyle() | CGridColumnTraitCombo::CBS_DROPDOWNLIST);
        wxUIntPtr index = 0;
        for (const wxString& text : column.choices)
            combo->AddItem(index++, text);
        return combo;
    }
    case CellKind::ReadOnly: break;
    }
    // Read-only columns leave the switch and end here, as would a kind that has no case of its
    // own.
    return new CGridColumnTraitText;
}

} // namespace

ListColumn TypeColumns::Column(int textId, const char* literal, int width, CellKind kind,
                               const boost::shared_ptr<std::vector<std::string>>& choices)
{
    ListColumn column;
    // The literal is used only when the text id is 0. The columns with an id pass a null literal,
    // and a std::string must not be built from null.
    column.header = wxString::FromUTF8(textId ? MacLibText::TranslateString(textId) : std::string(literal));
    column.width = width;
    column.kind = kind;
    if (choices) {
        for (const std::string& text : *choices)
            column.choices.push_back(wxString::FromUTF8(text));
    }
    return column;
}

ListColumn TypeColumns::Num()
{
    return Column(MacLibText::Num, nullptr, 40, CellKind::ReadOnly);
}

ListColumn TypeColumns::Name()
{
    return Column(MacLibText::Name, nullptr, 90, CellKind::Text);
}

ListColumn TypeColumns::DataType()
{
    return Column(MacLibText::DataType, nullptr, 130, CellKind::Choice, BasicTypeText::AllDataTypes());
}

ListColumn TypeColumns::UniqueID()
{
    // Not a text of the string table: shown as it is in every language.
    return Column(0, "Unique ID", 70, CellKind::WholeNumber);
}

ListColumn TypeColumns::Comment(int width)
{
    return Column(MacLibText::Comment, nullptr, width, CellKind::Text);
}

int TypeColumns::UniqueIDOf(const std::string& text)
{
    return NumberText::Atoi(text);
}

void TypeColumns::InsertColumns(QvListCtrl& list, const std::vector<ListColumn>& columns)
{
    list.InsertHiddenLabelColumn();
    // Counting starts at 1 because the hidden label column is 0. The pages use the same numbers
    // when they set texts and apply edits.
    int number = 1;
    for (const ListColumn& column : columns)
        list.InsertColumnTrait(number++, column.header, QvListCtrl::LVCFMT_LEFT, column.width, -1, TraitOf(column));
    list.SetExtendedStyle(QvListCtrl::LVS_EX_GRIDLINES | QvListCtrl::LVS_EX_FULLROWSELECT);
}

int TypeColumns::AppendRow(QvListCtrl& list, int number, int64_t id)
{
    const wxString text = wxString::Format("%d", number);
    const int item = list.InsertItem(list.GetItemCount(), text);
    list.SetItemText(item, 1, text);
    list.SetItemData(item, static_cast<wxUIntPtr>(id));
    return item;
}

void TypeColumns::WidenToRow(QvListCtrl& list, int item)
{
    if (item < 0 || item >= list.GetItemCount())
        return;
    const wxFont font = list.GetDefaultCellFont();
    // The cell's margins and, for a choice, the room its drop-down button takes when edited.
    const int margin = list.FromDIP(12);
    // A long comment does not push the other columns out of sight: it stays cut at this width.
    const int widest = list.FromDIP(260);
    bool widened = false;
    for (int column = 1; column < list.GetColumnCount(); ++column) {
        int width = 0, height = 0;
        list.GetTextExtent(list.GetItemText(item, column), &width, &height, nullptr, nullptr, &font);
        // At 96 dpi a text 100 pixels wide asks for 112 pixels, while one of 300 asks for 260
        // instead of 312.
        const int wanted = std::min(width + margin, widest);
        // Columns only grow here, so one row with short texts cannot narrow what an earlier row
        // needed.
        if (wanted > list.GetColSize(column)) {
            list.SetColSize(column, wanted);
            widened = true;
        }
    }
    if (widened)
        list.ForceRefresh();
}

int64_t TypeColumns::RowID(const QvListCtrl& list, int item)
{
    return item >= 0 && item < list.GetItemCount() ? static_cast<int64_t>(list.GetItemData(item)) : -1;
}

int TypeColumns::SelectionMark(const QvListCtrl& list)
{
    const std::vector<int> selected = list.GetSelectedItems();
    if (selected.empty())
        return -1;
    // The cursor is a grid row but the selection holds items, so the row is converted before the
    // two are compared.
    const int current = list.ItemOfRow(list.GetGridCursorRow());
    if (std::find(selected.begin(), selected.end(), current) != selected.end())
        return current;
    return selected.back();
}

void TypeColumns::EndOpenEdit(QvListCtrl& list)
{
    // Without an open edit this does nothing, so callers need not check first.
    if (list.IsCellEditControlEnabled())
        list.DisableCellEditControl();
}

} // namespace Quorvant
