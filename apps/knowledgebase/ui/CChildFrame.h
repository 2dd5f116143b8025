#pragma once
// The child frame of one library page: a tab of the main frame. Closing it first brings the
// document's modified flag up to date (the page on display may hold unsaved changes), then
// the framework's close asks to save a modified document (Yes saves, No discards, Cancel
// keeps the page).
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

namespace Quorvant::KnowledgeBase {

using ChildFrameBase = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;

class CChildFrame : public ChildFrameBase {
public:
    CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent);
    ~CChildFrame() override;

private:
    void OnClose(wxCloseEvent& event);
};

} // namespace Quorvant::KnowledgeBase
