#include "utility/BarCodeHelper.h"

#include <zint.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace Quorvant {

namespace {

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

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

std::string BarCodeHelper::Unescape(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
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

bool BarCodeHelper::DrawBarCode2File(BARCODE_TYPE type, const std::string& text, int height,
                                     const std::string& file)
{
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol || file.empty() || file.size() >= sizeof symbol->outfile)
        return false;
    symbol->height = static_cast<float>(height);
    symbol->input_mode = UNICODE_MODE;
    if (const int symbology = ZintSymbology(type))
        symbol->symbology = symbology;
    std::memcpy(symbol->outfile, file.c_str(), file.size() + 1);

    // The byte count goes with the data, so that a NUL from \0 is encoded too.
    const std::string bytes = Unescape(text);
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<int>(bytes.size())) != 0)
        return false;
    const int printed = ZBarcode_Print(symbol.get(), 0);
    if (printed == 0)
        return true;
    // After a warning or a failed write the file was opened by the printer: what it holds
    // counts as not drawn. A file that could not be opened is left alone.
    if (printed < ZINT_ERROR || printed == ZINT_ERROR_FILE_WRITE) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)))
            std::filesystem::remove(file, ec);
    }
    return false;
}

} // namespace Quorvant
