#pragma once
// The sequence pane: a dockable pane of the main frame that lists the sequences of the sheet
// being sequenced, by kind in a tree (CutSeqTree) or in cutting order in a grid (CutSeqGrid),
// chosen in the combo box at its top ("Sort by Sequence Type", the tree, shown first; "Sort
// by Sequence Order", the grid). Selecting there selects in the sequence editor; the pane
// follows the sheet's list and refills on its notifications while it is shown. The rules are
// CutSeqPanePresenter's.
//
// One pane per process: the frame host creates it hidden, docked right, floatable and
// closable, with its main frame, before any sheet view. Selection events of the controls
// are handled once per idle (a select-all sends one per row); the selection handed on is
// the final one.
#include "cutsequence/CutSeqPanePresenter.h"
#include "cutsequence/ICutSeqPaneView.h"
#include "uilib/ui/XBarBase.h"

#include <memory>

class wxChoice;
class wxCommandEvent;
class wxFocusEvent;
class wxGridEvent;
class wxGridRangeSelectEvent;
class wxTreeEvent;

namespace Quorvant {

class CutSeqGrid;
class CutSeqTree;

class CutSeqPane : public XBarBase, public ICutSeqPaneView {
public:
    static constexpr int kPaneId = 16200;
    static constexpr int kComboId = 16201;
    static constexpr int kTreeId = 16202;
    static constexpr int kGridId = 16203;
    static constexpr int kCaptionId = 15860;

    // The pane, created on the first call with a frame; later calls return it whatever they
    // pass; null before it exists or when its window could not be made.
    static CutSeqPane* GetInstance(wxWindow* frame);

    ~CutSeqPane() override;

    // The presenter, the list's observer, refills the pane on the list's notifications.
    void DisplaySeqUnit(CutSequenceListPtr list, ISeqPaneEditorPtr editor);
    // Whether the pane shows the list; and the pane emptied when it does (its view goes).
    bool IsShowing(const CutSequenceListPtr& list) const { return list && m_presenter->GetSeqUnits() == list; }
    void ReleaseSeqUnit(const CutSequenceListPtr& list) { m_presenter->Release(list); }

    // ICutSeqPaneView.
    bool IsPaneShown() const override { return IsBarShown(); }
    void ShowPane() override { ShowBar(true, false); }
    void ShowTree(bool tree) override;
    void RefreshRelativeView() override;

    CutSeqTree* GetTree() const { return m_pTree; }
    CutSeqGrid* GetGrid() const { return m_pGrid; }
    wxChoice* GetCombo() const { return m_pCombo; }
    CutSeqPanePresenter& GetPresenter() const { return *m_presenter; }

private:
    CutSeqPane() = default;
    bool CreatePane(wxWindow* frame);
    bool CreateComboBox();
    bool CreateSeqUnitTree();
    bool CreateSeqUnitGrid();
    void OnSelchangeCombo(wxCommandEvent& event);
    void OnSelchangedTree(wxTreeEvent& event);
    void OnItemchangedList(wxGridRangeSelectEvent& event);
    void OnCellSelected(wxGridEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void ScheduleTree();
    void ScheduleGrid();

    CutSeqGrid* m_pGrid = nullptr;
    CutSeqTree* m_pTree = nullptr;
    wxChoice* m_pCombo = nullptr;
    std::unique_ptr<CutSeqPanePresenter> m_presenter;
    bool m_treePending = false;
    bool m_gridPending = false;

    static CutSeqPane* m_pSeqUnitPane;
};

} // namespace Quorvant
