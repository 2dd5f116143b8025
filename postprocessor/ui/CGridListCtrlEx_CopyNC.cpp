#include "postprocessor/ui/CGridListCtrlEx_CopyNC.h"

#include "postprocessor/NCViewPresenter.h"

namespace Quorvant {

CGridListCtrlEx_CopyNC::CGridListCtrlEx_CopyNC(wxWindow* parent, wxWindowID id, NCViewPresenter& presenter)
    : QvListCtrl(parent, id), m_presenter(presenter)
{
    SetTextSource([this](int item, int column) {
        return wxString::FromUTF8(m_presenter.GetCellText(item, column));
    });
    // A click or a key typed on a row is not the start of an edit: the toolkit's grid would
    // put the key in place of the row's NC text.
    SetEditOnClick(false);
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

bool CGridListCtrlEx_CopyNC::OnDisplayCellColor(int item, int, COLORREF&, COLORREF& backColor)
{
    if (!m_presenter.IsRowEdited(item))
        return false;
    backColor = EditedRowColor;
    return true;
}

bool CGridListCtrlEx_CopyNC::OnTraitEditComplete(int item, int column, const wxString& text)
{
    m_presenter.EndEdit(item, column, text.utf8_string());
    return true;
}

} // namespace Quorvant
