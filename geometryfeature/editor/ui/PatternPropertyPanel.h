#pragma once
// The dockable pane "Geometry Property" of the geometry editor: the selected patterns shown
// by PatternPropertyPresenter in the panel's property grid. One instance per program,
// created by the first GetInstance with a parent frame (the frame library's main frame); a
// pane of the frame's wxAuiManager when it has one, docked right, floatable and closable.
//
// A changed value (wxEVT_PG_CHANGED) is handled after the grid's own event has returned
// (CallAfter): the presenter may refuse it with a message box and refill the grid, which the
// grid does not allow inside its event.
#include "geometryfeature/editor/IPatternPropertyView.h"
#include "geometryfeature/editor/PatternPropertyPresenter.h"
#include "geometryfeature/editor/ui/GeometryFeaturePropertyPanelBase.h"
#include "geometryfeature/editor/ui/PropertyPageView.h"


class wxHeaderCtrlSimple;

namespace Quorvant {

class PatternPropertyPanel : public GeometryFeaturePropertyPanelBase {
public:
    static constexpr int kPanelId = 12750;
    static constexpr int kGridId = 2;
    static constexpr int kBestWidth = 230;
    static constexpr int kBestHeight = 200;

    // The panel; the first call with a parent creates it. Null when it does not exist and
    // cannot be created. Later calls ignore the argument.
    static PatternPropertyPanel* GetInstance(wxWindow* parent);

    ~PatternPropertyPanel() override;

    // Shows the patterns (the selection list itself is kept) and the pane.
    void DisplayPatProp(PatternLoopListPtr loops, PatternListPtr patterns);

    PatternPropertyPresenter& GetPresenter() { return m_presenter; }
    // The column titles above the grid, shown for a selection of any count but one.
    wxHeaderCtrlSimple* GetHeader() const { return m_view.GetHeader(); }
    // The titles of its two columns (empty before a page with a header was shown).
    wxString GetColumnTitle(int column) const { return m_view.GetColumnTitle(column); }

private:
    PatternPropertyPanel();
    bool CreatePanel(wxWindow* parent);

    static PatternPropertyPanel* s_pInstance;

    // The grid's rows with the presenter's row key behind each; emptied by every fill.
    PropertyPageView m_view;
    PatternPropertyPresenter m_presenter;
};

} // namespace Quorvant
