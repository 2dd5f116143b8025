/*
 * Fails the view's creation when MakeFrame returns null; otherwise attaches the frame before
 * showing it.
 */
#include "frame/ui/HostView.h"

namespace Quorvant {

wxIMPLEMENT_ABSTRACT_CLASS(HostView, wxView);

bool HostView::OnCreate(wxDocument* document, long)
{
    wxFrame* frame = MakeFrame(document);
    if (!frame)
        return false;
    SetFrame(frame);
    frame->Show(true);
    return true;
}

} // namespace Quorvant
