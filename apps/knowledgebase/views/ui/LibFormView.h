#pragma once
// What the three library views share on top of KBConfigView: the tree's selection and right
// click handed to the page's controller, the message boxes (the view's form as owner, the
// product title as caption), the file dialogs, and the placing of the page of a node kind
// over the placeholder 4004. A view builds its tree, pages and controller in OnInitDialog
// and then calls Attach.
#include "views/LibViewController.h"
#include "views/ui/KBConfigView.h"


#include <functional>
#include <map>
#include <string>

class wxMenu;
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

protected:
    // Binds the tree's events, the page placing on resize and the colours; the controller and
    // the tree must outlive the form.
    void Attach(wxTreeCtrl* tree, LibViewController* controller);
    // The page shown for a node kind (a child of the form, hidden until placed).
    void SetPageOfKind(int kind, wxWindow* page) { m_pages[kind] = page; }

    int ShowBox(const std::string& text, unsigned int type) override;
    void PlacePage(int kind) override;
    std::string ChooseOpenFile(const std::string& defaultExt, const std::string& filter) override;
    std::string ChooseSaveFile(const std::string& defaultExt, const std::string& filter) override;

private:
    void OnSelChanged(wxTreeEvent& event);
    void OnRightClick(wxTreeEvent& event);

    wxTreeCtrl* m_tree = nullptr;
    LibViewController* m_controller = nullptr;
    std::map<int, wxWindow*> m_pages;
    // The item on display: the one left at the next selection change.
    LibTreeItem m_shown = 0;

    wxDECLARE_ABSTRACT_CLASS(LibFormView);
};

} // namespace Quorvant
