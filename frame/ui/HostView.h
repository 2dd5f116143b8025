#pragma once
// The base of the views of the main program's documents: on creation it makes its child frame
// (MakeFrame) in the main frame's notebook and shows it; it draws nothing of its own yet.
#include <wx/docview.h>

namespace Quorvant {

class HostView : public wxView {
public:
    bool OnCreate(wxDocument* document, long flags) override;
    void OnDraw(wxDC*) override {}

protected:
    // The child frame of the view's kind.
    virtual wxFrame* MakeFrame(wxDocument* document) = 0;

private:
    wxDECLARE_ABSTRACT_CLASS(HostView);
};

} // namespace Quorvant
