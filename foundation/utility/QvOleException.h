#pragma once
// The error that date conversions and a few other helpers throw, carrying an HRESULT code.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Quorvant {

using HRESULT = int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

class QvOleException : public std::runtime_error {
public:
    explicit QvOleException(HRESULT code, const std::string& what = std::string());

    HRESULT GetCode() const noexcept { return m_code; }

private:
    HRESULT m_code;
};

} // namespace Quorvant
