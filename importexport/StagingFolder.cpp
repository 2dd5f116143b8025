/*
 * Owns a uniquely named folder from construction until Remove or the destructor deletes it.
 */
#include "importexport/StagingFolder.h"

#include <stdexcept>
#include <stdlib.h>
#include <system_error>

namespace Quorvant {

StagingFolder::StagingFolder(const std::filesystem::path& parent, const std::string& prefix)
{
    // mkdtemp overwrites the six X in this buffer, so afterwards it holds the real name.
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("A temporary folder cannot be made in " + parent.string() + ".");
    m_path = pattern;
}

StagingFolder::~StagingFolder()
{
    if (!m_keep)
        Remove();
}

bool StagingFolder::Remove()
{
    std::error_code ec;
    // The error code keeps the destructor from throwing.
    std::filesystem::remove_all(m_path, ec);
    return !ec && !std::filesystem::exists(m_path, ec);
}

} // namespace Quorvant
