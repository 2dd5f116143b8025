/*
 * Clones a driver package, name and bytes, into an object of its own.
 */
#include "machinelib/DriverData.h"

namespace Quorvant {

IDataPtr DriverData::Clone() const
{
    auto copy = boost::shared_ptr<DriverData>(new DriverData);
    copy->SetDriName(m_name);
    copy->SetDriData(m_bytes);
    return copy;
}

} // namespace Quorvant
