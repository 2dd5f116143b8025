/*
 * Checks the conversions between texts and typed values, the number formats, and the text shown
 * for a true boolean. The conversions run in a fixture that switches the C and C++ locales to a
 * decimal comma, where the expected results still use the point. The boolean test swaps the
 * provider of translated texts instead. Locales and provider are shared by the whole process, so
 * each test must put them back for those that follow.
 */
#include "utility/DataHelper.h"
#include "utility/NPString.h"
#include "utility/StringUtil.h"
#include "utility/TextById.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

using namespace Quorvant;

namespace {

// The C and C++ global locales set to German (decimal comma) for the life of a test, so that
// a conversion that leaked the user's locale would show.
class UnderGermanLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name is copied into a string at once, because a later setlocale call may overwrite
        // the buffer behind the returned pointer.
        m_c = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is missing";
        m_cpp = std::locale::global(std::locale("de_DE.UTF-8"));
    }
    void TearDown() override
    {
        // The order matters: setting a named C++ locale also sets the C locale, so the saved C
        // locale has to be restored last.
        std::locale::global(m_cpp);
        std::setlocale(LC_ALL, m_c.c_str());
    }

private:
    std::string m_c;
    // Starts as a copy of the global locale, so TearDown restores the right one even when SetUp
    // stops at its assertion.
    std::locale m_cpp;
};

TEST_F(UnderGermanLocale, ValuesConvertByType)
{
    const Variant i = DataHelper::ConvertStrToVar("2.5", BDT_INT);
    EXPECT_EQ(i.vt(), VT_I4);
    EXPECT_EQ(i.ToInt32(), 2);
    const Variant d = DataHelper::ConvertStrToVar("2.5", BDT_DOUBLE);
    EXPECT_EQ(d.vt(), VT_R8);
    EXPECT_EQ(d.ToDouble(), 2.5);
    EXPECT_EQ(DataHelper::ConvertStrToVar("2,5", BDT_DOUBLE).ToDouble(), 2.0); // a comma ends the number
    const Variant b = DataHelper::ConvertStrToVar("65537", BDT_BOOL);
    EXPECT_EQ(b.vt(), VT_BOOL);
    EXPECT_EQ(b.ToBoolValue(), 1); // the low 16 bits
    EXPECT_EQ(DataHelper::ConvertStrToVar("1", BDT_BOOL).ToBoolValue(), 1);
    EXPECT_EQ(DataHelper::ConvertStrToVar("x", BDT_STRING).ToText(), "x");
    // 9 is not one of the types, and the result is an empty value rather than an exception.
    EXPECT_TRUE(DataHelper::ConvertStrToVar("1", static_cast<tagBasicDataType>(9)).IsEmpty());

    EXPECT_EQ(DataHelper::ConvertVarToStr(Variant(1.23456), BDT_DOUBLE), "1.235");
    EXPECT_EQ(DataHelper::ConvertVarToStr(Variant(int32_t(-7)), BDT_INT), "-7");
    EXPECT_EQ(DataHelper::ConvertVarToStr(Variant::FromBool(-1), BDT_BOOL), "1");
    EXPECT_EQ(DataHelper::ConvertVarToStr(Variant::FromBool(0), BDT_BOOL), "0");
    EXPECT_EQ(DataHelper::ConvertVarToStr(Variant("t"), BDT_STRING), "t");
    EXPECT_EQ(DataHelper::ConvertVarToStr(Variant(2.0), BDT_STRING), ""); // a number has no text
    EXPECT_EQ(DataHelper::ConvertVarToStr(Variant(2.0), static_cast<tagBasicDataType>(-1)), "");

    // 7.5 tells truncation from rounding, which would give 8; 2.5 alone would not, since rounding
    // halves to even also gives 2.
    EXPECT_EQ(DataHelper::DisplayVal_2_realVal("7.5", BDT_INT), "7");
    // The leading blank is skipped, the exponent is read and the x ends the number: -0.25, then
    // written with three decimals.
    EXPECT_EQ(DataHelper::DisplayVal_2_realVal(" -2.5e-1x", BDT_DOUBLE), "-0.250");
    EXPECT_EQ(DataHelper::DisplayVal_2_realVal("1d3", BDT_DOUBLE), "1000.000");
    // A long text is read whole (no fixed buffer).
    EXPECT_EQ(DataHelper::DisplayVal_2_realVal(std::string(300, ' ') + "12", BDT_INT), "12");
    EXPECT_EQ(DataHelper::DisplayVal_2_realVal("abc", BDT_STRING), "abc");

    // The value is printed and read back: 2.0004 becomes "2.000" and so 2.
    EXPECT_DOUBLE_EQ(DataHelper::ConvertValueByFormat(2.0004, "%.3f"), 2.0);
    EXPECT_DOUBLE_EQ(DataHelper::ConvertValueByFormat(1.23456, "%.2f"), 1.23);
    EXPECT_EQ(DataHelper::ConvertValueByFormat(0, "%s"), 0.0); // 0 is never formatted

    EXPECT_EQ(NPString::FromDoubleValue(0.1).getString(), u"0.10000000000000000555");
    EXPECT_DOUBLE_EQ(NPString(u"2.5").ToDoubleValue(), 2.5);
    EXPECT_EQ(StringUtil::Double2String(0.5, "%.3f"), "0.500");
}

TEST(DataHelper, BooleansShowTheTranslatedYes)
{
    EXPECT_EQ(DataHelper::GetDefaultValue(BDT_BOOL), "1");
    EXPECT_EQ(DataHelper::GetDefaultValue_4_display(BDT_BOOL), "Yes");
    EXPECT_EQ(DataHelper::GetDefaultValue(BDT_STRING), "");
    EXPECT_EQ(DataHelper::GetDefaultValue(BDT_INT), "0");
    EXPECT_EQ(DataHelper::GetDefaultValue_4_display(BDT_DOUBLE), "0.000");
    // Only the exact display text counts as true; another case, or even the stored form "1", gives
    // "0".
    EXPECT_EQ(DataHelper::DisplayVal_2_realVal("Yes", BDT_BOOL), "1");
    EXPECT_EQ(DataHelper::DisplayVal_2_realVal("yes", BDT_BOOL), "0");
    EXPECT_EQ(DataHelper::DisplayVal_2_realVal("1", BDT_BOOL), "0");

    TextById::SetProvider([](int id) { return id == TextById::Yes ? std::string("Ja") : std::string(); });
    EXPECT_EQ(DataHelper::GetDefaultValue_4_display(BDT_BOOL), "Ja");
    EXPECT_EQ(DataHelper::DisplayVal_2_realVal("Ja", BDT_BOOL), "1");
    EXPECT_EQ(DataHelper::DisplayVal_2_realVal("Yes", BDT_BOOL), "0");
    // Null brings the built-in texts back; without it the lambda would stay in force for later
    // tests.
    TextById::SetProvider(nullptr);
    EXPECT_EQ(TextById::Get(TextById::Yes), "Yes");
    EXPECT_EQ(TextById::Get(1), "");
}

} // namespace
