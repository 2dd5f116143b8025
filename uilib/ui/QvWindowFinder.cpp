/*
 * Looks up windows and views afresh on each call and keeps nothing between calls. Window lookups
 * hand a predicate to Search, which runs DepthFirst over one or more window trees; document
 * lookups hand a visitor to ForEachDocument, which stops as soon as the visitor returns false.
 * GetChildFrameByDocument turns a document into its frame for both frame lookups, and the two
 * current-view lookups start from GetActiveFrame and GetActiveView. The pointers returned are
 * borrowed and last no longer than their windows.
 */
#include "uilib/ui/QvWindowFinder.h"

#include "uilib/ui/IQvChildFrame.h"
#include "uilib/ui/IQvDialog.h"
#include "uilib/ui/XBarBase.h"
#include "utility/DebugWarner.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/mdi.h>
#include <wx/toplevel.h>

#include <functional>

namespace Quorvant {

// The cast goes by the object's real class, so null or a window of another kind gives null.
IQvChildFrame* IQvChildFrame::Of(wxWindow* window)
{
    return dynamic_cast<IQvChildFrame*>(window);
}

namespace {

using Match = std::function<bool(wxWindow*)>;

wxWindow* DepthFirst(wxWindow* root, const Match& match)
{
    if (!root)
        return nullptr;
    if (match(root))
        return root;
    for (wxWindow* child : root->GetChildren())
        if (wxWindow* found = DepthFirst(child, match))
            return found;
    return nullptr;
}

wxWindow* MainWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// From the root, and from the main window on to the dialogs that have no parent.
wxWindow* Search(wxWindow* root, const Match& match)
{
    if (wxWindow* found = DepthFirst(root, match))
        return found;
    // Any other root confines the search to its own tree; a null root ends here too, even when
    // there is no main window.
    if (!root || root != MainWindow())
        return nullptr;
    // A top-level window with a parent is a child in that parent's tree, so it is passed over
    // here.
    for (wxWindow* top : wxTopLevelWindows)
        if (top != root && !top->GetParent())
            if (wxWindow* found = DepthFirst(top, match))
                return found;
    return nullptr;
}

// Each template in order, each of its documents in the manager's order.
template <class F>
void ForEachDocument(F&& visit)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager)
        return;
    const wxDocVector documents = manager->GetDocumentsVector();
    // With templates A, B and documents b1, a1, a2 the visits go a1, a2, b1. A document whose
    // template is not in the list gets no visit.
    for (wxDocTemplate* docTemplate : manager->GetTemplatesVector())
        for (wxDocument* document : documents)
            if (document->GetDocumentTemplate() == docTemplate)
                if (!visit(document))
                    return;
}

} // namespace

wxWindow* QvWindowFinder::FindDialogByTemplateID(wxWindow* root, int templateId)
{
    return Search(root, [templateId](wxWindow* window) {
        const IQvDialog* dialog = IQvDialog::Of(window);
        return dialog && dialog->GetTemplateID() == templateId;
    });
}

XBarBase* QvWindowFinder::FindDockPanelByID(wxWindow* root, int panelId)
{
    return dynamic_cast<XBarBase*>(Search(root, [panelId](wxWindow* window) {
        const auto* panel = dynamic_cast<XBarBase*>(window);
        return panel && panel->GetPanelID() == panelId;
    }));
}

wxWindow* QvWindowFinder::GetControlByID(wxWindow* parent, int itemId)
{
    if (!parent)
        return nullptr;
    for (wxWindow* child : parent->GetChildren())
        if (child->GetId() == itemId)
            return child;
    return nullptr;
}

wxFrame* QvWindowFinder::GetChildFrameByDocument(wxDocument* document)
{
    if (!document || document->GetViews().empty()) {
        DebugWarner::Warn(std::string("25500"));
        return nullptr;
    }
    wxView* view = document->GetFirstView();
    if (!view) {
        DebugWarner::Warn(std::string("11564"));
        return nullptr;
    }
    // A view may sit in a window that is no wxFrame; that ends in the same warning as no frame at
    // all.
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    if (!frame) {
        DebugWarner::Warn(std::string("54456"));
        return nullptr;
    }
    return frame;
}

wxFrame* QvWindowFinder::FindChildFrameByName(const wxString& name)
{
    wxFrame* result = nullptr;
    ForEachDocument([&](wxDocument* document) {
        if (document->GetTitle() != name)
            return true;
        wxFrame* frame = GetChildFrameByDocument(document);
        if (frame && IQvChildFrame::Of(frame)) {
            result = frame;
            return false;
        }
        // The walk goes on after a miss, so a later document with the same title can still answer.
        // A document without a frame has already warned in GetChildFrameByDocument.
        DebugWarner::Warn(std::string("24645"));
        return true;
    });
    return result;
}

std::vector<wxFrame*> QvWindowFinder::FindAllChildFrames()
{
    std::vector<wxFrame*> frames;
    ForEachDocument([&](wxDocument* document) {
        wxFrame* frame = GetChildFrameByDocument(document);
        if (frame && IQvChildFrame::Of(frame))
            frames.push_back(frame);
        else
            DebugWarner::Warn(std::string("568745"));
        return true;
    });
    return frames;
}

wxWindow* QvWindowFinder::GetActiveFrame()
{
    wxWindow* main = MainWindow();
    if (auto* mdi = dynamic_cast<wxMDIParentFrame*>(main))
        if (wxWindow* child = mdi->GetActiveChild())
            return child;
    return main;
}

wxView* QvWindowFinder::GetActiveView(wxWindow* frame)
{
    if (!frame)
        return nullptr;
    // The child frame's answer is final, even when null: the cases below are not tried for it.
    if (IQvChildFrame* child = IQvChildFrame::Of(frame))
        return child->GetActiveView();
    if (auto* docFrame = dynamic_cast<wxDocChildFrameAnyBase*>(frame))
        return docFrame->GetView();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    return frame == MainWindow() && manager ? manager->GetCurrentView() : nullptr;
}

wxView* QvWindowFinder::GetCurrentView_1()
{
    wxView* view = GetActiveView(GetActiveFrame());
    if (!view)
        DebugWarner::Warn(325480);
    return view;
}

wxView* QvWindowFinder::GetCurrentView_2()
{
    // Goes from the active view back to its document and on to the first view, so with two views
    // on one document the result can differ from GetCurrentView_1.
    wxView* active = GetActiveView(GetActiveFrame());
    wxDocument* document = active ? active->GetDocument() : nullptr;
    if (!document) {
        DebugWarner::Warn(321789);
        return nullptr;
    }
    wxView* view = document->GetFirstView();
    if (!view)
        DebugWarner::Warn(321765);
    return view;
}

} // namespace Quorvant
