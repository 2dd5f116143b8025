/*
 * Turns status codes and node ids into readable text.
 */
#include "opcua/UaTypes.h"

#include <cstdio>

namespace Quorvant {

std::string UaStatus::Text(uint32_t status)
{
    // Ten characters and the terminator fit.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(status));
    return buffer;
}

std::string UaNodeId::ToString() const
{
    // Namespace 0 is left out, giving "i=85".
    std::string out = ns != 0 ? "ns=" + std::to_string(ns) + ";" : std::string();
    switch (form) {
    case Form::Numeric:
        return out + "i=" + std::to_string(numeric);
    case Form::String:
        return out + "s=" + text;
    case Form::Guid:
    case Form::Opaque: {
        out += form == Form::Guid ? "g=" : "b=";
        char hex[3];
        // Unsigned, so byte 0xff prints as "ff" and is not sign-extended.
        for (unsigned char c : text) {
            std::snprintf(hex, sizeof hex, "%02x", c);
            out += hex;
        }
        return out;
    }
    }
    return out;
}

} // namespace Quorvant
