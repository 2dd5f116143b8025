#pragma once
// The one meaning of a report text's font size (FontParam::GetFontSize): tenths of a point,
// in the designer, the preview, the PDF and on the printer alike. Report libraries written
// before sizes were kept so hold a logical font's character height instead, a negative number
// of template pixels; such a size is read as the size of that height, so old templates print
// as they were drawn. A size of 0 (none chosen: the design configuration's font when no size
// was set there) is 10 points. Every drawing of a text turns the size into its device's
// pixels here.
namespace Quorvant {

class TplFontSize {
public:
    static constexpr int DefaultTenths = 100;

    // The size in tenths of a point: a positive size as it is; 0 the default; a negative one
    // the character height of -size template pixels (UnitHelper's resolution) as tenths of a
    // point, rounded.
    static int ToTenths(int size);
    // The character height, in pixels of a device of `resolution` dots per inch, of a text of
    // the size.
    static int ToPixels(int size, int resolution);
};

} // namespace Quorvant
