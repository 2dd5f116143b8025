#include "frame/ui/StartPageView.h"

#include "frame/ui/StartPageFrame.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(StartPageView, HostView);

wxFrame* StartPageView::MakeFrame(wxDocument* document)
{
    return new StartPageFrame(document, this);
}

} // namespace Quorvant
