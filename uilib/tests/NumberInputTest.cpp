// The character filter of the number edit box and the input check of the number items, as
// tables, and their number texts under a German numeric locale.
#include "testsupport/GermanLocale.h"
#include "uilib/ui/NumberProp.h"
#include "uilib/ui/QvNumberEditBox.h"

#include <gtest/gtest.h>

namespace Quorvant {
namespace {

TEST(NumberEditBoxFilter, ValidateCharFollowsTheFiveSteps)
{
    // The caret counts the characters before the insertion point: in "1.25", caret 1 is just
    // before the point and caret 2 just after it. "digits" is the number of decimals allowed, and
    // "why" is printed when a row fails.
    struct Case {
        const char* text;
        long caret;
        int digits;
        bool allowNegative;
        int ch;
        bool accepted;
        const char* why;
    };
    // The rows depend on each other's order of checks. A point is refused at the start of "12" but
    // taken by an empty box, and there only if decimals are allowed. With two decimals allowed, a
    // digit at caret 2 is refused in "1.25" but taken in "1.2".
    const Case cases[] = {
        {"1.25", 4, 2, true, '7', false, "decimals complete, caret at the end"},
        {"1.25", 1, 2, true, '7', true, "before the point"},
        {"1.25", 0, 2, true, '7', true, "at the start"},
        {"1.25", 2, 2, true, '7', false, "after the point, decimals complete"},
        {"1.2", 3, 2, true, '7', true, "one decimal still free"},
        {"1.2", 2, 2, true, '7', true, "after the point, one decimal free"},
        {"12", 2, 0, true, '.', false, "no decimals: no point"},
        {"", 0, 0, true, '.', false, "no decimals: not even in an empty box"},
        {"12", 0, 3, false, '-', false, "negatives not allowed"},
        {"", 0, 3, false, '-', false, "negatives not allowed, empty box"},
        {"12", 1, 3, true, '-', false, "a minus away from the start"},
        {"12", 0, 3, true, '-', true, "a minus at the start"},
        {"-12", 0, 3, true, '-', false, "a second minus"},
        {"12", 0, 3, true, '.', false, "a point at the start"},
        {"1.2", 2, 3, true, '.', false, "a second point"},
        {"12", 1, 3, true, '.', true, "a point inside"},
        {"1.25", 4, 2, true, '\b', true, "Backspace"},
        {"", 0, 3, true, '5', true, "an empty box takes a digit"},
        {"", 0, 3, true, '-', true, "an empty box takes a minus"},
        {"", 0, 3, true, '.', true, "an empty box takes a point"},
        {"", 0, 3, true, 22, true, "an empty box takes a control character"},
        {"12", 2, 3, true, 'a', false, "a letter"},
        {"12", 2, 3, true, ',', false, "a decimal comma"},
        {"", 0, 3, true, 'e', false, "a letter in an empty box"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QvNumberEditBox::ValidateChar(c.text, c.caret, c.digits, c.allowNegative, c.ch), c.accepted) << c.why;
}

TEST(NumberPropInput, ValidateInputEvaluatesAndFormats)
{
    // The output is the text an accepted input is replaced with. For refused rows it is left empty
    // and not compared.
    struct Case {
        const char* input;
        const char* format;
        bool allowNegative;
        bool accepted;
        const char* output;
    };
    // With "%d" a result is cut towards zero: 10/4 gives 2 and -7/2 gives -3. A plain "2.5" is
    // refused instead of being cut. The root of -8 is not a number, and such a value is not less
    // than zero either, so a test for negatives alone would let it through. 1e400 is beyond the
    // range of a double.
    const Case cases[] = {
        {"2.5", "%d", true, false, ""},
        {"10/4", "%d", true, true, "2"},
        {"1/3", "%.3f", true, true, "0.333"},
        {"-1", "%.3f", false, false, ""},
        {"-1", "%d", true, true, "-1"},
        {"2*3+1", "%d", true, true, "7"},
        {"2*3+1", "%.2f", true, true, "7.00"},
        {"(1+", "%d", true, false, ""},
        {"abc", "%.3f", true, false, ""},
        {"1/0", "%.3f", true, false, ""},
        {"-7/2", "%d", true, true, "-3"},
        // not numbers: refused even where negatives are
        {"(0-8)^0.5", "%.3f", false, false, ""},
        {"(0-8)^0.5", "%.3f", true, false, ""},
        {"1e400", "%d", true, false, ""},
    };
    for (const Case& c : cases) {
        // A new string for each row, so no text is left over from the row before.
        wxString output;
        EXPECT_EQ(NumberProp::ValidateInput(c.input, c.format, c.allowNegative, output), c.accepted) << c.input;
        if (c.accepted) {
            EXPECT_EQ(output.utf8_string(), c.output) << c.input;
        }
    }
}

// Under a German numeric locale the C library's printf and strtod use a decimal comma. Number
// texts made or read with them directly would give "2500,500" or stop at the point in "1.5".
class NumberTextsInGerman : public Testing::GermanLocale {};

TEST_F(NumberTextsInGerman, BoxesWriteAndReadAPoint)
{
    EXPECT_EQ(QvNumberEditBox::NumberToText(2500.5, 3), "2500.500");
    // NoValue and the empty text stand for each other in both directions, so an empty box is not
    // mistaken for a zero.
    EXPECT_EQ(QvNumberEditBox::NumberToText(QvNumberEditBox::NoValue, 3), "");
    EXPECT_DOUBLE_EQ(QvNumberEditBox::TextToNumber("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(QvNumberEditBox::TextToNumber(""), QvNumberEditBox::NoValue);
    // A minus typed on its own reads as zero and not as NoValue: the box is no longer empty.
    EXPECT_DOUBLE_EQ(QvNumberEditBox::TextToNumber("-"), 0.0);
    wxString output;
    // Stops the test on refusal, since the output is read next.
    ASSERT_TRUE(NumberProp::ValidateInput("5/2", "%.4f", true, output));
    EXPECT_EQ(output, "2.5000");
    EXPECT_EQ(NumberProp::FormatValue(wxVariant(1234.5), "%.1f"), "1234.5");
    // A format that is neither "%d" nor "%.<n>f" is never handed to printf.
    EXPECT_EQ(NumberProp::FormatValue(wxVariant(2L), "%s"), "2.000");
    // Cut, not rounded: 2.9 gives 2, as in the table for the input check.
    EXPECT_EQ(NumberProp::FormatValue(wxVariant(2.9), "%d"), "2");
}

} // namespace
} // namespace Quorvant
