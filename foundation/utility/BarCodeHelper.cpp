/*
 * Turns text into a bar code symbol with the zint library and renders it to an image file or a
 * block of RGB pixels. Both drawing methods go through Encode, which replaces the escapes itself,
 * so callers pass the raw text. Encode returns an owning pointer that is empty on refusal, and the
 * symbol is deleted when the drawing method returns. Nothing is kept between calls.
 */
#include "utility/BarCodeHelper.h"

#include <zint.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace Quorvant {

namespace {

// Gives 0 for a value outside the enum; Encode then keeps the symbology that the library set when
// it created the symbol.
int ZintSymbology(BARCODE_TYPE type)
{
    switch (type) {
    case BARCODE_TYPE_CODE128: return BARCODE_CODE128;
    case BARCODE_TYPE_CODE39: return BARCODE_CODE39;
    case BARCODE_TYPE_CODE93: return BARCODE_CODE93;
    case BARCODE_TYPE_EAN: return BARCODE_EANX;
    }
    return 0;
}

// The failure value is -1 because 0 is a valid result, the NUL of \0.
int EscapedByte(char c)
{
    switch (c) {
    case '0': return 0;
    case 'E': return 4;
    case 'G': return 29;
    case 'R': return 30;
    case '\\': return '\\';
    case 'a': return 7;
    case 'b': return 8;
    case 'e': return 27;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    default: return -1;
    }
}

} // namespace

std::string BarCodeHelper::Unescape(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end has nothing to escape and is copied. With an unknown letter
        // only the backslash is copied here and the letter follows in the next round: A\tB becomes
        // three bytes, while A\qB keeps its four.
        const int escaped = text[i] == '\\' && i + 1 < text.size() ? EscapedByte(text[i + 1]) : -1;
        if (escaped >= 0) {
            bytes.push_back(static_cast<char>(escaped));
            ++i;
        } else {
            bytes.push_back(text[i]);
        }
    }
    return bytes;
}

BarCodeHelper::SymbolPtr BarCodeHelper::Encode(BARCODE_TYPE type, const std::string& text, int height)
{
    SymbolPtr symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol)
        return SymbolPtr(nullptr, &ZBarcode_Delete);
    symbol->height = static_cast<float>(height);
    symbol->input_mode = UNICODE_MODE;
    if (const int symbology = ZintSymbology(type))
        symbol->symbology = symbology;
    // The byte count goes with the data, so that a NUL from \0 is encoded too.
    const std::string bytes = Unescape(text);
    // Any non-zero result counts as refusal, so a mere warning also yields no symbol.
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<int>(bytes.size())) != 0)
        return SymbolPtr(nullptr, &ZBarcode_Delete);
    return symbol;
}

bool BarCodeHelper::DrawBarCode2File(BARCODE_TYPE type, const std::string& text, int height,
                                     const std::string& file)
{
    // The name must fit the library's fixed array together with its closing NUL, so that the copy
    // below stays within bounds.
    if (file.empty() || file.size() >= sizeof(zint_symbol::outfile))
        return false;
    SymbolPtr symbol = Encode(type, text, height);
    if (!symbol)
        return false;
    std::memcpy(symbol->outfile, file.c_str(), file.size() + 1);
    const int printed = ZBarcode_Print(symbol.get(), 0);
    if (printed == 0)
        return true;
    // After a warning or a failed write the file was opened by the printer: what it holds
    // counts as not drawn. A file that could not be opened is left alone.
    if (printed < ZINT_ERROR || printed == ZINT_ERROR_FILE_WRITE) {
        // The status of the name itself is taken, without following links, so a link or a device
        // given as the output is not removed.
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)))
            std::filesystem::remove(file, ec);
    }
    return false;
}

bool BarCodeHelper::DrawBarCode2Bitmap(BARCODE_TYPE type, const std::string& text, int height,
                                       BarCodeBitmap& bitmap)
{
    // Cleared first, so that each failure below leaves an empty bitmap and not the caller's
    // previous one.
    bitmap = BarCodeBitmap();
    SymbolPtr symbol = Encode(type, text, height);
    if (!symbol || ZBarcode_Buffer(symbol.get(), 0) != 0 || !symbol->bitmap || symbol->bitmap_width <= 0 ||
        symbol->bitmap_height <= 0)
        return false;
    bitmap.width = symbol->bitmap_width;
    bitmap.height = symbol->bitmap_height;
    const unsigned char* pixels = symbol->bitmap;
    // The pixels belong to the symbol and go away with it, hence the copy. A symbol 100 wide and
    // 50 high gives 15000 bytes; the cast makes the product a size_t before it can overflow an
    // int.
    bitmap.rgb.assign(pixels, pixels + static_cast<size_t>(bitmap.width) * bitmap.height * 3);
    return true;
}

} // namespace Quorvant
