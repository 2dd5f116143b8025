#pragma once
// The dockable pane "Edit Part Layout" of the sheet editor: the selected placements shown by
// PartPmtPropPresenter in the pane's property grid, and the button "Set Part Spacing" under
// it, enabled for exactly one grid, which opens the grid-spacing dialog. One instance per
// program, created by the first GetInstance with the main frame; a pane of the frame's
// wxAuiManager when it has one, docked right, floatable and closable, hidden until the first
// display. Install() makes it the pane the sheet actions reach (PartPmtPropPane).
//
// A changed value is handed to the presenter after the grid's own event has returned.
#include "partlayout/editor/IPartPmtPropPane.h"
#include "partlayout/editor/PartPmtPropPresenter.h"
#include "partlayout/ui/panes/ShtLayoutPropBarBase.h"
#include "geometryfeature/editor/ui/PropertyPageView.h"

class wxButton;
class wxUpdateUIEvent;

namespace Quorvant {

class PartPmtPropBar : public ShtLayoutPropBarBase {
public:
    static constexpr int kPanelId = 14920;
    static constexpr int kButtonId = 14921;
    static constexpr int kBestWidth = 230;
    static constexpr int kBestHeight = 200;
    static constexpr int CaptionText = 14530;
    static constexpr int ButtonText = 14534;

    // The pane; the first call with a frame creates it. Null when it does not exist and
    // cannot be created. Later calls ignore the argument.
    static PartPmtPropBar* GetInstance(wxWindow* mainFrame);
    // Makes the pane (created with the frame when needed) the one of the sheet actions.
    static void Install(wxWindow* mainFrame);

    ~PartPmtPropBar() override;

    void DisplayPartPmt(PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                        boost::shared_ptr<GlViewPort> viewPort);
    void UpdatePmtProp();
    bool IsPaneVisible() const;

    PartPmtPropPresenter& GetPresenter() { return m_presenter; }
    wxButton* GetSpacingButton() const { return m_pButton; }
    wxHeaderCtrlSimple* GetHeader() const { return m_view.GetHeader(); }
    wxString GetColumnTitle(int column) const { return m_view.GetColumnTitle(column); }

private:
    PartPmtPropBar();
    bool CreatePane(wxWindow* mainFrame);

    void OnSetGridGap(wxCommandEvent& event);
    void OnUpdateClickBtn(wxUpdateUIEvent& event);

    static PartPmtPropBar* s_pInstance;

    PropertyPageView m_view;
    PartPmtPropPresenter m_presenter;
    wxButton* m_pButton = nullptr;
};

} // namespace Quorvant
