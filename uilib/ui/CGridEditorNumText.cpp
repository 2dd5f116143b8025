/*
 * Puts a number box in the place of the text editor's control and leaves the rest of the editing
 * to wxGridCellTextEditor. Create builds the box, BeginEdit loads the cell's number into it, and
 * EndEdit hands the text back unless Reset has marked the edit as cancelled.
 */
#include "uilib/ui/CGridEditorNumText.h"

#include "uilib/ui/QvNumberEditBox.h"

namespace Quorvant {

// Copies the settings alone: a clone starts without a control, cell or grid and gets its own box
// in Create.
CGridEditorNumText::CGridEditorNumText(const CGridEditorNumText& other)
    : wxGridCellTextEditor()
    , m_digits(other.m_digits)
    , m_allowNegative(other.m_allowNegative)
{
}

QvNumberEditBox* CGridEditorNumText::GetBox() const
{
    return dynamic_cast<QvNumberEditBox*>(m_control);
}

void CGridEditorNumText::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    auto* box = new QvNumberEditBox(parent, id, wxDefaultPosition, wxDefaultSize,
        wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB | wxNO_BORDER);
    box->Set_Data(QvNumberEditBox::NoValue, m_digits, m_allowNegative);
    box->Bind(wxEVT_MOUSEWHEEL, &CGridEditorNumText::OnWheel, this);
    m_control = box;
    // Calls the grandparent's Create on purpose: wxGridCellTextEditor::Create would make a plain
    // text control and replace m_control.
    wxGridCellEditor::Create(parent, id, evtHandler);
}

void CGridEditorNumText::BeginEdit(int row, int col, wxGrid* grid)
{
    m_row = row;
    m_col = col;
    m_grid = grid;
    // Cleared for each edit, or one Escape would make EndEdit drop the later edits too.
    m_cancelled = false;
    if (QvNumberEditBox* box = GetBox())
        box->Set_Data(QvNumberEditBox::TextToNumber(grid->GetCellValue(row, col)), m_digits, m_allowNegative);
    wxGridCellTextEditor::BeginEdit(row, col, grid);
}

void CGridEditorNumText::StartingKey(wxKeyEvent& event)
{
    QvNumberEditBox* box = GetBox();
    const int ch = static_cast<int>(event.GetUnicodeKey());
    if (box && ch != WXK_NONE) {
        // The key replaces the selection, as typing into the box would.
        long from = 0;
        long to = 0;
        box->GetSelection(&from, &to);
        wxString text = box->GetValue();
        text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
        // The key is tried on the text without its selection: with "12.5" fully selected, it is
        // checked against an empty text at position 0.
        if (!QvNumberEditBox::ValidateChar(text, from, m_digits, m_allowNegative, ch)) {
            wxBell();
            return;
        }
    }
    wxGridCellTextEditor::StartingKey(event);
}

void CGridEditorNumText::Reset()
{
    m_cancelled = true;
    wxGridCellTextEditor::Reset();
}

bool CGridEditorNumText::EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval)
{
    // The grid hides the box before it reads it, and the box formats its text on the way
    // out ("7" becomes "7.000", "7.5" with no decimals "8"): a cancelled edit stores nothing.
    if (m_cancelled)
        return false;
    return wxGridCellTextEditor::EndEdit(row, col, grid, oldval, newval);
}

void CGridEditorNumText::OnWheel(wxMouseEvent& event)
{
    wxGrid* grid = m_grid;
    // Without Skip the wheel turn is used up by closing the edit.
    if (grid && grid->IsCellEditControlEnabled())
        grid->DisableCellEditControl();
    else
        event.Skip();
}

} // namespace Quorvant
