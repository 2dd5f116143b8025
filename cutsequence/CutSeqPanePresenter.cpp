/*
 * Keeps the tree and the grid in step with one sequence list and passes their selections to the
 * editor. DisplaySeqUnit sets the list and the editor; from then on Update refills the controls
 * when the list notifies. Selection events go through HandOver, except while Refill is running.
 */
#include "cutsequence/CutSeqPanePresenter.h"

namespace Quorvant {

CutSeqPanePresenter::CutSeqPanePresenter(ICutSeqPaneView& pane, ICutSeqTreeView& tree, ICutSeqGridView& grid)
    : m_pane(pane)
    , m_tree(tree)
    , m_grid(grid)
{
}

CutSeqPanePresenter::~CutSeqPanePresenter()
{
    Unregister();
}

void CutSeqPanePresenter::Unregister()
{
    if (m_pSeqUnits)
        m_pSeqUnits->RemoveObserver(GetID());
}

void CutSeqPanePresenter::DisplaySeqUnit(CutSequenceListPtr list, ISeqPaneEditorPtr editor)
{
    // A list shown before no longer refills the pane with another sheet's sequences.
    if (m_pSeqUnits != list)
        Unregister();
    m_pSeqUnits = std::move(list);
    m_pEditor = std::move(editor);
    Refill(true, true);
    if (m_pSeqUnits)
        m_pSeqUnits->AddObserver(this);
    if (!m_pane.IsPaneShown())
        m_pane.ShowPane();
}

void CutSeqPanePresenter::Release(const CutSequenceListPtr& list)
{
    // A sheet view that closes after the pane has moved on to another list must not empty the
    // pane.
    if (!list || m_pSeqUnits != list)
        return;
    // Must precede the reset, because the list is reached through the pointer.
    Unregister();
    m_pSeqUnits.reset();
    m_pEditor.reset();
    Refill(true, true);
}

void CutSeqPanePresenter::Update(int)
{
    if (m_pane.IsPaneShown())
        Refill(true, true);
}

void CutSeqPanePresenter::Refill(bool tree, bool grid)
{
    // Selection events raised by the controls during the fill are dropped, so they cannot replace
    // the editor's selection.
    m_refilling = true;
    if (tree)
        m_tree.InitSeqUnitTree(m_pSeqUnits);
    if (grid)
        m_grid.InitSeqUnitGrid(m_pSeqUnits);
    m_refilling = false;
}

void CutSeqPanePresenter::OnSelchangeCombo(int entry)
{
    bool const tree = entry == TreeEntry;
    // Only the control about to be shown is refilled, and before it appears.
    Refill(tree, !tree);
    m_pane.ShowTree(tree);
}

void CutSeqPanePresenter::OnSelchangedTree()
{
    if (!m_refilling)
        HandOver(m_tree.GetSelectedSeqUnits(), false);
}

void CutSeqPanePresenter::OnItemchangedList()
{
    if (!m_refilling)
        HandOver(m_grid.GetSelectedSeqUnits(), true);
}

void CutSeqPanePresenter::HandOver(const CutSequenceListPtr& selection, bool alwaysSwitch)
{
    if (!m_pEditor)
        return;
    if (alwaysSwitch || m_pEditor->GetCurrentActionType() != ISeqPaneEditor::SelectActionType)
        m_pEditor->SetAction(ISeqPaneEditor::SelectActionType);
    m_pEditor->SelectSeqUnits(selection);
    m_pane.RefreshRelativeView();
}

} // namespace Quorvant
