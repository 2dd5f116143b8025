#pragma once
// The tab of one open page. Closing it brings the document's modified flag up to date first,
// so that the framework asks whether to save a changed page; once it is gone the page is no
// longer counted as open.
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include <cstdint>

namespace Quorvant {

using CChildFrameBase = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;

class CChildFrame : public CChildFrameBase {
public:
    CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent);
    ~CChildFrame() override;

    void SetPageId(int64_t id) { m_pageId = id; }

private:
    void OnClose(wxCloseEvent& event);

    int64_t m_pageId = 0;
};

} // namespace Quorvant
