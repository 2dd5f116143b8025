#include "dxfdwg/DxfCountGuard.h"

#include <cstdlib>

namespace Quorvant {

namespace {

bool IsCount(std::string const& entity, unsigned int code)
{
    if (entity == "LWPOLYLINE")
        return code == 90;
    if (entity == "SPLINE")
        return code == 72 || code == 73 || code == 74;
    if (entity == "LEADER")
        return code == 76;
    return false;
}

} // namespace

void DxfCountGuard::See(unsigned int groupCode, std::string const& groupValue)
{
    if (groupCode == 0) {
        m_entity = groupValue;
        return;
    }
    if (!IsCount(m_entity, groupCode))
        return;
    long long const count = std::strtoll(groupValue.c_str(), nullptr, 10);
    if (count > 0 && static_cast<std::uintmax_t>(count) > m_limit)
        throw DxfCountError("a " + m_entity + " announces " + groupValue + " items, more than the file can hold");
}

} // namespace Quorvant
