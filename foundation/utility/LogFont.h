#pragma once
// A logical font: the face name and the attributes a font request carries. Default
// constructed it is all zero (empty name, height 0, weight 0, no styles, charset 0).
// The conversion to a toolkit font lives in "utility/ui/LogFontWx.h".
#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvant {

struct LogFont {
    // At most this many UTF-16 units, as the fixed face-name field of a logical font holds.
    static constexpr int MaxFaceNameUnits = 31;

    // Negative: the height of the characters in pixels; positive: the height of the cell;
    // 0: the toolkit's default size.
    int32_t height = 0;
    // 100 to 900 (400 normal, 700 bold); 0 means normal.
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;

    const std::string& GetFaceName() const { return m_faceName; }
    // Stores the name (UTF-8), cut at a character boundary so that it holds no more than
    // MaxFaceNameUnits UTF-16 units.
    void SetFaceName(std::string_view name);

    bool operator==(const LogFont&) const = default;

private:
    std::string m_faceName;
};

} // namespace Quorvant
