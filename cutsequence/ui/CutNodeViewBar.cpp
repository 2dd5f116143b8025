/*
 * Shows a machine path as rows and turns the selected rows into highlighted shapes on the sheet
 * view. InitBar stores the path and viewport and rebuilds the grid, where each row carries its
 * node's id. Selection events only schedule work; UpdateHighlight later reads the whole selection,
 * looks the nodes up by id, hands their shapes to the shared CutNodeHighlight and asks for a
 * repaint.
 */
#include "cutsequence/ui/CutNodeViewBar.h"

#include "cutsequence/CutNodeHighlight.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutNodeType.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "uilib/ui/QvListCtrl.h"
#include "utility/MultiLanguageMgr.h"

#include <boost/make_shared.hpp>
#include <wx/sizer.h>

#include <vector>

namespace Quorvant {

namespace {

wxString Translated(int id)
{
    return wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateString(id));
}

// The reset instruction has no name text of its own.
constexpr const char* kResetInstructionName = "Reset-instruction CutNode";

} // namespace

CutNodeViewBar* CutNodeViewBar::m_pCutNodeViewBar = nullptr;

// The static pointer is set only after CreateBar succeeds, so a failed attempt leaves it null and
// a later call with a frame tries again.
CutNodeViewBar* CutNodeViewBar::GetInstance(wxWindow* frame)
{
    if (!m_pCutNodeViewBar && frame) {
        auto* bar = new CutNodeViewBar();
        if (bar->CreateBar(frame))
            m_pCutNodeViewBar = bar;
        else
            delete bar;
    }
    return m_pCutNodeViewBar;
}

CutNodeViewBar::~CutNodeViewBar()
{
    if (m_pCutNodeViewBar == this)
        m_pCutNodeViewBar = nullptr;
    // The highlight is shared, so it is cleared only if it still belongs to this bar's viewport;
    // another viewport's shapes stay.
    if (m_pViewPort && CutNodeHighlight::GetInstance()->GetViewPort() == m_pViewPort)
        CutNodeHighlight::GetInstance()->Clear();
}

bool CutNodeViewBar::CreateBar(wxWindow* frame)
{
    SetFrameWindow(frame);
    if (!wxPanel::Create(frame, kPaneId, wxDefaultPosition, wxSize(230, 200),
                         wxTAB_TRAVERSAL | wxCLIP_CHILDREN | wxNO_BORDER))
        return false;
    CreateCutNodeGrid();
    AddRightPane(frame, "CutNodeViewBar", Translated(15875), wxSize(230, 200), false);
    return true;
}

bool CutNodeViewBar::CreateCutNodeGrid()
{
    m_pGrid2 = new QvListCtrl(this, kGridId);
    m_pGrid2->SetExtendedStyle(QvListCtrl::LVS_EX_FULLROWSELECT | QvListCtrl::LVS_EX_GRIDLINES);
    m_pGrid2->InsertColumn(0, Translated(10530), QvListCtrl::LVCFMT_LEFT, 40);
    m_pGrid2->InsertColumn(1, Translated(15640), QvListCtrl::LVCFMT_LEFT, 180);
    // Both events are needed to follow the selection: wxGrid reports a selected block and a move
    // of the current cell separately.
    m_pGrid2->Bind(wxEVT_GRID_RANGE_SELECTED, &CutNodeViewBar::OnItemchangedList, this);
    m_pGrid2->Bind(wxEVT_GRID_SELECT_CELL, &CutNodeViewBar::OnCellSelected, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pGrid2, 1, wxEXPAND);
    SetSizer(sizer);
    return true;
}

wxString CutNodeViewBar::KindName(int kind)
{
    switch (kind) {
    case CUTNODE_DO_PIERCE:
        return Translated(15645);
    case CUTNODE_UN_PIERCE:
        return Translated(15646);
    case CUTNODE_TRACE_LINE:
        return Translated(15644);
    case CUTNODE_CUT_LINE:
        return Translated(15641);
    case CUTNODE_CUT_ARC:
        return Translated(15642);
    case CUTNODE_SELECT_TOOL:
        return Translated(15643);
    case CUTNODE_LOOP_INFO:
        return Translated(15647);
    case CUTNODE_RESET_INSTRUCTION:
        return wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateString(kResetInstructionName));
    // An unknown kind gives an empty text, so its row still appears with its number.
    default:
        return wxString();
    }
}

void CutNodeViewBar::InitBar(CutNodeListPtr cutNodes, boost::shared_ptr<GlViewPort> viewPort)
{
    m_pCutNodeList = std::move(cutNodes);
    m_pViewPort = std::move(viewPort);
    InitCutNodeGrid();
}

void CutNodeViewBar::InitCutNodeGrid()
{
    CutNodeHighlight::GetInstance()->Clear();
    // Emptied together with the highlight: otherwise selecting the same ids after a refill would
    // compare equal in UpdateHighlight and draw nothing.
    m_highlightIds.clear();
    m_pGrid2->DeleteAllItems();
    if (!m_pCutNodeList)
        return;
    // Each row records its node's id.
    for (size_t i = 0; i < m_pCutNodeList->size(); ++i) {
        auto const& node = (*m_pCutNodeList)[i];
        // Numbers shown start at 1 while the list index starts at 0: the node at index 0 is row
        // "1".
        int const item = m_pGrid2->InsertItem(static_cast<int>(i), wxString::Format("%d", static_cast<int>(i + 1)));
        m_pGrid2->SetItemText(item, 1, node ? KindName(node->GetCutNodeType()) : wxString());
        // A null node still takes a row, with no kind text and -1 as its id, so the numbers keep
        // matching the path positions.
        m_pGrid2->SetItemData(item, static_cast<wxUIntPtr>(node ? node->GetID() : -1));
    }
}

void CutNodeViewBar::OnItemchangedList(wxGridRangeSelectEvent& event)
{
    ScheduleHighlight();
    event.Skip();
}

void CutNodeViewBar::OnCellSelected(wxGridEvent& event)
{
    ScheduleHighlight();
    event.Skip();
}

void CutNodeViewBar::ScheduleHighlight()
{
    // Further events are absorbed while a call is pending: five events in one batch lead to a
    // single UpdateHighlight.
    if (m_highlightPending)
        return;
    m_highlightPending = true;
    CallAfter(&CutNodeViewBar::UpdateHighlight);
}

void CutNodeViewBar::UpdateHighlight()
{
    // Reset before the early returns; left set, it would block every later ScheduleHighlight.
    m_highlightPending = false;
    if (!m_pCutNodeList)
        return;
    std::vector<int64_t> ids;
    for (int item : m_pGrid2->GetSelectedItems())
        ids.push_back(static_cast<int64_t>(m_pGrid2->GetItemData(item)));
    // An unchanged selection costs no shape building and no repaint.
    if (ids == m_highlightIds)
        return;
    m_highlightIds = ids;
    auto shapes = boost::make_shared<SequenceSimulateShapeList>();
    // Ids without a node in the list add no shapes. With nothing selected the shape list is empty,
    // and setting it removes the earlier highlight.
    for (int64_t id : ids)
        if (auto const node = m_pCutNodeList->GetCutNodeByID(id)) {
            auto const own = CutNodeManager::CutNode2SimShape(node);
            shapes->insert(shapes->end(), own->begin(), own->end());
        }
    auto* const highlight = CutNodeHighlight::GetInstance();
    highlight->SetShapes(m_pViewPort, shapes);
    if (auto const messenger = SheetViewMessenger::Current())
        messenger->Invalidate(m_pViewPort);
}

} // namespace Quorvant
