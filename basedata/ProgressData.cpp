/*
 * Starts the shared progress state with the named mutex, kept only as a pointer.
 */
#include "basedata/ProgressData.h"

#include "utility/NamedMutex.h"

namespace Quorvant {

ProgressData::ProgressData(double percent, const std::string& subTask)
    : m_taskPercent(percent), m_subTask(subTask), m_mutex(&NamedMutex::Get(NamedMutex::ProgressData))
{
}

} // namespace Quorvant
