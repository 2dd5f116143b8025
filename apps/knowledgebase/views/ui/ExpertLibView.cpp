#include "views/ui/ExpertLibView.h"

#include "views/KbText.h"
#include "views/ui/LibFormLayout.h"
#include "views/ui/LibMenuButton.h"
#include "views/ui/LibViewColours.h"
#include "views/ui/WxExpertLibTree.h"

#include "expertlib/ProductSwitch.h"
#include "expertlib/ui/DefaultParamConfigDlg.h"
#include "expertlib/ui/ExpLibItemInfoPage.h"
#include "expertlib/ui/ExpertLibTree.h"
#include "expertlib/ui/MacSelectDlg.h"
#include "expertlib/ui/ParamConfigNameDlg.h"
#include "expertlib/ui/ParamConfigPage.h"
#include "uilib/ui/FileDialogWildcard.h"
#include "uilib/ui/QvMessageBox.h"

#include <wx/filedlg.h>
#include <wx/menu.h>

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(ExpertLibView, KBConfigView);

namespace {

ExpertLibView::FileChooser& CurrentFileChooser()
{
    static ExpertLibView::FileChooser chooser;
    return chooser;
}

ExpertLibView::PopupChooser& CurrentPopupChooser()
{
    static ExpertLibView::PopupChooser chooser;
    return chooser;
}

std::string ChooseWithDialog(wxWindow* owner, bool save, const std::string& defaultExt, const std::string& filter)
{
    const wxString ext = wxString::FromUTF8(defaultExt.size() > 1 && defaultExt[0] == '.' ? defaultExt.substr(1) : defaultExt);
    wxFileDialog dialog(owner, wxString(), wxString(), wxString(), FileDialogWildcard::From(filter),
                        save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return std::string();
    wxString path = dialog.GetPath();
    if (save && !ext.empty() && !path.Lower().EndsWith("." + ext.Lower()))
        path += "." + ext;
    return path.utf8_string();
}

std::string ChooseFile(wxWindow* owner, bool save, const std::string& defaultExt, const std::string& filter)
{
    return CurrentFileChooser() ? CurrentFileChooser()(owner, save, defaultExt, filter)
                                : ChooseWithDialog(owner, save, defaultExt, filter);
}

wxString Wx(const std::string& text) { return wxString::FromUTF8(text); }

} // namespace

class ExpertLibView::ItemPage : public IExpLibItemPage {
public:
    explicit ItemPage(ExpLibItemInfoPage& page) : m_page(page) {}
    void DisplayExpLibItem(ExpertLibItemPtr item) override { m_page.DisplayExpLibItem(std::move(item)); }
    ExpertLibItemPtr GetExpLibItem() override
    {
        // A field being edited hands its value over when the focus leaves it.
        m_page.SetFocus();
        return m_page.GetExpLibItem();
    }
    void UpdateModifyDate() override { m_page.UpdateModifyDate(); }

private:
    ExpLibItemInfoPage& m_page;
};

class ExpertLibView::ConfigPage : public IParamConfigPage {
public:
    explicit ConfigPage(ParamConfigPage& page) : m_page(page) {}
    void DisplayPage(int64_t configID, int position) override { m_page.DisplayPage(configID, position); }
    ExpertLibNodeType GetCurNodeType() const override { return m_page.GetCurNodeType(); }
    int DocModified() override { return m_page.DocModified(); }
    int SaveModification(int ask) override { return m_page.SaveModification(ask); }
    bool LastStoreFailed() const override { return m_page.LastStoreFailed(); }

private:
    ParamConfigPage& m_page;
};

void ExpertLibView::SetFileChooser(FileChooser chooser) { CurrentFileChooser() = std::move(chooser); }
void ExpertLibView::SetPopupChooser(PopupChooser chooser) { CurrentPopupChooser() = std::move(chooser); }

ExpertLibView::ExpertLibView() : KBConfigView(TemplateID) {}

ExpertLibView::~ExpertLibView() = default;

bool ExpertLibView::OnInitDialog()
{
    QVResizablePage* form = GetForm();
    // The tree and the menu button of the page in the places of the template's.
    m_tree = new ExpertLibTree(form, TreeID);
    if (!DialogBuilder::ReplaceControl(form, TreeID, m_tree))
        m_tree->SetId(TreeID);
    wxWindow* old = DialogBuilder::FindControl(form, MenuButtonID);
    m_menuButton = new LibMenuButton(form, MenuButtonID, old ? old->GetLabel() : wxString());
    if (!DialogBuilder::ReplaceControl(form, MenuButtonID, m_menuButton))
        m_menuButton->SetId(MenuButtonID);

    // The tree and its group over 30 % of the width and the whole height, the page area the
    // rest, the buttons at the bottom-left.
    LibFormLayout::Arrange(form, GroupID, TreeID, PlaceholderID, {MenuButtonID, DefaultButtonID});

    auto menu = std::make_unique<wxMenu>();
    menu->Append(ExpertLibController::CmdNewItem, Wx(KbText::Get(10561)));
    menu->Append(ExpertLibController::CmdImportItem, Wx(KbText::Get(10580)));
    m_menuButton->SetMenu(std::move(menu));

    m_itemPage = new ExpLibItemInfoPage(form);
    m_itemPage->InitDialog();
    m_itemPage->Hide();
    m_configPage = new ParamConfigPage(form);
    m_configPage->InitDialog();
    m_configPage->Hide();

    m_treeParts = std::make_unique<WxExpertLibTree>(*m_tree);
    m_itemParts = std::make_unique<ItemPage>(*m_itemPage);
    m_configParts = std::make_unique<ConfigPage>(*m_configPage);
    ILibViewHost& host = *this;
    IExpertLibDialogs& dialogs = *this;
    m_controller = std::make_unique<ExpertLibController>(*m_treeParts, host, *m_itemParts, *m_configParts, dialogs);

    LibViewColours::Apply(form);

    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &ExpertLibView::OnSelChanged, this);
    m_tree->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &ExpertLibView::OnRightClick, this);
    form->Bind(wxEVT_BUTTON, &ExpertLibView::OnMenuButton, this, MenuButtonID);
    form->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_controller->OnCommand(ExpertLibController::CmdDefaultConfig); },
               DefaultButtonID);
    form->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        GetForm()->Layout();
        m_controller->ShowNodePage();
    });

    m_tree->Init(m_controller->LoadLibTree(ProductSwitch::ShowAllLibItems()), -1);
    return true;
}

void ExpertLibView::SaveCurrentPage()
{
    if (m_controller)
        m_controller->SaveCurrentPage();
}

bool ExpertLibView::IsCurrentPageModified() { return m_controller && m_controller->IsCurrentPageModified(); }

int ExpertLibView::ShowBox(const std::string& text, unsigned int type)
{
    return QvMessageBox(GetForm(), Wx(text), Wx(KbText::Get(KbText::ProductTitle)), type);
}

void ExpertLibView::PlacePage(int kind)
{
    wxWindow* placeholder = DialogBuilder::FindControl(GetForm(), PlaceholderID);
    const wxRect area = placeholder ? placeholder->GetRect() : GetForm()->GetClientRect();
    m_itemPage->Hide();
    m_configPage->Hide();
    wxWindow* page = kind == EXPLIB_NODE_ITEM ? static_cast<wxWindow*>(m_itemPage)
                     : kind == EXPLIB_NODE_CONFIG ? static_cast<wxWindow*>(m_configPage)
                                                  : nullptr;
    if (!page)
        return;
    page->SetSize(area);
    page->Show();
    page->Raise();
}

std::string ExpertLibView::ChooseOpenFile(const std::string& defaultExt, const std::string& filter)
{
    return ChooseFile(GetForm(), false, defaultExt, filter);
}

std::string ExpertLibView::ChooseSaveFile(const std::string& defaultExt, const std::string& filter)
{
    return ChooseFile(GetForm(), true, defaultExt, filter);
}

bool ExpertLibView::AskConfigName(const std::string& preset, std::string& name)
{
    ParamConfigNameDlg dialog(GetForm());
    dialog.InitName(preset);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.GetConfigName();
    return true;
}

bool ExpertLibView::ChooseMachine(int64_t& machineID)
{
    MacSelectDlg dialog(GetForm());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    machineID = dialog.GetSelectedMac();
    return machineID != -1;
}

bool ExpertLibView::EditDefaultConfig(const DefaultParamConfigPtr& config)
{
    DefaultParamConfigDlg dialog(GetForm());
    dialog.SetDefaultParamConfig(config);
    return dialog.ShowModal() == wxID_OK;
}

void ExpertLibView::OnSelChanged(wxTreeEvent& event)
{
    const LibTreeItem now = WxExpertLibTree::Handle(m_tree->GetFirstSelectedItem());
    if (now == m_shown)
        return;
    const LibTreeItem left = m_shown;
    m_shown = now;
    m_controller->OnSelectionChanged(left, now);
    event.Skip();
}

void ExpertLibView::OnRightClick(wxTreeEvent& event)
{
    int flags = 0;
    const wxPoint at = m_tree->ScreenToClient(wxGetMousePosition());
    wxTreeItemId hit = event.GetItem();
    if (!hit.IsOk()) {
        hit = m_tree->HitTest(at, flags);
        if (!(flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMSTATEICON)))
            hit = wxTreeItemId();
    }
    const std::vector<LibMenuEntry> entries = m_controller->OnRightClick(WxExpertLibTree::Handle(hit));
    if (entries.empty())
        return;
    wxMenu menu;
    for (const LibMenuEntry& entry : entries) {
        if (entry.command == 0)
            menu.AppendSeparator();
        else
            menu.Append(entry.command, Wx(KbText::Get(entry.textID)));
    }
    const int chosen = CurrentPopupChooser() ? CurrentPopupChooser()(m_tree, menu)
                                             : m_tree->GetPopupMenuSelectionFromUser(menu, at);
    if (chosen != wxID_NONE)
        m_controller->OnCommand(chosen);
}

void ExpertLibView::OnMenuButton(wxCommandEvent& event)
{
    // A click that chose no entry does nothing.
    if (event.GetInt() == ExpertLibController::CmdNewItem || event.GetInt() == ExpertLibController::CmdImportItem)
        m_controller->OnCommand(event.GetInt());
}

} // namespace Quorvant
