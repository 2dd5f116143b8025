#pragma once
// The counts a drawing announces before its items (the vertices of an LWPOLYLINE, the knots,
// control and fit points of a SPLINE, the vertices of a LEADER), which dxflib allocates and
// fills at once: a count of 10^7 in a 100-byte file takes 300 MB, one of 2 x 10^9 all memory.
// Every announced item takes at least one group of four bytes, so a count past a quarter of
// the file's size is refused (DxfCountError) before dxflib acts on it.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Quorvant {

class DxfCountError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DxfCountGuard {
public:
    // No limit until the file's size is known.
    void SetFileSize(std::uintmax_t bytes) { m_limit = bytes / 4 + 1; }
    // Sees every group as it is read; raises DxfCountError on a count past the limit.
    void See(unsigned int groupCode, std::string const& groupValue);

private:
    std::string m_entity;
    std::uintmax_t m_limit = UINTMAX_MAX;
};

} // namespace Quorvant
