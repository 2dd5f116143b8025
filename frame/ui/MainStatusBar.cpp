#include "frame/ui/MainStatusBar.h"

#include "options/OptionDefaults.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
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

} // namespace

void MainStatusBar::Create(wxFrame* frame)
{
    wxStatusBar* bar = frame->CreateStatusBar(4);
    // Each fixed field takes the room of its widest text in the language of the interface
    // (the longest work mode, large coordinates and sheet sizes in either unit), and never
    // less than it had in English.
    const auto widest = [bar](std::initializer_list<wxString> texts, int least) {
        int width = least;
        for (const wxString& text : texts)
            width = std::max(width, bar->GetTextExtent(text).x + 2 * bar->GetBorderX() + 16);
        return width;
    };
    const int widths[] = {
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
    bar->SetStatusWidths(4, widths);
    // In a window too narrow for them (a small screen, a long language) the fields share the
    // bar in the ratio of their widths, so that none ends beyond the window's edge.
    std::vector<int> wanted(std::begin(widths), std::end(widths));
    bar->Bind(wxEVT_SIZE, [bar, wanted](wxSizeEvent& event) {
        event.Skip();
        std::vector<int> now = wanted;
        int fixed = 0;
        for (size_t i = 1; i < wanted.size(); ++i)
            fixed += wanted[i];
        if (bar->GetClientSize().x < fixed + MinimumPromptWidth) {
            now[0] = -MinimumPromptWidth;
            for (size_t i = 1; i < now.size(); ++i)
                now[i] = -wanted[i];
        }
        bar->SetStatusWidths(static_cast<int>(now.size()), now.data());
    });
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
