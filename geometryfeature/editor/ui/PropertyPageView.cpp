/*
 * Turns a page of property rows into grid rows and carries edits the other way. ShowPage rebuilds
 * the grid and records in m_rows which page row stands behind each grid property;
 * OnPropertyChanged looks the edited property up there, converts its value and queues the change
 * handler. UpdateValues writes new values into the existing rows without rebuilding them. Attach
 * has to come before the first ShowPage, which uses the header control that Attach creates.
 */
#include "geometryfeature/editor/ui/PropertyPageView.h"

#include "geometryfeature/editor/ui/GeometryFeaturePropertyPanelBase.h"
#include "uilib/ui/QvMessageBox.h"

#include "uilib/ui/NumberProp.h"
#include "uilib/ui/XGridProperty.h"

#include <wx/docview.h>
#include <wx/headerctrl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdio>

namespace Quorvant {

namespace {

wxString PageWx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// The text of a value for a plain row.
wxString PlainText(const Variant& value)
{
    // A double is shown with six significant digits, so 1234567.0 reads 1.23457e+06. Whatever is
    // neither text, double nor empty is shown as an integer.
    switch (value.vt()) {
    case VT_BSTR: return PageWx(value.ToText());
    case VT_R8: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", value.ToDouble());
        return buf;
    }
    case VT_EMPTY: return wxString();
    default: return wxString::Format("%lld", static_cast<long long>(value.ToInt64()));
    }
}

wxPGProperty* MakeRow(const PatternPropertyRow& row)
{
    const DataPropItem& item = row.item;
    const wxString caption = PageWx(row.caption);
    switch (row.kind) {
    case PatternPropertyRow::Kind::Option: {
        wxArrayString options;
        wxString shown;
        if (PropOptionsPtr const all = item.GetOptions()) {
            for (std::string const& o : *all)
                options.Add(PageWx(o));
            // An index outside the list leaves the shown text empty instead of reading past the
            // options.
            int const index = item.GetValue().ToInt32();
            if (index >= 0 && index < static_cast<int>(all->size()))
                shown = PageWx((*all)[static_cast<size_t>(index)]);
        }
        return new XGridProperty(caption, shown, options);
    }
    case PatternPropertyRow::Kind::Number: {
        // An empty format means four decimals. Only the exact format "%d" puts a long into the
        // variant; ToItemValue later tells integers from doubles by the variant's type.
        const wxString format = item.GetFormat().empty() ? wxString("%.4f") : PageWx(item.GetFormat());
        const wxVariant value = format == "%d" ? wxVariant(static_cast<long>(item.GetValue().ToInt64()))
                                               : wxVariant(item.GetValue().ToDouble());
        return new NumberProp(caption, value, format, item.HasButton() != 0, item.CanNegative() != 0);
    }
    case PatternPropertyRow::Kind::Plain: break;
    }
    return new XGridProperty(caption, PlainText(item.GetValue()));
}

} // namespace

PropertyPageView::PropertyPageView(GeometryFeaturePropertyPanelBase& panel, int minWidth)
    : m_panel(panel), m_minWidth(minWidth)
{
}

void PropertyPageView::Attach(ChangeHandler onChange)
{
    m_onChange = std::move(onChange);
    m_pHeader = new wxHeaderCtrlSimple(&m_panel, wxID_ANY);
    m_pHeader->AppendColumn(wxHeaderColumnSimple(wxString(), m_minWidth / 2));
    m_pHeader->AppendColumn(wxHeaderColumnSimple(wxString(), m_minWidth / 2));
    m_pHeader->Hide();
    m_panel.GetSizer()->Insert(0, m_pHeader, 0, wxEXPAND);
    m_panel.Bind(wxEVT_PG_CHANGED, &PropertyPageView::OnPropertyChanged, this);
}

void PropertyPageView::ShowPage(const PatternPropertyPage& page)
{
    wxPropertyGrid* const grid = m_panel.GetGrid();
    // The map is emptied together with the grid because its keys point to the properties that
    // Clear destroys.
    m_rows.clear();
    grid->Clear();
    long style = grid->GetWindowStyleFlag();
    grid->SetWindowStyleFlag(page.headerShown ? style & ~wxPG_BOLD_MODIFIED : style | wxPG_BOLD_MODIFIED);

    if (page.headerShown) {
        // Each title takes half of the panel's width or of the minimum, whichever is wider: with a
        // minimum of 230, a panel 300 wide gives 150 each and one 100 wide gives 115.
        int const half = std::max(m_panel.GetClientSize().GetWidth(), m_minWidth) / 2;
        m_titles[0] = PageWx(page.nameTitle);
        m_titles[1] = PageWx(page.valueTitle);
        m_pHeader->DeleteAllColumns();
        m_pHeader->AppendColumn(wxHeaderColumnSimple(m_titles[0], half));
        m_pHeader->AppendColumn(wxHeaderColumnSimple(m_titles[1], half));
    }
    m_pHeader->Show(page.headerShown);

    for (PatternPropertyGroup const& group : page.groups) {
        wxPGProperty* const category = grid->Append(new wxPropertyCategory(PageWx(group.caption)));
        for (PatternPropertyRow const& row : group.rows) {
            wxPGProperty* const property = grid->AppendIn(category, MakeRow(row));
            if (row.readOnly)
                grid->SetPropertyReadOnly(property, true);
            // The map keeps a copy of the row, so the page need not outlive this call.
            m_rows.emplace(property, row);
        }
        category->SetExpanded(true);
    }
    for (PatternPropertySummaryRow const& row : page.summary) {
        wxPGProperty* const property = grid->Append(new wxStringProperty(PageWx(row.name), wxPG_LABEL, PageWx(row.count)));
        grid->SetPropertyReadOnly(property, true);
    }
    m_panel.Layout();
    grid->Refresh();
    m_panel.ShowBar(true, false);
}

void PropertyPageView::ShowRefusal(const std::string& text, const std::string& caption)
{
    QvMessageBox(m_panel.GetFrameWindow(), PageWx(text), PageWx(caption), MB_ICONEXCLAMATION);
}

void PropertyPageView::RefreshRelativeView()
{
    if (wxView* const view = m_panel.GetRelativeView()) {
        if (wxWindow* const frame = view->GetFrame())
            frame->Refresh(true);
    }
}

ViewKey PropertyPageView::GetRelativeViewKey() const
{
    return m_panel.GetRelativeViewKey();
}

void PropertyPageView::OnPropertyChanged(wxPropertyGridEvent& event)
{
    PatternPropertyRow const* row = RowOf(event.GetProperty());
    if (!row || !m_onChange)
        return;
    int const key = row->key;
    // Key and value are taken now, since the event is gone by the time the queued call runs.
    Variant const value = ToItemValue(*row, event.GetProperty()->GetValue());
    m_panel.CallAfter([this, key, value] { m_onChange(key, value); });
}

void PropertyPageView::UpdateValues(const PatternPropertyGroup& group)
{
    wxPropertyGrid* const grid = m_panel.GetGrid();
    wxPGProperty* const first = grid->GetRoot()->GetChildCount() > 0 ? grid->GetRoot()->Item(0) : nullptr;
    if (!first)
        return;
    // Rows are matched by position, and the shorter side ends the loop, so surplus rows keep their
    // old values.
    for (size_t i = 0; i < group.rows.size() && i < first->GetChildCount(); ++i) {
        wxPGProperty* const property = first->Item(static_cast<unsigned>(i));
        auto const it = m_rows.find(property);
        if (it == m_rows.end())
            continue;
        // The stored row is updated too, because ToItemValue falls back on it when an input cannot
        // be converted.
        it->second.item.SetValue(group.rows[i].item.GetValue());
        // This property is built only to get the value in the form MakeRow gives a new row. It
        // never joins the grid, which would otherwise own it, so it is deleted here.
        wxPGProperty* const fresh = MakeRow(it->second);
        property->SetValue(fresh->GetValue());
        delete fresh;
    }
    grid->Refresh();
}

const PatternPropertyRow* PropertyPageView::RowOf(wxPGProperty* property) const
{
    auto const it = m_rows.find(property);
    return it == m_rows.end() ? nullptr : &it->second;
}

Variant PropertyPageView::ToItemValue(const PatternPropertyRow& row, const wxVariant& value)
{
    const wxString type = value.GetType();
    // The index is found by comparing texts: the first of two equal options wins, and a text that
    // is not in the list gives back the stored value.
    if (row.kind == PatternPropertyRow::Kind::Option) {
        if (PropOptionsPtr const all = row.item.GetOptions()) {
            std::string const chosen = Utf8(value.GetString());
            for (size_t i = 0; i < all->size(); ++i)
                if ((*all)[i] == chosen)
                    return Variant(static_cast<int32_t>(i));
        }
        return row.item.GetValue();
    }
    if (type == "long")
        return Variant(static_cast<int64_t>(value.GetLong()));
    if (type == "double")
        return Variant(value.GetDouble());
    if (row.kind == PatternPropertyRow::Kind::Number) {
        double number = 0;
        // The whole text has to parse: "1.5" gives 1.5, while "1.5x" gives back the stored value.
        if (value.GetString().ToCDouble(&number))
            return Variant(number);
        return row.item.GetValue();
    }
    return Variant(Utf8(value.GetString()));
}


} // namespace Quorvant
