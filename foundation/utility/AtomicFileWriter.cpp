/*
 * Open creates the temporary, Write appends to it and Commit moves it into place; an open
 * descriptor marks a write in progress, and a non-empty temporary name marks a file that Discard
 * must still unlink.
 */
#include "utility/AtomicFileWriter.h"

#include "utility/FileHelper.h"
#include "utility/PathHelper.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace Quorvant {

AtomicFileWriter::~AtomicFileWriter()
{
    Discard();
}

bool AtomicFileWriter::Open(const std::string& target)
{
    Discard();
    if (target.empty())
        return false;
    const std::string folder = PathHelper::GetFilePath(target);
    std::string pattern = folder + "." + PathHelper::GetFileNameExt(target) + ".XXXXXX";
    // mkostemp replaces the X's in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    m_fd = fd;
    m_temp = name.data();
    m_target = target;
    return true;
}

bool AtomicFileWriter::Write(const void* data, size_t size)
{
    if (m_fd < 0)
        return false;
    return FileHelper::WriteAll(m_fd, data, size);
}

bool AtomicFileWriter::Commit()
{
    if (m_fd < 0)
        return false;
    // Syncing before the rename keeps the target's name from pointing at data not yet on disk. The
    // descriptor is closed even after a failed sync, then reset so that Discard does not close it
    // again.
    const bool synced = fsync(m_fd) == 0;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!synced || !closed || std::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        Discard();
        return false;
    }
    // The temporary now bears the target's name, so there is nothing left for the destructor to
    // unlink.
    m_temp.clear();
    return true;
}

void AtomicFileWriter::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

} // namespace Quorvant
