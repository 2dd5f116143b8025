/*
 * Keeps a tab's bookkeeping right around closing: the document's modified flag is refreshed before
 * the framework handles the close, and the destructor takes the page off the tracker.
 */
#include "templatedesign/designer/ui/CChildFrame.h"

#include "templatedesign/designer/ui/CtplDesignDoc.h"

#include "reporttemplate/dialogs/TplPageTracker.h"

namespace Quorvant {

CChildFrame::CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent)
    : CChildFrameBase(doc, view, parent, wxID_ANY, doc ? doc->GetUserReadableName() : wxString())
{
    // Bound after the framework's own close handler, so it runs first.
    Bind(wxEVT_CLOSE_WINDOW, &CChildFrame::OnClose, this);
}

CChildFrame::~CChildFrame()
{
    // Zero means that no page was ever set, as when the page dialog was cancelled.
    if (m_pageId != 0)
        TplPageTracker::GetInstance()->RemoveItem(m_pageId);
}

void CChildFrame::OnClose(wxCloseEvent& event)
{
    if (auto* doc = dynamic_cast<CtplDesignDoc*>(GetDocument()))
        doc->UpdateModifyStatus();
    // Without the skip the framework's own close handler would not run.
    event.Skip();
}

} // namespace Quorvant
