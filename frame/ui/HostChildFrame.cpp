/*
 * Titles the child window with the document's readable name; the document is dereferenced here, so
 * it must exist.
 */
#include "frame/ui/HostChildFrame.h"

#include "frame/ui/CMainFrame.h"

namespace Quorvant {

wxIMPLEMENT_CLASS(HostChildFrame, wxAuiMDIChildFrame);

HostChildFrame::HostChildFrame(wxDocument* document, wxView* view)
    : HostChildFrameBase(document, view, CMainFrame::GetCurrent(), wxID_ANY,
                         document->GetUserReadableName())
{
}

} // namespace Quorvant
