#include "cutfeature/editor/ui/PatternLoopStartCutPropertyPanel.h"

#include "uilib/ui/NumberProp.h"
#include "uilib/ui/XGridProperty.h"

#include <wx/docview.h>
#include <wx/propgrid/propgrid.h>

namespace Quorvant {

namespace {

wxString Wx(std::string const& text)
{
    return wxString::FromUTF8(text);
}

// The value of a number row as a double (the grid keeps it as text or as a number).
double NumberOf(wxVariant const& value, double fallback)
{
    if (value.GetType() == "double")
        return value.GetDouble();
    if (value.GetType() == "long")
        return static_cast<double>(value.GetLong());
    double number = fallback;
    return value.GetString().ToCDouble(&number) ? number : fallback;
}

// The editor and its actions reach the panel through the link once this library is loaded.
const bool kLinked = (CutFeaturePanelLink::Install(CutFeaturePanelKind::StartCut,
                                                   []() -> ICutFeaturePanel* {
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
    m_itemIds.clear();
    m_pGrid->Clear();
    m_pGrid->SetWindowStyleFlag(m_pGrid->GetWindowStyleFlag() | wxPG_BOLD_MODIFIED);
    for (StartCutPropertyGroup const& group : page.groups) {
        wxPGProperty* const category = m_pGrid->Append(new wxPropertyCategory(Wx(group.caption)));
        for (StartCutPropertyItem const& item : group.items) {
            XGridProperty* row = nullptr;
            if (item.kind == StartCutPropertyItem::Kind::Choice) {
                wxArrayString options;
                for (std::string const& o : item.options)
                    options.Add(Wx(o));
                row = new XGridProperty(Wx(item.name), Wx(item.text), options);
            } else {
                row = new NumberProp(Wx(item.name), wxVariant(item.value), item.decimals);
            }
            // Both lead groups hold items of one label: the name is made unique.
            row->SetName(wxString::Format("%d.%d", group.id, item.id));
            m_pGrid->AppendIn(category, row);
            row->HighlightText(item.red);
            if (item.readOnly)
                m_pGrid->SetPropertyReadOnly(row, true);
            if (!item.enabled)
                m_pGrid->EnableProperty(row, false);
            if (item.registered)
                m_itemIds.emplace(row, std::make_pair(group.id, item.id));
        }
        category->SetExpanded(true);
    }
    Layout();
    m_pGrid->Refresh();
    if (!IsPaneVisible())
        ShowBar(true, false);
}

wxPGProperty* PatternLoopStartCutPropertyPanel::FindRow(int groupId, int itemId) const
{
    return m_pGrid->GetProperty(wxString::Format("%d.%d", groupId, itemId));
}

void PatternLoopStartCutPropertyPanel::RefreshRelativeView()
{
    if (wxView* const view = GetRelativeView()) {
        if (wxWindow* const frame = view->GetFrame())
            frame->Refresh(true);
    }
}

void PatternLoopStartCutPropertyPanel::OnPropertyChanged(wxPropertyGridEvent& event)
{
    if (m_presenter.IsRefreshing())
        return;
    auto const found = m_itemIds.find(event.GetProperty());
    if (found == m_itemIds.end())
        return;
    auto const [groupId, itemId] = found->second;
    StartCutPropertyGroup const* const group = m_presenter.GetPage().Find(groupId);
    StartCutPropertyItem const* const item = group ? group->Find(itemId) : nullptr;
    wxVariant const value = event.GetProperty()->GetValue();
    double const number = NumberOf(value, item ? item->value : 0.0);
    std::string const text(value.GetString().utf8_str());
    m_presenter.ApplyEdit(groupId, itemId, number, text);
    // The grid is rebuilt after its own event has returned.
    CallAfter([this] { m_presenter.Redisplay(); });
}

} // namespace Quorvant
