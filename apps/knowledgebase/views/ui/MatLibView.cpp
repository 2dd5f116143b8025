/*
 * Builds the material library's form and serves its controller. OnInitDialog puts the tree and the
 * menu button in place, arranges the form, registers one page per node kind, creates the
 * controller and fills the tree last. Commands reach the controller from the tree's context menu
 * and from the two buttons; the controller in turn has this view to show data on the pages, read
 * it back and run the modal dialogs.
 */
#include "views/ui/MatLibView.h"

#include "views/ui/LibFormLayout.h"
#include "views/ui/LibMenuButton.h"
#include "views/ui/WxMatLibTree.h"

#include "expertlib/ProductSwitch.h"
#include "materiallib/MatLibNodeType.h"
#include "materiallib/ui/DflMatSelectDlg.h"
#include "materiallib/ui/ImpMatDlg.h"
#include "materiallib/ui/MatInfoDlg.h"
#include "materiallib/ui/MatSizeInfoDlg.h"
#include "materiallib/ui/MatSizeInfoPage.h"
#include "materiallib/ui/MatThickInfoDlg.h"
#include "materiallib/ui/MatThickInfoPage.h"
#include "materiallib/ui/MaterialInfoPage.h"
#include "uilib/ui/DialogBuilder.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(MatLibView, LibFormView);

MatLibView::MatLibView() : LibFormView(TemplateID) {}

// Defaulted here, where WxMatLibTree is a complete type that the unique_ptr can delete.
MatLibView::~MatLibView() = default;

bool MatLibView::OnInitDialog()
{
    QVResizablePage* form = GetForm();
    m_tree = new MatLibTree(form, TreeID);
    if (!DialogBuilder::ReplaceControl(form, TreeID, m_tree))
        m_tree->SetId(TreeID);
    // Swapped in before Arrange, which is given this id to position. Each entry pairs a text id
    // with a command: 10561 labels the entry that yields CmdNewMaterial.
    m_menuButton = LibMenuButton::Replace(
        form, MenuButtonID, {{10561, MatLibController::CmdNewMaterial}, {10580, MatLibController::CmdImportMaterial}});
    // The tree and its group as wide as its texts (at most 30 %) and the whole height, the page
    // area the rest, the buttons at the bottom-left.
    LibFormLayout::Arrange(form, GroupID, TreeID, PlaceholderID, {MenuButtonID, DefaultButtonID});

    m_materialPage = new MaterialInfoPage;
    m_materialPage->Create(form);
    m_thicknessPage = new MatThickInfoPage;
    m_thicknessPage->Create(form);
    m_sizePage = new MatSizeInfoPage;
    m_sizePage->Create(form);
    // The kind is the key PlacePage looks up; a kind not registered here leaves the page area
    // empty.
    const std::pair<int, wxWindow*> pages[] = {
        {MATLIB_NODE_MATERIAL, m_materialPage}, {MATLIB_NODE_THICKNESS, m_thicknessPage}, {MATLIB_NODE_SIZE, m_sizePage}};
    for (const auto& [kind, page] : pages) {
        page->InitDialog();
        SetPageOfKind(kind, page);
    }

    m_treeParts = std::make_unique<WxMatLibTree>(*m_tree);
    // Converted here because the bases are not public and make_unique has no access to them.
    ILibViewHost& host = *this;
    IMatPages& shown = *this;
    IMatDialogs& dialogs = *this;
    m_controller =
        std::make_unique<MatLibController>(*m_treeParts, host, shown, dialogs, ProductSwitch::ShowAllLibItems());
    // The pages must be registered by now, because Attach moves them into the scrolled area once;
    // the tree is filled afterwards, with the selection handler already bound.
    Attach(m_tree, m_controller.get());
    // Button events travel up from the control to its form, so both buttons are handled there,
    // told apart by id.
    form->Bind(wxEVT_BUTTON, &MatLibView::OnMenuButton, this, MenuButtonID);
    form->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_controller->OnCommand(MatLibController::CmdSetDefault); },
               DefaultButtonID);
    m_tree->Init(m_controller->LoadLibTree());
    return true;
}

void MatLibView::DisplayMatType(const DataProperty& material, const std::vector<DataProperty>& thicknesses)
{
    m_materialPage->DisplayMatType(material, thicknesses);
}

// Edits are committed first, so that the answer takes them into account. The page's number becomes
// a bool: anything but 0 counts as modified.
bool MatLibView::IsMatModified()
{
    m_materialPage->CommitEdits();
    return m_materialPage->IsModified() != 0;
}

DataProperty MatLibView::GetMatProp()
{
    m_materialPage->CommitEdits();
    return m_materialPage->GetMatProp();
}

void MatLibView::DisplayMatThick(const DataProperty& thickness, const std::vector<DataProperty>& sizes)
{
    m_thicknessPage->DisplayMatThick(thickness, sizes);
}

bool MatLibView::IsThickModified()
{
    m_thicknessPage->CommitEdits();
    return m_thicknessPage->IsModified() != 0;
}

// Commits before reading, as the material and size getters do, so that the returned properties
// hold the latest edits.
DataProperty MatLibView::GetMatThickProp()
{
    m_thicknessPage->CommitEdits();
    return m_thicknessPage->GetMatThickProp();
}

void MatLibView::DisplayMatSize(const IMaterialSizePtr& size) { m_sizePage->DisplayMatSize(size); }

IMaterialSizePtr MatLibView::GetMatSize()
{
    m_sizePage->CommitEdits();
    return m_sizePage->GetMatSize();
}

// Cancelling gives an empty pointer, as in NewThickness and NewSize.
MaterialPtr MatLibView::NewMaterial()
{
    MatInfoDlg dialog(GetForm());
    return dialog.ShowModal() == wxID_OK ? dialog.GetMat() : MaterialPtr();
}

MaterialThicknessPtr MatLibView::NewThickness()
{
    MatThickInfoDlg dialog(GetForm());
    return dialog.ShowModal() == wxID_OK ? dialog.GetMatThick() : MaterialThicknessPtr();
}

IMaterialSizePtr MatLibView::NewSize()
{
    MatSizeInfoDlg dialog(GetForm());
    return dialog.ShowModal() == wxID_OK ? dialog.GetMatSize() : IMaterialSizePtr();
}

// The caller's value is preset in the dialog and overwritten only on OK: called with 7 and
// cancelled, it returns false and sizeID is still 7.
bool MatLibView::ChooseDefaultSize(int64_t& sizeID)
{
    DflMatSelectDlg dialog(GetForm());
    dialog.SetDflMatSize(sizeID);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    sizeID = dialog.GetDflMatSize();
    return true;
}

// An empty list means that the dialog was cancelled or returned no paths.
std::vector<std::string> MatLibView::ChooseDrawings()
{
    ImpMatDlg dialog(ImpMatDlg::ImportFlags, std::string(), GetForm());
    return dialog.ShowModal() == wxID_OK ? dialog.GetPaths() : std::vector<std::string>();
}

// The event's int was set by LibMenuButton::OnClick and is the command itself, so it is passed on
// unchanged.
void MatLibView::OnMenuButton(wxCommandEvent& event)
{
    // A click that chose no entry does nothing.
    if (event.GetInt() == MatLibController::CmdNewMaterial || event.GetInt() == MatLibController::CmdImportMaterial)
        m_controller->OnCommand(event.GetInt());
}

} // namespace Quorvant
