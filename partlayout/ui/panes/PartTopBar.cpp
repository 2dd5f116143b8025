/*
 * Shows the part topology as a tree and passes the selected node ids to the presenter.
 * DisplayPartTop gives the presenter the data, ShowTree fills the tree with the nodes, and
 * OnSelChanged reports the user's choice. CreatePane must have succeeded before a tree is shown,
 * because m_pTree is null until then.
 */
#include "partlayout/ui/panes/PartTopBar.h"

#include "partlayout/ui/panes/SheetPane.h"
#include "partlayout/ui/panes/SheetTreeCtrl.h"


namespace Quorvant {

PartTopBar* PartTopBar::s_pInstance = nullptr;

PartTopBar* PartTopBar::GetInstance(wxWindow* frame)
{
    return SheetPane::Instance(s_pInstance, frame);
}

PartTopBar::PartTopBar() : m_presenter(*this) {}

PartTopBar::~PartTopBar()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

bool PartTopBar::CreatePane(wxWindow* frame)
{
    m_pTree = SheetPane::CreateTreeBar(*this, frame, PanelID, TreeID, true);
    if (!m_pTree)
        return false;
    m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &PartTopBar::OnSelChanged, this);
    SheetPane::Dock(this, frame, CaptionText, "PartTopBar");
    return true;
}

void PartTopBar::DisplayPartTop(PartInstTopItemListPtr topology, boost::shared_ptr<PartLayoutEditor> editor)
{
    m_presenter.DisplayPartTop(std::move(topology), std::move(editor));
}

bool PartTopBar::IsPaneVisible() const
{
    return SheetPane::IsVisible(this);
}

void PartTopBar::ShowPane()
{
    SheetPane::Show(this);
}

void PartTopBar::ShowTree(const SheetTreeNode& root)
{
    // Set around the fill so that selection events it raises are ignored by OnSelChanged.
    m_filling = true;
    m_pTree->Fill(root);
    m_filling = false;
}

void PartTopBar::InvalidateRelativeView()
{
    SheetPane::RepaintView(GetRelativeView());
}

void PartTopBar::OnSelChanged(wxTreeEvent&)
{
    // Only ids of selected nodes of kind 2 are passed on; other selected nodes add nothing.
    if (!m_filling)
        m_presenter.SelectionChanged(m_pTree->SelectedIds(2));
}

} // namespace Quorvant
