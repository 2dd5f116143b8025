/*
 * Shows the tool form in the pane where the property grid would stand. AddForm swaps the form in
 * once, whichever of GetInstance and DisplayLoopToolInfo comes first, and later calls find it in
 * place. DisplayLoopToolInfo then passes the picked loops' data to the form's presenter and opens
 * the pane.
 */
#include "cutfeature/editor/ui/PatternLoopToolPropertyPanel.h"

#include "cutfeature/editor/ui/PatternLoopToolPropertyDlg.h"

#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

namespace Quorvant {

PatternLoopToolPropertyPanel* PatternLoopToolPropertyPanel::s_pInstance = nullptr;

PatternLoopToolPropertyPanel* PatternLoopToolPropertyPanel::GetInstance(wxWindow* parent)
{
    PatternLoopToolPropertyPanel* const panel = Instance(s_pInstance, parent);
    if (panel && parent)
        panel->AddForm();
    return panel;
}

void PatternLoopToolPropertyPanel::AddForm()
{
    if (m_pForm)
        return;
    // The grid is hidden, not destroyed, so code that reaches it through GetGrid still finds a
    // window.
    if (GetGrid())
        GetGrid()->Hide();
    // The form is a child of the panel, so wxWidgets deletes it; the panel must not.
    m_pForm = new PatternLoopToolPropertyDlg(this, [this] { RepaintRelativeView(); });
    if (wxSizer* const sizer = GetSizer())
        sizer->Add(m_pForm, 1, wxEXPAND);
    Layout();
}

void PatternLoopToolPropertyPanel::DisplayLoopToolInfo(EditorData const& data, PatternLoopToolListPtr tools,
                                                       PatternLoopStartCutListPtr startCuts,
                                                       LeadAssignmentRulePtr leadRule, ToolAssignmentRulePtr toolRule,
                                                       ConditionTypeListPtr conditionTypes)
{
    SetEditorData(data);
    AddForm();
    m_pForm->GetPresenter().Display(data, std::move(tools), std::move(startCuts), std::move(leadRule),
                                    std::move(toolRule), std::move(conditionTypes));
    // The pane is opened after the form is filled, and a visible pane is left as it is.
    if (!IsPaneVisible())
        ShowBar(true, false);
}

namespace {

// The editor and its actions reach the panel through the link once this library is loaded.
const bool kPatternLoopToolPropertyPanelLinked = (CutFeaturePanelLink::Install(CutFeaturePanelKind::Tool,
                                                   []() -> ICutFeaturePanel* { return PatternLoopToolPropertyPanel::GetInstance(nullptr); }),
                      true);

} // namespace

} // namespace Quorvant
