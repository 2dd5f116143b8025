/*
 * Converts between LogFont and wxFont. Both directions take the screen's dpi from ScreenDpi, so
 * pixel heights and points are scaled by the same factor.
 */
#include "utility/ui/LogFontWx.h"

#include <wx/dcscreen.h>
#include <wx/settings.h>

#include <cmath>
#include <cstdlib>

namespace Quorvant {

namespace {
double ScreenDpi()
{
    const int dpi = wxScreenDC().GetPPI().GetHeight();
    return dpi > 0 ? dpi : 96.0;
}
} // namespace

wxFont ToWxFont(const LogFont& font)
{
    // Starting from the default GUI font lets an empty face name and height 0 keep its values.
    wxFont result = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (!font.GetFaceName().empty())
        result.SetFaceName(wxString::FromUTF8(font.GetFaceName()));
    // At 96 dpi a height of -16 becomes 16 × 72 / 96 = 12 points.
    if (font.height < 0)
        result.SetFractionalPointSize(-font.height * 72.0 / ScreenDpi());
    else if (font.height > 0)
        result.SetPixelSize(wxSize(0, font.height));
    int weight = font.weight == 0 ? wxFONTWEIGHT_NORMAL : font.weight;
    // wx takes numeric weights from 1 to 1000 only, so others are clamped.
    if (weight < 1)
        weight = 1;
    if (weight > 1000)
        weight = 1000;
    result.SetNumericWeight(weight);
    result.SetStyle(font.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    result.SetUnderlined(font.underline != 0);
    result.SetStrikethrough(font.strikeOut != 0);
    return result;
}

LogFont FromWxFont(const wxFont& font)
{
    LogFont result;
    result.SetFaceName(font.GetFaceName().utf8_string());
    result.height = -static_cast<int32_t>(std::lround(font.GetFractionalPointSize() * ScreenDpi() / 72.0));
    result.weight = font.GetNumericWeight();
    // wx's slanted style becomes italic as well.
    result.italic = font.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0;
    result.underline = font.GetUnderlined() ? 1 : 0;
    result.strikeOut = font.GetStrikethrough() ? 1 : 0;
    return result;
}

} // namespace Quorvant
