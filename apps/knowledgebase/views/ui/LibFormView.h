#pragma once
// What the three library views share on top of KBConfigView: the tree's selection and right
// click handed to the page's controller, the message boxes (the view's form as owner, the
// product title as caption), the file dialogs, and the placing of the page of a node kind
// over the placeholder 4004. A view builds its tree, pages and controller in OnInitDialog
// and then calls Attach.
//
// The pages lie in a scrolled area over the placeholder: a page keeps at least its best size,
// and where the window is smaller than that (a screen of 1024 x 768, a window not maximised)
// its fields are reached by scrolling instead of lying cut off beyond the window's edge.
#include "views/LibViewController.h"
#include "views/ui/KBConfigView.h"


#include <functional>
#include <map>
#include <string>

class wxMenu;
class wxScrolledWindow;
class wxTreeCtrl;
class wxTreeEvent;

namespace Quorvant {

class LibFormView : public KBConfigView, protected ILibViewHost {
public:
    static constexpr int PlaceholderID = 4004;

    // The context menu: the chosen command or wxID_NONE. Tests replace it; an empty function
    // restores the toolkit's. (The file dialogs go through uilib/ui/FileDialogSeam.h.)
    using PopupChooser = std::function<int(wxWindow* owner, wxMenu& menu)>;
    static void SetPopupChooser(PopupChooser chooser);

    explicit LibFormView(int templateId) : KBConfigView(templateId) {}

    void SaveCurrentPage() override;
    bool IsCurrentPageModified() override;

    // The scrolled area that holds the node pages; null before Attach.
    wxScrolledWindow* GetPageArea() const { return m_pageArea; }

protected:
    // Binds the tree's events, the page placing on resize and the colours; the controller and
    // the tree must outlive the form.
    void Attach(wxTreeCtrl* tree, LibViewController* controller);
    // The page shown for a node kind (made as a child of the form; Attach moves it into the page
    // area, hidden until placed).
    void SetPageOfKind(int kind, wxWindow* page) { m_pages[kind] = page; }

    int ShowBox(const std::string& text, unsigned int type) override;
    void PlacePage(int kind) override;
    std::string ChooseOpenFile(const std::string& defaultExt, const std::string& filter) override;
    std::string ChooseSaveFile(const std::string& defaultExt, const std::string& filter) override;

private:
    void OnSelChanged(wxTreeEvent& event);
    void OnRightClick(wxTreeEvent& event);
    // Gives the placed page its best size, at least the area's, and the area that scroll range.
    void FitPlacedPage();
    // The placeholder's rectangle on the form, where the page area stands.
    wxRect PageAreaRect() const;
    // Puts the page area over the placeholder, also while no page is placed on it.
    void PlacePageArea();

    wxTreeCtrl* m_tree = nullptr;
    LibViewController* m_controller = nullptr;
    // The scrolled area that holds the pages, over the placeholder.
    wxScrolledWindow* m_pageArea = nullptr;
    // The page on display in the area, or null.
    wxWindow* m_placed = nullptr;
    std::map<int, wxWindow*> m_pages;
    // The item on display: the one left at the next selection change.
    LibTreeItem m_shown = 0;

    wxDECLARE_ABSTRACT_CLASS(LibFormView);
};

} // namespace Quorvant
