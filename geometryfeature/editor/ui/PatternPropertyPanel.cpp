#include "geometryfeature/editor/ui/PatternPropertyPanel.h"

#include "geometryfeature/GeometryText.h"
#include "uilib/ui/NumberProp.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/XGridProperty.h"

#include <wx/aui/framemanager.h>
#include <wx/docview.h>
#include <wx/headerctrl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdio>

namespace Quorvant {

namespace {

wxString Wx(const std::string& text)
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
    switch (value.vt()) {
    case VT_BSTR: return Wx(value.ToText());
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
    const wxString caption = Wx(row.caption);
    switch (row.kind) {
    case PatternPropertyRow::Kind::Option: {
        wxArrayString options;
        wxString shown;
        if (PropOptionsPtr const all = item.GetOptions()) {
            for (std::string const& o : *all)
                options.Add(Wx(o));
            int const index = item.GetValue().ToInt32();
            if (index >= 0 && index < static_cast<int>(all->size()))
                shown = Wx((*all)[static_cast<size_t>(index)]);
        }
        return new XGridProperty(caption, shown, options);
    }
    case PatternPropertyRow::Kind::Number: {
        const wxString format = item.GetFormat().empty() ? wxString("%.4f") : Wx(item.GetFormat());
        const wxVariant value = format == "%d" ? wxVariant(static_cast<long>(item.GetValue().ToInt64()))
                                               : wxVariant(item.GetValue().ToDouble());
        return new NumberProp(caption, value, format, item.HasButton() != 0, item.CanNegative() != 0);
    }
    case PatternPropertyRow::Kind::Plain: break;
    }
    return new XGridProperty(caption, PlainText(item.GetValue()));
}

// The grid's value as the pattern takes it: an option row gives the index of the chosen
// text, a number row a number (typed text read in the "C" locale), others their text.
Variant ToItemValue(const PatternPropertyRow& row, const wxVariant& value)
{
    const wxString type = value.GetType();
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
        if (value.GetString().ToCDouble(&number))
            return Variant(number);
        return row.item.GetValue();
    }
    return Variant(Utf8(value.GetString()));
}

} // namespace

PatternPropertyPanel* PatternPropertyPanel::s_pInstance = nullptr;

PatternPropertyPanel* PatternPropertyPanel::GetInstance(wxWindow* parent)
{
    if (s_pInstance || !parent)
        return s_pInstance;
    auto* panel = new PatternPropertyPanel();
    if (!panel->CreatePanel(parent)) {
        delete panel;
        return nullptr;
    }
    s_pInstance = panel;
    return s_pInstance;
}

PatternPropertyPanel::PatternPropertyPanel() : m_presenter(*this) {}

PatternPropertyPanel::~PatternPropertyPanel()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

bool PatternPropertyPanel::CreatePanel(wxWindow* parent)
{
    if (!Create(parent, kPanelId, kGridId, wxPG_DEFAULT_STYLE | wxPG_SPLITTER_AUTO_CENTER))
        return false;
    SetFrameWindow(parent);
    SetInitialSize(wxSize(kBestWidth, kBestHeight));
    const wxString caption = Wx(GeometryText::TranslateString(GeometryText::PropertyPaneCaption));
    SetLabel(caption);

    // Column titles above the grid, for the type table.
    m_pHeader = new wxHeaderCtrlSimple(this, wxID_ANY);
    m_pHeader->AppendColumn(wxHeaderColumnSimple(wxString(), kBestWidth / 2));
    m_pHeader->AppendColumn(wxHeaderColumnSimple(wxString(), kBestWidth / 2));
    m_pHeader->Hide();
    GetSizer()->Insert(0, m_pHeader, 0, wxEXPAND);

    Bind(wxEVT_PG_CHANGED, &PatternPropertyPanel::OnPropertyChanged, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_pGrid->SetFocus(); });

    if (wxAuiManager* manager = wxAuiManager::GetManager(parent)) {
        manager->AddPane(this, wxAuiPaneInfo()
                                   .Name("GeometryProperty")
                                   .Caption(caption)
                                   .BestSize(kBestWidth, kBestHeight)
                                   .Right()
                                   .Gripper()
                                   .Floatable()
                                   .Dockable()
                                   .CloseButton()
                                   .Resizable());
        manager->Update();
    }
    return true;
}

void PatternPropertyPanel::DisplayPatProp(PatternLoopListPtr loops, PatternListPtr patterns)
{
    m_presenter.DisplayPatProp(std::move(loops), std::move(patterns));
}

void PatternPropertyPanel::ShowPage(const PatternPropertyPage& page)
{
    m_rows.clear();
    m_pGrid->Clear();
    long style = m_pGrid->GetWindowStyleFlag();
    m_pGrid->SetWindowStyleFlag(page.headerShown ? style & ~wxPG_BOLD_MODIFIED : style | wxPG_BOLD_MODIFIED);

    if (page.headerShown) {
        int const half = std::max(GetClientSize().GetWidth(), kBestWidth) / 2;
        m_titles[0] = Wx(page.nameTitle);
        m_titles[1] = Wx(page.valueTitle);
        m_pHeader->DeleteAllColumns();
        m_pHeader->AppendColumn(wxHeaderColumnSimple(m_titles[0], half));
        m_pHeader->AppendColumn(wxHeaderColumnSimple(m_titles[1], half));
    }
    m_pHeader->Show(page.headerShown);

    for (PatternPropertyGroup const& group : page.groups) {
        wxPGProperty* const category = m_pGrid->Append(new wxPropertyCategory(Wx(group.caption)));
        for (PatternPropertyRow const& row : group.rows) {
            wxPGProperty* const property = m_pGrid->AppendIn(category, MakeRow(row));
            if (row.readOnly)
                m_pGrid->SetPropertyReadOnly(property, true);
            m_rows.emplace(property, row);
        }
        category->SetExpanded(true);
    }
    for (PatternPropertySummaryRow const& row : page.summary) {
        wxPGProperty* const property = m_pGrid->Append(new wxStringProperty(Wx(row.name), wxPG_LABEL, Wx(row.count)));
        m_pGrid->SetPropertyReadOnly(property, true);
    }
    Layout();
    m_pGrid->Refresh();
    ShowBar(true, false);
}

void PatternPropertyPanel::ShowRefusal(const std::string& text, const std::string& caption)
{
    QvMessageBox(GetFrameWindow(), Wx(text), Wx(caption), MB_ICONEXCLAMATION);
}

void PatternPropertyPanel::RefreshRelativeView()
{
    if (wxView* const view = GetRelativeView()) {
        if (wxWindow* const frame = view->GetFrame())
            frame->Refresh(true);
    }
}

void PatternPropertyPanel::OnPropertyChanged(wxPropertyGridEvent& event)
{
    auto const it = m_rows.find(event.GetProperty());
    if (it == m_rows.end())
        return;
    int const key = it->second.key;
    Variant const value = ToItemValue(it->second, event.GetProperty()->GetValue());
    // Neither a message box nor a refill may run inside the grid's own change event.
    CallAfter([this, key, value] { m_presenter.OnPropertyChange(key, value); });
}

} // namespace Quorvant
