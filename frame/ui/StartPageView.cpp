/*
 * Creates the start page's frame and fills it with a single content panel, which the frame owns as
 * parent.
 */
#include "frame/ui/StartPageView.h"

#include "frame/ui/StartPageFrame.h"
#include "frame/ui/StartPagePanel.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(StartPageView, HostView);

wxFrame* StartPageView::MakeFrame(wxDocument* document)
{
    auto* frame = new StartPageFrame(document, this);
    new StartPagePanel(frame);
    return frame;
}

} // namespace Quorvant
