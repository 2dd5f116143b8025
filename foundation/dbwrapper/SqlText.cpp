/*
 * Builds the fragments of SQL statements: texts and names pass through one quoting helper that
 * differs only in its delimiter, while numbers are formatted by NumberText.
 */
#include "dbwrapper/SqlText.h"

#include "dbwrapper/DBException.h"
#include "utility/NumberText.h"

#include <cinttypes>
#include <cmath>

namespace Quorvant {

namespace {

std::string Quoted(std::string_view text, char quote)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += quote;
    for (char c : text) {
        out += c;
        // Only the delimiter in use is doubled, so an apostrophe inside an identifier stays
        // single.
        if (c == quote)
            out += quote;
    }
    out += quote;
    return out;
}

} // namespace

std::string SqlText::Text(std::string_view text)
{
    return Quoted(text, '\'');
}

std::string SqlText::Real(double value)
{
    if (!std::isfinite(value))
        throw DBException::BadValue("a real that is not finite cannot be written to SQL");
    return NumberText::Fixed(value, 16);
}

std::string SqlText::Id(int64_t value)
{
    return NumberText::Format("%" PRId64, value);
}

std::string SqlText::Identifier(std::string_view name)
{
    return Quoted(name, '"');
}

} // namespace Quorvant
