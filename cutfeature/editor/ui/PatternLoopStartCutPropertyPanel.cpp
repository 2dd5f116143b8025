/*
 * Carries data between the start-cut presenter and the property grid. DisplayLoopLead hands a
 * selection to the presenter, which answers through ShowPage, where the grid is filled. A grid
 * edit travels back through OnPropertyChanged to ApplyEdit, and the presenter's Redisplay rebuilds
 * the page after the event.
 */
#include "cutfeature/editor/ui/PatternLoopStartCutPropertyPanel.h"

#include <wx/propgrid/propgrid.h>

namespace Quorvant {

namespace {

// The editor and its actions reach the panel through the link once this library is loaded.
const bool kPatternLoopStartCutPropertyPanelLinked = (CutFeaturePanelLink::Install(CutFeaturePanelKind::StartCut,
                                                   []() -> ICutFeaturePanel* {
                                                       // With a null parent this returns the existing panel
                                                       // and cannot create one, so it yields null until
                                                       // GetInstance has been called with a parent.
                                                       return PatternLoopStartCutPropertyPanel::GetInstance(nullptr);
                                                   }),
                      true);

} // namespace

PatternLoopStartCutPropertyPanel* PatternLoopStartCutPropertyPanel::s_pInstance = nullptr;

PatternLoopStartCutPropertyPanel* PatternLoopStartCutPropertyPanel::GetInstance(wxWindow* parent)
{
    return Instance(s_pInstance, parent);
}

PatternLoopStartCutPropertyPanel::PatternLoopStartCutPropertyPanel() : m_presenter(*this)
{
    Bind(wxEVT_PG_CHANGED, &PatternLoopStartCutPropertyPanel::OnPropertyChanged, this);
}

void PatternLoopStartCutPropertyPanel::DisplayLoopLead(EditorData const& data, PatternLoopStartCutListPtr startCuts,
                                                       std::vector<Point2D> const& points, LeadAssignmentRulePtr leadRule)
{
    SetEditorData(data);
    m_presenter.DisplayLoopLead(data, std::move(startCuts), points, std::move(leadRule));
}

void PatternLoopStartCutPropertyPanel::ShowPage(StartCutPropertyPage const& page)
{
    FillGrid(page);
}

void PatternLoopStartCutPropertyPanel::RefreshRelativeView()
{
    RepaintRelativeView();
}

void PatternLoopStartCutPropertyPanel::OnPropertyChanged(wxPropertyGridEvent& event)
{
    // Values the presenter puts into the grid while it refreshes are not edits by the user and
    // must not file commands.
    if (m_presenter.IsRefreshing())
        return;
    auto const edit = EditOf(event.GetProperty(), m_presenter.GetPage());
    if (!edit)
        return;
    m_presenter.ApplyEdit(edit->groupId, edit->itemId, edit->number, edit->text);
    // The grid is rebuilt after its own event has returned.
    CallAfter([this] { m_presenter.Redisplay(); });
}

} // namespace Quorvant
