#include "dxfdwg/DxfCountGuard.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Quorvant {

namespace {

// The fewest bytes of a group: a one-digit code, a one-character value, two line ends.
constexpr std::uintmax_t kLeastGroupBytes = 5;
// dxflib allocates up to four numbers per announced item in a 32-bit size.
constexpr long kLargestCount = INT_MAX / 4;

std::uintmax_t Digits(unsigned int code)
{
    std::uintmax_t n = 1;
    for (; code >= 10; code /= 10)
        ++n;
    return n;
}

} // namespace

bool DxfCountGuard::IsCount(unsigned int code) const
{
    switch (m_counted) {
    case Counted::Lwpolyline:
        return code == 90;
    case Counted::Spline:
        return code == 72 || code == 73 || code == 74;
    case Counted::Leader:
        return code == 76;
    case Counted::None:
        break;
    }
    return false;
}

void DxfCountGuard::See(unsigned int groupCode, std::string const& groupValue)
{
    m_consumed += Digits(groupCode) + groupValue.size() + 2;
    if (groupCode == 0) {
        m_counted = groupValue == "LWPOLYLINE" ? Counted::Lwpolyline
                    : groupValue == "SPLINE"   ? Counted::Spline
                    : groupValue == "LEADER"   ? Counted::Leader
                                               : Counted::None;
        // The name only for the refusal's text, of an entity that announces counts.
        if (m_counted != Counted::None)
            m_entity = groupValue;
        m_announced.clear();
        return;
    }
    if (!IsCount(groupCode))
        return;
    auto refuse = [&](char const* why) {
        throw DxfCountError("a " + m_entity + " announces " + groupValue + " items" + why);
    };
    if (std::find(m_announced.begin(), m_announced.end(), groupCode) != m_announced.end())
        refuse(" after it announced their count already");
    m_announced.push_back(groupCode);
    // Read as dxflib reads it (strtol), and refused where the 32-bit integer it makes of it
    // would differ or be no count.
    errno = 0;
    long const count = std::strtol(groupValue.c_str(), nullptr, 10);
    if (count < 0 || errno == ERANGE || count > kLargestCount)
        refuse(", no count");
    std::uintmax_t const rest = m_fileSize > m_consumed ? m_fileSize - m_consumed : 0;
    if (static_cast<std::uintmax_t>(count) > rest / kLeastGroupBytes)
        refuse(", more than the file can hold");
}

} // namespace Quorvant
