#pragma once
// UTF-8 to UTF-16 and back, for the wide-character calls of ODBC. Characters above U+FFFF
// travel as surrogate pairs; a malformed sequence becomes U+FFFD.
#include <string>
#include <string_view>

namespace Quorvant {

class Utf16Text {
public:
    static std::u16string FromUtf8(std::string_view text);
    static std::string ToUtf8(std::u16string_view text);
};

} // namespace Quorvant
