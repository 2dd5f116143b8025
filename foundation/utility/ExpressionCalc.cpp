#include "utility/ExpressionCalc.h"

#include "utility/NumberText.h"

#include <cmath>
#include <cstring>
#include <utility>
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

// Ends a level with an error: value takes it.
bool End(doubleRes& value, int code)
{
    value = Fail(code);
    return false;
}

// A value read: only a finite one goes on.
bool Keep(doubleRes& value, double v)
{
    if (!std::isfinite(v))
        return End(value, EXPCALC_ERR_NOT_FINITE);
    value = {v, 0};
    return true;
}

// Whether the level goes on after an operand's evaluation: an evaluation that reached the end
// of the text without a value (n of 0) is a missing operand, an error ends the level with it.
bool Evaluated(doubleRes& value, const doubleRes& operand)
{
    if (operand.n == 0)
        return End(value, EXPCALC_ERR_OPEN_BRACKET);
    if (operand.n < 0) {
        value = operand;
        return false;
    }
    return true;
}

bool NameAt(const char* s, const char* name)
{
    return strncasecmp(s, name, std::strlen(name)) == 0;
}

// How deeply the evaluations of this thread are nested.
thread_local int nesting = 0;

class NestingGuard {
public:
    NestingGuard() { ++nesting; }
    ~NestingGuard() { --nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool TooDeep() const { return nesting > ExpressionCalc::MaxDepth + 1; }
};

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

// One level of the scanner: the steps advance pos until one of them ends the level.
doubleRes ExpressionCalc::Calculate(const char* text, char context) const
{
    const NestingGuard guard;
    if (guard.TooDeep())
        return Fail(EXPCALC_ERR_SYNTAX);
    const char* s = text ? text : "";
    doubleRes value{0, -1};
    doubleRes operand;
    int pos = 0;
    while (Step(s, pos, value, operand, context)) {
    }
    return value;
}

bool ExpressionCalc::Step(const char* s, int& pos, doubleRes& value, doubleRes& operand, char context) const
{
    switch (s[pos]) {
    case 0: return EndStr(s, pos, value, operand, context);
    case ' ': ++pos; return true;
    case '(': return LeftBracket(s, pos, value, operand);
    case ')': return RightBracket(s, pos, value, operand, context);
    case '+': return AddOperate(s, pos, value, operand, context);
    case '-': return SubOperate(s, pos, value, operand, context);
    case '*': return MulOperate(s, pos, value, operand, context);
    case '/': return DivOperate(s, pos, value, operand, context);
    case '^': return PowOperate(s, pos, value, operand, context);
    case '&': return LogicalAnd(s, pos, value, operand, context);
    case '|': return LogicalOr(s, pos, value, operand, context);
    case '!': return LogicalNot(s, pos, value, operand);
    case '<':
    case '=':
    case '>': return CompareOperator(s, pos, value, operand, context);
    case 'p':
    case 'P': return PiConstant(s, pos, value);
    default: break;
    }
    using FunctionStep = bool (ExpressionCalc::*)(const char*, int&, doubleRes&, doubleRes&) const;
    static const std::pair<const char*, FunctionStep> functions[] = {
        {"acos", &ExpressionCalc::AcosOperator}, {"asin", &ExpressionCalc::ASinOperator},
        {"atan", &ExpressionCalc::AtanOperator}, {"abs", &ExpressionCalc::AbsOperator},
        {"cos", &ExpressionCalc::CosOperator},   {"sin", &ExpressionCalc::SinOperator},
        {"tan", &ExpressionCalc::TanOperator}};
    for (const auto& [name, step] : functions)
        if (NameAt(s + pos, name))
            return (this->*step)(s, pos, value, operand);
    if (IsDigit(s[pos]) || s[pos] == '.')
        return TransStrToValue(s, pos, value, operand);
    return End(value, EXPCALC_ERR_SYNTAX);
}

bool ExpressionCalc::EndStr(const char* s, int& pos, doubleRes& value, doubleRes&, char context) const
{
    if (s[pos] != 0 || value.n < 0)
        return End(value, EXPCALC_ERR_SYNTAX);
    if (context == '(')
        return End(value, EXPCALC_ERR_OPEN_BRACKET);
    value.n = context == 0 ? 0 : pos + 1;
    return false;
}

bool ExpressionCalc::LeftBracket(const char* s, int& pos, doubleRes& value, doubleRes& operand) const
{
    if (s[pos] != '(' || value.n >= 0)
        return End(value, EXPCALC_ERR_SYNTAX); // a value right after a value
    operand = Calculate(s + pos + 1, '(');
    if (operand.n < 0) {
        value = operand;
        return false;
    }
    pos += operand.n + 1; // past the closing bracket
    return Keep(value, operand.value);
}

bool ExpressionCalc::RightBracket(const char* s, int& pos, doubleRes& value, doubleRes&, char context) const
{
    if (s[pos] != ')' || value.n < 0)
        return End(value, EXPCALC_ERR_SYNTAX);
    if (context == 0)
        return End(value, EXPCALC_ERR_CLOSE_BRACKET);
    value.n = pos + 1;
    return false;
}

bool ExpressionCalc::ReadOperand(const char* s, int& pos, doubleRes& value, doubleRes& operand, char context) const
{
    const char c = s[pos];
    if (!std::strchr("+-*/^&|", c) || c == 0)
        return End(value, EXPCALC_ERR_SYNTAX);
    const bool signChar = c == '+' || c == '-';
    const bool applied = (signChar && pos == 0) || Applies(c, context);
    // Nothing before the operator: only an applied + or - stands there, as a sign.
    if (value.n < 0 && !(signChar && applied))
        return End(value, EXPCALC_ERR_SYNTAX);
    if (!applied) {
        value.n = pos + 1;
        return false;
    }
    operand = Calculate(s + pos + 1, c);
    if (!Evaluated(value, operand))
        return false;
    pos += operand.n;
    return true;
}

bool ExpressionCalc::Arithmetic(const char* s, int& pos, doubleRes& value, doubleRes& operand, char context) const
{
    const char c = s[pos];
    if (!ReadOperand(s, pos, value, operand, context))
        return false;
    const double v = value.value, w = operand.value;
    if (c == '/' && w == 0)
        return End(value, EXPCALC_ERR_DIVIDE_BY_ZERO);
    if (std::fabs(v) > MaxOperand || std::fabs(w) > MaxOperand)
        return End(value, EXPCALC_ERR_RANGE);
    return Keep(value, c == '+' ? v + w : c == '-' ? v - w : c == '*' ? v * w : v / w);
}

bool ExpressionCalc::AddOperate(const char* s, int& pos, doubleRes& value, doubleRes& operand, char context) const
{
    return s[pos] == '+' ? Arithmetic(s, pos, value, operand, context) : End(value, EXPCALC_ERR_SYNTAX);
}

bool ExpressionCalc::SubOperate(const char* s, int& pos, doubleRes& value, doubleRes& operand, char context) const
{
    return s[pos] == '-' ? Arithmetic(s, pos, value, operand, context) : End(value, EXPCALC_ERR_SYNTAX);
}

bool ExpressionCalc::MulOperate(const char* s, int& pos, doubleRes& value, doubleRes& operand, char context) const
{
    return s[pos] == '*' ? Arithmetic(s, pos, value, operand, context) : End(value, EXPCALC_ERR_SYNTAX);
}

bool ExpressionCalc::DivOperate(const char* s, int& pos, doubleRes& value, doubleRes& operand, char context) const
{
    return s[pos] == '/' ? Arithmetic(s, pos, value, operand, context) : End(value, EXPCALC_ERR_SYNTAX);
}

bool ExpressionCalc::PowOperate(const char* s, int& pos, doubleRes& value, doubleRes& operand, char context) const
{
    if (s[pos] != '^')
        return End(value, EXPCALC_ERR_SYNTAX);
    if (!ReadOperand(s, pos, value, operand, context))
        return false;
    if (operand.value < 0 && std::fabs(value.value) <= 1e-9)
        return End(value, EXPCALC_ERR_POWER);
    return Keep(value, std::pow(value.value, operand.value));
}

bool ExpressionCalc::LogicalAnd(const char* s, int& pos, doubleRes& value, doubleRes& operand, char context) const
{
    if (s[pos] != '&')
        return End(value, EXPCALC_ERR_SYNTAX);
    if (!ReadOperand(s, pos, value, operand, context))
        return false;
    return Keep(value, value.value != 0 && operand.value != 0 ? 1 : 0);
}

bool ExpressionCalc::LogicalOr(const char* s, int& pos, doubleRes& value, doubleRes& operand, char context) const
{
    if (s[pos] != '|')
        return End(value, EXPCALC_ERR_SYNTAX);
    if (!ReadOperand(s, pos, value, operand, context))
        return false;
    return Keep(value, value.value != 0 || operand.value != 0 ? 1 : 0);
}

bool ExpressionCalc::LogicalNot(const char* s, int& pos, doubleRes& value, doubleRes& operand) const
{
    if (s[pos] != '!' || value.n >= 0)
        return End(value, EXPCALC_ERR_SYNTAX);
    const char next = s[pos + 1];
    if (next == '=' || next == '<' || next == '>')
        return End(value, EXPCALC_ERR_SYNTAX);
    operand = Calculate(s + pos + 1, '!');
    if (!Evaluated(value, operand))
        return false;
    pos += operand.n;
    return Keep(value, operand.value == 0 ? 1 : 0);
}

bool ExpressionCalc::CompareOperator(const char* s, int& pos, doubleRes& value, doubleRes& operand,
                                     char context) const
{
    const char c = s[pos];
    if ((c != '<' && c != '=' && c != '>') || value.n < 0)
        return End(value, EXPCALC_ERR_SYNTAX); // no left operand
    if (!Applies('<', context)) {
        value.n = pos + 1;
        return false;
    }
    const char next = s[pos + 1];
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
        return End(value, EXPCALC_ERR_SYNTAX); // "<<", ">>"
    const int len = two ? 2 : 1;
    operand = Calculate(s + pos + len, '=');
    if (!Evaluated(value, operand))
        return false;
    const double v = value.value, w = operand.value;
    bool result = false;
    switch (cmp) {
    case Less: result = v < w; break;
    case LessEqual: result = v <= w; break;
    case NotEqual: result = v != w; break;
    case Greater: result = v > w; break;
    case GreaterEqual: result = v >= w; break;
    case Equal: result = v == w; break;
    }
    pos += len - 1 + operand.n;
    return Keep(value, result ? 1 : 0);
}

bool ExpressionCalc::ReadArgument(const char* s, int& pos, doubleRes& value, doubleRes& operand,
                                  const char* name) const
{
    if (!NameAt(s + pos, name) || value.n >= 0)
        return End(value, EXPCALC_ERR_SYNTAX); // a value right after a value
    const int len = static_cast<int>(std::strlen(name));
    operand = Calculate(s + pos + len, 'l');
    // acos and asin test the range first, also when the argument failed.
    const bool ranged = name[0] == 'a' && (name[1] == 'c' || name[1] == 's');
    if (ranged && (operand.value < -1 || operand.value > 1))
        return End(value, EXPCALC_ERR_OPEN_BRACKET);
    if (!Evaluated(value, operand))
        return false;
    pos += len - 1 + operand.n;
    return true;
}

bool ExpressionCalc::CosOperator(const char* s, int& pos, doubleRes& value, doubleRes& operand) const
{
    return ReadArgument(s, pos, value, operand, "cos") && Keep(value, std::cos(operand.value * DegToRad));
}

bool ExpressionCalc::SinOperator(const char* s, int& pos, doubleRes& value, doubleRes& operand) const
{
    return ReadArgument(s, pos, value, operand, "sin") && Keep(value, std::sin(operand.value * DegToRad));
}

bool ExpressionCalc::TanOperator(const char* s, int& pos, doubleRes& value, doubleRes& operand) const
{
    return ReadArgument(s, pos, value, operand, "tan") && Keep(value, std::tan(operand.value * DegToRad));
}

bool ExpressionCalc::AbsOperator(const char* s, int& pos, doubleRes& value, doubleRes& operand) const
{
    return ReadArgument(s, pos, value, operand, "abs") && Keep(value, std::fabs(operand.value));
}

bool ExpressionCalc::AcosOperator(const char* s, int& pos, doubleRes& value, doubleRes& operand) const
{
    return ReadArgument(s, pos, value, operand, "acos") && Keep(value, std::acos(operand.value) * RadToDeg);
}

bool ExpressionCalc::ASinOperator(const char* s, int& pos, doubleRes& value, doubleRes& operand) const
{
    return ReadArgument(s, pos, value, operand, "asin") && Keep(value, std::asin(operand.value) * RadToDeg);
}

bool ExpressionCalc::AtanOperator(const char* s, int& pos, doubleRes& value, doubleRes& operand) const
{
    return ReadArgument(s, pos, value, operand, "atan") && Keep(value, std::atan(operand.value) * RadToDeg);
}

bool ExpressionCalc::PiConstant(const char* s, int& pos, doubleRes& value) const
{
    if (!NameAt(s + pos, "pi") || value.n >= 0)
        return End(value, EXPCALC_ERR_SYNTAX);
    pos += 2;
    return Keep(value, Pi);
}

bool ExpressionCalc::TransStrToValue(const char* s, int& pos, doubleRes& value, doubleRes& operand) const
{
    if (!(IsDigit(s[pos]) || s[pos] == '.') || value.n >= 0)
        return End(value, EXPCALC_ERR_SYNTAX); // a value right after a value
    int end = pos;
    // Digits, points and exponent letters, and a sign right after an exponent letter.
    while (IsDigit(s[end]) || s[end] == '.' || IsExponentLetter(s[end]) ||
           ((s[end] == '-' || s[end] == '+') && end > pos && IsExponentLetter(s[end - 1])))
        ++end;
    const size_t len = static_cast<size_t>(end - pos);
    if (!IsWholeNumber(s + pos, len))
        return End(value, EXPCALC_ERR_SYNTAX);
    operand = {NumberText::Atof(std::string_view(s + pos, len)), static_cast<int>(len)};
    pos = end;
    return Keep(value, operand.value);
}

} // namespace Quorvant
