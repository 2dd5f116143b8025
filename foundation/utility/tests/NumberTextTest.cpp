/*
 * Checks that number formatting and parsing give the same results whatever locale the user has
 * set. The fixture switches the whole process to German, where the C library writes 0.5 as "0,5",
 * and puts the old locales back after each test. The strict reader must consume the whole text or
 * fail, whereas the Atof and Atoi families read the longest usable prefix and fall back to zero.
 */
#include "utility/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <thread>

using namespace Quorvant;

namespace {

// Runs the tests with the C and the C++ global locales set to German, so that every
// formatting or parsing that leaked the user's locale would show a decimal comma.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A null locale name only queries. The answer is copied into a string because later
        // setlocale calls may overwrite the library's buffer.
        m_previousC = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "the de_DE.UTF-8 locale is missing (scripts/install-deps generates it)";
        m_previousCpp = std::locale::global(std::locale("de_DE.UTF-8"));
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", 0.5);
        // Without this proof the tests could pass under a locale that already uses the point.
        ASSERT_STREQ(buf, "0,5") << "the German locale is not in force";
    }
    void TearDown() override
    {
        // The C++ locale goes first, since setting a named one also changes the C locale; the
        // setlocale call after it then has the last word.
        std::locale::global(m_previousCpp);
        std::setlocale(LC_ALL, m_previousC.c_str());
    }

private:
    std::string m_previousC;
    std::locale m_previousCpp;
};

} // namespace

TEST_F(GermanLocale, FormattingUsesThePoint)
{
    EXPECT_EQ(NumberText::Format("%.16f", 0.1), "0.1000000000000000");
    EXPECT_EQ(NumberText::Fixed(0.1, 16), "0.1000000000000000");
    EXPECT_EQ(NumberText::Fixed(1.23456, 3), "1.235");
    EXPECT_EQ(NumberText::Fixed(-2.5, 3), "-2.500");
    // The comma inside the string argument must survive, so turning commas into points after
    // formatting would fail here.
    EXPECT_EQ(NumberText::Format("%g;%s;%d", 1234567.5, "a,b", 7), "1.23457e+06;a,b;7");
    // 1e300 has 301 digits before the point; the point and three decimals make 305.
    EXPECT_EQ(NumberText::Format("%.3f", 1e300).size(), 305u) << "sized to the content";
    EXPECT_EQ(NumberText::ToChars(0.1), "0.1");
    EXPECT_EQ(NumberText::ToChars(-1.5e-300), "-1.5e-300");
    // The smallest value is written as a subtraction because 9223372036854775808 by itself does
    // not fit a signed 64-bit integer.
    EXPECT_EQ(NumberText::ToChars(int64_t{-9223372036854775807 - 1}), "-9223372036854775808");

    // The caller's locale is untouched by the helpers.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", 0.5);
    EXPECT_STREQ(buf, "0,5");
}

TEST_F(GermanLocale, FormattingOnOtherThreads)
{
    std::string fromThread;
    // A new thread that sets no locale of its own follows the process-wide German one. The join
    // must come before the result is read.
    std::thread t([&] { fromThread = NumberText::Format("%.3f", 2.25); });
    t.join();
    EXPECT_EQ(fromThread, "2.250");
}

TEST_F(GermanLocale, FromCharsReadsWholeTextsOnly)
{
    double d = -1;
    EXPECT_TRUE(NumberText::FromChars("0.1", d));
    EXPECT_EQ(d, 0.1);
    EXPECT_TRUE(NumberText::FromChars("-2.5e-1", d));
    EXPECT_EQ(d, -0.25);
    // A failed read must leave the output as it was, so d keeps this 7 through every bad text.
    d = 7;
    for (const char* bad : {"2,5", " 1", "1 ", "+1", "", "1e", "0x10", "abc"}) {
        EXPECT_FALSE(NumberText::FromChars(bad, d)) << bad;
        EXPECT_EQ(d, 7) << bad;
    }
    int64_t i = 0;
    EXPECT_TRUE(NumberText::FromChars("-9223372036854775808", i));
    EXPECT_EQ(i, std::numeric_limits<int64_t>::min());
    EXPECT_FALSE(NumberText::FromChars("9223372036854775808", i));
    int32_t j = 0;
    EXPECT_FALSE(NumberText::FromChars("2147483648", j));
    EXPECT_TRUE(NumberText::FromChars("2147483647", j));
    EXPECT_EQ(j, 2147483647);
}

TEST_F(GermanLocale, AtofReadsTheLongestDecimalPrefix)
{
    struct Row {
        const char* text;
        double value;
    };
    // An exponent counts only if digits follow it, so "1e+" and "1d-x" give 1. Words such as "inf"
    // and hexadecimal text get no special meaning: "0x10" stops at the x and gives 0.
    const Row rows[] = {
        {"1d3", 1000.0},
        {"1D3", 1000.0},
        {"1e3", 1000.0},
        {"1E+3", 1000.0},
        {" -2.5e-1x", -0.25},
        {"\t\n+7.", 7.0},
        {".5", 0.5},
        {"2,5", 2.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"1d-x", 1.0},
        {"-.e1", 0.0},
        {"0x10", 0.0},
        {"inf", 0.0},
        {"-inf", 0.0},
        {"nan", 0.0},
        {"infinity", 0.0},
        {"", 0.0},
        {"abc", 0.0},
        {"- 1", 0.0},
        {"0.1000000000000000", 0.1},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"4294967295", 4294967295.0},
    };
    for (const Row& r : rows) {
        // The comparison is exact but treats -0.0 and 0.0 as equal, so the sign of a zero result
        // is not checked.
        EXPECT_EQ(NumberText::Atof(r.text), r.value) << '"' << r.text << '"';
        const std::string s(r.text);
        EXPECT_EQ(NumberText::Atof(std::u16string(s.begin(), s.end())), r.value) << '"' << r.text << "\" (UTF-16)";
    }
    EXPECT_EQ(NumberText::Atof("1e999"), HUGE_VAL);
    EXPECT_EQ(NumberText::Atof("-1d999"), -HUGE_VAL);
    EXPECT_EQ(NumberText::Atof("1e-999"), 0.0);
    EXPECT_EQ(NumberText::Atof(u"3\u00e95"), 3.0) << "a character beyond ASCII ends the number";
}

TEST_F(GermanLocale, AtoiSaturates)
{
    struct Row {
        const char* text;
        int32_t i32;
        int64_t i64;
    };
    // Here d and e are no exponent marks, so "1d3" is 1. Values out of range stop at the nearest
    // limit instead of wrapping: 2147483648 gives 2147483647 in 32 bits and stays exact in 64.
    const Row rows[] = {
        {"42", 42, 42},
        {"  -17abc", -17, -17},
        {"+5", 5, 5},
        {"2.5", 2, 2},
        {"2,5", 2, 2},
        {"1d3", 1, 1},
        {"0x10", 0, 0},
        {"inf", 0, 0},
        {"", 0, 0},
        {"--1", 0, 0},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", 2147483647, 2147483648LL},
        {"-2147483649", -2147483647 - 1, -2147483649LL},
        {"9223372036854775807", 2147483647, 9223372036854775807LL},
        {"99999999999999999999", 2147483647, 9223372036854775807LL},
        {"-9223372036854775808", -2147483647 - 1, -9223372036854775807LL - 1},
        {"-99999999999999999999", -2147483647 - 1, -9223372036854775807LL - 1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(NumberText::Atoi(r.text), r.i32) << '"' << r.text << '"';
        EXPECT_EQ(NumberText::Atoi64(r.text), r.i64) << '"' << r.text << '"';
        const std::string s(r.text);
        EXPECT_EQ(NumberText::Atoi(std::u16string(s.begin(), s.end())), r.i32) << '"' << r.text << "\" (UTF-16)";
    }
}
