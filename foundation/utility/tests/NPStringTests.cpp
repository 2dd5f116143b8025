/*
 * Checks that a string kept in UTF-16 units converts to and from ANSI and UTF-8. The cases build
 * strings from narrow, wide and handed-over input, edit or cut them, and compare the wide text, a
 * narrow form or both, so a narrow buffer left stale by an edit fails. Splitting, ordering, number
 * and boolean conversions are pinned by exact results.
 */
#include "utility/NPString.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Quorvant;

namespace {

TEST(NPString, KeepsItsNarrowForms)
{
    const NPString abc(std::string("abc"), 0);
    EXPECT_EQ(abc.size(), 3);
    EXPECT_STREQ(abc.GetMultiByteBufferANSI(), "abc");
    EXPECT_STREQ(abc.GetMultiByteBufferUTF8(), "abc");

    // Sizes count UTF-16 units: the emoji takes two.
    NPString s = NPString::FromUtf8("\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(s.size(), 3);
    // The euro sign has the single ANSI byte 0x80. The emoji has none and becomes one '?', not one
    // per surrogate.
    EXPECT_STREQ(s.GetMultiByteBufferANSI(), "\x80?");
    s += NPString(u"x");
    EXPECT_STREQ(s.GetMultiByteBufferUTF8(), "\xE2\x82\xAC\xF0\x9F\x98\x80x");

    // From the ANSI code page, and from a buffer that the string frees.
    EXPECT_EQ(NPString(std::string("\x80"), 0).getString(), u"\u20AC");
    // The string takes this array over, so deleting it here as well would free it twice.
    char* owned = new char[3]{'h', 'i', 0};
    const NPString fromOwned(owned, 0, NPString::DeleteInputPointer);
    EXPECT_EQ(fromOwned.getString(), u"hi");
    char* emptyOwned = new char[1]{0};
    EXPECT_TRUE(NPString(emptyOwned, 0, NPString::DeleteInputPointer).empty());

    EXPECT_EQ(NPString::endl.getString(), u"\n\r");
    auto buf = NPString::CalculateMultiByteBuffer(0, NPString(u"\u20ACa"));
    // The literal is split because a hex escape takes every hex digit that follows: "\x80a" would
    // be one escape.
    EXPECT_STREQ(buf.get(), "\x80" "a");
}

TEST(NPString, EditsRefreshTheNarrowForms)
{
    NPString s(u"aXa");
    // Inserted text is not searched again: the two outer letters each grow to "aa" once, while a
    // rescan would keep finding new matches.
    s.ReplaceSubString(NPString(u"a"), NPString(u"aa"));
    EXPECT_EQ(s.getString(), u"aaXaa");
    EXPECT_STREQ(s.GetMultiByteBufferUTF8(), "aaXaa");
    s.ReplaceSubString(NPString(), NPString(u"z")); // an empty search text changes nothing
    EXPECT_EQ(s.getString(), u"aaXaa");

    NPString q(u"\"\"a\"b\"\"");
    q.RemoveQuotationMark();
    EXPECT_EQ(q.getString(), u"a\"b");
    // Only the spaces go; the tab ends the trimming at the front and stays.
    NPString b(u"  \ta b  ");
    b.RemoveFrontAndBackWhiteSpace();
    EXPECT_EQ(b.getString(), u"\ta b");
    EXPECT_STREQ(b.GetMultiByteBufferANSI(), "\ta b");

    NPString r(u"hello");
    r.replace(1, 3, NPString(u"EY"));
    EXPECT_EQ(r.getString(), u"hEYo");
    EXPECT_EQ(r.find(NPString(u"o")), 3);
    EXPECT_EQ(r.find(NPString(u"h"), 1), NPString::npos);
    EXPECT_EQ(r.substr(1, 2).getString(), u"EY");
    EXPECT_EQ(r.substr(2).getString(), u"Yo");
    EXPECT_TRUE(NPString(u"B") < NPString(u"a"));
    EXPECT_TRUE(NPString(u"\U0001F600") < NPString(u"\uFFFF")); // UTF-16 units: D83D < FFFF
}

TEST(NPString, SplitDropsEmptyPieces)
{
    using V = std::vector<std::u16string>;
    EXPECT_EQ(NPString(u"a,,b,").SplitString(u',', false), (V{u"a", u"b"}));
    EXPECT_EQ(NPString(u",1").SplitString(u',', false), (V{u"1"}));
    EXPECT_EQ(NPString(u"").SplitString(u',', false), V{});
    // With a string as separator, a piece made of spaces is trimmed to an empty one and still
    // kept, unlike the empty pieces that the single-character form drops above.
    EXPECT_EQ(NPString(u" a , b ,  ,c").SplitString(u",", true), (V{u"a", u"b", u"", u"c"}));
    EXPECT_EQ(NPString(u" a , b").SplitString(u",", false), (V{u" a ", u" b"}));
}

TEST(NPString, NumbersAndBooleans)
{
    // Twenty significant digits show the binary value behind 0.1, while 2 gets no padding zeros.
    EXPECT_EQ(NPString::FromDoubleValue(0.1).getString(), u"0.10000000000000000555");
    EXPECT_EQ(NPString::FromDoubleValue(2).getString(), u"2");
    NPString s(u"n=");
    s << 5 << int64_t(1) << 40LL << 0.5;
    EXPECT_EQ(s.getString(), u"n=51400.5");

    for (const char16_t* t : {u"TRUE", u"True", u"true", u"1"})
        EXPECT_TRUE(NPString(t).ToBoolValue());
    for (const char16_t* t : {u"yes", u"tRUE", u"0", u"", u" true"})
        EXPECT_FALSE(NPString(t).ToBoolValue());

    EXPECT_EQ(NPString(u" 42abc").ToIntValue(), 42);
    EXPECT_EQ(NPString(u"abc").ToIntValue(), 0);
    EXPECT_EQ(NPString(u"9000000000").ToLongLongValue(), 9000000000LL);
    EXPECT_DOUBLE_EQ(NPString(u"2.5e1x").ToDoubleValue(), 25.0);
    EXPECT_EQ(NPString(u"x").ToDoubleValue(), 0.0);
    EXPECT_EQ(NPString::FromBoolValue(false).getString(), u"false");
}

} // namespace
