#pragma once
// The "Corner Feature Property" pane: the corner panel's page in its grid
// (CornerPropertyPresenter decides what). A changed value (wxEVT_PG_CHANGED) files its command
// at once; the refusal box or the view's repaint and the grid's refill follow after the grid's
// own event (CallAfter).
#include "cutfeature/editor/CornerPropertyPresenter.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/ICornerPanel.h"
#include "cutfeature/editor/ui/CutFeaturePropertyPanelBase.h"

class wxPropertyGridEvent;

namespace Quorvant {

class CornerPropertyPanel : public CutFeaturePropertyPanelBase, public ICornerPanel, private IStartCutPropertyView {
public:
    static constexpr int kPanelId = 13440;
    static constexpr PaneSpec kSpec{kPanelId, CutFeatureEditorText::CornerPanelCaption, "CornerProperty", true};

    // The panel; the first call with a parent creates it. Null when it does not exist and
    // cannot be created. Later calls ignore the argument.
    static CornerPropertyPanel* GetInstance(wxWindow* parent);

    tagCornerType GetCornerType() const override { return m_presenter.GetCornerType(); }
    double GetCornerVal() const override { return m_presenter.GetCornerVal(); }
    void DisplayCornerData(tagCornerType type, double value) override;
    void DisplayCornerData(EditorData const& data, PatternLoopCornerListPtr allCorners, CornerListPtr corners) override;

    EditorData GetEditorData() const override { return CutFeaturePropertyPanelBase::GetEditorData(); }
    void SetEditorData(EditorData const& data) override { CutFeaturePropertyPanelBase::SetEditorData(data); }
    bool IsPaneVisible() const override { return CutFeaturePropertyPanelBase::IsPaneVisible(); }
    void ShowBar(bool show, bool delay) override { CutFeaturePropertyPanelBase::ShowBar(show, delay); }

    CornerPropertyPresenter& GetPresenter() { return m_presenter; }

private:
    friend class CutFeaturePropertyPanelBase;
    CornerPropertyPanel();

    void ShowPage(StartCutPropertyPage const& page) override;
    void RefreshRelativeView() override;
    void OnPropertyChanged(wxPropertyGridEvent& event);

    static CornerPropertyPanel* s_pInstance;

    CornerPropertyPresenter m_presenter;
};

} // namespace Quorvant
