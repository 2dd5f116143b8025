#include "utility/ExpressionCalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Quorvant;

namespace {

struct Row {
    const char* text;
    double value; // ignored when flag is negative
    int flag;
    bool mended;  // differs from the old calculator, which accepted the text
};

const double Pi = 3.141592653589793;

const Row Rows[] = {
    // precedence and left grouping
    {"1+2*3", 7, 0, false},
    {"10-2-3", 5, 0, false},
    {"8/2/2", 2, 0, false},
    {"2^3^2", 64, 0, false},
    {"(1+2)*3", 9, 0, false},
    {" 1 + 2 ", 3, 0, false},
    // signs
    {"-3^2", -9, 0, false},
    {"2*-3", -6, 0, false},
    {"2--3", 5, 0, false},
    {" -3", -3, 0, false},
    {"(-3)", -3, 0, false},
    {"+4", 4, 0, false},
    {"!-3", 0, 0, false},
    // comparisons and logic
    {"1+2=3", 1, 0, false},
    {"1<2+3", 1, 0, false},
    {"3<>2", 1, 0, false},
    {"3><3", 0, 0, false},
    {"2>=2", 1, 0, false},
    {"2=>3", 0, 0, false},
    {"2=<2", 1, 0, false},
    {"1==1", 1, 0, false},
    {"1<2<3", 1, 0, false},
    {"3>2>1", 0, 0, false},
    {"2&0|1", 1, 0, false},
    {"1|0&0", 1, 0, false},
    {"!0", 1, 0, false},
    {"!5", 0, 0, false},
    {"3!=2", 0, -1, false},
    // functions, in degrees, on the next primary only
    {"cos60", 0.5, 0, false},
    {"COS60", 0.5, 0, false},
    {"sin30", 0.5, 0, false},
    {"tan45", 1, 0, false},
    {"atan1", 45, 0, false},
    {"acos0.5", 60, 0, false},
    {"asin1", 90, 0, false},
    {"abs-3", 3, 0, false},
    {"cos60*2", 1, 0, false},
    {"cos(30+30)", 0.5, 0, false},
    {"PI", Pi, 0, false},
    {"pi", Pi, 0, false},
    {"2*pI", 2 * Pi, 0, false},
    // numbers
    {"1e3", 1000, 0, false},
    {"1e-3", 0.001, 0, false},
    {"1d3", 1000, 0, false},
    {"1D-1", 0.1, 0, false},
    {".5", 0.5, 0, false},
    {"5.", 5, 0, false},
    // errors
    {"", 0, -1, false},
    {"2+", 0, -1, false},
    {"()", 0, -1, false},
    {"x", 0, -1, false},
    {"2\t+1", 0, -1, false},
    {"ab2", 0, -1, false},
    {"cosx", 0, -1, false},
    {"(1+2", 0, -2, false},
    {"acos2", 0, -2, false},
    {"asin(", 0, -2, false},
    {"1+2)", 0, -3, false},
    {"4294967296+1", 0, -4, false},
    {"4294967295*2", 8589934590, 0, false},
    {"-4294967296", 0, -4, false},
    {"5/0", 0, -5, false},
    {"0^-1", 0, -6, false},
    {"2^-1", 0.5, 0, false},
    // mended: the old calculator accepted these and gave the value in brackets
    {"1.5e+2", 150, 0, true},   // (3.5: the number ended at '+')
    {"2 3", 0, -1, true},      // (3)
    {"2(3)", 0, -1, true},     // (3)
    {"(1)(2)", 0, -1, true},   // (2)
    {"2pi", 0, -1, true},      // (pi)
    {"2cos0", 0, -1, true},    // (1)
    {"2!0", 0, -1, true},      // (1)
    {"*3", 0, -1, true},       // (0)
    {"2* -3", 0, -1, true},    // (-3: the operand of * ended at the blank)
    {"2&&1", 0, -1, true},     // (0)
    {"<3", 0, -1, true},       // (1)
    {"1.2.3", 0, -1, true},    // (1.2: the rest of the number was dropped)
    {"1e", 0, -1, true},       // (1)
    {"p3", 0, -1, true},       // (3: a lone p was skipped)
    {"2<<3", 0, -1, true},     // (no such comparison)
};

TEST(ExpressionCalc, Table)
{
    const auto calc = ExpressionCalc::GetInstance();
    ASSERT_EQ(calc, ExpressionCalc::GetInstance());
    for (const Row& row : Rows) {
        double value = -123;
        EXPRESSIONCALC_ERR_FLAG flag = EXPCALC_OK;
        calc->CalculateStr(row.text, value, flag);
        const std::string label = std::string("\"") + row.text + "\"" + (row.mended ? " (mended)" : "");
        EXPECT_EQ(flag, row.flag) << label;
        if (row.flag < 0)
            EXPECT_EQ(value, 4294967295.0) << label;
        else
            EXPECT_NEAR(value, row.value, 1e-9 * std::max(1.0, std::fabs(row.value))) << label;
    }
}

TEST(ExpressionCalc, DeepNestingIsRefusedWithoutCrashing)
{
    const auto calc = ExpressionCalc::GetInstance();
    for (const std::string& text : {std::string(100000, '(') + "1", std::string(100000, '-') + "1",
                                    std::string(100000, '!') + "0", "1" + std::string(100000, ')')}) {
        double value = 0;
        EXPRESSIONCALC_ERR_FLAG flag = EXPCALC_OK;
        calc->CalculateStr(text.c_str(), value, flag);
        EXPECT_LT(flag, 0) << text.substr(0, 3);
        EXPECT_EQ(value, 4294967295.0);
    }
    // Within the cap, nesting still works.
    const std::string nested = std::string(50, '(') + "2" + std::string(50, ')');
    double value = 0;
    EXPRESSIONCALC_ERR_FLAG flag = EXPCALC_ERR_SYNTAX;
    calc->CalculateStr(nested.c_str(), value, flag);
    EXPECT_EQ(flag, EXPCALC_OK);
    EXPECT_EQ(value, 2);
}

TEST(ExpressionCalc, InnerEvaluationReportsWhereItStopped)
{
    const auto calc = ExpressionCalc::GetInstance();
    const doubleRes r = calc->Calculate("2*3+1", '+');
    EXPECT_EQ(r.value, 6);
    EXPECT_EQ(r.n, 4); // stopped at the '+' (offset 3)
}

} // namespace
