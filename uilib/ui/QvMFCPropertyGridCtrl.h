#pragma once
// The property grid of the property panels (XBarBase): a wxPropertyGrid that records the
// user's changes of values while a UI test case is being recorded, as
// PropertyChangedOfPropertyGridOnPanel (panel id, grid id, group name, property name, value
// type, value text), and finds a property again by group and name for the replay. It also
// hands clicks, double clicks and the space bar to its check-box items (CheckBoxProp).
//
// A change reaches the grid as wxEVT_PG_CHANGED; the grid records it and lets it go on to
// the panel, except for a property without a group while recording, which is only warned
// about. Panels bind the change on themselves (it propagates from the grid).
#include <wx/propgrid/propgrid.h>

#include <string>

namespace Quorvant {

struct RecordedPropertyValue {
    int type = 0; // tagBasicDataType: 0 text, 1 integer, 3 real
    std::string text;
};

class QvMFCPropertyGridCtrl : public wxPropertyGrid {
public:
    QvMFCPropertyGridCtrl();
    QvMFCPropertyGridCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxPG_DEFAULT_STYLE);
    ~QvMFCPropertyGridCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxPG_DEFAULT_STYLE);

    // Records the change (when recording) and sends the grid's change notification to its
    // owner, as a user's change does.
    void OnPropertyChanged(wxPGProperty* property);

    // The first property named `propertyName` in a top-level group named `groupName` (names
    // as shown, exact); a group of that name without it does not end the search. Null after
    // warning 476389 when there is none.
    wxPGProperty* FindProperty(const wxString& groupName, const wxString& propertyName) const;

    // How a value is recorded: long "%d" as 1, double "%.16f" as 3 (the "C" locale), text as
    // 0; any other kind warns 967458 and is recorded as 0 with an empty text.
    static RecordedPropertyValue RecordedValue(const wxVariant& value);

    static QvMFCPropertyGridCtrl* CreateLike(wxWindow* parent, const wxWindow& old);

private:
    // False when the change must not be passed on (a property without a group, recording).
    bool RecordChange(wxPGProperty* property);
    void OnChanged(wxPropertyGridEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
};

} // namespace Quorvant
