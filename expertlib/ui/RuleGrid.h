#pragma once
// What the grids of the rule pages and the tool dialogs share: the system's grouped grid list
// put in the place of a template's list control, columns headed by translated string ids, the
// row numbers of column 1, the answer to a cell-editor request and the tool drop-down list.
// The columns, the row ids and the selection follow the machine library's grid rules
// (machinelib/ui/TypeColumns.h).
#include "expertlib/ToolInstanceList.h"
#include "machinelib/ui/TypeColumns.h"

#include "uilib/ui/QvGroupListCtrl.h"

#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class wxGridEvent;
class wxKeyEvent;
class wxWindow;

namespace Quorvant {

class QvMessageEvent;
struct CellEditorData;

class RuleGrid {
public:
    // A grouped grid list in the place of the list control `id` of the window, with the
    // columns (the hidden label column first).
    static QvGroupListCtrl* Replace(wxWindow* window, int id, const std::vector<ListColumn>& columns);
    // The same with a grid of the caller's (a child of the window).
    template <class Grid>
    static Grid* Place(wxWindow* window, int id, Grid* grid, const std::vector<ListColumn>& columns)
    {
        PlaceGrid(window, id, grid, columns);
        return grid;
    }
    // A column headed by the translation of the string id.
    static ListColumn Column(int textId, int width, CellKind kind = CellKind::ReadOnly,
                             std::vector<wxString> choices = {});
    // Column 1 of every row numbered again from 1.
    static void Renumber(QvListCtrl& list);
    // The editor request that the event carries; null when it carries none.
    static CellEditorData* Request(QvMessageEvent& event);
    // The names of the tools in list order.
    static std::vector<wxString> ToolNames(const ToolInstanceListPtr& tools);
    // The number at the start of a typed text ("C" locale; 0 without one), and whether it
    // differs from the stored value by more than 0.0001.
    static bool DiffersFrom(const std::string& text, double stored, double& typed);
    // "%.3f" in the "C" locale.
    static wxString Fixed3(double value);
    // The base when it is free, else the first of base1, base2, ... that is.
    static std::string FirstFreeName(const std::string& base, const std::function<bool(const std::string&)>& taken);
    // The item of an edit that ended and its new text (UTF-8); false for no item.
    // Whether the keyboard focus lies in the window or inside it (a cell editor of a grid).
    static bool HasFocusInside(const wxWindow* window);
    // The key hook of an embedded page: Enter and Escape neither close it nor reach its
    // host, except inside the grid, whose cell editor ends with them; other keys pass.
    static void EmbeddedPageKeys(wxKeyEvent& event, const wxWindow* grid);
    static bool EditedCell(const QvListCtrl& list, const wxGridEvent& event, int& item, std::string& text);

private:
    static void PlaceGrid(wxWindow* window, int id, QvListCtrl* grid, const std::vector<ListColumn>& columns);
};

} // namespace Quorvant
