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
    EXPCALC_ERR_NOT_FINITE = -7,    // a number or a result that is not finite ("1e400", "(0-8)^0.5")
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
// A number or a result that is not finite is an error of its own. Brackets, signs and
// operators nest at most MaxDepth levels deep.
//
// Calculate walks the text once and hands each character to one of the steps below. Every
// step reads the text at pos with the state of its level: value is the value so far, its n
// negative while nothing has been read; operand receives the evaluation of the step's operand
// (for a number, its value and length). A step returns true when the evaluation goes on at
// the advanced pos, and false when it ends there; value then holds what the evaluation
// returns (a result, or an error with ErrorValue). Steps that depend on the level take its
// context: 0 for a whole text.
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

    // A number: digits with at most one point, then an exponent letter (e, E, d, D), a sign
    // and digits.
    bool TransStrToValue(const char* text, int& pos, doubleRes& value, doubleRes& operand) const;
    // "(": the bracket's value, pos past the closing bracket.
    bool LeftBracket(const char* text, int& pos, doubleRes& value, doubleRes& operand) const;
    // ")": ends the level, an error in a whole text.
    bool RightBracket(const char* text, int& pos, doubleRes& value, doubleRes& operand, char context = 0) const;
    // The end of the text: ends the level, an error inside brackets.
    bool EndStr(const char* text, int& pos, doubleRes& value, doubleRes& operand, char context = 0) const;
    // The two-operand operators: the operand is evaluated in the operator's context; where
    // the operator binds more loosely than the level's context, the level ends before it.
    bool AddOperate(const char* text, int& pos, doubleRes& value, doubleRes& operand, char context = 0) const;
    bool SubOperate(const char* text, int& pos, doubleRes& value, doubleRes& operand, char context = 0) const;
    bool MulOperate(const char* text, int& pos, doubleRes& value, doubleRes& operand, char context = 0) const;
    bool DivOperate(const char* text, int& pos, doubleRes& value, doubleRes& operand, char context = 0) const;
    bool PowOperate(const char* text, int& pos, doubleRes& value, doubleRes& operand, char context = 0) const;
    bool LogicalAnd(const char* text, int& pos, doubleRes& value, doubleRes& operand, char context = 0) const;
    bool LogicalOr(const char* text, int& pos, doubleRes& value, doubleRes& operand, char context = 0) const;
    // "!": 1 when the next primary is 0, else 0.
    bool LogicalNot(const char* text, int& pos, doubleRes& value, doubleRes& operand) const;
    // < <= =< > >= => = == <> ><: 1 or 0.
    bool CompareOperator(const char* text, int& pos, doubleRes& value, doubleRes& operand, char context = 0) const;
    // The functions, their name at pos (any letter case), on the next primary.
    bool CosOperator(const char* text, int& pos, doubleRes& value, doubleRes& operand) const;
    bool SinOperator(const char* text, int& pos, doubleRes& value, doubleRes& operand) const;
    bool TanOperator(const char* text, int& pos, doubleRes& value, doubleRes& operand) const;
    bool AbsOperator(const char* text, int& pos, doubleRes& value, doubleRes& operand) const;
    bool AcosOperator(const char* text, int& pos, doubleRes& value, doubleRes& operand) const;
    bool ASinOperator(const char* text, int& pos, doubleRes& value, doubleRes& operand) const;
    bool AtanOperator(const char* text, int& pos, doubleRes& value, doubleRes& operand) const;

private:
    // Hands the character at pos to its step.
    bool Step(const char* text, int& pos, doubleRes& value, doubleRes& operand, char context) const;
    // "pi", in any letter case.
    bool PiConstant(const char* text, int& pos, doubleRes& value) const;
    // Evaluates the operand of the two-operand operator at pos and moves pos past it; false
    // when the level ends at the operator or the operand failed.
    bool ReadOperand(const char* text, int& pos, doubleRes& value, doubleRes& operand, char context) const;
    bool Arithmetic(const char* text, int& pos, doubleRes& value, doubleRes& operand, char context) const;
    // Evaluates the argument of the function whose name of len characters is at pos.
    bool ReadArgument(const char* text, int& pos, doubleRes& value, doubleRes& operand, const char* name) const;
};

} // namespace Quorvant
