/*
 * Translates a LogFont into a Pango font description and text attributes; the layout keeps its own
 * copy or reference, so the local objects are released here.
 */
#include "drawwrapper/PangoFont.h"

#include "utility/LogFont.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdlib>

namespace Quorvant {

void SetFontDescription(PangoLayout* layout, const LogFont& font)
{
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, font.GetFaceName().empty() ? "Sans"
                                                                        : font.GetFaceName().c_str());
    // The sign of the height is dropped: -12 and 12 both give 12 * PANGO_SCALE units. Converting
    // to double first keeps abs from overflowing on the smallest integer.
    if (font.height != 0)
        pango_font_description_set_absolute_size(
            desc, std::abs(static_cast<double>(font.height)) * PANGO_SCALE);
    // Weight 0 means unspecified and becomes 400; others are clamped, so 50 gives 100 and 1200
    // gives 1000.
    const int weight = font.weight == 0 ? 400 : std::clamp(static_cast<int>(font.weight), 100, 1000);
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(desc, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);

    if (font.underline || font.strikeOut) {
        PangoAttrList* attrs = pango_attr_list_new();
        if (font.underline)
            pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.strikeOut)
            pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
}

} // namespace Quorvant
