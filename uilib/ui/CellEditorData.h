#pragma once
// What a grid list (QvListCtrl) asks of its parent for a cell of a dynamic column, and the
// numbers of the messages it sends the parent.
//
// The parent binds wxEVT_QV_MESSAGE with GridListMessage::CellEditorRequest; wParam points at
// a CellEditorData whose list, row and column are set (editor type 0, no options). The handler
// fills the editor type and, for the choice types 4 and 5, the options. The record belongs to
// the list and lives only during the call; the answer must depend only on the cell and be
// cheap, since the list asks for every visible cell of a dynamic column on every repaint.
#include <wx/string.h>

#include <vector>

class wxWindow;

namespace Quorvant {

// The editor of a cell. Other values are not supported; a list treats them as 0.
enum tagCellEditorType {
    CELL_EDITOR_NONE = 0,        // read-only text
    CELL_EDITOR_TEXT = 1,        // free text
    CELL_EDITOR_INTEGER = 2,     // a number edit box: no decimals, no negative values
    CELL_EDITOR_NUMBER = 3,      // a number edit box with its defaults: 3 decimals, negatives allowed
    CELL_EDITOR_DROPLIST = 4,    // one of the options; nothing can be typed
    CELL_EDITOR_COMBO = 5,       // one of the options or a typed text
};

struct CellEditorData {
    wxWindow* list = nullptr; // the asking list
    int row = -1;             // the item, from 0 (the item index also in a grouped list)
    int column = -1;          // the column, from 0 (the hidden label column counts)
    int editorType = CELL_EDITOR_NONE;
    std::vector<wxString> options; // the choices of types 4 and 5, in display order
};

namespace GridListMessage {
// From a grid list to its parent, synchronously: wParam a CellEditorData*, lParam 0.
constexpr int CellEditorRequest = 0x83FC; // 33788
// From a grid list to its parent when the forward switch is on: an item was clicked. wParam
// the item (-1 for none), lParam the column (-1 for none); the event object is the list.
// The parent alone handles it.
constexpr int ItemClick = -2; // NM_CLICK
// From a check-box grid list to its parent when a click toggled an item's check (SetCheck
// sends nothing): wParam the item, lParam the new check (1 on, 0 off; the old one is the
// other). The event object is the list; the parent alone handles it.
constexpr int CheckChanged = -101; // LVN_ITEMCHANGED
} // namespace GridListMessage

} // namespace Quorvant
