#pragma once
// The "Loop Tool Information" pane: the tools and conditions of the picked loops in its form
// (PatternLoopToolPropertyDlg), which takes the place of the grid, kept hidden. The form's
// commands are made for the view and editor of the editor data last given.
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/ILoopToolPanel.h"
#include "cutfeature/editor/ui/CutFeaturePropertyPanelBase.h"

namespace Quorvant {

class PatternLoopToolPropertyDlg;

class PatternLoopToolPropertyPanel : public CutFeaturePropertyPanelBase, public ILoopToolPanel {
public:
    static constexpr int kPanelId = 13448;
    static constexpr PaneSpec kSpec{kPanelId, CutFeatureEditorText::ToolPanelCaption, "LoopToolProperty", true};

    // The panel; the first call with a parent creates it. Null when it does not exist and
    // cannot be created. Later calls ignore the argument.
    static PatternLoopToolPropertyPanel* GetInstance(wxWindow* parent);

    void DisplayLoopToolInfo(EditorData const& data, PatternLoopToolListPtr tools, PatternLoopStartCutListPtr startCuts,
                             LeadAssignmentRulePtr leadRule, ToolAssignmentRulePtr toolRule,
                             ConditionTypeListPtr conditionTypes) override;

    EditorData GetEditorData() const override { return CutFeaturePropertyPanelBase::GetEditorData(); }
    void SetEditorData(EditorData const& data) override { CutFeaturePropertyPanelBase::SetEditorData(data); }
    bool IsPaneVisible() const override { return CutFeaturePropertyPanelBase::IsPaneVisible(); }
    void ShowBar(bool show, bool delay) override { CutFeaturePropertyPanelBase::ShowBar(show, delay); }

    PatternLoopToolPropertyDlg* GetForm() const { return m_pForm; }

private:
    friend class CutFeaturePropertyPanelBase;
    PatternLoopToolPropertyPanel() = default;

    void AddForm();

    static PatternLoopToolPropertyPanel* s_pInstance;

    PatternLoopToolPropertyDlg* m_pForm = nullptr;
};

} // namespace Quorvant
