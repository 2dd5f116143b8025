#include "postprocessor/ui/CGridListCtrlEx_CopyNC.h"

#include "postprocessor/NCViewPresenter.h"

namespace Quorvant {

CGridListCtrlEx_CopyNC::CGridListCtrlEx_CopyNC(wxWindow* parent, wxWindowID id, NCViewPresenter& presenter)
    : QvListCtrl(parent, id), m_presenter(presenter)
{
    SetTextSource([this](int item, int column) {
        return wxString::FromUTF8(m_presenter.GetCellText(item, column));
    });
    // A key typed on the list while no cell is being edited is not the start of an edit: the
    // toolkit's grid would put it in place of the row's NC text. A row is edited after a
    // double click or F2, starting from its text.
    Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const bool typed = !event.HasModifiers() &&
                           (event.GetUnicodeKey() != WXK_NONE || key == WXK_BACK || key == WXK_DELETE);
        if (typed && !IsCellEditControlEnabled())
            return;
        event.Skip();
    });
}

wxString CGridListCtrlEx_CopyNC::GetSelectionText()
{
    const auto text = m_presenter.CopyText(GetSelectedItems(), GetGridCursorRow(), GetGridCursorCol());
    return text ? wxString::FromUTF8(*text) : wxString();
}

bool CGridListCtrlEx_CopyNC::OnDisplayToClipboard(int item, int, wxString& text)
{
    if (GetColumnCount() < 3 || !IsColShown(2))
        return false;
    text = item < 0 ? GetColumnHeading(2) : wxString::FromUTF8(m_presenter.GetCellText(item, 2));
    return true;
}

bool CGridListCtrlEx_CopyNC::OnTraitEditComplete(int item, int column, const wxString& text)
{
    m_presenter.EndEdit(item, column, text.utf8_string());
    return true;
}

} // namespace Quorvant
