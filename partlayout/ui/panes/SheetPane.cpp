/*
 * Builds the sheet's dockable panes and drives them through wxAui. CreateBar swaps a bar's
 * property grid for other content, CreateTreeBar does so with a tree, and Dock hands the finished
 * window to the frame's manager. IsVisible and Show ask that manager first and fall back to the
 * plain window when there is no manager or it does not know the pane.
 */
#include "partlayout/ui/panes/SheetPane.h"

#include "basedata/DataText.h"
#include "partlayout/ui/panes/SheetTreeCtrl.h"
#include "uilib/ui/XBarBase.h"

#include <wx/aui/framemanager.h>
#include <wx/docview.h>
#include <wx/sizer.h>

namespace Quorvant {

namespace {

constexpr int kBestWidth = 230;
constexpr int kBestHeight = 300;

} // namespace

wxString SheetPane::Text(int id)
{
    return wxString::FromUTF8(DataText::TranslateString(id));
}

wxWindow* SheetPane::CreateBar(XBarBase& bar, wxWindow* frame, int panelId,
                               const std::function<wxWindow*(wxWindow* bar)>& makeContent)
{
    if (!bar.Create(frame, panelId))
        return nullptr;
    bar.SetFrameWindow(frame);
    // The hidden grid stays a child of the bar; only its place in the sizer is given up, so the
    // content can fill the whole bar.
    if (wxWindow* grid = bar.GetGrid()) {
        bar.GetSizer()->Detach(grid);
        grid->Hide();
    }
    wxWindow* const content = makeContent(&bar);
    bar.GetSizer()->Add(content, 1, wxEXPAND);
    bar.Bind(wxEVT_SET_FOCUS, [content](wxFocusEvent&) { content->SetFocus(); });
    return content;
}

SheetTreeCtrl* SheetPane::CreateTreeBar(XBarBase& bar, wxWindow* frame, int panelId, int treeId, bool hideRoot)
{
    SheetTreeCtrl* tree = nullptr;
    // CreateBar runs the callback before it returns, so capturing the local by reference is sound;
    // if the window fails, the callback is not run and tree stays null.
    CreateBar(bar, frame, panelId, [&](wxWindow* parent) { return tree = new SheetTreeCtrl(parent, treeId, hideRoot); });
    return tree;
}

void SheetPane::Dock(wxWindow* pane, wxWindow* frame, int captionId, const char* name)
{
    const wxString caption = Text(captionId);
    pane->SetLabel(caption);
    pane->SetInitialSize(wxSize(kBestWidth, kBestHeight));
    if (wxAuiManager* manager = wxAuiManager::GetManager(frame)) {
        manager->AddPane(pane, wxAuiPaneInfo()
                                   .Name(name)
                                   .Caption(caption)
                                   .BestSize(kBestWidth, kBestHeight)
                                   .Right()
                                   .Floatable()
                                   .Dockable()
                                   .CloseButton()
                                   .Resizable()
                                   .Show(true));
        manager->Update();
    }
}

bool SheetPane::IsVisible(const wxWindow* pane)
{
    auto* self = const_cast<wxWindow*>(pane);
    if (wxAuiManager* manager = wxAuiManager::GetManager(self)) {
        // For a window it does not manage, GetPane returns an entry whose IsOk is false, not an
        // error.
        const wxAuiPaneInfo& info = manager->GetPane(self);
        if (info.IsOk())
            return info.IsShown();
    }
    return pane->IsShown();
}

void SheetPane::Show(wxWindow* pane)
{
    if (wxAuiManager* manager = wxAuiManager::GetManager(pane)) {
        wxAuiPaneInfo& info = manager->GetPane(pane);
        if (info.IsOk()) {
            // The flag alone changes nothing on screen; Update applies the layout.
            info.Show(true);
            manager->Update();
            return;
        }
    }
    pane->Show();
}

void SheetPane::RepaintView(wxView* view)
{
    if (!view)
        return;
    if (wxWindow* const frame = view->GetFrame())
        frame->Refresh(true);
}

} // namespace Quorvant
