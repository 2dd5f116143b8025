#pragma once
// The columns of the machine library's grid lists and the row rules their pages share. A list
// starts with the hidden label column 0 (it holds the row number as item text), so the first
// visible column is 1; every column gets the trait of its kind (read-only text, a text editor,
// a drop-down list of fixed texts, a whole-number or a decimal-number editor), and the list shows grid lines and
// selects whole rows (extended style 0x21). Every row carries the data-object id of what it
// shows as its item data.
#include <boost/shared_ptr.hpp>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

class QvListCtrl;

// Number: three decimals, minus sign allowed.
enum class CellKind { ReadOnly, Text, Choice, WholeNumber, Number };

struct ListColumn {
    wxString header;
    int width = 80;
    CellKind kind = CellKind::ReadOnly;
    std::vector<wxString> choices;
};

class TypeColumns {
public:
    // A column of the string table's header text (or the literal text when id is 0).
    static ListColumn Column(int textId, const char* literal, int width, CellKind kind,
                             const boost::shared_ptr<std::vector<std::string>>& choices = {});
    // "Num" 40, "Name" 90, ..., as both type pages begin and end.
    static ListColumn Num();
    static ListColumn Name();
    static ListColumn DataType();
    static ListColumn UniqueID();
    static ListColumn Comment(int width);
    // The unique id of a cell's text: its leading whole number in the "C" locale, 0 without digits.
    static int UniqueIDOf(const std::string& text);

    // The hidden label column, then the columns from 1 on with their traits; the extended
    // style grid lines and whole-row selection.
    static void InsertColumns(QvListCtrl& list, const std::vector<ListColumn>& columns);
    // Appends an item numbered `number` (its label and column 1) carrying the id; its index.
    static int AppendRow(QvListCtrl& list, int number, int64_t id);
    // Widens each column whose text in the item's row is wider than the column: the cells show
    // whole in every language ("Bedingung am Schnittende", "Cutting Power"); a column grows
    // to at most 260 pixels (at 96 dpi), so that a long comment stays cut.
    static void WidenToRow(QvListCtrl& list, int item);
    static int64_t RowID(const QvListCtrl& list, int item);
    // The item the user marked last: the current row when it is selected, else the last
    // selected item; -1 when none is selected.
    static int SelectionMark(const QvListCtrl& list);
    // Ends an open cell edit, keeping its text (the list then reports the end of the edit).
    static void EndOpenEdit(QvListCtrl& list);
};

} // namespace Quorvant
