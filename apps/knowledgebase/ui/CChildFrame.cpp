#include "knowledgebase/ui/CChildFrame.h"

#include "knowledgebase/ui/CMainFrame.h"

#include "views/ui/KBConfigDoc.h"

namespace Quorvant::KnowledgeBase {

CChildFrame::CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent)
    : ChildFrameBase(doc, view, parent, wxID_ANY, doc ? doc->GetUserReadableName() : wxString())
{
    // Bound after the framework's own close, so it runs before it.
    Bind(wxEVT_CLOSE_WINDOW, &CChildFrame::OnClose, this);
    if (auto* main = dynamic_cast<CMainFrame*>(parent))
        main->UpdateWorkspace(0);
}

CChildFrame::~CChildFrame()
{
    // The tab goes after this body: one page fewer than the tabs count.
    if (auto* main = dynamic_cast<CMainFrame*>(GetMDIParentFrame()); main)
        main->UpdateWorkspace(1);
}

void CChildFrame::OnClose(wxCloseEvent& event)
{
    if (auto* doc = dynamic_cast<KBConfigDoc*>(GetDocument()))
        doc->UpdateModifiedFlag();
    event.Skip();
}

} // namespace Quorvant::KnowledgeBase
