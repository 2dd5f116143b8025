#pragma once
// The counts a drawing announces before its items (the vertices of an LWPOLYLINE, the knots,
// control and fit points of a SPLINE, the vertices of a LEADER), which dxflib allocates and
// fills at once, reading each as a 32-bit integer: a count of 10^7 in a 100-byte file takes
// 300 MB, one of 2 x 10^9 all memory, and one that a 32-bit integer cannot hold turns into
// another (-2784431648 into a 14 GB allocation, -2147487648 into a negative size whose failed
// allocation leaves dxflib freeing its buffer twice). A count is refused (DxfCountError)
// before dxflib acts on it when it is no count (negative, or past what a 32-bit integer
// holds), when the entity announced it already, or when the rest of the file cannot hold
// that many items (each takes at least one group of five bytes). The reader's collector turns
// the refused count into none before dxflib sees it and refuses the drawing after the read.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quorvant {

class DxfCountError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DxfCountGuard {
public:
    // No limit until the file's size is known.
    void SetFileSize(std::uintmax_t bytes) { m_fileSize = bytes; }
    // Sees every group as it is read; raises DxfCountError on a count it refuses.
    void See(unsigned int groupCode, std::string const& groupValue);

private:
    // Which of the entities with counts is being read (found once, at its group 0).
    enum class Counted : std::uint8_t { None, Lwpolyline, Spline, Leader };
    bool IsCount(unsigned int code) const;

    std::string m_entity;
    Counted m_counted = Counted::None;
    // The count groups the current entity announced.
    std::vector<unsigned int> m_announced;
    std::uintmax_t m_fileSize = UINTMAX_MAX;
    // At least the bytes of the groups seen so far (dxflib hands the values over trimmed).
    std::uintmax_t m_consumed = 0;
};

} // namespace Quorvant
