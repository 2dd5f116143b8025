#pragma once
// The sequence pane without its window: it shows one sheet's sequence list in the tree and
// the grid, follows the list as its observer, and turns a selection in either control into
// the selection of the sequence editor's select action.
//  - DisplaySeqUnit: keeps the list and the editor, refills both controls, moves its
//    registration from the list shown before to this one, and shows the pane when hidden;
//  - Update (the list's notification): refills both controls, only while the pane is shown;
//  - a combo change refills and shows the tree (entry 0) or the grid (any other);
//  - a tree selection switches the editor to the select action when another runs, a grid
//    selection on every change (so a fresh select action receives the rows); then the
//    selection goes to the select action and the view repaints. Nothing of this while the
//    pane refills its controls itself.
// The presenter unregisters from its list when it goes, and when the list's view releases it.
// UI thread only.
#include "basedata/ObserverBase.h"
#include "cutsequence/CutSeqGridPresenter.h"
#include "cutsequence/CutSeqTreePresenter.h"
#include "cutsequence/ICutSeqPaneView.h"
#include "cutsequence/ISeqPaneEditor.h"

namespace Quorvant {

class CutSeqPanePresenter : public ObserverBase {
public:
    static constexpr int TreeEntry = 0;
    static constexpr int GridEntry = 1;

    CutSeqPanePresenter(ICutSeqPaneView& pane, ICutSeqTreeView& tree, ICutSeqGridView& grid);
    ~CutSeqPanePresenter() override;
    CutSeqPanePresenter(const CutSeqPanePresenter&) = delete;
    CutSeqPanePresenter& operator=(const CutSeqPanePresenter&) = delete;

    void DisplaySeqUnit(CutSequenceListPtr list, ISeqPaneEditorPtr editor);
    // When the list is the one shown (its sheet view is going): off the list, the editor
    // dropped, the controls emptied; the pane stays as it is shown or hidden.
    void Release(const CutSequenceListPtr& list);
    void Update(int event) override;

    void OnSelchangeCombo(int entry);
    void OnSelchangedTree();
    void OnItemchangedList();

    const CutSeqTreePresenter& GetTree() const { return m_tree; }
    const CutSeqGridPresenter& GetGrid() const { return m_grid; }
    const CutSequenceListPtr& GetSeqUnits() const { return m_pSeqUnits; }
    const ISeqPaneEditorPtr& GetEditor() const { return m_pEditor; }
    bool IsRefilling() const { return m_refilling; }

private:
    void Refill(bool tree, bool grid);
    void HandOver(const CutSequenceListPtr& selection, bool alwaysSwitch);
    void Unregister();

    ICutSeqPaneView& m_pane;
    CutSeqTreePresenter m_tree;
    CutSeqGridPresenter m_grid;
    CutSequenceListPtr m_pSeqUnits;
    ISeqPaneEditorPtr m_pEditor;
    bool m_refilling = false;
};

} // namespace Quorvant
