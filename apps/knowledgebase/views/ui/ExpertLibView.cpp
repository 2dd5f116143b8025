/*
 * Builds the expert library form and connects its widgets to one controller. OnInitDialog creates
 * the tree and the two node pages, wraps them in adapters, and hands these to the controller with
 * the view itself as host and as source of dialogs. Button clicks then reach the controller as
 * command numbers, and it can ask for a name, a machine or default values through the view's
 * private overrides. The page adapters hold plain references, so the widgets must exist first.
 */
#include "views/ui/ExpertLibView.h"

#include "views/ui/LibFormLayout.h"
#include "views/ui/LibMenuButton.h"
#include "views/ui/WxExpertLibTree.h"

#include "expertlib/ProductSwitch.h"
#include "expertlib/ui/DefaultParamConfigDlg.h"
#include "expertlib/ui/ExpLibItemInfoPage.h"
#include "expertlib/ui/ExpertLibTree.h"
#include "expertlib/ui/MacSelectDlg.h"
#include "expertlib/ui/ParamConfigNameDlg.h"
#include "expertlib/ui/ParamConfigPage.h"
#include "uilib/ui/DialogBuilder.h"


namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(ExpertLibView, LibFormView);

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

ExpertLibView::ExpertLibView() : LibFormView(TemplateID) {}

// Defaulted here because the unique_ptr members need complete adapter types, which the header only
// declares. Members go in reverse order: the controller before the adapters it was given, and the
// base destructor handles the form after both.
ExpertLibView::~ExpertLibView() = default;

void ExpertLibView::OnInitialUpdate()
{
    LibFormView::OnInitialUpdate();
    ShrinkParentFrameToForm();
}

bool ExpertLibView::OnInitDialog()
{
    QVResizablePage* form = GetForm();
    // The tree and the menu button of the page in the places of the template's.
    m_tree = new ExpertLibTree(form, TreeID);
    // With no template control to replace, the tree takes the ID itself, since Arrange below looks
    // it up by TreeID.
    if (!DialogBuilder::ReplaceControl(form, TreeID, m_tree))
        m_tree->SetId(TreeID);
    m_menuButton = LibMenuButton::Replace(
        form, MenuButtonID, {{10561, ExpertLibController::CmdNewItem}, {10580, ExpertLibController::CmdImportItem}});
    // The tree and its group as wide as its texts (at most 30 %) and the whole height, the page
    // area the rest, the buttons at the bottom-left.
    LibFormLayout::Arrange(form, GroupID, TreeID, PlaceholderID, {MenuButtonID, DefaultButtonID});

    m_itemPage = new ExpLibItemInfoPage(form);
    m_itemPage->InitDialog();
    m_configPage = new ParamConfigPage(form);
    m_configPage->InitDialog();
    SetPageOfKind(EXPLIB_NODE_ITEM, m_itemPage);
    SetPageOfKind(EXPLIB_NODE_CONFIG, m_configPage);

    m_treeParts = std::make_unique<WxExpertLibTree>(*m_tree);
    m_itemParts = std::make_unique<ItemPage>(*m_itemPage);
    m_configParts = std::make_unique<ConfigPage>(*m_configPage);
    ILibViewHost& host = *this;
    // IExpertLibDialogs is a private base, so the conversion is allowed only inside this class;
    // make_unique could not do it from *this.
    IExpertLibDialogs& dialogs = *this;
    m_controller = std::make_unique<ExpertLibController>(*m_treeParts, host, *m_itemParts, *m_configParts, dialogs);
    Attach(m_tree, m_controller.get());

    form->Bind(wxEVT_BUTTON, &ExpertLibView::OnMenuButton, this, MenuButtonID);
    form->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_controller->OnCommand(ExpertLibController::CmdDefaultConfig); },
               DefaultButtonID);

    // Items arrive after Arrange, so the form's row works out the column again when it is laid
    // out. In a form 1000 wide whose texts need 400, the share is 300 and the column gets 300,
    // provided no button is wider.
    m_tree->Init(m_controller->LoadLibTree(ProductSwitch::ShowAllLibItems()), -1);
    return true;
}

bool ExpertLibView::AskConfigName(const std::string& preset, std::string& name)
{
    ParamConfigNameDlg dialog(GetForm());
    dialog.InitName(preset);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Reached only on OK, so after a cancel the caller's name is unchanged.
    name = dialog.GetConfigName();
    return true;
}

bool ExpertLibView::ChooseMachine(int64_t& machineID)
{
    MacSelectDlg dialog(GetForm());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    machineID = dialog.GetSelectedMac();
    // A selection of -1 counts as no choice: machineID has been overwritten by then, so it is
    // valid only when the result is true.
    return machineID != -1;
}

bool ExpertLibView::EditDefaultConfig(const DefaultParamConfigPtr& config)
{
    DefaultParamConfigDlg dialog(GetForm());
    dialog.SetDefaultParamConfig(config);
    return dialog.ShowModal() == wxID_OK;
}

void ExpertLibView::OnMenuButton(wxCommandEvent& event)
{
    // A click that chose no entry does nothing.
    if (event.GetInt() == ExpertLibController::CmdNewItem || event.GetInt() == ExpertLibController::CmdImportItem)
        m_controller->OnCommand(event.GetInt());
}

} // namespace Quorvant
