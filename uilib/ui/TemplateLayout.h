#pragma once
// The sizers of a window built from a template, made from its reading (DialogReading.h):
// label/field rows with the labels of a stack in one column, group boxes framing their
// members with the caption on top, lists and views growing, the closing buttons at the
// bottom right, and the body flowed into columns where the template is too low for one.
// The top sizer keeps the reading and each control's least size, so that the window can be
// fitted again when its texts change (translation when a dialog opens). UI thread only.
#include "uilib/ui/DialogReading.h"

#include <wx/sizer.h>
#include <wx/weakref.h>

#include <map>
#include <set>
#include <vector>

namespace Quorvant {

class TemplateLayout : public wxBoxSizer {
public:
    // Lays out `controls` (the template's, in order) in `window` and sets this as its sizer.
    static TemplateLayout* Apply(wxWindow& window, const QvResDialog& tmpl, DialogReading reading,
        const std::vector<wxWindow*>& controls);
    // The layout of a window built from a template, or null.
    static TemplateLayout* Of(const wxWindow* window);

    const DialogReading& Reading() const { return m_reading; }
    // Sizes every control again from its best size (its texts may have changed), lays the
    // window out and grows it where it no longer holds its controls.
    void Refit();
    // Sizes every control again from its best size and gives the size the window needs to hold
    // them, leaving the window and the windows around it as they are.
    wxSize FitControls();
    // Holds the window to its controls' size from now on, no longer to the template's (a
    // dialog that only frames a page of its own needs the page's room, not the template's),
    // and so each page it holds over a placeholder, the placeholder taking the page's size:
    // every control sized again from its best size; a top-level window is given the client
    // size they need, may be made no smaller than that and is centred on its parent again.
    // Gives that size. Columns that would be wider than the room, side by side, stand one
    // below the other: the room is the screen's work area for a top-level window by default,
    // and a page over a placeholder gets what lies inside the window's frame and margins.
    wxSize FitToContent(wxSize room = wxSize(0, 0));
    // The placeholder holds `page` from now on: it grows to the page's best size (the window
    // with it) and the page follows its size.
    void Hold(wxWindow* placeholder, wxWindow* page);
    // `replacement` stands where `old` stood.
    void Replaced(wxWindow* old, wxWindow* replacement);
    // The control's least size is `least`, in place of the least of its kind, its template's
    // size or its best size (a list or tree that scrolls and needs room for so many rows, or
    // a list narrower than its template in a narrow pane).
    void SetLeastSize(wxWindow* control, wxSize least);

private:
    TemplateLayout(wxWindow& window, DialogReading reading);
    void SetLeast(wxWindow* w, wxSize least);

    wxWindow& m_window;
    DialogReading m_reading;
    std::map<wxWindow*, wxSize> m_least; // the least size of a control by its kind, in pixels
    std::set<wxWindow*> m_held;          // the controls whose least size is theirs alone
    std::map<wxWindow*, int> m_lineHeights; // a one-line text field's first best height
    std::map<wxWindow*, wxWeakRef<wxWindow>> m_pages; // placeholder -> the page over it
    std::vector<wxSizer*> m_flows; // the columns that stack where side by side they are too wide
};

} // namespace Quorvant
