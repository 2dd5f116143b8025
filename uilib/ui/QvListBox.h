#pragma once
// A list box of the system's dialogs: when the user selects an item, records
// SelectListBoxItemOnDialog with the index of the current selection (code 647100 when its
// parent is not a dialog of the system). In a list that allows several selections the index
// is that of the item the user just clicked.
#include <wx/listbox.h>

namespace Quorvant {

class QvListBox : public wxListBox {
public:
    QvListBox();
    QvListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, const wxArrayString& choices = wxArrayString(), long style = 0);
    ~QvListBox() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, const wxArrayString& choices = wxArrayString(), long style = 0);

    static QvListBox* CreateLike(wxWindow* parent, const wxWindow& old);

private:
    void OnSelected(wxCommandEvent& event);
};

} // namespace Quorvant
