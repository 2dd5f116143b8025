/*
 * Checks the expression calculator at three levels: whole texts through CalculateStr, single
 * parsing steps called through member pointers, and an inner evaluation that stops at an operator.
 * A result pairs a value with a number n: negative for an error, 0 when a value is complete, and
 * positive when reading stopped early, being the offset of the stop plus one. On an error the
 * value is 4294967295, so a caller has to look at the flag and not at the value.
 */
#include "utility/ExpressionCalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Quorvant;

namespace {

struct Row {
    const char* text;
    double value; // ignored when flag is negative
    // Zero, or the error: -1 unreadable text, -2 an open bracket or an acos argument out of range,
    // -3 a closing bracket too many, -4 an operand beyond 4294967295 in size, -5 division by zero,
    // -6 zero to a negative power, -7 a result that is not finite.
    int flag;
    bool mended;  // differs from the old calculator, which accepted the text
};

const double Pi = 3.141592653589793;

// Equal operators group from the left: 2^3^2 is 8^2 = 64, not 2^9 = 512, and 3>2>1 is 1>1 = 0. A
// leading sign binds more weakly than a power, so -2^2 is -4. & goes before |, so 1|0&0 is 1. The
// size limit holds for operands, not for the final result: 4294967295*2 passes with 8589934590,
// while 4294967296+1 fails.
const Row Rows[] = {
    // precedence and left grouping
    {"1+2*3", 7, 0, false},
    {"10-2-3", 5, 0, false},
    {"8/2/2", 2, 0, false},
    {"2^3^2", 64, 0, false},
    {"(1+2)*3", 9, 0, false},
    {"2*3^2", 18, 0, false},
    {"2^3*2", 16, 0, false},
    {"8/2^2", 2, 0, false},
    {"1+2^2*3", 13, 0, false},
    {"-2^2", -4, 0, false},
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
    // results that are not finite numbers
    {"(0-8)^0.5", 0, -7, true}, // (NaN)
    {"cos(10^400)", 0, -7, true}, // (NaN)
    {"1e400", 0, -7, true},     // (infinity)
    {"10^400", 0, -7, true},    // (infinity)
    {"abs-1e400", 0, -7, true}, // (infinity)
    {"1e400>1", 0, -7, true},   // (1)
    {"1e-400", 0, 0, false},    // underflow is 0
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
        // No row expects -123, so a call that leaves the value unset fails the comparison.
        double value = -123;
        EXPRESSIONCALC_ERR_FLAG flag = EXPCALC_OK;
        calc->CalculateStr(row.text, value, flag);
        const std::string label = std::string("\"") + row.text + "\"" + (row.mended ? " (mended)" : "");
        EXPECT_EQ(flag, row.flag) << label;
        // An error must give the fixed error value, whatever the row holds. The tolerance for good
        // results is 1e-9 up to 1 and grows with the value beyond that, since results such as
        // cos60 pass through radians and need not be exact.
        if (row.flag < 0)
            EXPECT_EQ(value, 4294967295.0) << label;
        else
            EXPECT_NEAR(value, row.value, 1e-9 * std::max(1.0, std::fabs(row.value))) << label;
    }
}

TEST(ExpressionCalc, DeepNestingIsRefusedWithoutCrashing)
{
    const auto calc = ExpressionCalc::GetInstance();
    // Brackets, signs and nots each nest in their own way, and the last text has closing brackets
    // with nothing to close. Recursion without a cap could exhaust the stack here. Only the sign
    // of the flag is checked, so the test does not fix which error is reported.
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
    // Starts as an error, so the success expected below must have been written by the call.
    EXPRESSIONCALC_ERR_FLAG flag = EXPCALC_ERR_SYNTAX;
    calc->CalculateStr(nested.c_str(), value, flag);
    EXPECT_EQ(flag, EXPCALC_OK);
    EXPECT_EQ(value, 2);
}

// One step on a text: where it starts, what was read before it, and in which context.
struct StepRow {
    const char* label;
    // Used for operators, closing brackets and the end of the text, which need the context to
    // decide whether to go on. Each row sets either this or plain and leaves the other null.
    bool (ExpressionCalc::*step)(const char*, int&, doubleRes&, doubleRes&, char) const;
    // Used for parts that begin a value: numbers, opening brackets, ! and the functions. They take
    // no context.
    bool (ExpressionCalc::*plain)(const char*, int&, doubleRes&, doubleRes&) const;
    const char* text;
    // Offset of the character the step starts at. Text before it is not read by the step, so an
    // "x" may stand there while the left value comes from before.
    int pos;
    // The left value with n = 0, or n = -1 when nothing has been read yet. This is how a minus is
    // told to be a sign or a difference, and how "*3" is refused.
    doubleRes before;
    // What the step is nested in: 0 for the whole text, '(' inside brackets, otherwise the
    // operator whose right operand is being read. An operator that does not bind more tightly than
    // the context ends that operand.
    char context;
    // False covers two outcomes, told apart by n: an ordinary end of the part being read, or an
    // error.
    bool goesOn;
    // Compared only when the step goes on; in the other rows it has no effect.
    int posAfter;
    doubleRes after; // the value, or the error
    double operand;  // checked when the step goes on
};

TEST(ExpressionCalc, EachStepReadsItsPartAndAdvances)
{
    using C = ExpressionCalc;
    const doubleRes none{0, -1};
    const double e = C::ErrorValue;
    // In "2+3*4-1" the sum step at offset 1 reads its operand up to the '-', 3*4 = 12, so the
    // value becomes 14 and the position 5. In "3+1" under '*' the same step stops at offset 1,
    // keeps 3 and sets n to 2. The end of the text likewise depends on the context: 0 finishes,
    // '*' hands the operand back, and '(' is error -2.
    const StepRow rows[] = {
        {"a number", nullptr, &C::TransStrToValue, "12.5e1+1", 0, none, 0, true, 6, {125, 0}, 125},
        {"a number after a value", nullptr, &C::TransStrToValue, "2 3", 2, {2, 0}, 0, false, 2, {e, -1}, 0},
        {"an infinite number", nullptr, &C::TransStrToValue, "1e999", 0, none, 0, false, 0, {e, -7}, 0},
        {"a bracket", nullptr, &C::LeftBracket, "(1+2)*3", 0, none, 0, true, 5, {3, 0}, 3},
        {"an open bracket", nullptr, &C::LeftBracket, "(1+2", 0, none, 0, false, 0, {e, -2}, 0},
        {"a closing bracket inside", &C::RightBracket, nullptr, "2)", 1, {2, 0}, '(', false, 1, {2, 2}, 0},
        {"a closing bracket of nothing", &C::RightBracket, nullptr, "2)", 1, {2, 0}, 0, false, 1, {e, -3}, 0},
        {"the end of a whole text", &C::EndStr, nullptr, "2", 1, {2, 0}, 0, false, 1, {2, 0}, 0},
        {"the end of an operand", &C::EndStr, nullptr, "2", 1, {2, 0}, '*', false, 1, {2, 2}, 0},
        {"the end inside brackets", &C::EndStr, nullptr, "2", 1, {2, 0}, '(', false, 1, {e, -2}, 0},
        {"the end of nothing", &C::EndStr, nullptr, "", 0, none, 0, false, 0, {e, -1}, 0},
        {"a sum", &C::AddOperate, nullptr, "2+3*4-1", 1, {2, 0}, 0, true, 5, {14, 0}, 12},
        {"a sum ends a product", &C::AddOperate, nullptr, "3+1", 1, {3, 0}, '*', false, 1, {3, 2}, 0},
        {"a sign", &C::SubOperate, nullptr, "-3^2", 0, none, 0, true, 4, {-9, 0}, 9},
        {"a difference", &C::SubOperate, nullptr, "7-2-1", 1, {7, 0}, 0, true, 3, {5, 0}, 2},
        {"a product", &C::MulOperate, nullptr, "2*3^2+1", 1, {2, 0}, 0, true, 5, {18, 0}, 9},
        {"a product without its left operand", &C::MulOperate, nullptr, "*3", 0, none, 0, false, 0, {e, -1}, 0},
        {"a product beyond the range", &C::MulOperate, nullptr, "x*2", 1, {4294967296.0, 0}, 0, false, 3, {e, -4}, 0},
        {"a quotient", &C::DivOperate, nullptr, "9/3*2", 1, {9, 0}, 0, true, 3, {3, 0}, 3},
        {"a quotient by zero", &C::DivOperate, nullptr, "9/0", 1, {9, 0}, 0, false, 3, {e, -5}, 0},
        {"a power", &C::PowOperate, nullptr, "4^0.5*3", 1, {4, 0}, 0, true, 5, {2, 0}, 0.5},
        {"a power ends in its own context", &C::PowOperate, nullptr, "2^3", 1, {2, 0}, '^', false, 1, {2, 2}, 0},
        {"a power of a negative", &C::PowOperate, nullptr, "x^0.5", 1, {-8, 0}, 0, false, 5, {e, -7}, 0},
        {"a power of zero below one", &C::PowOperate, nullptr, "0^-1", 1, {0, 0}, 0, false, 4, {e, -6}, 0},
        {"and", &C::LogicalAnd, nullptr, "1&2|0", 1, {1, 0}, 0, true, 3, {1, 0}, 2},
        {"or", &C::LogicalOr, nullptr, "0|0&1", 1, {0, 0}, 0, true, 5, {0, 0}, 0},
        {"or ends an and", &C::LogicalOr, nullptr, "1|0", 1, {1, 0}, '&', false, 1, {1, 2}, 0},
        {"a comparison", &C::CompareOperator, nullptr, "1<=2+3&0", 1, {1, 0}, 0, true, 6, {1, 0}, 5},
        {"no comparison after !", &C::CompareOperator, nullptr, "1<>2", 1, {1, 0}, '!', false, 1, {1, 2}, 0},
        {"a not", nullptr, &C::LogicalNot, "!0+1", 0, none, 0, true, 2, {1, 0}, 0},
        {"not before a comparison", nullptr, &C::LogicalNot, "!=2", 0, none, 0, false, 0, {e, -1}, 0},
        {"cos", nullptr, &C::CosOperator, "cos60*2", 0, none, 0, true, 5, {0.5, 0}, 60},
        {"sin", nullptr, &C::SinOperator, "SIN(15+15)", 0, none, 0, true, 10, {0.5, 0}, 30},
        {"tan", nullptr, &C::TanOperator, "tan45", 0, none, 0, true, 5, {1, 0}, 45},
        {"abs", nullptr, &C::AbsOperator, "abs-3", 0, none, 0, true, 5, {3, 0}, -3},
        {"acos", nullptr, &C::AcosOperator, "acos0.5", 0, none, 0, true, 7, {60, 0}, 0.5},
        {"acos out of range", nullptr, &C::AcosOperator, "acos2", 0, none, 0, false, 0, {e, -2}, 0},
        {"asin", nullptr, &C::ASinOperator, "asin1", 0, none, 0, true, 5, {90, 0}, 1},
        {"atan", nullptr, &C::AtanOperator, "atan1", 0, none, 0, true, 5, {45, 0}, 1},
        {"a function not at its name", nullptr, &C::AtanOperator, "asin1", 0, none, 0, false, 0, {e, -1}, 0},
        {"an operator step at another character", &C::AddOperate, nullptr, "2*3", 1, {2, 0}, 0, false, 1, {e, -1}, 0},
    };
    const auto calc = ExpressionCalc::GetInstance();
    for (const StepRow& row : rows) {
        SCOPED_TRACE(std::string(row.label) + ": \"" + row.text + "\"");
        int pos = row.pos;
        doubleRes value = row.before;
        doubleRes operand;
        // Picks whichever pointer the row has set. Value goes in as the left operand and comes out
        // as the result, while the right operand is returned separately.
        const bool goesOn = row.step ? (calc.get()->*row.step)(row.text, pos, value, operand, row.context)
                                     : (calc.get()->*row.plain)(row.text, pos, value, operand);
        EXPECT_EQ(goesOn, row.goesOn);
        EXPECT_EQ(value.n, row.after.n);
        EXPECT_NEAR(value.value, row.after.value, 1e-9 * std::max(1.0, std::fabs(row.after.value)));
        // After a stop or an error only the value and n are meaningful to the test, so position
        // and operand are left unchecked.
        if (goesOn) {
            EXPECT_EQ(pos, row.posAfter);
            EXPECT_NEAR(operand.value, row.operand, 1e-12);
        }
    }
}

TEST(ExpressionCalc, InnerEvaluationReportsWhereItStopped)
{
    const auto calc = ExpressionCalc::GetInstance();
    // With '+' as context the product is still worked out, since it binds more tightly, and the
    // next '+' ends the operand at 6. The reported 4 is offset 3 plus one, which keeps a stop
    // distinct from the 0 of a finished text; whoever reads on from there must subtract the one
    // again.
    const doubleRes r = calc->Calculate("2*3+1", '+');
    EXPECT_EQ(r.value, 6);
    EXPECT_EQ(r.n, 4); // stopped at the '+' (offset 3)
}

} // namespace
