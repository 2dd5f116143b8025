/*
 * The destructor deletes the folder tree; an empty path deletes nothing.
 */
#include "machinelib/UnpackedDriver.h"

#include "utility/FileHelper.h"

namespace Quorvant {

UnpackedDriver::~UnpackedDriver()
{
    if (!m_folder.empty())
        FileHelper::DeleteDirectory(m_folder.string());
}

} // namespace Quorvant
