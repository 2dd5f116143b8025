#pragma once
#include <string>

namespace Quorvant {

// The symbologies of the bar code entities. Any other value draws Code 128.
enum BARCODE_TYPE : int {
    BARCODE_TYPE_CODE128 = 0,
    BARCODE_TYPE_CODE39 = 1,
    BARCODE_TYPE_CODE93 = 2,
    BARCODE_TYPE_EAN = 3,
};

// Renders a one-dimensional bar code into an image file; the file's extension (".png")
// chooses the format. The text is UTF-8 and may hold escapes that stand for one byte each:
// \0 NUL, \E 4, \G 29, \R 30, \\ the backslash, \a 7, \b 8, \e 27, \f 12, \n 10, \r 13,
// \t 9, \v 11; a backslash before any other character stays as it is. No quiet zone is drawn
// around the bars.
class BarCodeHelper {
public:
    // True when the image was written. False, with no file written, when the symbology cannot
    // encode the text (letters in an EAN, a wrong check digit), when the encoder warns, when
    // the file cannot be written, or when its name has 256 bytes or more.
    static bool DrawBarCode2File(BARCODE_TYPE type, const std::string& text, int height,
                                 const std::string& file);
    // The bytes that the text stands for, escapes replaced.
    static std::string Unescape(const std::string& text);
};

} // namespace Quorvant
