#pragma once
// The grid of the NC pane: a list over the pane's presenter (it holds no texts of its own),
// whose copy takes the NC text of the selected rows under the column heading, and whose end
// of an edit hands the new text to the presenter. A click selects rows; a row is edited only
// after a double click, F2 or the pane's Edit command, so keys typed on it outside an edit
// change no row. A row edited by hand is shown on an amber background.
#include "uilib/ui/QvListCtrl.h"

namespace Quorvant {

class NCViewPresenter;

class CGridListCtrlEx_CopyNC : public QvListCtrl {
public:
    CGridListCtrlEx_CopyNC(wxWindow* parent, wxWindowID id, NCViewPresenter& presenter);

    // The whole selection: see NCViewPresenter::CopyText.
    wxString GetSelectionText() override;
    // One row: the NC text (the heading for row -1); nothing without a shown column 2.
    bool OnDisplayToClipboard(int item, int column, wxString& text) override;
    // A finished edit with its text goes to the presenter.
    bool OnTraitEditComplete(int item, int column, const wxString& text) override;
    bool OnDisplayCellColor(int item, int column, COLORREF& textColor, COLORREF& backColor) override;

    static constexpr COLORREF EditedRowColor = RGB(255, 232, 170);

private:
    NCViewPresenter& m_presenter;
};

} // namespace Quorvant
