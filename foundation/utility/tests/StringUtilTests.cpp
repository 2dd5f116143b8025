#include "utility/CodePage.h"
#include "utility/StringUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Quorvant;

namespace {

struct DecodeCase {
    std::vector<unsigned char> bytes;
    unsigned len;
    const char* expected; // UTF-8
};

TEST(StringUtil, Utf8ToUnicodeFollowsTheOldDecoder)
{
    const DecodeCase cases[] = {
        {{0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}, 6, "A\xC3\xA9\xE2\x82\xAC"}, // A e-acute euro
        {{0x41, 0xF0, 0x9F, 0x98, 0x80, 0x42}, 6, "A"},                    // stops at a 4-byte lead
        {{0x41, 0x80, 0x42}, 3, "A"},                                      // stray continuation byte
        {{0x41, 0xC3, 0xA9}, 2, "A"},                                      // two-byte sequence cut by len
        {{0x41, 0xE2, 0x82, 0xAC}, 3, "A"},                                // three-byte sequence cut by len
        {{0x41, 0x42}, 0, ""},
    };
    for (const auto& c : cases) {
        // Exactly len bytes on the heap, so that reading one more is caught by the sanitizer.
        std::unique_ptr<char[]> data(new char[c.len ? c.len : 1]);
        std::copy(c.bytes.begin(), c.bytes.begin() + c.len, data.get());
        EXPECT_EQ(StringUtil::UTF8ToUnicode(data.get(), c.len), c.expected) << "len " << c.len;
    }
    EXPECT_EQ(StringUtil::UTF8ToUnicode(nullptr, 5), "");
}

TEST(StringUtil, CodePagesRoundTripAndUseTheDefaultCharacter)
{
    // The euro sign is 0x80 in the ANSI code page, e-acute 0x82 in the OEM code page.
    EXPECT_EQ(StringUtil::WideCharToMulByte("\xE2\x82\xAC"), "\x80");
    EXPECT_EQ(StringUtil::MulByteToWideChar("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(StringUtil::UnicodeToAscii("\xC3\xA9"), "\x82");
    EXPECT_EQ(CodePage::ToUtf8("\x82", CodePage::Oem), "\xC3\xA9");

    const std::string mixed = "caf\xC3\xA9 \xE2\x82\xAC 5";
    EXPECT_EQ(CodePage::ToUtf8(CodePage::FromUtf8(mixed, CodePage::Ansi), CodePage::Ansi), mixed);

    // Unmappable characters and broken UTF-8 give '?'.
    EXPECT_EQ(StringUtil::WideCharToMulByte("a\xE4\xB8\xAD" "b"), "a?b");   // a CJK character
    EXPECT_EQ(StringUtil::UnicodeToAscii("\xE2\x82\xAC"), "?");             // no euro in IBM 437
    EXPECT_EQ(StringUtil::WideCharToMulByte("a\xC3" "b"), "a?b");           // lead byte without its tail
    EXPECT_EQ(StringUtil::WideCharToMulByte("a\xF0\x9F\x98\x80"), "a?");    // beyond the BMP
    EXPECT_EQ(StringUtil::WideCharToMulByte("a\xE2\x82"), "a?");            // cut off at the end

    // The bytes that Windows-1252 leaves undefined survive a round trip.
    EXPECT_EQ(CodePage::FromUtf8(CodePage::ToUtf8("\x81\x9D", CodePage::Ansi), CodePage::Ansi), "\x81\x9D");
    EXPECT_EQ(CodePage::FromUtf8("x", CodePage::Utf8), "x");

    // Longer than one conversion chunk.
    const std::string longText(5000, 'e');
    EXPECT_EQ(StringUtil::UnicodeToAscii(longText), longText);
}

TEST(StringUtil, BoundedBufferForm)
{
    char buf[4];
    StringUtil::WideCharToMulByte("ab", buf, sizeof buf);
    EXPECT_STREQ(buf, "ab");
    StringUtil::WideCharToMulByte("abcdef", buf, sizeof buf);
    EXPECT_EQ(std::string(buf, 4), "abcd"); // full: no terminator
}

TEST(StringUtil, Utf16Conversions)
{
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::u16string units = CodePage::Utf8ToUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'A', 0xE9, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(CodePage::Utf16ToUtf8(units), text);
    EXPECT_EQ(CodePage::Utf8ToUtf16("\xC0\x80"), (std::u16string{0xFFFD, 0xFFFD})); // overlong
    EXPECT_EQ(CodePage::Utf16ToUtf8(std::u16string{0xD800, u'a'}), "\xEF\xBF\xBD" "a"); // lone surrogate
}

TEST(StringUtil, SplitKeepsOnlyTheLastEmptyPiece)
{
    using V = std::vector<std::string>;
    const std::pair<const char*, V> cases[] = {
        {"1,2,3", {"1", "2", "3"}},
        {",1", {"1"}},
        {"1,", {"1", ""}},
        {"a,,b,", {"a", "b", ""}},
        {"", {""}},
        {"abc", {"abc"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(StringUtil::SplitString(text, ","), expected) << text;
    EXPECT_EQ(StringUtil::SplitString("a,b", ""), V{"a,b"});
}

TEST(StringUtil, JoiningAndNumbers)
{
    EXPECT_EQ(StringUtil::ConnectStringAndInteger("Sheet", 3), "Sheet-3");
    EXPECT_EQ(StringUtil::ConnectStrings("a", "b", "c", "d"), "abcd");
    EXPECT_EQ(StringUtil::Integer2String(4294967295u), "-1");
    EXPECT_EQ(StringUtil::Integer2String(42), "42");
    // Only the first "%d" is filled; other format marks of the text stay as they are.
    EXPECT_EQ(StringUtil::WithNumber("Loop <%d> of %d, 100%s", 12), "Loop <12> of %d, 100%s");
    EXPECT_EQ(StringUtil::WithNumber("No number", 3), "No number");
}

} // namespace

TEST(StringUtil, StrictConversionStopsAtTheFirstCharacterTheCodePageCannotHold)
{
    struct Case {
        const char* text;
        int codePage;
        bool ok;
        size_t badOffset;
        std::string out;
    } cases[] = {
        {"G01 X1", 936, true, 0, "G01 X1"},
        {"(\xE9\x9B\xB6)", 936, true, 0, "(\xC1\xE3)"},
        {"a\xF0\x9F\x98\x80" "b", 936, false, 1, "a"},
        {"ab\xFF", 936, false, 2, "ab"},
        {"ab\xFF", CodePage::Utf8, false, 2, "ab"},
        {"x", 99999, false, 0, ""},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        size_t bad = 77;
        EXPECT_EQ(CodePage::FromUtf8Strict(c.text, c.codePage, out, bad), c.ok) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
        if (!c.ok) {
            EXPECT_EQ(bad, c.badOffset) << c.text;
        }
    }
}
