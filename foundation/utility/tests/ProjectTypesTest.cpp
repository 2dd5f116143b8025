/*
 * Checks small value types: a tagged variant, a packed colour, a rectangle, a font description and
 * an exception that carries a result code. Each test builds its own values and compares them with
 * fixed expected results, so the tests share no state and can run in any order. The cases lean
 * towards edges, such as numbers too large for the target type, the far side of a rectangle, and
 * text that just fits or just misses its limit.
 */
#include "utility/ColorRef.h"
#include "utility/LogFont.h"
#include "utility/QvOleException.h"
#include "utility/QvRect.h"
#include "utility/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Quorvant;

TEST(Variant, TagsKeepTheirCodes)
{
    EXPECT_EQ(Variant().vt(), 0);
    EXPECT_EQ(Variant(int32_t{1}).vt(), 3);
    EXPECT_EQ(Variant(2.5).vt(), 5);
    EXPECT_EQ(Variant("x").vt(), 8);
    EXPECT_EQ(Variant::FromBool(1).vt(), 11);
    EXPECT_EQ(Variant(int64_t{1}).vt(), 20);
    // 8209 is 8192 + 17, the array flag combined with the unsigned byte tag; an empty array must
    // still carry both.
    EXPECT_EQ(Variant(ByteArray{1, 2}).vt(), 8209);
    EXPECT_EQ(Variant(ByteArray{}).vt(), VT_ARRAY | VT_UI1);
}

TEST(Variant, NumericKindsConvertAndOtherKindsGiveNothing)
{
    struct Row {
        Variant v;
        int32_t i4;
        int64_t i8;
        double r8;
        bool b;
    };
    // Out-of-range numbers stop at the nearest limit: 2^40 becomes the int32 maximum but stays
    // exact as an int64. Fractions are cut towards zero, so -2.9 gives -2. NaN gives 0 as an
    // integer yet counts as true. A bool keeps its stored number, so -1 converts to -1 and not to
    // 1, and the text "12" is not parsed.
    const Row rows[] = {
        {Variant(int32_t{-7}), -7, -7, -7.0, true},
        {Variant(int64_t{1} << 40), std::numeric_limits<int32_t>::max(), int64_t{1} << 40, 1099511627776.0, true},
        {Variant(-(int64_t{1} << 40)), std::numeric_limits<int32_t>::min(), -(int64_t{1} << 40), -1099511627776.0, true},
        {Variant(2.9), 2, 2, 2.9, true},
        {Variant(-2.9), -2, -2, -2.9, true},
        {Variant(1e300), std::numeric_limits<int32_t>::max(), std::numeric_limits<int64_t>::max(), 1e300, true},
        {Variant(std::nan("")), 0, 0, std::nan(""), true},
        {Variant(0.0), 0, 0, 0.0, false},
        {Variant::FromBool(1), 1, 1, 1.0, true},
        {Variant::FromBool(-1), -1, -1, -1.0, true},
        {Variant::FromBool(0), 0, 0, 0.0, false},
        {Variant(), 0, 0, 0.0, false},
        {Variant("12"), 0, 0, 0.0, false},
        {Variant(ByteArray{0xFF, 0xFF, 0xFF, 0xFF}), 0, 0, 0.0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "tag " << r.v.vt() << " value " << r.r8);
        EXPECT_EQ(r.v.ToInt32(), r.i4);
        EXPECT_EQ(r.v.ToInt64(), r.i8);
        // NaN never equals itself, so EXPECT_EQ would fail even on the right result.
        if (std::isnan(r.r8)) {
            EXPECT_TRUE(std::isnan(r.v.ToDouble()));
        } else {
            EXPECT_EQ(r.v.ToDouble(), r.r8);
        }
        EXPECT_EQ(r.v.ToBool(), r.b);
        if (r.v.vt() != VT_BSTR) {
            EXPECT_EQ(r.v.ToText(), "");
        }
        if (r.v.vt() != VT_BYTES) {
            EXPECT_TRUE(r.v.ToBytes().empty());
        }
    }
    EXPECT_EQ(Variant::FromBool(1).ToBoolValue(), 1);
    // 65537 is 0x10001: keeping just the low 16 bits would give 1, while the expected clamp gives
    // 32767.
    EXPECT_EQ(Variant(int32_t{65537}).ToBoolValue(), std::numeric_limits<int16_t>::max());
}

TEST(Variant, CopiesOwnTheirTextAndBytes)
{
    Variant a(std::string("first"));
    Variant b = a;
    // The source changes after the copy, so b would show "second" if the two shared storage.
    a = Variant("second");
    EXPECT_EQ(b.ToText(), "first");
    EXPECT_EQ(a.ToText(), "second");

    Variant c(ByteArray{1, 2, 3});
    Variant d = c;
    c.Clear();
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(d.ToBytes(), (ByteArray{1, 2, 3}));
    EXPECT_EQ(d, Variant(ByteArray{1, 2, 3}));
    // Equal only with the same kind: an I4 5 is not an I8 5.
    EXPECT_FALSE(Variant(int32_t{5}) == Variant(int64_t{5}));
}

TEST(ColorRef, LayoutIsBlueGreenRed)
{
    constexpr COLORREF c = RGB(0x12, 0x34, 0x56);
    // Red sits in the lowest byte: 0x12 + (0x34 << 8) + (0x56 << 16) = 0x563412. A wrong layout
    // already fails at compile time.
    static_assert(c == 0x00563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
}

TEST(QvRect, SizeContainsAndOffset)
{
    QvRect r{10, 20, 110, 70};
    EXPECT_EQ(r.Size(), (QvSize{100, 50}));
    EXPECT_TRUE(r.Contains({10, 20}));
    // x = 110 is the right edge, which lies outside, while the left and top edges lie inside.
    EXPECT_FALSE(r.Contains({110, 20}));
    r.Offset(-10, -20);
    EXPECT_EQ(r, (QvRect{0, 0, 100, 50}));
    EXPECT_TRUE((QvRect{5, 5, 5, 9}).IsEmpty());
}

TEST(LogFont, FaceNameHoldsAtMost31Utf16Units)
{
    LogFont f;
    EXPECT_EQ(f, LogFont()) << "default is all zero";
    EXPECT_EQ(f.weight, 0);
    EXPECT_EQ(f.charSet, 0);

    f.SetFaceName(std::string(40, 'a'));
    EXPECT_EQ(f.GetFaceName(), std::string(31, 'a'));
    // é takes one unit; U+1F600 takes two and does not fit in the last free unit.
    const std::string e = "\xC3\xA9";
    const std::string smiley = "\xF0\x9F\x98\x80";
    f.SetFaceName(std::string(30, 'b') + smiley);
    EXPECT_EQ(f.GetFaceName(), std::string(30, 'b'));
    // 29 letters plus the pair fill all 31 units, so the "c" is dropped.
    f.SetFaceName(std::string(29, 'b') + smiley + "c");
    EXPECT_EQ(f.GetFaceName(), std::string(29, 'b') + smiley);
    f.SetFaceName(std::string(30, 'b') + e + e);
    EXPECT_EQ(f.GetFaceName(), std::string(30, 'b') + e);
    // A sequence cut off by the end of the text is dropped.
    f.SetFaceName("Arial\xE2\x82");
    EXPECT_EQ(f.GetFaceName(), "Arial");
}

TEST(QvOleException, CarriesItsCode)
{
    EXPECT_EQ(static_cast<uint32_t>(E_INVALIDARG), 0x80070057u);
    EXPECT_EQ(static_cast<uint32_t>(E_FAIL), 0x80004005u);
    try {
        throw QvOleException(E_FAIL, "month 13");
    } catch (const QvOleException& e) {
        EXPECT_EQ(e.GetCode(), E_FAIL);
        // The message joins the name of the code, its hex value and the text given by the thrower.
        EXPECT_STREQ(e.what(), "E_FAIL (0x80004005): month 13");
    }
}
