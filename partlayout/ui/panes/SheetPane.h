#pragma once
// What the sheet's dockable panes share: the process-wide instance made on the first call with
// the main frame (later calls ignore the argument; null when it does not exist and cannot be
// made), docked in the frame's manager on the right with its translated caption, and the
// pane's visibility and the repaint of the view it works for.
#include <wx/window.h>

#include <functional>

class wxView;

namespace Quorvant {

class SheetTreeCtrl;
class XBarBase;

class SheetPane {
public:
    SheetPane() = delete;

    // P has a default constructor and `bool CreatePane(wxWindow* frame)`.
    template <class P>
    static P* Instance(P*& slot, wxWindow* frame)
    {
        if (slot || !frame)
            return slot;
        P* pane = new P();
        if (!pane->CreatePane(frame)) {
            pane->Destroy();
            return nullptr;
        }
        slot = pane;
        return slot;
    }

    // Creates the bar on the frame with its id and the content made on it in place of its
    // property grid (hidden); the focus passes to the content. Null when the window cannot
    // be created.
    static wxWindow* CreateBar(XBarBase& bar, wxWindow* frame, int panelId,
                               const std::function<wxWindow*(wxWindow* bar)>& makeContent);
    // The same with a tree as the content; null when the window cannot be created.
    static SheetTreeCtrl* CreateTreeBar(XBarBase& bar, wxWindow* frame, int panelId, int treeId, bool hideRoot);
    // Adds the pane to the frame's manager (when it has one), shown.
    static void Dock(wxWindow* pane, wxWindow* frame, int captionId, const char* name);
    static bool IsVisible(const wxWindow* pane);
    // Shows the pane in its manager (or the window without one).
    static void Show(wxWindow* pane);
    static void RepaintView(wxView* view);
    static wxString Text(int id);
};

} // namespace Quorvant
