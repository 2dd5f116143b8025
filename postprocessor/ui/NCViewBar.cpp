#include "postprocessor/ui/NCViewBar.h"

#include "postprocessor/ui/CGridListCtrlEx_CopyNC.h"
#include "uilib/ui/CGridColumnTraitEdit.h"
#include "uilib/ui/CGridColumnTraitText.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/FileDialogWildcard.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>

namespace Quorvant {

namespace {

constexpr int kCaptionText = 18800;    // "NC Code"
constexpr int kNumText = 10530;        // "Num"
constexpr int kSaveButtonText = 18801; // "Save NC Code"
constexpr int kEditRowText = 18802;    // "Edit Row"
constexpr int kCodeColumnWidth = 180;
// The room a grid cell keeps beside its text.
constexpr int kCellMargins = 6;
// Twice a pane's share of its dock (the manager's default is 100000).
constexpr int kDockProportion = 200000;

wxString Translated(int id)
{
    return wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateString(id));
}

std::optional<std::string> ChooseWithDialog(const std::string& initialName, const std::string& filter)
{
    // A plain save dialog: the overwrite question is the pane's own.
    wxFileDialog dialog(nullptr, wxString(), wxString(), wxString::FromUTF8(initialName),
                        FileDialogWildcard::From(filter), wxFD_SAVE);
    return FileDialogSeam::Choose(dialog);
}

} // namespace

NCViewBar* NCViewBar::m_pNCViewBar = nullptr;

NCViewBar* NCViewBar::GetInstance(wxWindow* frame)
{
    if (!m_pNCViewBar && frame) {
        auto* bar = new NCViewBar();
        if (bar->CreateBar(frame))
            m_pNCViewBar = bar;
        else
            delete bar;
    }
    return m_pNCViewBar;
}

NCViewBar::~NCViewBar()
{
    if (m_pNCViewBar == this)
        m_pNCViewBar = nullptr;
}

bool NCViewBar::CreateBar(wxWindow* frame)
{
    SetFrameWindow(frame);
    if (!wxPanel::Create(frame, kPaneId, wxDefaultPosition, wxSize(230, 200),
                         wxTAB_TRAVERSAL | wxCLIP_CHILDREN | wxNO_BORDER))
        return false;
    m_presenter.SetSavePathChooser(&ChooseWithDialog);

    m_gridNC = new CGridListCtrlEx_CopyNC(this, kGridId, m_presenter);
    m_gridNC->InsertHiddenLabelColumn();
    m_gridNC->InsertColumnTrait(1, Translated(kNumText), QvListCtrl::LVCFMT_LEFT, 40, 1, new CGridColumnTraitText());
    m_gridNC->InsertColumnTrait(2, Translated(kCaptionText), QvListCtrl::LVCFMT_LEFT, kCodeColumnWidth, 2,
                                new CGridColumnTraitEdit(CELL_EDITOR_TEXT));
    m_gridNC->SetExtendedStyle(QvListCtrl::LVS_EX_FULLROWSELECT | QvListCtrl::LVS_EX_GRIDLINES);
    m_gridNC->DisableDragColMove();
    m_gridNC->Bind(wxEVT_GRID_COL_SORT, [](wxGridEvent& event) { event.Veto(); });
    m_gridNC->Bind(wxEVT_GRID_RANGE_SELECTED, &NCViewBar::OnSelectionChanged, this);
    m_gridNC->Bind(wxEVT_GRID_SELECT_CELL, &NCViewBar::OnCellSelected, this);
    m_gridNC->Bind(wxEVT_GRID_EDITOR_SHOWN, &NCViewBar::OnEditorShown, this);
    m_gridNC->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &NCViewBar::OnRowMenu, this);

    m_btnSaveNC = new wxButton(this, kButtonId, Translated(kSaveButtonText));
    m_btnSaveNC->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveNCCode(); });
    Bind(wxEVT_SIZE, &NCViewBar::OnSize, this);
    AdjustLayout();

    m_gridNC->GetGridWindow()->Bind(wxEVT_MOTION, &NCViewBar::OnGridMotion, this);

    AddRightPane(frame, "NCViewBar", Translated(kCaptionText), wxSize(230, 200), false);
    if (wxAuiManager* manager = wxAuiManager::GetManager(frame)) {
        // The program is the pane's content: it takes half of the dock's height, the panes
        // beside it share the other half.
        if (wxAuiPaneInfo& pane = manager->GetPane(this); pane.IsOk())
            pane.dock_proportion = kDockProportion;
    }
    return true;
}

void NCViewBar::OnSize(wxSizeEvent& event)
{
    AdjustLayout();
    event.Skip();
}

void NCViewBar::AdjustLayout()
{
    if (!m_gridNC || !m_btnSaveNC)
        return;
    const wxSize size = GetClientSize();
    const int h = size.y;
    // The button's strip is a twentieth of the height, but never lower than the button
    // itself: a pane docked among others is often too low for a twentieth to be pressed.
    const int natural = m_btnSaveNC->GetBestSize().y;
    const int strip = h / 20 >= natural ? h / 20 : std::min(natural, h);
    const int gridHeight = h / 20 >= natural ? h * 19 / 20 : h - strip;
    m_gridNC->SetSize(0, 0, size.x, gridHeight);
    m_btnSaveNC->SetSize(0, gridHeight, size.x, strip);
    FitCodeColumn();
}

void NCViewBar::FitCodeColumn()
{
    // The code column takes the width the number column leaves, a vertical scroll bar's width
    // kept free so that a long program brings no sideways scrolling; in a pane too narrow
    // for that it keeps the number column's width.
    const int outside = std::max(m_gridNC->GetSize().x - m_gridNC->GetClientSize().x,
                                 wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_gridNC));
    const int free = m_gridNC->GetSize().x - outside - m_gridNC->GetRowLabelSize() - m_gridNC->GetColSize(1);
    const int width = std::max(free, m_gridNC->GetColSize(1));
    if (m_gridNC->GetColSize(2) != width)
        m_gridNC->SetColSize(2, width);
}

void NCViewBar::OnGridMotion(wxMouseEvent& event)
{
    event.Skip();
    // A row that the code column cuts shows its whole text as the tip.
    wxWindow* cells = m_gridNC->GetGridWindow();
    const wxPoint at = m_gridNC->CalcUnscrolledPosition(event.GetPosition());
    const int row = m_gridNC->YToRow(at.y);
    const int column = m_gridNC->XToCol(at.x);
    wxString tip;
    if (row != wxNOT_FOUND && column == 2) {
        const wxString text = m_gridNC->GetCellValue(row, column);
        const wxFont font = m_gridNC->GetDefaultCellFont();
        int width = 0, height = 0;
        m_gridNC->GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
        wxRect cell = m_gridNC->CellToRect(row, column);
        cell.SetPosition(m_gridNC->CalcScrolledPosition(cell.GetPosition()));
        cell.Intersect(wxRect(cells->GetClientSize()));
        if (width + kCellMargins > cell.width)
            tip = text;
    }
    if (tip != cells->GetToolTipText())
        tip.empty() ? cells->UnsetToolTip() : cells->SetToolTip(tip);
}

void NCViewBar::InitBar(const std::string& sheetName, SequenceSimulateShapeListPtr simShapes,
                        std::shared_ptr<NCCodeData> codeData, MacRouterEditorPtr editor, const std::string& ncFileExt)
{
    m_presenter.InitBar(sheetName, std::move(simShapes), std::move(codeData), std::move(editor), ncFileExt);
    m_bInitGrid = true;
    InitNCGrid();
    m_bInitGrid = false;
    m_gridNC->SelectRow(0, true);
}

void NCViewBar::InitNCGrid()
{
    if (m_gridNC->IsCellEditControlEnabled())
        m_gridNC->DisableCellEditControl();
    m_gridNC->SetItemCount(m_presenter.GetRowCount());
}

void NCViewBar::OnSelectionChanged(wxGridRangeSelectEvent& event)
{
    event.Skip();
    if (!m_bInitGrid && event.Selecting())
        ScheduleSimulation();
}

void NCViewBar::OnCellSelected(wxGridEvent& event)
{
    event.Skip();
    if (!m_bInitGrid && event.Selecting())
        ScheduleSimulation();
}

void NCViewBar::ScheduleSimulation()
{
    if (m_simulationPending)
        return;
    m_simulationPending = true;
    CallAfter(&NCViewBar::Simulate);
}

void NCViewBar::Simulate()
{
    m_simulationPending = false;
    const std::vector<int> rows = m_gridNC->GetSelectedItems();
    if (!rows.empty())
        m_presenter.SimulateRows(rows);
}

void NCViewBar::OnEditorShown(wxGridEvent& event)
{
    event.Skip();
    m_presenter.BeginEdit(event.GetRow(), event.GetCol());
}

void NCViewBar::OnRowMenu(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int item = m_gridNC->ItemOfRow(row);
    if (item < 0)
        return;
    // The row under the pointer becomes the selection unless it is part of it.
    if (!m_gridNC->IsRowSelected(item)) {
        m_gridNC->ClearSelection();
        m_gridNC->SelectRow(item, true);
    }
    if (m_gridNC->GetGridCursorRow() != row)
        m_gridNC->SetGridCursor(row, 2);
    wxMenu menu;
    menu.Append(kEditRowId, Translated(kEditRowText) + "\tF2");
    if (m_gridNC->GetPopupMenuSelectionFromUser(menu) == kEditRowId)
        m_gridNC->StartEdit(item, 2);
}

void NCViewBar::OnSaveNCCode()
{
    m_presenter.SaveNCCode();
}

} // namespace Quorvant
