#pragma once
// The document template of one library page: the framework's template whose views each get a
// child frame (CChildFrame) in the main frame before they build their form.
#include <wx/docview.h>

class wxAuiMDIParentFrame;

namespace Quorvant::KnowledgeBase {

class LibPageTemplate : public wxDocTemplate {
public:
    // The resource of the pages' document menu.
    static constexpr int ResourceId = 8463;

    LibPageTemplate(wxDocManager* manager, const wxString& name, wxClassInfo* docClass, wxClassInfo* viewClass);

    // The frame that the pages open in; without one a view gets no frame and fails.
    void SetParentFrame(wxAuiMDIParentFrame* parent) { m_parent = parent; }
    wxView* CreateView(wxDocument* doc, long flags = 0) override;

private:
    wxAuiMDIParentFrame* m_parent = nullptr;
};

} // namespace Quorvant::KnowledgeBase
