#pragma once
// The NC pane: a dockable pane of the main frame that lists the NC program of a sheet (row
// number and NC text), lets the user edit a row's text in place (after a double click, F2 or
// the grid's menu command "Edit Row"; a click only selects) and marks the rows edited by
// hand, copies the selected rows,
// and saves the rows as the NC file with its button. Selecting rows shows their cut nodes on
// the sheet view through the NC simulation editor (NCViewPresenter does the work). One pane
// per process: the frame host creates it with its main frame; the sheet fills it (InitBar)
// after NC generation and shows it.
#include "postprocessor/NCViewPresenter.h"
#include "uilib/ui/XBarBase.h"

#include <wx/grid.h>

class wxButton;

namespace Quorvant {

class CGridListCtrlEx_CopyNC;

class NCViewBar : public XBarBase {
public:
    static constexpr int kPaneId = 18950;
    static constexpr int kGridId = 18951;
    static constexpr int kButtonId = 18952;
    // The command of the grid's menu that edits the row under the pointer.
    static constexpr int kEditRowId = 18953;

    // The pane, created hidden as a right-docked, floatable pane of the frame on the first
    // call with a frame; later calls return it whatever they pass; null before it exists or
    // when it could not be created.
    static NCViewBar* GetInstance(wxWindow* frame);

    ~NCViewBar() override;

    // Keeps the five, refills the grid and selects row 0, whose simulation follows at once.
    void InitBar(const std::string& sheetName, SequenceSimulateShapeListPtr simShapes,
                 std::shared_ptr<NCCodeData> codeData, MacRouterEditorPtr editor, const std::string& ncFileExt);

    // The save button's work.
    void OnSaveNCCode();

    NCViewPresenter& GetPresenter() { return m_presenter; }
    CGridListCtrlEx_CopyNC* GetNCGrid() const { return m_gridNC; }
    wxButton* GetSaveButton() const { return m_btnSaveNC; }

private:
    NCViewBar() = default;
    bool CreateBar(wxWindow* frame);
    void AdjustLayout();
    // The code column fills the grid's width beside the number column.
    void FitCodeColumn();
    void OnGridMotion(wxMouseEvent& event);
    void InitNCGrid();
    void OnSize(wxSizeEvent& event);
    void OnSelectionChanged(wxGridRangeSelectEvent& event);
    void OnCellSelected(wxGridEvent& event);
    void OnEditorShown(wxGridEvent& event);
    void OnRowMenu(wxGridEvent& event);
    // One simulation per burst of selection changes, on the next idle.
    void ScheduleSimulation();
    void Simulate();

    NCViewPresenter m_presenter;
    CGridListCtrlEx_CopyNC* m_gridNC = nullptr;
    wxButton* m_btnSaveNC = nullptr;
    bool m_bInitGrid = false;
    bool m_simulationPending = false;

    static NCViewBar* m_pNCViewBar;
};

} // namespace Quorvant
