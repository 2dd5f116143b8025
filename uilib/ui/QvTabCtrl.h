#pragma once
// A tab control of the system's dialogs: a wxNotebook that records the tab the user chooses
// (SelectTabCtrlTabOnDialog with the index of the current tab; code 647100 when its parent is
// not a dialog of the system). The program changes tabs with ChangeSelection, which sends no
// event; SetSelection sends the page events as a user's choice does.
#include <wx/notebook.h>

namespace Quorvant {

class QvTabCtrl : public wxNotebook {
public:
    QvTabCtrl();
    QvTabCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);
    ~QvTabCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);

    static QvTabCtrl* CreateLike(wxWindow* parent, const wxWindow& old);

private:
    void OnPageChanged(wxBookCtrlEvent& event);
};

} // namespace Quorvant
