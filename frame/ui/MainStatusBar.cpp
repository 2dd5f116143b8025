#include "frame/ui/MainStatusBar.h"

#include "options/OptionDefaults.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

namespace Quorvant {
namespace {

constexpr double MillimetresPerInch = 25.4;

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
    const int widths[] = {-1, 340, 280, 260};
    bar->SetStatusWidths(4, widths);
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
