/*
 * Lists the sheet's placements in a tree and turns what the user does there into presenter calls.
 * DisplayPartPmt hands the data to the presenter, and the tree is filled when ShowTree is called
 * with the finished nodes. Selection, double click and menu commands go back as placement ids read
 * from the tree. CreatePane has to succeed first, since the other methods use m_pTree unchecked.
 */
#include "partlayout/ui/panes/PartPmtViewBar.h"

#include "partlayout/ui/panes/SheetPane.h"
#include "partlayout/ui/panes/SheetTreeCtrl.h"

#include <wx/menu.h>

namespace Quorvant {

PartPmtViewBar* PartPmtViewBar::s_pInstance = nullptr;

PartPmtViewBar* PartPmtViewBar::GetInstance(wxWindow* frame)
{
    return SheetPane::Instance(s_pInstance, frame);
}

PartPmtViewBar::PartPmtViewBar() : m_presenter(*this) {}

PartPmtViewBar::~PartPmtViewBar()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

bool PartPmtViewBar::CreatePane(wxWindow* frame)
{
    m_pTree = SheetPane::CreateTreeBar(*this, frame, PanelID, TreeID, false);
    if (!m_pTree)
        return false;
    m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &PartPmtViewBar::OnSelChanged, this);
    m_pTree->Bind(wxEVT_TREE_ITEM_ACTIVATED, &PartPmtViewBar::OnActivated, this);
    m_pTree->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &PartPmtViewBar::OnRightClick, this);
    Bind(wxEVT_MENU, &PartPmtViewBar::OnProperty, this, PropertyCommand);
    Bind(wxEVT_MENU, &PartPmtViewBar::OnDelete, this, DeleteCommand);
    SheetPane::Dock(this, frame, CaptionText, "PartPmtViewBar");
    return true;
}

void PartPmtViewBar::DisplayPartPmt(PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                                    boost::shared_ptr<PartLayoutEditor> editor)
{
    m_presenter.DisplayPartPmt(std::move(partPmts), std::move(partInsts), std::move(editor));
}

bool PartPmtViewBar::IsPaneVisible() const
{
    return SheetPane::IsVisible(this);
}

void PartPmtViewBar::ShowPane()
{
    SheetPane::Show(this);
}

void PartPmtViewBar::ShowTree(const SheetTreeNode& root)
{
    // Selection events raised while the tree is refilled are not the user's; the flag makes
    // OnSelChanged drop them, so they do not reach the presenter as a new selection.
    m_filling = true;
    m_pTree->Fill(root);
    m_filling = false;
}

void PartPmtViewBar::InvalidateRelativeView()
{
    SheetPane::RepaintView(GetRelativeView());
}

void PartPmtViewBar::OnSelChanged(wxTreeEvent&)
{
    if (!m_filling)
        m_presenter.SelectionChanged(m_pTree->SelectedIds(PartPmtViewPresenter::PlacementNode));
}

void PartPmtViewBar::OnActivated(wxTreeEvent& event)
{
    const wxTreeItemId caret = m_pTree->GetFocusedItem();
    // Only placement rows open properties; for another row the event is skipped so that the tree's
    // default handling still runs.
    if (m_pTree->KindOf(caret) != PartPmtViewPresenter::PlacementNode) {
        event.Skip(); // the tree expands or collapses
        return;
    }
    m_presenter.DoubleClicked(m_pTree->IdOf(caret));
}

void PartPmtViewBar::OnRightClick(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    // A right click inside the selection keeps it, one outside replaces it: with A and B selected,
    // clicking B leaves both for the menu, clicking C leaves only C.
    if (item.IsOk() && !m_pTree->IsSelected(item)) {
        m_pTree->UnselectAll();
        m_pTree->SelectItem(item);
    }
    if (m_pTree->GetSelectedCount() == 0)
        return;
    wxMenu menu;
    menu.Append(PropertyCommand, SheetPane::Text(PropertyText));
    menu.Append(DeleteCommand, SheetPane::Text(DeleteText));
    // PopupMenu returns only after the menu has closed, so the menu can live on the stack; its
    // commands arrive at the handlers bound in CreatePane.
    PopupMenu(&menu);
}

void PartPmtViewBar::OnProperty(wxCommandEvent&)
{
    m_presenter.ShowProperties(m_pTree->SelectedIds(PartPmtViewPresenter::PlacementNode));
}

void PartPmtViewBar::OnDelete(wxCommandEvent&)
{
    // The ids are read before anything is removed, and the rows go only if the presenter reports
    // the deletion, which keeps the tree in step with the sheet.
    if (m_presenter.Delete(m_pTree->SelectedIds(PartPmtViewPresenter::PlacementNode)))
        m_pTree->DeleteSelItems();
}

} // namespace Quorvant
