#pragma once
// The one way values are written into SQL text. Every loader and writer builds its
// statements with these, so a quote in a name cannot end a literal and a real is written
// with a decimal point whatever the user's locale:
//
//     "select * from T where name = " + SqlText::Text(name)
//     + " and x = " + SqlText::Real(x) + " and id = " + SqlText::Id(id)
#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvant {

class SqlText {
public:
    // A text literal: 'O''Brien'.
    static std::string Text(std::string_view text);
    // "%.16f" in the "C" locale: 0.1 is 0.1000000000000000. NaN and infinity raise a
    // DBException (code 1002): they have no SQL literal and are never written.
    static std::string Real(double value);
    // A 64-bit id with PRId64.
    static std::string Id(int64_t value);
    // A quoted identifier (table or column name): "a""b".
    static std::string Identifier(std::string_view name);
};

} // namespace Quorvant
