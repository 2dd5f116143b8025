#pragma once
// A plain static control of the system, with no behaviour of its own; dialogs that draw a
// picture into a template's static use it as its window.
#include <wx/stattext.h>

namespace Quorvant {

class PicDrawStatic : public wxStaticText {
public:
    PicDrawStatic();
    PicDrawStatic(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~PicDrawStatic() override;
};

} // namespace Quorvant
