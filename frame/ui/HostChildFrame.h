#pragma once
// The child frame of a document view in the main frame's notebook. The part, start-page and
// task frames are this frame under their own class names.
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

namespace Quorvant {

using HostChildFrameBase = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;

class HostChildFrame : public HostChildFrameBase {
public:
    // A child of the current main frame (CMainFrame::GetCurrent).
    HostChildFrame(wxDocument* document, wxView* view);

private:
    wxDECLARE_CLASS(HostChildFrame);
};

} // namespace Quorvant
