#include "utility/ExpressionCalc.h"

#include "utility/NumberText.h"

#include <cmath>
#include <cstring>
#include <strings.h>

namespace Quorvant {

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double DegToRad = 0.017453292519943295;
constexpr double RadToDeg = 57.29577951308232;
constexpr double MaxOperand = 4294967295.0;

doubleRes Fail(int code)
{
    return {ExpressionCalc::ErrorValue, code};
}

// Whether an operator is applied inside the right operand of the context operator (0 for a
// whole text, '(' inside brackets, '=' for a comparison); otherwise the operand ends there.
bool Applies(char op, char context)
{
    const char* contexts = "";
    switch (op) {
    case '+':
    case '-': contexts = "(=&|"; break;
    case '*':
    case '/': contexts = "(+-=&|"; break;
    case '^': contexts = "(+-*/=&|"; break;
    case '<': contexts = "(&|"; break; // every comparison
    case '&': contexts = "(|"; break;
    case '|': contexts = "("; break;
    default: return false;
    }
    return context == 0 || std::strchr(contexts, context) != nullptr;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsExponentLetter(char c)
{
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// A whole run of number characters is one number: digits with at most one point (at least
// one digit), then optionally an exponent letter, a sign and digits.
bool IsWholeNumber(const char* s, size_t len)
{
    size_t i = 0, digits = 0;
    while (i < len && IsDigit(s[i]))
        ++i, ++digits;
    if (i < len && s[i] == '.')
        for (++i; i < len && IsDigit(s[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < len && IsExponentLetter(s[i])) {
        ++i;
        if (i < len && (s[i] == '+' || s[i] == '-'))
            ++i;
        const size_t start = i;
        while (i < len && IsDigit(s[i]))
            ++i;
        if (i == start)
            return false;
    }
    return i == len;
}

struct Function {
    const char* name;
    int kind;
};
enum { Cos, Sin, Tan, Abs, Acos, Asin, Atan };
const Function Functions[] = {{"acos", Acos}, {"asin", Asin}, {"atan", Atan}, {"abs", Abs},
                              {"cos", Cos},   {"sin", Sin},   {"tan", Tan}};

} // namespace

boost::shared_ptr<ExpressionCalc> ExpressionCalc::GetInstance()
{
    static const boost::shared_ptr<ExpressionCalc> instance(new ExpressionCalc);
    return instance;
}

void ExpressionCalc::CalculateStr(const char* text, double& result, EXPRESSIONCALC_ERR_FLAG& flag) const
{
    const doubleRes r = Calculate(text ? text : "", 0);
    result = r.n < 0 ? ErrorValue : r.value;
    flag = static_cast<EXPRESSIONCALC_ERR_FLAG>(r.n);
}

doubleRes ExpressionCalc::Calculate(const char* text, char context) const
{
    return Evaluate(text ? text : "", context, 0);
}

// One level of the scanner. v is the value so far, r tells whether one was read (r < 0: not
// yet), i is the position. An inner evaluation hands back at the first operator that it does
// not apply, with the offset of that operator plus one.
doubleRes ExpressionCalc::Evaluate(const char* s, char context, int depth) const
{
    if (depth > MaxDepth)
        return Fail(EXPCALC_ERR_SYNTAX);
    double v = 0;
    int r = -1;
    int i = 0;
    for (;;) {
        const char c = s[i];
        if (c == 0) {
            if (r < 0)
                return Fail(EXPCALC_ERR_SYNTAX);
            if (context == '(')
                return Fail(EXPCALC_ERR_OPEN_BRACKET);
            return {v, context == 0 ? 0 : i + 1};
        }
        if (c == ' ') {
            ++i;
            continue;
        }
        if (c == '(') {
            if (r >= 0)
                return Fail(EXPCALC_ERR_SYNTAX); // a value right after a value
            const doubleRes in = Evaluate(s + i + 1, '(', depth + 1);
            if (in.n < 0)
                return in;
            v = in.value;
            r = 0;
            i += in.n + 1; // past the closing bracket
            continue;
        }
        if (c == ')') {
            if (r < 0)
                return Fail(EXPCALC_ERR_SYNTAX);
            if (context == 0)
                return Fail(EXPCALC_ERR_CLOSE_BRACKET);
            return {v, i + 1};
        }
        if (std::strchr("+-*/^&|", c)) {
            const bool signChar = c == '+' || c == '-';
            const bool applied = (signChar && i == 0) || Applies(c, context);
            // Nothing before the operator: only an applied + or - stands there, as a sign.
            if (r < 0 && !(signChar && applied))
                return Fail(EXPCALC_ERR_SYNTAX);
            if (!applied)
                return {v, i + 1};
            const doubleRes op = Evaluate(s + i + 1, c, depth + 1);
            if (op.n == 0)
                return Fail(EXPCALC_ERR_OPEN_BRACKET);
            if (op.n < 0)
                return op;
            i += op.n;
            r = i;
            const double w = op.value;
            switch (c) {
            case '+':
            case '-':
            case '*':
            case '/':
                if (c == '/' && w == 0)
                    return Fail(EXPCALC_ERR_DIVIDE_BY_ZERO);
                if (std::fabs(v) > MaxOperand || std::fabs(w) > MaxOperand)
                    return Fail(EXPCALC_ERR_RANGE);
                v = c == '+' ? v + w : c == '-' ? v - w : c == '*' ? v * w : v / w;
                break;
            case '^':
                if (w < 0 && std::fabs(v) <= 1e-9)
                    return Fail(EXPCALC_ERR_POWER);
                v = std::pow(v, w);
                break;
            case '&': v = (v != 0 && w != 0) ? 1 : 0; break;
            case '|': v = (v != 0 || w != 0) ? 1 : 0; break;
            }
            continue;
        }
        if (c == '!') {
            if (r >= 0)
                return Fail(EXPCALC_ERR_SYNTAX);
            const char next = s[i + 1];
            if (next == '=' || next == '<' || next == '>')
                return Fail(EXPCALC_ERR_SYNTAX);
            const doubleRes op = Evaluate(s + i + 1, '!', depth + 1);
            if (op.n == 0)
                return Fail(EXPCALC_ERR_OPEN_BRACKET);
            if (op.n < 0)
                return op;
            v = op.value == 0 ? 1 : 0;
            r = 0;
            i += op.n;
            continue;
        }
        if (c == '<' || c == '=' || c == '>') {
            if (r < 0)
                return Fail(EXPCALC_ERR_SYNTAX); // no left operand
            if (!Applies('<', context))
                return {v, i + 1};
            const char next = s[i + 1];
            const bool two = next == '=' || next == '<' || next == '>';
            enum { Less, LessEqual, NotEqual, Greater, GreaterEqual, Equal } cmp;
            const char pair[3] = {c, two ? next : '\0', '\0'};
            if (!std::strcmp(pair, "<"))
                cmp = Less;
            else if (!std::strcmp(pair, "<=") || !std::strcmp(pair, "=<"))
                cmp = LessEqual;
            else if (!std::strcmp(pair, "<>") || !std::strcmp(pair, "><"))
                cmp = NotEqual;
            else if (!std::strcmp(pair, ">"))
                cmp = Greater;
            else if (!std::strcmp(pair, ">=") || !std::strcmp(pair, "=>"))
                cmp = GreaterEqual;
            else if (!std::strcmp(pair, "=") || !std::strcmp(pair, "=="))
                cmp = Equal;
            else
                return Fail(EXPCALC_ERR_SYNTAX); // "<<", ">>"
            const int len = two ? 2 : 1;
            const doubleRes op = Evaluate(s + i + len, '=', depth + 1);
            if (op.n == 0)
                return Fail(EXPCALC_ERR_OPEN_BRACKET);
            if (op.n < 0)
                return op;
            const double w = op.value;
            bool result = false;
            switch (cmp) {
            case Less: result = v < w; break;
            case LessEqual: result = v <= w; break;
            case NotEqual: result = v != w; break;
            case Greater: result = v > w; break;
            case GreaterEqual: result = v >= w; break;
            case Equal: result = v == w; break;
            }
            v = result ? 1 : 0;
            i += len - 1 + op.n;
            r = i;
            continue;
        }
        if (c == 'p' || c == 'P') {
            if ((s[i + 1] != 'i' && s[i + 1] != 'I') || r >= 0)
                return Fail(EXPCALC_ERR_SYNTAX);
            v = Pi;
            r = 0;
            i += 2;
            continue;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            const Function* f = nullptr;
            for (const Function& candidate : Functions)
                if (strncasecmp(s + i, candidate.name, std::strlen(candidate.name)) == 0) {
                    f = &candidate;
                    break;
                }
            if (!f || r >= 0)
                return Fail(EXPCALC_ERR_SYNTAX);
            const int len = static_cast<int>(std::strlen(f->name));
            const doubleRes arg = Evaluate(s + i + len, 'l', depth + 1);
            if ((f->kind == Acos || f->kind == Asin) && (arg.value < -1 || arg.value > 1))
                return Fail(EXPCALC_ERR_OPEN_BRACKET); // also when the argument failed
            if (arg.n == 0)
                return Fail(EXPCALC_ERR_OPEN_BRACKET);
            if (arg.n < 0)
                return arg;
            const double a = arg.value;
            switch (f->kind) {
            case Cos: v = std::cos(a * DegToRad); break;
            case Sin: v = std::sin(a * DegToRad); break;
            case Tan: v = std::tan(a * DegToRad); break;
            case Abs: v = std::fabs(a); break;
            case Acos: v = std::acos(a) * RadToDeg; break;
            case Asin: v = std::asin(a) * RadToDeg; break;
            case Atan: v = std::atan(a) * RadToDeg; break;
            }
            r = 0;
            i += len - 1 + arg.n;
            continue;
        }
        if (IsDigit(c) || c == '.') {
            if (r >= 0)
                return Fail(EXPCALC_ERR_SYNTAX);
            int end = i;
            // Digits, points and exponent letters, and a sign right after an exponent letter.
            while (IsDigit(s[end]) || s[end] == '.' || IsExponentLetter(s[end]) ||
                   ((s[end] == '-' || s[end] == '+') && end > i && IsExponentLetter(s[end - 1])))
                ++end;
            const size_t len = static_cast<size_t>(end - i);
            if (!IsWholeNumber(s + i, len))
                return Fail(EXPCALC_ERR_SYNTAX);
            v = NumberText::Atof(std::string_view(s + i, len));
            r = 0;
            i = end;
            continue;
        }
        return Fail(EXPCALC_ERR_SYNTAX);
    }
}

} // namespace Quorvant
