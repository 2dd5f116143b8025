#include "frame/ui/MainStatusBar.h"

#include "options/OptionDefaults.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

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
// of its widest text; in a window too narrow for them (a small screen, a long language) they
// share the bar in the ratio of their widths, so that none ends beyond the window's edge. The
// prompt comes first (a finished simulation's times, an action's instructions): where its text
// needs more room than the fixed fields leave (and no more than the bar), they keep only the
// room of their texts and give way to it in turn, the cursor position first and the work mode
// last.
class PromptFirstStatusBar : public wxStatusBar {
public:
    explicit PromptFirstStatusBar(wxWindow* parent) : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE)
    {
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            Refit();
        });
    }

    // The prompt's (-1) and the fixed fields' widths.
    void SetWanted(std::vector<int> wanted)
    {
        m_wanted = std::move(wanted);
        SetFieldsCount(static_cast<int>(m_wanted.size()));
        Refit();
    }

protected:
    void DoUpdateStatusText(int number) override
    {
        wxStatusBar::DoUpdateStatusText(number);
        Refit();
    }

private:
    int TextWidth(int field) const
    {
        const wxString text = GetStatusText(field);
        return text.empty() ? 0 : GetTextExtent(text).x + 2 * GetBorderX() + 16;
    }

    void Refit()
    {
        if (m_wanted.size() != 4 || GetFieldsCount() != 4 || m_refitting)
            return;
        m_refitting = true;
        Apply(Widths(GetClientSize().x));
        // The bar keeps some of its width for itself (the size grip, the fields' gaps): what the
        // prompt falls short of comes from the others.
        wxRect rect;
        const int need = TextWidth(MainStatusBar::PromptField);
        if (need > 0 && GetFieldRect(MainStatusBar::PromptField, rect) && rect.width < need)
            Apply(Widths(GetClientSize().x - (need - rect.width)));
        m_refitting = false;
    }

    std::vector<int> Widths(int client) const
    {
        int fixed = 0;
        for (size_t i = 1; i < m_wanted.size(); ++i)
            fixed += m_wanted[i];
        std::vector<int> now = m_wanted;
        if (client < fixed + MinimumPromptWidth)
            for (size_t i = 1; i < now.size(); ++i)
                now[i] = client * m_wanted[i] / (fixed + MinimumPromptWidth);
        int taken = 0;
        for (size_t i = 1; i < now.size(); ++i)
            taken += now[i];
        const int prompt = TextWidth(MainStatusBar::PromptField);
        // A prompt longer than the whole bar is cut whatever the others do: they stay.
        if (prompt > client - taken && prompt <= client) {
            // The others keep the room of their texts at most, and give way in turn, each whole
            // or not at all: the cursor position first, then the sheet size, the work mode last.
            int left = client - prompt;
            for (const int field : {MainStatusBar::WorkModeField, MainStatusBar::SheetSizeField, MainStatusBar::CursorField})
                now[static_cast<size_t>(field)] = std::min(now[static_cast<size_t>(field)], TextWidth(field));
            for (const int field : {MainStatusBar::WorkModeField, MainStatusBar::SheetSizeField, MainStatusBar::CursorField}) {
                int& width = now[static_cast<size_t>(field)];
                if (width > left)
                    width = 0;
                left -= width;
            }
        }
        now[MainStatusBar::PromptField] = -1;
        return now;
    }

    void Apply(const std::vector<int>& now)
    {
        if (now == m_now)
            return;
        m_now = now;
        SetStatusWidths(static_cast<int>(now.size()), now.data());
    }

    std::vector<int> m_wanted;
    std::vector<int> m_now;
    bool m_refitting = false;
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
    std::vector<int> widths{
        -1,
        widest({CursorPosition(-99999.999, -99999.999, OptionDefaults::kUnitMillimetre),
                CursorPosition(-9999.9999, -9999.9999, OptionDefaults::kUnitInch)},
               340),
        widest({WorkMode(RibbonContext::None), WorkMode(RibbonContext::PartEdit), WorkMode(RibbonContext::SheetEdit)},
               280),
        widest({SheetSize(99999.99, 99999.99, OptionDefaults::kUnitMillimetre),
                SheetSize(9999.999, 9999.999, OptionDefaults::kUnitInch)},
               260),
    };
    bar->SetWanted(std::move(widths));
}

wxString MainStatusBar::CursorPosition(double x, double y, int lengthUnit)
{
    const bool inch = lengthUnit == OptionDefaults::kUnitInch;
    const double scale = inch ? 1.0 / MillimetresPerInch : 1.0;
    // The C locale's point whatever the interface's language.
    const wxString value = wxString::FromCDouble(x * scale, inch ? 4 : 3) + ", " +
                           wxString::FromCDouble(y * scale, inch ? 4 : 3) + (inch ? " in" : " mm");
    return StatusFilled(CursorText, value);
}

wxString MainStatusBar::WorkMode(RibbonContext context)
{
    int mode = RibbonLayout::StartText;
    if (context == RibbonContext::PartEdit)
        mode = RibbonLayout::PartEditText;
    else if (context == RibbonContext::SheetEdit)
        mode = RibbonLayout::SheetEditText;
    return StatusFilled(WorkModeText, wxString::FromUTF8(RibbonLayout::Text(mode)));
}

wxString MainStatusBar::SheetSize(double width, double height, int lengthUnit)
{
    const bool inch = lengthUnit == OptionDefaults::kUnitInch;
    const double scale = inch ? 1.0 / MillimetresPerInch : 1.0;
    const int decimals = inch ? 3 : 2;
    return wxString::FromUTF8(RibbonLayout::Text(SheetSizeText)) + ": " + Trimmed(width * scale, decimals) + " x " +
           Trimmed(height * scale, decimals) + (inch ? " in" : " mm");
}

} // namespace Quorvant
