/*
 * Composes the exception's text from the code and an optional detail, as in "E_FAIL (0x80004005):
 * detail", while GetCode returns the bare number.
 */
#include "utility/QvOleException.h"

#include <cstdio>

namespace Quorvant {

namespace {
std::string Describe(HRESULT code, const std::string& what)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
    // Codes other than these two get the general label "HRESULT".
    const char* name = code == E_FAIL ? "E_FAIL" : code == E_INVALIDARG ? "E_INVALIDARG" : "HRESULT";
    std::string text = std::string(name) + " (" + hex + ")";
    if (!what.empty())
        text += ": " + what;
    return text;
}
} // namespace

QvOleException::QvOleException(HRESULT code, const std::string& what)
    : std::runtime_error(Describe(code, what)), m_code(code)
{
}

} // namespace Quorvant
