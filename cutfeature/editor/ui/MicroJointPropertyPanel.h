#pragma once
// The "Micro Joint Property" pane: the selected micro-joints in its grid
// (MicroJointPropertyPresenter decides what) and, once a selection has been given, the
// "Adjust MicroJoint Position" button in a strip below it (grid and button share the height
// 19 : 1). A changed value (wxEVT_PG_CHANGED) files its command at once; the refusal box or
// the view's repaint and the grid's refill follow after the grid's own event (CallAfter). The
// button is enabled (wxEVT_UPDATE_UI) while the joints shown lie at one position and switches
// moving mode on.
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/IMicroJointPanel.h"
#include "cutfeature/editor/MicroJointPropertyPresenter.h"
#include "cutfeature/editor/ui/CutFeaturePropertyPanelBase.h"

class wxButton;
class wxPropertyGridEvent;

namespace Quorvant {

class MicroJointPropertyPanel : public CutFeaturePropertyPanelBase,
                                public IMicroJointPanel,
                                private IStartCutPropertyView {
public:
    static constexpr int kPanelId = 13441;
    static constexpr int kButtonId = 13446;
    static constexpr PaneSpec kSpec{kPanelId, CutFeatureEditorText::MicroJointPanelCaption, "MicroJointProperty", true};

    // The panel; the first call with a parent creates it. Null when it does not exist and
    // cannot be created. Later calls ignore the argument.
    static MicroJointPropertyPanel* GetInstance(wxWindow* parent);

    void DisplayMJData(EditorData const& data, PatternLoopMicroJointListPtr allLoopJoints, MicroJointListPtr joints,
                       boost::shared_ptr<Point2DList> points) override;
    int IsChangingMJPt() const override { return m_presenter.IsChangingMJPt(); }
    void IsChangingMJPt(int moving) override { m_presenter.IsChangingMJPt(moving); }

    EditorData GetEditorData() const override { return CutFeaturePropertyPanelBase::GetEditorData(); }
    void SetEditorData(EditorData const& data) override { CutFeaturePropertyPanelBase::SetEditorData(data); }
    bool IsPaneVisible() const override { return CutFeaturePropertyPanelBase::IsPaneVisible(); }
    void ShowBar(bool show, bool delay) override { CutFeaturePropertyPanelBase::ShowBar(show, delay); }

    MicroJointPropertyPresenter& GetPresenter() { return m_presenter; }
    // Null until a selection has been given.
    wxButton* GetAdjustButton() const { return m_pAdjust; }

private:
    friend class CutFeaturePropertyPanelBase;
    MicroJointPropertyPanel();

    void ShowPage(StartCutPropertyPage const& page) override;
    void RefreshRelativeView() override;
    void OnPropertyChanged(wxPropertyGridEvent& event);
    void AddAdjustButton();

    static MicroJointPropertyPanel* s_pInstance;

    MicroJointPropertyPresenter m_presenter;
    wxButton* m_pAdjust = nullptr;
};

} // namespace Quorvant
