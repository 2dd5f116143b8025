#pragma once
// The numeric cell editor of a grid list: a QvNumberEditBox (its character filter, digits
// and sign rule) in the place of the text editor's box. It ends as the text editor does:
// Enter, Tab, the mouse wheel and the loss of the focus accept the text, Escape cancels. It
// never records: its parent is inside the list, whose cell edits the list records itself.
#include <wx/grid.h>

namespace Quorvant {

class QvNumberEditBox;

class CGridEditorNumText : public wxGridCellTextEditor {
public:
    CGridEditorNumText(int digits, bool allowNegative) : m_digits(digits), m_allowNegative(allowNegative) {}
    CGridEditorNumText(const CGridEditorNumText& other);

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    void BeginEdit(int row, int col, wxGrid* grid) override;
    void StartingKey(wxKeyEvent& event) override;
    // Escape: the cell keeps its text, even though the box reformats when it loses the focus.
    void Reset() override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval) override;
    wxGridCellEditor* Clone() const override { return new CGridEditorNumText(*this); }

    int GetDigits() const { return m_digits; }
    bool GetAllowNegative() const { return m_allowNegative; }
    // The cell being edited (-1 before the first edit).
    int GetRow() const { return m_row; }
    int GetCol() const { return m_col; }
    QvNumberEditBox* GetBox() const;

private:
    void OnWheel(wxMouseEvent& event);

    int m_digits;
    bool m_allowNegative;
    int m_row = -1;
    int m_col = -1;
    wxGrid* m_grid = nullptr;
    bool m_cancelled = false;
};

} // namespace Quorvant
