/*
 * Checks barcode drawing by reading the pictures back with an independent decoder, zbar, instead
 * of comparing pixels with a stored image. A drawn PNG goes through Decode, which loads it as grey
 * with libpng, and on to DecodeGrey, which scans it; the in-memory bitmap is reduced to grey and
 * joins at DecodeGrey. The remaining tests cover the escape sequences in the text and the inputs
 * for which no picture may come out.
 */
#include "utility/BarCodeHelper.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zbar.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace zbar;
using Quorvant::BARCODE_TYPE;
using Quorvant::BarCodeHelper;
namespace fs = std::filesystem;

namespace {

// The defaults, ZBAR_NONE and no data, also stand for a picture that could not be loaded or held
// no readable symbol.
struct Decoded {
    zbar_symbol_type_t type = ZBAR_NONE;
    std::string data;
};

// Pads grey pixels with a white quiet zone (the helper draws none) and decodes them with zbar.
Decoded DecodeGrey(const std::vector<unsigned char>& pixels, unsigned width, unsigned height)
{
    // The margin goes on all four sides: a 100 by 50 picture becomes 180 by 130, white where
    // nothing is copied.
    const unsigned margin = 40;
    const unsigned w = width + 2 * margin, h = height + 2 * margin;
    std::vector<unsigned char> padded(static_cast<size_t>(w) * h, 0xFF);
    for (unsigned y = 0; y < height; ++y)
        std::copy_n(&pixels[static_cast<size_t>(y) * width], width,
                    &padded[static_cast<size_t>(y + margin) * w + margin]);

    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // ZBAR_NONE as the symbology addresses all of them, so the type that comes back is the
    // scanner's own finding and not a hint from the test.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* zimage = zbar_image_create();
    zbar_image_set_format(zimage, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(zimage, w, h);
    // With no cleanup handler zbar only borrows the pixels, so padded must outlive the image.
    zbar_image_set_data(zimage, padded.data(), padded.size(), nullptr);
    Decoded result;
    // The result is the number of symbols found, negative on an error; only the first symbol is
    // used.
    if (zbar_scan_image(scanner, zimage) > 0) {
        const zbar_symbol_t* symbol = zbar_image_first_symbol(zimage);
        result.type = zbar_symbol_get_type(symbol);
        // The symbol belongs to the image, so its data is copied out before the image is
        // destroyed.
        result.data.assign(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    }
    zbar_image_destroy(zimage);
    zbar_image_scanner_destroy(scanner);
    return result;
}

// Reads the PNG as grey pixels and decodes them.
Decoded Decode(const fs::path& file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return {};
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer from it; libpng
    // converts the pixels to one grey byte each while reading.
    image.format = PNG_FORMAT_GRAY;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, which is the layout DecodeGrey indexes.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    return DecodeGrey(pixels, image.width, image.height);
}

} // namespace

TEST(BarCodeHelper, EverySymbologyDecodes)
{
    // Every printable ASCII character, in two halves (a Code 128 symbol holds 60 characters);
    // the one backslash starts no known escape.
    std::string printable;
    for (char c = ' '; c <= '~'; ++c)
        printable.push_back(c);
    // The 95 characters split into 48 and 47, both below the limit of 60.
    const std::string firstHalf = printable.substr(0, 48), secondHalf = printable.substr(48);
    // decoded differs from text where the helper adds or replaces something: twelve EAN digits
    // gain the check digit 1, and backslash-t becomes a single tab byte. Type 7 is expected to
    // come out as Code 128.
    struct Case {
        int type;
        std::string text;
        zbar_symbol_type_t symbology;
        std::string decoded;
    } cases[] = {
        {0, "Quorvant-42", ZBAR_CODE128, "Quorvant-42"},
        {1, "ABC-123", ZBAR_CODE39, "ABC-123"},
        {2, "CODE93", ZBAR_CODE93, "CODE93"},
        {3, "400638133393", ZBAR_EAN13, "4006381333931"},
        {0, "AB\\tC", ZBAR_CODE128, std::string("AB\tC")},
        {0, "A\\qB", ZBAR_CODE128, "A\\qB"},
        {0, "x\\\\y\\G", ZBAR_CODE128, "x\\y\x1d"},
        {7, "Seven", ZBAR_CODE128, "Seven"},
        {0, firstHalf, ZBAR_CODE128, firstHalf},
        {0, secondHalf, ZBAR_CODE128, secondHalf},
    };
    Quorvant::Testing::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path file = dir / "code.png";
        // The cases share one file name, so a failed draw has to stop the test; otherwise Decode
        // would read the previous case's picture.
        ASSERT_TRUE(BarCodeHelper::DrawBarCode2File(static_cast<BARCODE_TYPE>(c.type), c.text, 50,
                                                    file.string()));
        const Decoded d = Decode(file);
        // The type is checked as well as the text, since the right text in another symbology would
        // still be wrong.
        EXPECT_EQ(d.type, c.symbology);
        EXPECT_EQ(d.data, c.decoded);
    }
}

TEST(BarCodeHelper, EscapesStandForOneByte)
{
    // Thirteen escapes give thirteen bytes. The length is passed because the first byte is NUL,
    // where a plain C string would end.
    EXPECT_EQ(BarCodeHelper::Unescape("\\0\\E\\G\\R\\\\\\a\\b\\e\\f\\n\\r\\t\\v"),
              std::string("\0\4\35\36\\\7\b\33\f\n\r\t\v", 13));
    // An unknown escape and a lone backslash at the end stay as they are.
    EXPECT_EQ(BarCodeHelper::Unescape("A\\qB"), "A\\qB");
    EXPECT_EQ(BarCodeHelper::Unescape("end\\"), "end\\");
    // The pair of backslashes is consumed as a unit, so the t after it remains a letter and does
    // not form a tab.
    EXPECT_EQ(BarCodeHelper::Unescape("\\\\t"), "\\t");
}

TEST(BarCodeHelper, RefusedCodesWriteNoFile)
{
    Quorvant::Testing::TempDir dir;
    std::ofstream(dir / "plain") << "a file, not a folder";
    // A 300-byte path in folders that exist, so that only its length refuses it.
    const fs::path deep = dir / std::string(100, 'a') / std::string(100, 'b');
    fs::create_directories(deep);
    // The 5 stands for the separator and ".png". The subtraction is unsigned, so the temporary
    // folder's own path must be short enough to leave a positive count.
    const std::string longName =
        (deep / (std::string(300 - deep.string().size() - 5, 'n') + ".png")).string();
    ASSERT_EQ(longName.size(), 300u);
    struct Case {
        const char* what;
        int type;
        std::string text;
        std::string file;
    } cases[] = {
        {"EAN with letters", 3, "40063813339A", (dir / "ean.png").string()},
        {"EAN with a wrong check digit", 3, "4006381333932", (dir / "ean.png").string()},
        {"empty text", 0, "", (dir / "empty.png").string()},
        {"300-byte path", 0, "ABC", longName},
        {"parent is a file", 0, "ABC", (dir / "plain" / "x.png").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(BarCodeHelper::DrawBarCode2File(static_cast<BARCODE_TYPE>(c.type), c.text, 50,
                                                     c.file));
        // The error_code form keeps an unusable path, such as one too long, from throwing.
        std::error_code ec;
        EXPECT_FALSE(fs::exists(c.file, ec));
    }
}

TEST(BarCodeHelper, InMemoryFormMatchesTheFile)
{
    Quorvant::Testing::TempDir dir;
    const fs::path file = dir / "code.png";
    for (int type : {0, 3}) {
        const std::string text = type == 3 ? "400638133393" : "Quorvant-42";
        Quorvant::BarCodeBitmap bitmap;
        ASSERT_TRUE(BarCodeHelper::DrawBarCode2Bitmap(static_cast<BARCODE_TYPE>(type), text, 50, bitmap));
        // Three bytes per pixel and no padding at the row ends; the loop below relies on this when
        // it takes the middle byte of each pixel as grey.
        ASSERT_EQ(bitmap.rgb.size(), static_cast<size_t>(bitmap.width) * bitmap.height * 3);
        std::vector<unsigned char> grey(static_cast<size_t>(bitmap.width) * bitmap.height);
        for (size_t i = 0; i < grey.size(); ++i)
            grey[i] = bitmap.rgb[3 * i + 1];
        EXPECT_EQ(DecodeGrey(grey, bitmap.width, bitmap.height).data, Decode([&] {
                      // Drawn inside the argument so that the file exists before Decode opens it.
                      // EXPECT_TRUE is used because ASSERT_TRUE cannot return from a lambda that
                      // yields a value.
                      EXPECT_TRUE(BarCodeHelper::DrawBarCode2File(static_cast<BARCODE_TYPE>(type), text, 50,
                                                                  file.string()));
                      return file;
                  }()).data);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
        EXPECT_EQ(image.width, static_cast<unsigned>(bitmap.width));
        EXPECT_EQ(image.height, static_cast<unsigned>(bitmap.height));
        // Only the header was read, so the read state has to be released by hand; a finished read
        // would have done it.
        png_image_free(&image);
    }
    Quorvant::BarCodeBitmap refused;
    // A stale width shows that a refusal resets the bitmap and does not merely leave it untouched.
    refused.width = 5;
    EXPECT_FALSE(BarCodeHelper::DrawBarCode2Bitmap(Quorvant::BARCODE_TYPE_EAN, "40063813339A", 50, refused));
    EXPECT_EQ(refused.width, 0);
    EXPECT_TRUE(refused.rgb.empty());
    EXPECT_FALSE(BarCodeHelper::DrawBarCode2Bitmap(Quorvant::BARCODE_TYPE_CODE128, "", 50, refused));
}
