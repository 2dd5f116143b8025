#pragma once
// The "Start Cut Property" pane: the selected start cuts, their end cut and their leads in
// its grid (PatternLoopStartCutPropertyPresenter decides what), hidden at creation. A changed
// value (wxEVT_PG_CHANGED) files its command at once; the view's repaint and the grid's
// rebuild follow after the grid's own event (CallAfter), which the grid does not allow inside
// it.
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/IStartCutLeadPanel.h"
#include "cutfeature/editor/PatternLoopStartCutPropertyPresenter.h"
#include "cutfeature/editor/ui/CutFeaturePropertyPanelBase.h"

class wxPropertyGridEvent;
class wxPGProperty;

namespace Quorvant {

class PatternLoopStartCutPropertyPanel : public CutFeaturePropertyPanelBase,
                                         public IStartCutLeadPanel,
                                         private IStartCutPropertyView {
public:
    static constexpr int kPanelId = 13447;
    static constexpr PaneSpec kSpec{kPanelId, CutFeatureEditorText::StartCutPanelCaption, "StartCutProperty", false};

    // The panel; the first call with a parent creates it. Null when it does not exist and
    // cannot be created. Later calls ignore the argument.
    static PatternLoopStartCutPropertyPanel* GetInstance(wxWindow* parent);

    void DisplayLoopLead(EditorData const& data, PatternLoopStartCutListPtr startCuts, std::vector<Point2D> const& points,
                         LeadAssignmentRulePtr leadRule) override;

    EditorData GetEditorData() const override { return CutFeaturePropertyPanelBase::GetEditorData(); }
    void SetEditorData(EditorData const& data) override { CutFeaturePropertyPanelBase::SetEditorData(data); }
    bool IsPaneVisible() const override { return CutFeaturePropertyPanelBase::IsPaneVisible(); }
    void ShowBar(bool show, bool delay) override { CutFeaturePropertyPanelBase::ShowBar(show, delay); }

    PatternLoopStartCutPropertyPresenter& GetPresenter() { return m_presenter; }

private:
    friend class CutFeaturePropertyPanelBase;
    PatternLoopStartCutPropertyPanel();

    void ShowPage(StartCutPropertyPage const& page) override;
    void RefreshRelativeView() override;
    void OnPropertyChanged(wxPropertyGridEvent& event);

    static PatternLoopStartCutPropertyPanel* s_pInstance;

    PatternLoopStartCutPropertyPresenter m_presenter;
};

} // namespace Quorvant
