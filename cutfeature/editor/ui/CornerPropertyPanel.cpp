#include "cutfeature/editor/ui/CornerPropertyPanel.h"

#include <wx/propgrid/propgrid.h>

namespace Quorvant {

namespace {

// The editor and its actions reach the panel through the link once this library is loaded.
const bool kLinked = (CutFeaturePanelLink::Install(CutFeaturePanelKind::Corner,
                                                   []() -> ICutFeaturePanel* { return CornerPropertyPanel::GetInstance(nullptr); }),
                      true);

} // namespace

CornerPropertyPanel* CornerPropertyPanel::s_pInstance = nullptr;

CornerPropertyPanel* CornerPropertyPanel::GetInstance(wxWindow* parent)
{
    return Instance(s_pInstance, parent);
}

CornerPropertyPanel::CornerPropertyPanel() : m_presenter(*this)
{
    Bind(wxEVT_PG_CHANGED, &CornerPropertyPanel::OnPropertyChanged, this);
}

void CornerPropertyPanel::DisplayCornerData(tagCornerType type, double value)
{
    m_presenter.DisplayCornerData(type, value);
}

void CornerPropertyPanel::DisplayCornerData(EditorData const& data, PatternLoopCornerListPtr allCorners,
                                            CornerListPtr corners)
{
    SetEditorData(data);
    m_presenter.DisplayCornerData(data, std::move(allCorners), std::move(corners));
}

void CornerPropertyPanel::ShowPage(StartCutPropertyPage const& page)
{
    FillGrid(page);
}

void CornerPropertyPanel::RefreshRelativeView()
{
    RepaintRelativeView();
}

void CornerPropertyPanel::OnPropertyChanged(wxPropertyGridEvent& event)
{
    if (m_presenter.IsRefreshing())
        return;
    auto edit = EditOf(event.GetProperty(), m_presenter.GetPage());
    if (!edit)
        return;
    // A kind change takes the value the value row shows, also an entry refused before.
    if (edit->itemId == CutFeatureEditorText::CornerTypeItem)
        if (auto const shown = EditOf(FindRow(edit->groupId, CutFeatureEditorText::CornerValueItem), m_presenter.GetPage()))
            edit->number = shown->number;
    CornerPropertyPresenter::EditOutcome const outcome =
        m_presenter.ApplyEdit(edit->groupId, edit->itemId, edit->number, edit->text);
    // The box, or the repaint and the refill, after the grid's own event has returned.
    if (outcome != CornerPropertyPresenter::EditOutcome::None)
        CallAfter([this, outcome] { m_presenter.Finish(outcome); });
}

} // namespace Quorvant
