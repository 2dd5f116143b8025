#include "knowledgebase/ui/LibPageTemplate.h"

#include "knowledgebase/ui/CChildFrame.h"

#include <memory>

namespace Quorvant::KnowledgeBase {

LibPageTemplate::LibPageTemplate(wxDocManager* manager, const wxString& name, wxClassInfo* docClass,
                                 wxClassInfo* viewClass)
    : wxDocTemplate(manager, name, "", "", "", name + "Doc", name + "View", docClass, viewClass)
{
}

wxView* LibPageTemplate::CreateView(wxDocument* doc, long flags)
{
    if (!m_parent)
        return nullptr;
    std::unique_ptr<wxView> view(DoCreateView());
    if (!view)
        return nullptr;
    view->SetDocument(doc);
    // The frame ties itself to the view; a view that fails takes its frame with it.
    new CChildFrame(doc, view.get(), m_parent);
    if (!view->OnCreate(doc, flags))
        return nullptr;
    return view.release();
}

} // namespace Quorvant::KnowledgeBase
