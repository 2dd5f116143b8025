#pragma once
// Texts of the string table for code that may run before a translation provider is installed
// (tests of a single library, tools): the current language's text of an id, else the English
// text that the caller gives, which is the table's own.
#include "utility/TextById.h"

#include <initializer_list>
#include <string>

namespace Quorvant {

inline std::string TextOr(int id, const char* english)
{
    std::string text = TextById::Get(id);
    return text.empty() ? std::string(english) : text;
}

// The text with each "%s" replaced, in order, by the next value; extra markers stay as they are.
inline std::string FillIn(std::string text, std::initializer_list<std::string> values)
{
    std::string::size_type from = 0;
    for (const std::string& value : values) {
        const std::string::size_type at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

} // namespace Quorvant
