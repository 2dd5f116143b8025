#pragma once
#include <memory>
#include <string>
#include <vector>

struct zint_symbol;

namespace Quorvant {

// The symbologies of the bar code entities. Any other value draws Code 128.
enum BARCODE_TYPE : int {
    BARCODE_TYPE_CODE128 = 0,
    BARCODE_TYPE_CODE39 = 1,
    BARCODE_TYPE_CODE93 = 2,
    BARCODE_TYPE_EAN = 3,
};

// A rendered symbol: three bytes (red, green, blue) a pixel, rows from the top, no padding.
struct BarCodeBitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// Renders a one-dimensional bar code into an image file or into memory; the file's extension
// (".png") chooses the format. The text is UTF-8 and may hold escapes that stand for one byte each:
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
    // The same symbol in memory; false, with an empty bitmap, for what the file form refuses
    // to encode.
    static bool DrawBarCode2Bitmap(BARCODE_TYPE type, const std::string& text, int height,
                                   BarCodeBitmap& bitmap);
    // The bytes that the text stands for, escapes replaced.
    static std::string Unescape(const std::string& text);

private:
    using SymbolPtr = std::unique_ptr<zint_symbol, void (*)(zint_symbol*)>;
    // The symbol encoded from the text at the height; empty when the encoder refuses or warns.
    static SymbolPtr Encode(BARCODE_TYPE type, const std::string& text, int height);
};

} // namespace Quorvant
