#pragma once
#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

// The outcome of an evaluation: 0 success, a negative value an error.
enum EXPRESSIONCALC_ERR_FLAG {
    EXPCALC_OK = 0,
    EXPCALC_ERR_SYNTAX = -1,        // unexpected character, unknown name, missing operand, too deep
    EXPCALC_ERR_OPEN_BRACKET = -2,  // a bracket not closed; acos or asin outside [-1, 1]
    EXPCALC_ERR_CLOSE_BRACKET = -3, // a closing bracket that closes nothing
    EXPCALC_ERR_RANGE = -4,         // an operand of + - * / beyond 4294967295 in magnitude
    EXPCALC_ERR_DIVIDE_BY_ZERO = -5,
    EXPCALC_ERR_POWER = -6,         // a base of at most 1e-9 in magnitude to a negative power
};

// One evaluation: its value and, for an inner evaluation, the number of characters it used
// (the offset where it stopped, plus one); 0 for a whole text that succeeded; negative for an
// error, with the value ErrorValue.
struct doubleRes {
    double value = 0;
    int n = 0;
};

// Evaluates a typed expression to a number: numbers ("1.5", "2e3", "1d3"), + - * / and ^,
// the comparisons < <= =< > >= => = == <> ><, & | and !, brackets, pi, and the functions
// cos sin tan abs acos asin atan, whose angles are in degrees. Names ignore letter case.
//
// From the tightest binding: ! and the functions (they take the next primary only: cos60*2
// is cos(60) * 2), ^, * and /, + and -, comparisons, &, |. Every two-operand operator groups
// from the left (2^3^2 is 64); a + or - with nothing before it is a sign (-3^2 is -9).
// Malformed text is an error: a value right after a value ("2 3", "2(3)", "2pi"), an
// operator without its left operand ("*3", "2* -3"), a number that is not one ("1.2.3").
// Brackets, signs and operators nest at most MaxDepth levels deep.
class ExpressionCalc {
public:
    static constexpr double ErrorValue = 4294967295.0;
    static constexpr int MaxDepth = 200;

    static boost::shared_ptr<ExpressionCalc> GetInstance();

    // Evaluates the whole text; on an error result is ErrorValue.
    void CalculateStr(const char* text, double& result, EXPRESSIONCALC_ERR_FLAG& flag) const;
    // One evaluation of text in a context: 0 for a whole text, else the operator whose right
    // operand it is ('(' inside brackets, '=' for comparisons, '!' and 'l' for a function
    // argument).
    doubleRes Calculate(const char* text, char context) const;

private:
    doubleRes Evaluate(const char* text, char context, int depth) const;
};

} // namespace Quorvant
