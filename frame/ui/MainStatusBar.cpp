#include "frame/ui/MainStatusBar.h"

#include "options/OptionDefaults.h"

#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace Quorvant {
namespace {

constexpr double MillimetresPerInch = 25.4;
// The prompt's share while the bar is too narrow for every field's full width.
constexpr int MinimumPromptWidth = 200;

// The value in the C locale's notation whatever the interface's language, without trailing
// zeros of its decimals.
wxString Trimmed(double value, int decimals)
{
    wxString text = wxString::FromCDouble(value, decimals);
    if (text.Find('.') != wxNOT_FOUND) {
        while (text.EndsWith("0"))
            text.RemoveLast();
        if (text.EndsWith("."))
            text.RemoveLast();
    }
    return text == "-0" ? wxString("0") : text;
}

wxString StatusFilled(int textId, const wxString& value)
{
    wxString text = wxString::FromUTF8(RibbonLayout::Text(textId));
    text.Replace("WILLBEREPLACED1", value);
    return text;
}

// The bar refits its fields whenever a text or its size changes. Each fixed field has the room
// of its widest text; in a window too narrow for them all beside the prompt's least room (a
// small screen, a long language) the fields show their values alone, without their names (the
// cursor position first, then the work mode, then the sheet size), and the pointer over such
// a field shows its whole text as a tip. Where even that is too wide they share the bar in the
// ratio of their widths, so that none ends beyond the window's edge. The prompt comes first (a
// finished simulation's times, an action's instructions): where its text needs more room than
// the fixed fields leave (and no more than the bar), they keep only the room of their texts
// and give way to it in turn, the cursor position first and the work mode last.
class PromptFirstStatusBar : public wxStatusBar {
public:
    // No tips of the toolkit's own: the bar gives the whole text of each field it shortens.
    explicit PromptFirstStatusBar(wxWindow* parent)
        : wxStatusBar(parent, wxID_ANY, wxSTB_SIZEGRIP | wxSTB_ELLIPSIZE_END | wxFULL_REPAINT_ON_RESIZE)
    {
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            Refit();
        });
        Bind(wxEVT_MOTION, &PromptFirstStatusBar::OnMotion, this);
    }

    // The prompt's (-1) and the fixed fields' widths, whole and as their values alone.
    void SetWanted(std::vector<int> wanted, std::vector<int> brief)
    {
        m_wanted = std::move(wanted);
        m_wantedBrief = std::move(brief);
        m_texts.assign(m_wanted.size(), Texts());
        SetFieldsCount(static_cast<int>(m_wanted.size()));
        Refit();
    }

    void SetField(int field, const wxString& whole, const wxString& brief)
    {
        if (field < 0 || static_cast<size_t>(field) >= m_texts.size())
            return SetStatusText(whole, field);
        if (m_texts[static_cast<size_t>(field)].whole == whole && m_texts[static_cast<size_t>(field)].brief == brief)
            return;
        m_texts[static_cast<size_t>(field)] = {whole, brief};
        // (the toolkit updates nothing for a text that the field shows already)
        SetStatusText(whole, field);
        Refit();
    }

    wxString Whole(int field) const
    {
        return field >= 0 && static_cast<size_t>(field) < m_texts.size() ? m_texts[static_cast<size_t>(field)].whole
                                                                          : GetStatusText(field);
    }

protected:
    void DoUpdateStatusText(int number) override
    {
        if (!m_showing && number >= 0 && static_cast<size_t>(number) < m_texts.size()) {
            // A text given without its value alone (the prompt's, or one set by the frame's
            // own call) is shown whole or not at all.
            Texts& texts = m_texts[static_cast<size_t>(number)];
            const wxString now = GetStatusText(number);
            if (now != texts.whole)
                texts = {now, now};
        }
        wxStatusBar::DoUpdateStatusText(number);
        Refit();
    }

private:
    struct Texts {
        wxString whole;
        wxString brief;
    };

    int Extent(const wxString& text) const { return text.empty() ? 0 : GetTextExtent(text).x + 2 * GetBorderX() + 16; }
    // The size grip, which the bar draws over the end of its last field while the window can
    // be resized (as high as the bar and as wide).
    int GripWidth() const
    {
        const auto* top = dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<PromptFirstStatusBar*>(this)));
        return HasFlag(wxSTB_SIZEGRIP) && top && top->HasFlag(wxRESIZE_BORDER) && !top->IsMaximized() ? GetClientSize().y : 0;
    }
    // The room a fixed field needs to show the text whole.
    int FieldExtent(size_t field, const wxString& text) const
    {
        return Extent(text) + (field + 1 == m_wanted.size() && !text.empty() ? GripWidth() : 0);
    }
    const wxString& Shown(size_t field, const std::vector<bool>& brief) const
    {
        const Texts& texts = m_texts[field];
        return brief[field] && !texts.brief.empty() ? texts.brief : texts.whole;
    }

    void Refit()
    {
        if (m_wanted.size() != 4 || m_wantedBrief.size() != 4 || GetFieldsCount() != 4 || m_refitting)
            return;
        m_refitting = true;
        const int client = GetClientSize().x;
        const Layout first = Widths(client);
        Apply(first);
        // The bar keeps some of its width for itself (the size grip, the fields' gaps): the
        // fields are fitted again within what it leaves where the prompt falls short, unless
        // the prompt is longer than all of that (it is cut whatever the others do).
        wxRect rect;
        const int need = Extent(m_texts[MainStatusBar::PromptField].whole);
        if (need > 0 && GetFieldRect(MainStatusBar::PromptField, rect) && rect.width < need) {
            int taken = 0;
            for (size_t i = 1; i < first.widths.size(); ++i)
                taken += first.widths[i];
            const int room = std::min(client, taken + rect.width);
            if (need <= room)
                Apply(Widths(room));
        }
        m_refitting = false;
    }

    struct Layout {
        std::vector<int> widths;
        std::vector<bool> brief;
        bool operator==(const Layout&) const = default;
    };

    Layout Widths(int client) const
    {
        // (a width below zero would make a field share the bar in proportion)
        client = std::max(client, 0);
        Layout now{m_wanted, std::vector<bool>(m_wanted.size(), false)};
        // (the last field keeps its text's room beside the size grip)
        now.widths.back() += GripWidth();
        const auto fixed = [&now] {
            int taken = 0;
            for (size_t i = 1; i < now.widths.size(); ++i)
                taken += now.widths[i];
            return taken;
        };
        for (const int field : {MainStatusBar::CursorField, MainStatusBar::WorkModeField, MainStatusBar::SheetSizeField})
            if (client < fixed() + MinimumPromptWidth) {
                now.widths[static_cast<size_t>(field)] = m_wantedBrief[static_cast<size_t>(field)];
                now.brief[static_cast<size_t>(field)] = true;
            }
        if (const int wanted = fixed(); client < wanted + MinimumPromptWidth)
            for (size_t i = 1; i < now.widths.size(); ++i)
                now.widths[i] = client * now.widths[i] / (wanted + MinimumPromptWidth);
        const int prompt = Extent(m_texts[MainStatusBar::PromptField].whole);
        // A prompt longer than the whole bar is cut at its end: the cursor position gives way,
        // the work mode and the sheet size show their values alone in the room of those, so that
        // as much of the prompt shows as the bar can give.
        if (prompt > client) {
            now.widths[MainStatusBar::CursorField] = 0;
            for (const int field : {MainStatusBar::WorkModeField, MainStatusBar::SheetSizeField}) {
                const size_t i = static_cast<size_t>(field);
                now.brief[i] = true;
                now.widths[i] = std::min(now.widths[i], FieldExtent(i, Shown(i, now.brief)));
            }
        }
        const int taken = fixed();
        if (prompt > client - taken && prompt <= client) {
            // The others keep the room of their texts at most, and give way in turn, each whole
            // or not at all: the cursor position first, then the sheet size, the work mode last.
            int left = client - prompt;
            for (const int field : {MainStatusBar::WorkModeField, MainStatusBar::SheetSizeField, MainStatusBar::CursorField}) {
                const size_t i = static_cast<size_t>(field);
                now.widths[i] = std::min(now.widths[i], FieldExtent(i, Shown(i, now.brief)));
            }
            for (const int field : {MainStatusBar::WorkModeField, MainStatusBar::SheetSizeField, MainStatusBar::CursorField}) {
                int& width = now.widths[static_cast<size_t>(field)];
                if (width > left)
                    width = 0;
                left -= width;
            }
        }
        now.widths[MainStatusBar::PromptField] = -1;
        return now;
    }

    void Apply(const Layout& now)
    {
        // Each fixed field shows its text whole or as its value alone, as the layout says.
        m_showing = true;
        for (size_t i = 1; i < m_texts.size(); ++i)
            if (GetStatusText(static_cast<int>(i)) != Shown(i, now.brief))
                SetStatusText(Shown(i, now.brief), static_cast<int>(i));
        m_showing = false;
        if (now.widths != m_now.widths)
            SetStatusWidths(static_cast<int>(now.widths.size()), now.widths.data());
        m_now = now;
    }

    // The whole text of a field shown shortened (by its value alone, or cut at the end).
    void OnMotion(wxMouseEvent& event)
    {
        event.Skip();
        wxString tip;
        for (int field = 0; field < GetFieldsCount(); ++field) {
            wxRect rect;
            if (!GetFieldRect(field, rect) || !rect.Contains(event.GetPosition()))
                continue;
            const wxString whole = Whole(field);
            if (GetStatusText(field) != whole || GetField(field).IsEllipsized())
                tip = whole;
        }
        if (tip.empty()) {
            if (GetToolTip())
                UnsetToolTip();
        } else if (GetToolTipText() != tip) {
            SetToolTip(tip);
        }
    }

    std::vector<int> m_wanted;
    std::vector<int> m_wantedBrief;
    std::vector<Texts> m_texts;
    Layout m_now;
    bool m_refitting = false;
    bool m_showing = false;
};

} // namespace

void MainStatusBar::Create(wxFrame* frame)
{
    auto* bar = new PromptFirstStatusBar(frame);
    frame->SetStatusBar(bar);
    // Each fixed field takes the room of its widest text in the language of the interface
    // (the longest work mode, large coordinates and sheet sizes in either unit), and never
    // less than it had in English.
    const auto widest = [bar](std::initializer_list<wxString> texts, int least) {
        int width = least;
        for (const wxString& text : texts)
            width = std::max(width, bar->GetTextExtent(text).x + 2 * bar->GetBorderX() + 16);
        return width;
    };
    const auto fields = [&widest](bool brief, int cursor, int mode, int size) {
        return std::vector<int>{
            -1,
            widest({CursorPosition(-99999.999, -99999.999, OptionDefaults::kUnitMillimetre, brief),
                    CursorPosition(-9999.9999, -9999.9999, OptionDefaults::kUnitInch, brief)},
                   cursor),
            widest({WorkMode(RibbonContext::None, brief), WorkMode(RibbonContext::PartEdit, brief),
                    WorkMode(RibbonContext::SheetEdit, brief)},
                   mode),
            widest({SheetSize(99999.99, 99999.99, OptionDefaults::kUnitMillimetre, brief),
                    SheetSize(9999.999, 9999.999, OptionDefaults::kUnitInch, brief)},
                   size),
        };
    };
    bar->SetWanted(fields(false, 340, 280, 260), fields(true, 0, 0, 0));
}

void MainStatusBar::SetField(wxFrame* frame, int field, const wxString& whole, const wxString& brief)
{
    if (auto* bar = dynamic_cast<PromptFirstStatusBar*>(frame ? frame->GetStatusBar() : nullptr))
        bar->SetField(field, whole, brief);
    else if (frame && frame->GetStatusBar())
        frame->SetStatusText(whole, field);
}

wxString MainStatusBar::WholeText(const wxFrame* frame, int field)
{
    if (const auto* bar = dynamic_cast<const PromptFirstStatusBar*>(frame ? frame->GetStatusBar() : nullptr))
        return bar->Whole(field);
    return frame && frame->GetStatusBar() ? frame->GetStatusBar()->GetStatusText(field) : wxString();
}

wxString MainStatusBar::CursorPosition(double x, double y, int lengthUnit, bool brief)
{
    const bool inch = lengthUnit == OptionDefaults::kUnitInch;
    const double scale = inch ? 1.0 / MillimetresPerInch : 1.0;
    // The C locale's point whatever the interface's language.
    const wxString value = wxString::FromCDouble(x * scale, inch ? 4 : 3) + ", " +
                           wxString::FromCDouble(y * scale, inch ? 4 : 3) + (inch ? " in" : " mm");
    return brief ? value : StatusFilled(CursorText, value);
}

wxString MainStatusBar::WorkMode(RibbonContext context, bool brief)
{
    int mode = RibbonLayout::StartText;
    if (context == RibbonContext::PartEdit)
        mode = RibbonLayout::PartEditText;
    else if (context == RibbonContext::SheetEdit)
        mode = RibbonLayout::SheetEditText;
    const wxString name = wxString::FromUTF8(RibbonLayout::Text(mode));
    return brief ? name : StatusFilled(WorkModeText, name);
}

wxString MainStatusBar::SheetSize(double width, double height, int lengthUnit, bool brief)
{
    const bool inch = lengthUnit == OptionDefaults::kUnitInch;
    const double scale = inch ? 1.0 / MillimetresPerInch : 1.0;
    const int decimals = inch ? 3 : 2;
    const wxString value = Trimmed(width * scale, decimals) + " x " + Trimmed(height * scale, decimals) + (inch ? " in" : " mm");
    return brief ? value : wxString::FromUTF8(RibbonLayout::Text(SheetSizeText)) + ": " + value;
}

} // namespace Quorvant
