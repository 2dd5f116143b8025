#include "utility/LogFont.h"

namespace Quorvant {

void LogFont::SetFaceName(std::string_view name)
{
    // Walk the UTF-8 characters: a 4-byte sequence needs two UTF-16 units, every other one.
    size_t pos = 0;
    int units = 0;
    while (pos < name.size()) {
        const unsigned char lead = static_cast<unsigned char>(name[pos]);
        size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        const int need = len == 4 ? 2 : 1;
        if (units + need > MaxFaceNameUnits || pos + len > name.size())
            break;
        units += need;
        pos += len;
    }
    m_faceName.assign(name.substr(0, pos));
}

} // namespace Quorvant
