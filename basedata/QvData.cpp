/*
 * Gives each new object a random id and a creation stamp, and renews the stamp when a non-zero
 * modified flag is set.
 */
#include "basedata/QvData.h"

#include "basedata/DataClock.h"
#include "utility/RandomGen.h"

namespace Quorvant {

QvData::QvData()
    : m_id(static_cast<int64_t>(RandomGen::genrand64_int63())),
      m_latestModifyTimeStamp(DataClock::Now_Millisecond())
{
}

void QvData::SetModified(int modified)
{
    m_modified = modified;
    if (modified != 0)
        m_latestModifyTimeStamp = DataClock::Now_Millisecond();
}

} // namespace Quorvant
