/*
 * Builds a docked grid from a page of groups and items, and turns a changed row back into the ids
 * and values of an edit. FillGrid records the registered rows in a map keyed by row pointer, and
 * EditOf looks rows up there, so it answers only for rows of the latest fill. CreatePane has to
 * succeed before anything touches the grid, because the grid is made there.
 */
#include "cutfeature/editor/ui/CutFeaturePropertyPanelBase.h"

#include "cutfeature/editor/CutFeatureEditorText.h"

#include "uilib/ui/NumberProp.h"
#include "uilib/ui/XGridProperty.h"

#include <wx/aui/framemanager.h>
#include <wx/docview.h>
#include <wx/propgrid/propgrid.h>

namespace Quorvant {

CutFeaturePropertyPanelBase::CutFeaturePropertyPanelBase() = default;

CutFeaturePropertyPanelBase::~CutFeaturePropertyPanelBase()
{
    // The slot pointer is still null when pane creation failed, so destroying such a panel leaves
    // the slot alone.
    if (m_slot && *m_slot == this)
        *m_slot = nullptr;
}

bool CutFeaturePropertyPanelBase::IsPaneVisible() const
{
    return IsBarShown();
}

bool CutFeaturePropertyPanelBase::CreatePane(wxWindow* parent, PaneSpec const& spec)
{
    // On failure nothing has been added to the frame yet, and Instance destroys the panel.
    if (!Create(parent, spec.panelId, kGridId, wxPG_DEFAULT_STYLE | wxPG_SPLITTER_AUTO_CENTER))
        return false;
    SetFrameWindow(parent);
    SetInitialSize(wxSize(kBestWidth, kBestHeight));
    wxString const caption = wxString::FromUTF8(CutFeatureEditorText::TranslateString(spec.captionId));
    SetLabel(caption);
    AddRightPane(parent, spec.name, caption, wxSize(kBestWidth, kBestHeight), spec.shown);
    return true;
}

namespace {

wxString Wx(std::string const& text)
{
    return wxString::FromUTF8(text);
}

} // namespace

void CutFeaturePropertyPanelBase::FillGrid(StartCutPropertyPage const& page)
{
    // Clear deletes the rows whose pointers are the keys here. A key left behind could match a
    // later row allocated at the same address.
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
            // Two groups may hold items of one label: the name is made unique.
            row->SetName(wxString::Format("%d.%d", group.id, item.id));
            // The grid owns the row from here on. The read-only and disabled states below are set
            // through the grid, so the row must already be in it.
            m_pGrid->AppendIn(category, row);
            row->HighlightText(item.red);
            if (item.readOnly)
                m_pGrid->SetPropertyReadOnly(row, true);
            if (!item.enabled)
                m_pGrid->EnableProperty(row, false);
            // A row left out of the map still shows its value, but EditOf returns nothing for it
            // and an edit is ignored.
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

wxPGProperty* CutFeaturePropertyPanelBase::FindRow(int groupId, int itemId) const
{
    // The name must keep the format FillGrid uses: item 7 of group 13143 is found as 13143.7.
    return m_pGrid->GetProperty(wxString::Format("%d.%d", groupId, itemId));
}

std::optional<CutFeaturePropertyPanelBase::GridEdit> CutFeaturePropertyPanelBase::EditOf(wxPGProperty* row,
                                                                                        StartCutPropertyPage const& page) const
{
    auto const found = m_itemIds.find(row);
    if (found == m_itemIds.end())
        return std::nullopt;
    auto const [groupId, itemId] = found->second;
    StartCutPropertyGroup const* const group = page.Find(groupId);
    StartCutPropertyItem const* const item = group ? group->Find(itemId) : nullptr;
    // The number starts from the item's shown value, and an entry that holds no number leaves it
    // so: with 2.5 shown, typing abc yields 2.5 as number and abc as text.
    wxVariant const value = row->GetValue();
    // The grid keeps a number row's value as text or as a number.
    double number = item ? item->value : 0.0;
    if (value.GetType() == "double")
        number = value.GetDouble();
    else if (value.GetType() == "long")
        number = static_cast<double>(value.GetLong());
    else
        value.GetString().ToCDouble(&number);
    return GridEdit{groupId, itemId, number, std::string(value.GetString().utf8_str())};
}

void CutFeaturePropertyPanelBase::RepaintRelativeView()
{
    if (wxView* const view = GetRelativeView()) {
        if (wxWindow* const frame = view->GetFrame())
            frame->Refresh(true);
    }
}

} // namespace Quorvant
