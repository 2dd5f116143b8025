#include "uilib/ui/DialogBuilder.h"

#include "utility/ResourceModule.h"
#include "utility/ui/ResourceUi.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <map>
#include <set>

namespace Quorvant {

namespace {

wxString Utf8(const char* text)
{
    return text ? wxString::FromUTF8(text) : wxString();
}

bool Has(const QvResControl& c, unsigned flag)
{
    return (c.flags & flag) != 0;
}

// The smallest size of a control of a kind, in dialog units: lists, views and frames have no
// useful size of their own before they are filled.
wxSize KindMinimum(const QvResControl& c)
{
    switch (c.kind) {
    case QV_CTL_LIST_VIEW:
    case QV_CTL_TREE_VIEW:
    case QV_CTL_LIST_BOX: return {100, 50};
    case QV_CTL_FRAME: return {50, 30};
    case QV_CTL_TAB: return {100, 20};
    case QV_CTL_EDIT: return Has(c, QV_CTL_MULTILINE) ? wxSize(100, 30) : wxSize(50, 0);
    case QV_CTL_DROP_DOWN:
    case QV_CTL_COMBO_BOX: return {50, 0};
    case QV_CTL_SLIDER:
    case QV_CTL_PROGRESS: return {80, 0};
    case QV_CTL_ICON:
    case QV_CTL_PICTURE: return {10, 10};
    case QV_CTL_LABEL: return {20, 0};
    default: return {0, 0};
    }
}

wxBitmapBundle IconImage(int id)
{
    const wxIconBundle icons = ResourceUi::LoadIcon(id);
    if (icons.IsEmpty())
        return wxBitmapBundle();
    const wxIcon icon = icons.GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NEAREST_LARGER);
    return icon.IsOk() ? wxBitmapBundle(icon) : wxBitmapBundle();
}

wxBitmapBundle PictureImage(int id)
{
    const wxBitmap bitmap = id > 0 ? ResourceUi::LoadBitmap(id) : wxNullBitmap;
    return bitmap.IsOk() ? wxBitmapBundle(bitmap) : wxBitmapBundle();
}

wxWindow* CreateControl(wxWindow* parent, const QvResControl& c, bool groupStart)
{
    const wxWindowID id = c.id == -1 ? wxID_ANY : c.id;
    const wxString text = Utf8(c.text);
    const wxPoint pos = wxDefaultPosition;
    const wxSize size = wxDefaultSize;
    wxWindow* w = nullptr;
    switch (c.kind) {
    case QV_CTL_BUTTON:
    case QV_CTL_DEFAULT_BUTTON:
    case QV_CTL_OWNER_DRAWN_BUTTON: w = new wxButton(parent, id, text); break;
    case QV_CTL_CHECK_BOX: w = new wxCheckBox(parent, id, text); break;
    case QV_CTL_RADIO_BUTTON: w = new wxRadioButton(parent, id, text, pos, size, groupStart ? wxRB_GROUP : 0); break;
    case QV_CTL_GROUP_BOX: w = new wxStaticBox(parent, id, text); break;
    case QV_CTL_LABEL: {
        const long align = Has(c, QV_CTL_ALIGN_RIGHT) ? wxALIGN_RIGHT
            : Has(c, QV_CTL_ALIGN_CENTRE)             ? wxALIGN_CENTRE_HORIZONTAL
                                                      : wxALIGN_LEFT;
        w = new wxStaticText(parent, id, text, pos, size, align | wxST_NO_AUTORESIZE);
        break;
    }
    case QV_CTL_EDIT: {
        long style = 0;
        if (Has(c, QV_CTL_MULTILINE))
            style |= wxTE_MULTILINE;
        if (Has(c, QV_CTL_READONLY))
            style |= wxTE_READONLY;
        if (Has(c, QV_CTL_PASSWORD) && !Has(c, QV_CTL_MULTILINE))
            style |= wxTE_PASSWORD;
        auto* edit = new wxTextCtrl(parent, id, text, pos, size, style);
        if (Has(c, QV_CTL_DIGITS))
            edit->SetValidator(wxTextValidator(wxFILTER_DIGITS));
        w = edit;
        break;
    }
    case QV_CTL_DROP_DOWN: w = new wxChoice(parent, id); break;
    case QV_CTL_COMBO_BOX: w = new wxComboBox(parent, id, text); break;
    case QV_CTL_LIST_BOX: w = new wxListBox(parent, id); break;
    case QV_CTL_LIST_VIEW:
        w = new wxListCtrl(parent, id, pos, size, (Has(c, QV_CTL_REPORT) ? wxLC_REPORT : wxLC_ICON) | wxBORDER_SUNKEN);
        break;
    case QV_CTL_TREE_VIEW: w = new wxTreeCtrl(parent, id, pos, size, wxTR_DEFAULT_STYLE | wxBORDER_SUNKEN); break;
    case QV_CTL_TAB:
        w = new wxNotebook(parent, id);
        w->SetLabel(text);
        break;
    case QV_CTL_SLIDER: w = new wxSlider(parent, id, 0, 0, 100); break;
    case QV_CTL_PROGRESS: w = new wxGauge(parent, id, 100); break;
    case QV_CTL_ICON: w = new wxStaticBitmap(parent, id, IconImage(c.imageId)); break;
    case QV_CTL_PICTURE: w = new wxStaticBitmap(parent, id, PictureImage(c.imageId)); break;
    case QV_CTL_FRAME:
    default: w = new wxPanel(parent, id, pos, size, wxBORDER_SIMPLE); break; // an empty placeholder
    }
    if (c.entryCount > 0) {
        if (auto* items = dynamic_cast<wxItemContainer*>(w))
            for (unsigned i = 0; i < c.entryCount; ++i)
                items->Append(Utf8(c.entries[i]));
    }
    const wxSize least = parent->ConvertDialogToPixels(KindMinimum(c));
    const wxSize best = w->GetBestSize();
    w->SetMinSize(wxSize(std::max(least.x, best.x), std::max(least.y, best.y)));
    if (Has(c, QV_CTL_HIDDEN))
        w->Hide();
    if (Has(c, QV_CTL_DISABLED))
        w->Disable();
    return w;
}

// A group box with the controls it frames: the box takes the item's whole rectangle and the
// members lie inside its borders. Members stay siblings of the box.
class GroupFrameSizer : public wxSizer {
public:
    GroupFrameSizer(wxStaticBox* box, wxSizer* members, int padding) : m_box(box), m_padding(padding)
    {
        Add(box, 0, wxRESERVE_SPACE_EVEN_IF_HIDDEN);
        Add(members, 0, wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    }

    wxSize CalcMin() override
    {
        int top = 0, other = 0;
        Borders(top, other);
        const wxSize box = GetItem(size_t(0))->CalcMin();
        const wxSize inner = GetItem(size_t(1))->CalcMin();
        return wxSize(std::max(box.x, inner.x + 2 * other), inner.y + top + other);
    }

    void RepositionChildren(const wxSize&) override
    {
        int top = 0, other = 0;
        Borders(top, other);
        GetItem(size_t(0))->SetDimension(m_position, m_size);
        GetItem(size_t(1))->SetDimension(wxPoint(m_position.x + other, m_position.y + top),
            wxSize(std::max(0, m_size.x - 2 * other), std::max(0, m_size.y - top - other)));
    }

private:
    void Borders(int& top, int& other) const
    {
        m_box->GetBordersForSizer(&top, &other);
        top += m_padding;
        other += m_padding;
    }

    wxStaticBox* m_box;
    int m_padding;
};

// What a row of the flow holds: a control, or the frame of a group box and its members.
struct Row {
    wxWindow* window = nullptr;
    wxSizer* sizer = nullptr;

    wxSize MinSize() const { return sizer ? sizer->CalcMin() : window->GetEffectiveMinSize(); }
};

class FlowLayout {
public:
    FlowLayout(wxWindow& window, const QvResDialog& tmpl, const std::vector<wxWindow*>& controls)
        : m_window(window), m_tmpl(tmpl), m_controls(controls)
    {
        m_border = std::max(1, window.ConvertDialogToPixels(wxSize(2, 2)).y / 2);
        m_margin = window.ConvertDialogToPixels(wxSize(4, 4)).y;
        FindMembers();
    }

    void Apply()
    {
        const wxSize templateSize = m_window.ConvertDialogToPixels(wxSize(m_tmpl.width, m_tmpl.height));
        const int columnHeight = templateSize.y - 2 * m_margin;
        auto* columns = new wxBoxSizer(wxHORIZONTAL);
        wxBoxSizer* column = nullptr;
        int used = 0;
        for (std::size_t i = 0; i < m_controls.size(); ++i) {
            if (m_container.count(i))
                continue; // laid out inside its group box
            const Row row = RowOf(i);
            const int height = row.MinSize().y + 2 * m_border;
            if (!column || (used > 0 && used + height > columnHeight)) {
                column = new wxBoxSizer(wxVERTICAL);
                columns->Add(column, 0);
                used = 0;
            }
            Add(column, row);
            used += height;
        }
        auto* outer = new wxBoxSizer(wxVERTICAL);
        outer->Add(columns, 0, wxALL, m_margin - m_border);
        // The template's size counts as the sizers' least size, so that the window's best size
        // (what a parent sizer or a notebook gives it) is never below the template's.
        outer->SetMinSize(templateSize);
        m_window.SetSizer(outer);
        m_window.SetClientSize(outer->GetMinSize());
        m_window.Layout();
    }

private:
    // Group boxes frame the controls their hint names: each control has at most one box,
    // and no box lies inside itself.
    void FindMembers()
    {
        std::map<int, std::size_t> byId;
        for (std::size_t i = 0; i < m_controls.size(); ++i)
            if (m_tmpl.controls[i].id != -1)
                byId.emplace(m_tmpl.controls[i].id, i);
        for (std::size_t i = 0; i < m_controls.size(); ++i) {
            const QvResControl& c = m_tmpl.controls[i];
            if (c.kind != QV_CTL_GROUP_BOX)
                continue;
            for (unsigned m = 0; m < c.memberCount; ++m) {
                const auto it = byId.find(c.members[m]);
                if (it == byId.end() || it->second == i || m_container.count(it->second) || Encloses(it->second, i))
                    continue;
                m_container[it->second] = i;
            }
        }
    }

    bool Encloses(std::size_t outer, std::size_t inner) const
    {
        for (auto it = m_container.find(inner); it != m_container.end(); it = m_container.find(it->second))
            if (it->second == outer)
                return true;
        return false;
    }

    // The row of control i: the control itself, or a frame of a group box and its members.
    Row RowOf(std::size_t i)
    {
        std::vector<std::size_t> members;
        for (const auto& [member, box] : m_container)
            if (box == i)
                members.push_back(member);
        if (members.empty())
            return {m_controls[i], nullptr};
        std::sort(members.begin(), members.end());
        auto* inner = new wxBoxSizer(wxVERTICAL);
        for (std::size_t m : members)
            Add(inner, RowOf(m));
        return {nullptr, new GroupFrameSizer(static_cast<wxStaticBox*>(m_controls[i]), inner, m_border)};
    }

    void Add(wxSizer* sizer, const Row& row)
    {
        const int flags = wxEXPAND | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN;
        if (row.sizer)
            sizer->Add(row.sizer, 0, flags, m_border);
        else
            sizer->Add(row.window, 0, flags, m_border);
    }

    wxWindow& m_window;
    const QvResDialog& m_tmpl;
    const std::vector<wxWindow*>& m_controls;
    std::map<std::size_t, std::size_t> m_container; // member index -> group box index
    int m_border = 1;
    int m_margin = 4;
};

// Creates the controls of a template in `window`, in order, and lays them out.
void BuildControls(wxWindow& window, const QvResDialog& tmpl, const DialogBuildOptions& options, bool setDefault)
{
    window.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const std::set<int> groupStarts(options.radioGroupStarts.begin(), options.radioGroupStarts.end());
    std::vector<wxWindow*> controls;
    controls.reserve(tmpl.controlCount);
    bool inRun = false;
    bool defaultSet = !setDefault;
    for (unsigned i = 0; i < tmpl.controlCount; ++i) {
        const QvResControl& c = tmpl.controls[i];
        const bool radio = c.kind == QV_CTL_RADIO_BUTTON;
        wxWindow* w = CreateControl(&window, c, radio && (!inRun || groupStarts.count(c.id)));
        inRun = radio;
        if (c.kind == QV_CTL_DEFAULT_BUTTON && !defaultSet) {
            static_cast<wxButton*>(w)->SetDefault();
            defaultSet = true;
        }
        controls.push_back(w);
    }
    FlowLayout(window, tmpl, controls).Apply();
}

} // namespace

bool DialogBuilder::BuildDialog(wxDialog& dialog, wxWindow* parent, int templateId, long style, const DialogBuildOptions& options)
{
    const QvResDialog* tmpl = ResourceModule::FindDialogTemplate(templateId);
    if (!tmpl)
        return false;
    BuildDialog(dialog, parent, *tmpl, style, options);
    return true;
}

bool DialogBuilder::BuildPage(wxPanel& page, wxWindow* parent, int templateId, const DialogBuildOptions& options)
{
    const QvResDialog* tmpl = ResourceModule::FindDialogTemplate(templateId);
    if (!tmpl)
        return false;
    BuildPage(page, parent, *tmpl, options);
    return true;
}

void DialogBuilder::BuildDialog(wxDialog& dialog, wxWindow* parent, const QvResDialog& tmpl, long style,
    const DialogBuildOptions& options)
{
    dialog.Create(parent, wxID_ANY, Utf8(tmpl.caption), wxDefaultPosition, wxDefaultSize, style);
    BuildControls(dialog, tmpl, options, true);
}

void DialogBuilder::BuildPage(wxPanel& page, wxWindow* parent, const QvResDialog& tmpl, const DialogBuildOptions& options)
{
    page.Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // A page's default button would take over its top-level window's default item.
    BuildControls(page, tmpl, options, false);
}

wxWindow* DialogBuilder::FindControl(const wxWindow* window, int id)
{
    if (!window)
        return nullptr;
    for (wxWindow* child : window->GetChildren())
        if (child->GetId() == id)
            return child;
    return nullptr;
}

bool DialogBuilder::ReplaceControl(wxWindow* window, int id, wxWindow* replacement)
{
    wxWindow* old = FindControl(window, id);
    wxSizer* sizer = window ? window->GetSizer() : nullptr;
    if (!old || !replacement || replacement == old || !sizer || !sizer->GetItem(old, true))
        return false;
    if (replacement->GetParent() != window)
        replacement->Reparent(window);
    if (wxSizer* former = replacement->GetContainingSizer())
        former->Detach(replacement);
    sizer->Replace(old, replacement, true);
    old->SetContainingSizer(nullptr);
    replacement->SetId(old->GetId());
    const wxSize held = old->GetMinSize(), wanted = replacement->GetEffectiveMinSize();
    replacement->SetMinSize(wxSize(std::max(held.x, wanted.x), std::max(held.y, wanted.y)));
    replacement->MoveAfterInTabOrder(old);
    old->Destroy();
    window->Layout();
    return true;
}

} // namespace Quorvant
