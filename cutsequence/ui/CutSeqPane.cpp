/*
 * Hosts the tree and the grid of the sequence pane and passes what the user does in them to
 * CutSeqPanePresenter. CreatePane builds the controls first, then the presenter that refers to
 * them. Combo changes go to the presenter directly; selection changes are dropped while it refills
 * and otherwise deferred, so a burst of events ends in one call. The destructor undoes this in
 * reverse, cutting off the events before it frees the presenter.
 */
#include "cutsequence/ui/CutSeqPane.h"

#include "cutsequence/ui/CutSeqGrid.h"
#include "cutsequence/ui/CutSeqTree.h"
#include "partlayout/ui/panes/SheetPane.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/sizer.h>

namespace Quorvant {

namespace {

wxString PaneTranslated(int id)
{
    return wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateString(id));
}

} // namespace

CutSeqPane* CutSeqPane::m_pSeqUnitPane = nullptr;

CutSeqPane* CutSeqPane::GetInstance(wxWindow* frame)
{
    if (!m_pSeqUnitPane && frame) {
        auto* pane = new CutSeqPane();
        // A failed pane that already has a native window goes through Destroy, the wxWidgets way
        // to remove a window; one without is simply deleted. The static pointer stays null in both
        // cases, so a later call can try again.
        if (pane->CreatePane(frame))
            m_pSeqUnitPane = pane;
        else if (pane->GetHandle())
            pane->Destroy();
        else
            delete pane;
    }
    return m_pSeqUnitPane;
}

CutSeqPane::~CutSeqPane()
{
    // Only the registered pane clears the pointer; one that failed in CreatePane was never stored
    // there.
    if (m_pSeqUnitPane == this)
        m_pSeqUnitPane = nullptr;
    // The controls go after this object: nothing they send may reach it.
    if (m_pTree)
        m_pTree->Unbind(wxEVT_TREE_SEL_CHANGED, &CutSeqPane::OnSelchangedTree, this);
    if (m_pGrid) {
        m_pGrid->Unbind(wxEVT_GRID_RANGE_SELECTED, &CutSeqPane::OnItemchangedList, this);
        m_pGrid->Unbind(wxEVT_GRID_SELECT_CELL, &CutSeqPane::OnCellSelected, this);
    }
    if (m_pCombo)
        m_pCombo->Unbind(wxEVT_CHOICE, &CutSeqPane::OnSelchangeCombo, this);
    Unbind(wxEVT_SET_FOCUS, &CutSeqPane::OnSetFocus, this);
    // Off the list before the controls go.
    m_presenter.reset();
}

bool CutSeqPane::CreatePane(wxWindow* frame)
{
    SetFrameWindow(frame);
    if (!wxPanel::Create(frame, kPaneId, wxDefaultPosition, wxSize(230, 200),
                         wxTAB_TRAVERSAL | wxCLIP_CHILDREN | wxNO_BORDER))
        return false;
    if (!CreateComboBox() || !CreateSeqUnitTree() || !CreateSeqUnitGrid())
        return false;
    // The presenter takes the tree and the grid by reference, so both must exist by now.
    m_presenter = std::make_unique<CutSeqPanePresenter>(*this, *m_pTree, *m_pGrid);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pCombo, 0, wxEXPAND);
    sizer->Add(m_pTree, 1, wxEXPAND);
    sizer->Add(m_pGrid, 1, wxEXPAND);
    SetSizer(sizer);
    // Both views sit in the sizer with equal weight; hiding one here leaves the room to the other.
    ShowTree(true);
    Bind(wxEVT_SET_FOCUS, &CutSeqPane::OnSetFocus, this);
    AddRightPane(frame, "CutSeqPane", PaneTranslated(kCaptionId), wxSize(230, 200), false);
    return true;
}

bool CutSeqPane::CreateComboBox()
{
    m_pCombo = new wxChoice(this, kComboId);
    // The entry's index reaches the presenter unchanged, so the order of these two calls must
    // agree with its entry numbers.
    m_pCombo->Append(PaneTranslated(15862));
    m_pCombo->Append(PaneTranslated(15861));
    m_pCombo->SetSelection(CutSeqPanePresenter::TreeEntry);
    m_pCombo->Bind(wxEVT_CHOICE, &CutSeqPane::OnSelchangeCombo, this);
    return true;
}

bool CutSeqPane::CreateSeqUnitTree()
{
    m_pTree = new CutSeqTree();
    if (!m_pTree->Create(this, kTreeId)) {
        delete m_pTree;
        // Null again after the delete, so the destructor does not unbind from a freed tree.
        m_pTree = nullptr;
        return false;
    }
    m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &CutSeqPane::OnSelchangedTree, this);
    return true;
}

bool CutSeqPane::CreateSeqUnitGrid()
{
    m_pGrid = new CutSeqGrid();
    if (!m_pGrid->Create(this, kGridId)) {
        delete m_pGrid;
        m_pGrid = nullptr;
        return false;
    }
    m_pGrid->Bind(wxEVT_GRID_RANGE_SELECTED, &CutSeqPane::OnItemchangedList, this);
    m_pGrid->Bind(wxEVT_GRID_SELECT_CELL, &CutSeqPane::OnCellSelected, this);
    return true;
}

void CutSeqPane::DisplaySeqUnit(CutSequenceListPtr list, ISeqPaneEditorPtr editor)
{
    // GetInstance returns only panes whose CreatePane succeeded, so the presenter exists here.
    m_presenter->DisplaySeqUnit(std::move(list), std::move(editor));
}

void CutSeqPane::ShowTree(bool tree)
{
    m_pTree->Show(tree);
    m_pGrid->Show(!tree);
    // A sizer gives hidden windows no room, so the layout must be redone after each switch.
    Layout();
}

void CutSeqPane::RefreshRelativeView()
{
    wxView* view = GetRelativeView();
    // A frame without child frames: the view the document manager made current.
    if (!view)
        if (wxDocManager* manager = wxDocManager::GetDocumentManager())
            view = manager->GetCurrentView();
    SheetPane::RepaintView(view);
}

void CutSeqPane::OnSelchangeCombo(wxCommandEvent& event)
{
    if (m_presenter)
        m_presenter->OnSelchangeCombo(event.GetSelection());
}

void CutSeqPane::OnSelchangedTree(wxTreeEvent& event)
{
    event.Skip();
    // The refill test is made when the event arrives, not in the deferred call: by then the refill
    // could be over and its own events would pass for the user's.
    if (m_presenter && !m_presenter->IsRefilling())
        ScheduleTree();
}

void CutSeqPane::OnItemchangedList(wxGridRangeSelectEvent& event)
{
    event.Skip();
    // Both grid handlers lead to ScheduleGrid, so a click that raises both events is still handled
    // once.
    if (m_presenter && !m_presenter->IsRefilling())
        ScheduleGrid();
}

void CutSeqPane::OnCellSelected(wxGridEvent& event)
{
    event.Skip();
    if (m_presenter && !m_presenter->IsRefilling())
        ScheduleGrid();
}

void CutSeqPane::ScheduleTree()
{
    if (m_treePending)
        return;
    // The tree and the grid have separate flags, so a pending call for one does not swallow a
    // change in the other.
    m_treePending = true;
    CallAfter([this] {
        // Cleared before the presenter runs, so a selection change raised during that call can
        // schedule a new one.
        m_treePending = false;
        if (m_presenter)
            m_presenter->OnSelchangedTree();
    });
}

void CutSeqPane::ScheduleGrid()
{
    if (m_gridPending)
        return;
    m_gridPending = true;
    CallAfter([this] {
        m_gridPending = false;
        // Tested again because the call runs later than the event that scheduled it.
        if (m_presenter)
            m_presenter->OnItemchangedList();
    });
}

void CutSeqPane::OnSetFocus(wxFocusEvent& event)
{
    // Lets the default focus handling run as well.
    event.Skip();
    if (m_pTree)
        m_pTree->SetFocus();
}

} // namespace Quorvant
