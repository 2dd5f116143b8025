#include "uilib/ui/TemplateLayout.h"

#include <wx/display.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <numeric>

namespace Quorvant {

namespace {

// A group box with the controls it frames: the box takes the item's whole rectangle and the
// members lie inside its borders, below its caption. Members stay siblings of the box.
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
        wxSize box = GetItem(size_t(0))->CalcMin();
        // The caption stands between the frame's ends, a character's width from each.
        if (const wxString caption = m_box->GetLabelText(); !caption.empty())
            box.x = std::max(box.x, m_box->GetTextExtent(caption).x + 2 * m_box->GetCharWidth());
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
        // The toolkit leaves room for a caption of one line; one broken into more needs theirs.
        top += int(m_box->GetLabel().Freq('\n')) * m_box->GetCharHeight() + m_padding / 2;
        other += m_padding;
    }

    wxStaticBox* m_box;
    int m_padding;
};

// A label/field row: the label, a spacer that widens it to its stack's label column, the
// field and what follows it.
// (The label may be replaced by a window of the dialog's class: the row asks its first item.)
class FormRow : public wxBoxSizer {
public:
    FormRow() : wxBoxSizer(wxHORIZONTAL) {}
    int LabelWidth() { return GetItem(size_t(0))->CalcMin().x; }
    void Pad(int width) { GetItem(size_t(1))->AssignSpacer(wxSize(std::max(0, width), 0)); }
};

// Rows top to bottom; the labels of its label/field rows stand in one column.
class FormStack : public wxBoxSizer {
public:
    FormStack() : wxBoxSizer(wxVERTICAL) {}

    wxSize CalcMin() override
    {
        std::vector<FormRow*> rows;
        int column = 0;
        for (wxSizerItem* item : GetChildren())
            if (auto* row = dynamic_cast<FormRow*>(item->GetSizer())) {
                rows.push_back(row);
                column = std::max(column, row->LabelWidth());
            }
        for (FormRow* row : rows)
            row->Pad(column - row->LabelWidth());
        return wxBoxSizer::CalcMin();
    }
};

// Columns side by side, or one below the other where side by side they would be wider than
// the room the window has (its screen's work area). Stacked, every column fills the width
// and only one that grows (a list, a preview) takes more than its height; the gap between two
// columns goes to the side that faces the other.
class FlowColumns : public wxBoxSizer {
public:
    explicit FlowColumns(int gap) : wxBoxSizer(wxHORIZONTAL), m_gap(gap) {}
    void SetRoom(int room) { m_room = room; }
    // Adds a column as it stands side by side with the others.
    void AddColumn(wxSizer* column, int proportion, int flags, bool grows)
    {
        Add(column, proportion, flags | (GetItemCount() ? wxLEFT : 0), m_gap);
        m_across.push_back({proportion, flags, grows});
    }

    wxSize CalcMin() override
    {
        Turn(wxHORIZONTAL);
        const wxSize across = wxBoxSizer::CalcMin();
        if (m_room <= 0 || across.x <= m_room)
            return across;
        Turn(wxVERTICAL);
        return wxBoxSizer::CalcMin();
    }

private:
    struct Column {
        int proportion;
        int flags;
        bool grows;
    };
    void Turn(int orientation)
    {
        if (GetOrientation() == orientation)
            return;
        SetOrientation(orientation);
        const bool stacked = orientation == wxVERTICAL;
        for (std::size_t k = 0; k < m_across.size() && k < GetItemCount(); ++k) {
            wxSizerItem* item = GetItem(k);
            const Column& c = m_across[k];
            const int flags = stacked ? (c.flags & ~int(wxALIGN_TOP)) | wxEXPAND : c.flags;
            item->SetFlag(flags | (k ? (stacked ? wxTOP : wxLEFT) : 0));
            item->SetProportion(stacked ? (c.grows ? 1 : 0) : c.proportion);
        }
    }

    int m_gap;
    int m_room = 0;
    std::vector<Column> m_across;
};

int KindOf(const QvResDialog& t, int i)
{
    return t.controls[i].kind;
}

// Controls that widen with their row: fields, lists, views, placeholders, texts filled in by
// the code.
bool Stretches(const QvResControl& c)
{
    switch (c.kind) {
    case QV_CTL_EDIT:
    case QV_CTL_DROP_DOWN:
    case QV_CTL_COMBO_BOX:
    case QV_CTL_LIST_BOX:
    case QV_CTL_LIST_VIEW:
    case QV_CTL_TREE_VIEW:
    case QV_CTL_TAB:
    case QV_CTL_SLIDER:
    case QV_CTL_PROGRESS:
    case QV_CTL_FRAME: return true;
    case QV_CTL_LABEL: return !c.text || !*c.text;
    default: return false;
    }
}

class Builder {
public:
    Builder(wxWindow& window, const QvResDialog& t, const DialogReading& r, const std::vector<wxWindow*>& controls,
        std::vector<wxSizer*>& flows)
        : m_window(window), m_t(t), m_r(r), m_controls(controls), m_flows(flows)
    {
        const wxSize gap = window.ConvertDialogToPixels(wxSize(4, 3));
        m_gapX = gap.x;
        m_gapY = gap.y;
        m_margin = window.ConvertDialogToPixels(wxSize(6, 6)).x;
        m_width = window.ConvertDialogToPixels(wxSize(t.width, t.height)).x - 2 * m_margin;
        // A template one line high (the editors' action bars) stands in one line.
        m_bar = t.height <= 40 && t.width >= 4 * t.height;
    }

    void Fill(wxBoxSizer& outer)
    {
        const wxSize templateSize = m_window.ConvertDialogToPixels(wxSize(m_t.width, m_t.height));
        wxSizer* info = m_r.info.empty() ? nullptr : Row(InfoRow());
        wxSizer* closing = m_r.closing.empty() ? nullptr : ClosingRow();
        int room = templateSize.y - 2 * m_margin;
        if (info)
            room -= info->CalcMin().y + m_gapY * 2;
        if (closing)
            room -= closing->CalcMin().y + m_gapY * 3;
        outer.Add(Body(room, templateSize.x - 2 * m_margin), 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP | (info || closing ? 0 : wxBOTTOM), m_margin);
        if (info)
            outer.Add(info, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP | (closing ? 0 : wxBOTTOM), m_margin);
        if (closing)
            outer.Add(closing, 0, wxEXPAND | wxALL, m_margin);
        // The template's size counts as the sizers' least size, so that the window's best size
        // (what a parent sizer or a notebook gives it) is never below the template's.
        outer.SetMinSize(templateSize);
    }

private:
    LayoutNode InfoRow() const
    {
        LayoutNode row;
        row.kind = LayoutNode::Kind::Row;
        row.controls = m_r.info;
        return row;
    }

    bool Grows(const LayoutNode& node) const
    {
        for (int i : node.controls)
            if (m_r.grows[i])
                return true;
        for (const LayoutNode& child : node.children)
            if (Grows(child))
                return true;
        return false;
    }

    static constexpr int Keep = wxRESERVE_SPACE_EVEN_IF_HIDDEN;

    // The body: its rows in one column, or flowed into columns as tall as the template where
    // one would be taller.
    wxSizer* Body(int room, int width)
    {
        if (m_bar)
            return Stack(m_r.body);
        const auto& rows = m_r.body.children;
        std::vector<wxSizer*> built;
        std::vector<int> heights, widths;
        for (const LayoutNode& row : rows) {
            built.push_back(Node(row));
            heights.push_back(built.back()->CalcMin().y);
            widths.push_back(built.back()->CalcMin().x);
        }
        const int total = std::accumulate(heights.begin(), heights.end(), 0) + m_gapY * std::max(0, int(rows.size()) - 1);
        std::vector<std::vector<std::size_t>> columns(1);
        if (total > room && rows.size() > 1) {
            int used = 0;
            for (std::size_t k = 0; k < rows.size(); ++k) {
                if (!columns.back().empty() && used + heights[k] > room) {
                    columns.emplace_back();
                    used = 0;
                }
                columns.back().push_back(k);
                used += heights[k] + m_gapY;
            }
            // Columns side by side only where the template's width holds them; else one column
            // taller than the template.
            int across = m_margin * (int(columns.size()) - 1);
            for (const auto& column : columns) {
                int widest = 0;
                for (std::size_t k : column)
                    widest = std::max(widest, widths[k]);
                across += widest;
            }
            if (across > width)
                columns.assign(1, {});
        }
        if (columns.size() == 1) {
            columns.back().resize(rows.size());
            std::iota(columns.back().begin(), columns.back().end(), std::size_t(0));
        }
        auto stackOf = [&](const std::vector<std::size_t>& ks) {
            auto* stack = new FormStack;
            bool first = true;
            for (std::size_t k : ks) {
                stack->Add(built[k], Grows(rows[k]) ? 1 : 0, wxEXPAND | Keep | (first ? 0 : wxTOP), m_gapY);
                first = false;
            }
            return stack;
        };
        if (columns.size() == 1)
            return stackOf(columns.front());
        auto* across = new wxBoxSizer(wxHORIZONTAL);
        for (std::size_t c = 0; c < columns.size(); ++c)
            across->Add(stackOf(columns[c]), 1, wxEXPAND | (c ? wxLEFT : 0), m_margin);
        return across;
    }

    wxSizer* Node(const LayoutNode& node)
    {
        switch (node.kind) {
        case LayoutNode::Kind::Row: return Row(node);
        case LayoutNode::Kind::Box: return Box(node);
        case LayoutNode::Kind::Columns: return Columns(node);
        case LayoutNode::Kind::Stack:
        default: return Stack(node);
        }
    }

    wxSizer* Stack(const LayoutNode& node)
    {
        if (m_bar) {
            auto* line = new wxBoxSizer(wxHORIZONTAL);
            bool first = true;
            for (const LayoutNode& child : node.children) {
                line->Add(Node(child), 0, wxALIGN_CENTER_VERTICAL | Keep | (first ? 0 : wxLEFT), m_margin);
                first = false;
            }
            return line;
        }
        auto* stack = new FormStack;
        bool first = true;
        for (const LayoutNode& child : node.children) {
            stack->Add(Node(child), Grows(child) ? 1 : 0, wxEXPAND | Keep | (first ? 0 : wxTOP), m_gapY);
            first = false;
        }
        return stack;
    }

    wxSizer* Columns(const LayoutNode& node)
    {
        // The columns share the width; where some grow (a list, a preview), those take what the
        // others leave, and only a column that grows fills the height.
        const bool someGrow = std::any_of(node.children.begin(), node.children.end(),
            [&](const LayoutNode& child) { return Grows(child); });
        if (m_bar) {
            auto* across = new wxBoxSizer(wxHORIZONTAL);
            bool first = true;
            for (const LayoutNode& child : node.children) {
                across->Add(Node(child), 0, (Grows(child) ? int(wxEXPAND) : int(wxALIGN_TOP)) | Keep | (first ? 0 : wxLEFT),
                    m_margin);
                first = false;
            }
            return across;
        }
        auto* across = new FlowColumns(m_margin);
        for (const LayoutNode& child : node.children) {
            const bool grows = Grows(child);
            across->AddColumn(Node(child), someGrow && !grows ? 0 : 1, (grows ? int(wxEXPAND) : int(wxALIGN_TOP)) | Keep, grows);
        }
        m_flows.push_back(across);
        return across;
    }

    wxSizer* Box(const LayoutNode& node)
    {
        wxSizer* inner = Stack(node);
        if (node.box < 0)
            return inner;
        return new GroupFrameSizer(static_cast<wxStaticBox*>(m_controls[node.box]), inner, m_gapX * 2);
    }

    wxSizer* Row(const LayoutNode& node)
    {
        const auto& cs = node.controls;
        if (node.beside) {
            // The buttons go below the list where the room is too narrow for them beside it.
            auto* row = new FlowColumns(m_gapX);
            auto* list = new wxBoxSizer(wxVERTICAL);
            list->Add(m_controls[cs[0]], 1, wxEXPAND | Keep);
            row->AddColumn(list, 1, wxEXPAND | Keep, true);
            auto* buttons = new wxBoxSizer(wxVERTICAL);
            for (std::size_t k = 1; k < cs.size(); ++k)
                buttons->Add(m_controls[cs[k]], 0, wxEXPAND | Keep | (k > 1 ? wxTOP : 0), m_gapY);
            row->AddColumn(buttons, 0, int(wxALIGN_TOP) | Keep, false);
            m_flows.push_back(row);
            return row;
        }
        wxBoxSizer* row = nullptr;
        std::size_t k = 0;
        if (!node.form && cs.size() > 1 && std::all_of(cs.begin(), cs.end(), [&](int i) {
                return m_t.controls[i].kind == QV_CTL_BUTTON || m_t.controls[i].kind == QV_CTL_DEFAULT_BUTTON
                    || m_t.controls[i].kind == QV_CTL_OWNER_DRAWN_BUTTON;
            })) {
            // A run of buttons wider than the template (a strip of tool buttons) stands in a column.
            int across = m_gapX * (int(cs.size()) - 1);
            for (int i : cs)
                across += m_controls[i]->GetEffectiveMinSize().x;
            if (across > m_width) {
                auto* column = new wxBoxSizer(wxVERTICAL);
                for (std::size_t b = 0; b < cs.size(); ++b)
                    column->Add(m_controls[cs[b]], 0, wxEXPAND | Keep | (b ? wxTOP : 0), m_gapY);
                return column;
            }
        }
        if (node.form) {
            auto* form = new FormRow;
            form->Add(m_controls[cs[0]], 0, wxALIGN_CENTER_VERTICAL | Keep);
            form->AddSpacer(0);
            row = form;
            k = 1;
        } else {
            row = new wxBoxSizer(wxHORIZONTAL);
        }
        for (; k < cs.size(); ++k) {
            const QvResControl& c = m_t.controls[cs[k]];
            // A button without a text in a field's place shows what the field holds (a folder).
            const bool shows = node.form && k == 1 && c.kind == QV_CTL_BUTTON && (!c.text || !*c.text);
            const bool stretches = Stretches(c) || shows || (cs.size() == 1 && c.kind == QV_CTL_LABEL);
            const bool tall = m_r.grows[cs[k]] || KindOf(m_t, cs[k]) == QV_CTL_TAB;
            row->Add(m_controls[cs[k]], stretches ? 1 : 0, (tall ? int(wxEXPAND) : int(wxALIGN_CENTER_VERTICAL)) | Keep | (k ? wxLEFT : 0),
                m_gapX);
        }
        return row;
    }

    wxSizer* ClosingRow()
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        for (std::size_t k = 0; k < m_r.closing.size(); ++k) {
            if (int(k) == m_r.leftClosing)
                row->AddStretchSpacer(1);
            const bool first = k == 0 || int(k) == m_r.leftClosing;
            row->Add(m_controls[m_r.closing[k]], 0, Keep | (first ? 0 : wxLEFT), m_gapX);
        }
        return row;
    }

    wxWindow& m_window;
    const QvResDialog& m_t;
    const DialogReading& m_r;
    const std::vector<wxWindow*>& m_controls;
    std::vector<wxSizer*>& m_flows; // the columns that stack where they are too wide
    int m_gapX = 6;
    int m_gapY = 5;
    int m_margin = 10;
    int m_width = 0; // the template's, inside the margins
    bool m_bar = false;
};

// The smallest size of a control of a kind, in dialog units: lists, views and frames have no
// useful size of their own before they are filled.
wxSize KindMinimum(const QvResControl& c)
{
    const bool multiline = (c.flags & QV_CTL_MULTILINE) != 0;
    switch (c.kind) {
    case QV_CTL_LIST_VIEW:
    case QV_CTL_TREE_VIEW:
    case QV_CTL_LIST_BOX: return {100, 50};
    case QV_CTL_FRAME: return {50, 30};
    case QV_CTL_TAB: return {100, 14};
    case QV_CTL_EDIT: return multiline ? wxSize(100, 30) : wxSize(60, 0);
    case QV_CTL_DROP_DOWN:
    case QV_CTL_COMBO_BOX: return {60, 0};
    case QV_CTL_SLIDER:
    case QV_CTL_PROGRESS: return {80, 0};
    case QV_CTL_ICON:
    case QV_CTL_PICTURE: return {10, 10};
    case QV_CTL_LABEL: return (c.text && *c.text) ? wxSize(0, 0) : wxSize(40, 0);
    case QV_CTL_BUTTON:
    case QV_CTL_DEFAULT_BUTTON: return {40, 0};
    default: return {0, 0};
    }
}

wxSize Larger(wxSize a, wxSize b)
{
    return wxSize(std::max(a.x, b.x), std::max(a.y, b.y));
}

} // namespace

TemplateLayout::TemplateLayout(wxWindow& window, DialogReading reading)
    : wxBoxSizer(wxVERTICAL), m_window(window), m_reading(std::move(reading))
{
}

TemplateLayout* TemplateLayout::Apply(wxWindow& window, const QvResDialog& tmpl, DialogReading reading,
    const std::vector<wxWindow*>& controls)
{
    auto* layout = new TemplateLayout(window, std::move(reading));
    for (std::size_t i = 0; i < controls.size(); ++i)
        layout->SetLeast(controls[i], window.ConvertDialogToPixels(KindMinimum(tmpl.controls[i])));
    Builder(window, tmpl, layout->m_reading, controls, layout->m_flows).Fill(*layout);
    window.SetSizer(layout);
    window.SetClientSize(layout->GetMinSize());
    window.Layout();
    return layout;
}

TemplateLayout* TemplateLayout::Of(const wxWindow* window)
{
    return window ? dynamic_cast<TemplateLayout*>(window->GetSizer()) : nullptr;
}

void TemplateLayout::SetLeast(wxWindow* w, wxSize least)
{
    m_least[w] = least;
    w->SetMinSize(wxDefaultSize);
    w->InvalidateBestSize();
    wxSize best = w->GetBestSize();
    // A one-line text field reports a taller best height each time it has been laid out at
    // the height it reported last (the toolkit adds part of its own frame again), so a
    // window fitted again and again would grow: it keeps the height it needed first.
    if (const auto* field = dynamic_cast<const wxTextCtrl*>(w); field && field->IsSingleLine())
        best.y = m_lineHeights.emplace(w, best.y).first->second;
    w->SetMinSize(m_held.count(w) ? least : Larger(least, best));
}

wxSize TemplateLayout::FitControls()
{
    // Controls that the window's class put in the place of built ones keep the sizes it gave
    // them; the map may still name a built control that is gone.
    std::map<wxWindow*, wxSize> current;
    for (wxWindow* child : m_window.GetChildren())
        if (const auto it = m_least.find(child); it != m_least.end())
            current.insert(*it);
    m_least.swap(current);
    std::erase_if(m_held, [this](wxWindow* held) { return !m_least.count(held); });
    std::erase_if(m_lineHeights, [this](const auto& field) { return !m_least.count(field.first); });
    for (const auto& [child, least] : m_least)
        SetLeast(child, least);
    return GetMinSize();
}

wxSize TemplateLayout::FitToContent(wxSize room)
{
    SetMinSize(wxSize(0, 0));
    if (room.x <= 0 && m_window.IsTopLevel()) {
        const int screen = wxDisplay::GetFromWindow(m_window.GetParent() ? m_window.GetParent() : &m_window);
        room = wxDisplay(screen == wxNOT_FOUND ? 0u : unsigned(screen)).GetClientArea().GetSize();
    }
    // The room of the window's contents: inside its frame and its margins.
    const int margin = m_window.ConvertDialogToPixels(wxSize(6, 6)).x;
    const int inside = room.x <= 0 ? 0 : room.x - (m_window.GetSize().x - m_window.GetClientSize().x) - 2 * margin;
    for (wxSizer* flow : m_flows)
        static_cast<FlowColumns*>(flow)->SetRoom(inside);
    // A page held over a placeholder is held to its own controls as well, and the placeholder
    // to the page; its room is what the placeholder's indent (a group box around it) leaves,
    // the same on either side.
    // Where the window still comes out wider than its room, the pages are fitted once more
    // in as much less room.
    const int outside = room.x <= 0 ? 0 : room.x - (m_window.GetSize().x - m_window.GetClientSize().x);
    int excess = 0;
    wxSize need;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [placeholder, page] : m_pages)
            if (page) {
                const int indent = std::max(0, placeholder->GetPosition().x - margin);
                if (TemplateLayout* inner = Of(page.get()))
                    inner->FitToContent(wxSize(inside <= 0 ? 0 : std::max(1, inside - 2 * indent - excess), room.y));
                page->InvalidateBestSize();
                m_least[placeholder] = page->GetBestSize();
            }
        need = FitControls();
        if (m_pages.empty() || outside <= 0 || need.x <= outside)
            break;
        excess = need.x - outside;
    }
    if (m_window.IsTopLevel()) {
        // The least size a dialog was given at its creation was the template's.
        const bool held = m_window.GetMinSize().IsFullySpecified();
        m_window.SetMinSize(wxDefaultSize);
        m_window.SetClientSize(need);
        if (held)
            m_window.SetMinSize(m_window.GetSize());
        // It was placed at the template's size; a size of its own has it placed again.
        m_window.CentreOnParent();
    }
    m_window.Layout();
    return need;
}

void TemplateLayout::Refit()
{
    const wxSize need = FitControls();
    const wxSize fit = Larger(need, m_window.GetClientSize());
    if (m_window.IsTopLevel()) {
        const wxSize before = m_window.GetSize();
        if (fit != m_window.GetClientSize())
            m_window.SetClientSize(fit);
        // A window that may not be made smaller than it was made may not be made smaller than
        // its texts now need either.
        const wxSize least = m_window.GetMinSize();
        if (least.IsFullySpecified() && least == before)
            m_window.SetMinSize(m_window.GetSize());
        m_window.Layout();
        return;
    }
    // A page: the windows around it make room for it.
    m_window.InvalidateBestSize();
    for (wxWindow* up = m_window.GetParent(); up; up = up->GetParent()) {
        up->InvalidateBestSize();
        if (up->IsTopLevel()) {
            if (wxSizer* sizer = up->GetSizer()) {
                const wxSize grown = Larger(sizer->GetMinSize(), up->GetClientSize());
                if (grown != up->GetClientSize())
                    up->SetClientSize(grown);
            }
            up->Layout();
            break;
        }
    }
    m_window.Layout();
}

void TemplateLayout::Hold(wxWindow* placeholder, wxWindow* page)
{
    m_least[placeholder] = Larger(m_least[placeholder], page->GetBestSize());
    const bool bound = m_pages.count(placeholder) > 0;
    m_pages[placeholder] = page;
    if (!bound)
        placeholder->Bind(wxEVT_SIZE, [placeholder](wxSizeEvent& event) {
            event.Skip();
            TemplateLayout* layout = Of(placeholder->GetParent());
            if (!layout)
                return;
            const auto it = layout->m_pages.find(placeholder);
            if (it != layout->m_pages.end() && it->second)
                it->second->SetSize(placeholder->GetRect());
        });
    Refit();
}

void TemplateLayout::Replaced(wxWindow* old, wxWindow* replacement)
{
    const auto it = m_least.find(old);
    if (it == m_least.end())
        return;
    const wxSize least = Larger(it->second, old->GetMinSize());
    m_least.erase(it);
    m_lineHeights.erase(old);
    m_least[replacement] = least;
}

void TemplateLayout::SetLeastSize(wxWindow* control, wxSize least)
{
    if (!m_least.count(control))
        return;
    m_least[control] = least;
    m_held.insert(control);
    SetLeast(control, least);
}

} // namespace Quorvant
