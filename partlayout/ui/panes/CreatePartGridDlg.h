#pragma once
// The grid bar of the sheet editor (template 30167): part spacing 3902 (the option's part
// distance, 4 decimals) or "Common Cut" 1126, which greys the spacing; rows 1367 and columns
// 1351 (2, no decimals); the direction of growth 1113 (the index is the grid direction);
// "Preview" 1368 puts the grid into the action's preview list and repaints the view, "OK"
// 1148 does the same, sets grid-created and hides, "Quit Current Action" 1085 sets cancelled
// and hides. The grid-creation action polls the two flags. Background RGB(239, 247, 253).
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/ui/panes/FloatingActionBar.h"
#include "partlayout/ui/panes/GridControls.h"

class wxCommandEvent;

namespace Quorvant {

class CreatePartGridDlg : public FloatingActionBar, public ICreatePartGridBar {
public:
    static constexpr int TemplateID = 30167;
    static constexpr int SpacingID = GridControls::SpacingID;
    static constexpr int CommonCutID = GridControls::CommonCutID;
    static constexpr int RowsID = 1367;
    static constexpr int ColumnsID = 1351;
    static constexpr int DirectionID = 1113;
    static constexpr int PreviewID = 1368;
    static constexpr int OkID = 1148;
    static constexpr int QuitID = 1085;

    CreatePartGridDlg();

    void ShowPartGridDlg(const boost::shared_ptr<GlViewPort>& viewPort, PartPlacementListPtr partPmts,
                         PartInstanceListPtr partInsts, PartPlacementPtr partPmt,
                         PartPlacementListPtr preview) override;
    int IsCanceled() const override { return m_bCanceled; }
    int IsCreateGrid() const override { return m_bCreateGrid; }

    // The buttons' work, also for tests.
    void OnPreview();
    void OnOK();
    void OnQuit();

protected:
    void OnPanelCreated(wxPanel& panel) override;

private:
    // Builds the grid from the controls into the preview list; false when refused.
    bool BuildGrid();
    void OnCommonCut(wxCommandEvent& event);

    boost::shared_ptr<GlViewPort> m_pViewPort;
    PartPlacementListPtr m_pPartPmts;
    PartInstanceListPtr m_pPartInsts;
    PartPlacementPtr m_pPartPmt;
    PartPlacementListPtr m_pPreview;
    int m_bCanceled = 0;
    int m_bCreateGrid = 0;
};

} // namespace Quorvant
