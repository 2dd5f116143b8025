/*
 * Builds the machine library's form and links it to its controller. OnInitDialog makes the tree,
 * the pages and the controller, hands tree and controller to Attach, and fills the tree last. From
 * then on LibFormView passes selection changes to the controller, which can call back through the
 * host, page and dialog interfaces of this view; the page calls are forwarded to the page windows.
 */
#include "views/ui/MacMgrView.h"

#include "views/ui/LibFormLayout.h"
#include "views/ui/WxMacLibTree.h"

#include "expertlib/ProductSwitch.h"
#include "machinelib/MacLibNodeType.h"
#include "machinelib/ui/CondEditPage.h"
#include "machinelib/ui/MacInfoDlg.h"
#include "machinelib/ui/MacInfoPage.h"
#include "machinelib/ui/MacLibTree.h"
#include "machinelib/ui/MacListPage.h"
#include "machinelib/ui/MacParamPage.h"
#include "machinelib/ui/NCConfTypeEditPage.h"
#include "uilib/ui/DialogBuilder.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(MacMgrView, LibFormView);

MacMgrView::MacMgrView() : LibFormView(TemplateID) {}

// Defined here because the header only declares WxMacLibTree, and the unique_ptr needs the
// complete type to delete it.
MacMgrView::~MacMgrView() = default;

bool MacMgrView::OnInitDialog()
{
    QVResizablePage* form = GetForm();
    m_tree = new MacLibTree(form, TreeID);
    if (!DialogBuilder::ReplaceControl(form, TreeID, m_tree))
        m_tree->SetId(TreeID);
    // The tree and its group as wide as its texts (at most 30 %) and the whole height, the page
    // area the rest.
    LibFormLayout::Arrange(form, GroupID, TreeID, PlaceholderID, {});
    CreatePages();

    m_treeParts = std::make_unique<WxMacLibTree>(*m_tree);
    // These bases are private or protected, so the conversions must happen inside the class;
    // make_unique could not do them itself.
    ILibViewHost& host = *this;
    IMacPages& pages = *this;
    IMacDialogs& dialogs = *this;
    m_controller = std::make_unique<MacMgrController>(*m_treeParts, host, pages, dialogs, ProductSwitch::ShowAllLibItems());
    // Attach must follow CreatePages, since it moves only the pages registered by then into the
    // scrolled area. It precedes Init so that a selection made while the tree fills is handled.
    Attach(m_tree, m_controller.get());
    m_tree->Init(m_controller->LoadLibTree());
    return true;
}

void MacMgrView::CreatePages()
{
    QVResizablePage* form = GetForm();
    // The page members are plain pointers: each window belongs to its parent window, which deletes
    // it.
    m_listPage = new MacListPage;
    m_listPage->Create(form);
    m_infoPage = new MacInfoPage;
    m_infoPage->Create(form);
    m_paramPage = new MacParamPage;
    m_paramPage->Create(form);
    m_condPage = new CondEditPage;
    m_condPage->Create(form);
    m_ncPage = new NCConfTypeEditPage;
    m_ncPage->Create(form);
    const std::pair<int, wxWindow*> pages[] = {{MACLIB_NODE_ROOT, m_listPage},
                                               {MACLIB_NODE_MACHINE, m_infoPage},
                                               {MACLIB_NODE_MAC_PARAM, m_paramPage},
                                               {MACLIB_NODE_MAC_COND, m_condPage},
                                               {MACLIB_NODE_NC_CONFIG, m_ncPage}};
    for (const auto& [kind, page] : pages) {
        page->InitDialog();
        SetPageOfKind(kind, page);
    }
}

void MacMgrView::DisplayMacList(const std::vector<DataProperty>& rows) { m_listPage->DisplayMacList(rows); }
void MacMgrView::DisplayMac(const MachineItemPtr& machine) { m_infoPage->DisplayMac(machine); }

// Commits the page's edits before reading, so that the returned machine reflects them; the other
// getters keep the same order.
MachineItemPtr MacMgrView::GetMac()
{
    m_infoPage->CommitEdits();
    return m_infoPage->GetMac();
}

void MacMgrView::UpdateModifyDate() { m_infoPage->UpdateModifyDate(); }
void MacMgrView::DisplayMacParam(const MachineParamPtr& param) { m_paramPage->DisplayMacParam(param); }

MachineParamPtr MacMgrView::GetMacParam()
{
    m_paramPage->CommitEdits();
    return m_paramPage->GetMacParam();
}

void MacMgrView::DisplayMacConds(const ConditionTypeListPtr& list) { m_condPage->DisplayMacConds(list); }

ConditionTypeListPtr MacMgrView::GetMacConds()
{
    m_condPage->CommitEdits();
    return m_condPage->GetMacConds();
}

void MacMgrView::DisplayNCConfigTypeList(const NCConfigTypeListPtr& list) { m_ncPage->DisplayNCConfigTypeList(list); }

NCConfigTypeListPtr MacMgrView::GetNCConfigTypeList()
{
    m_ncPage->CommitEdits();
    return m_ncPage->GetNCConfigTypeList();
}

// Returns an empty pointer unless the dialog is closed with OK, so a caller has to test the
// result.
MachineItemPtr MacMgrView::NewMachine()
{
    MacInfoDlg dialog(GetForm());
    return dialog.ShowModal() == wxID_OK ? dialog.GetMacItem() : MachineItemPtr();
}

} // namespace Quorvant
