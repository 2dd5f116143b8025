/*
 * Loads a picture into one heap buffer and hands it to a new ImgData, giving a null pointer on
 * failure. The size is checked on the open descriptor and again on the bytes really read, so a
 * file that changes in between cannot slip past the limit.
 */
#include "reporttemplate/dialogs/PictureFileReader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quorvant {

namespace {

// Closes the descriptor when the read ends, on every path.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

ImgDataPtr PictureFileReader::Read(const std::string& path, const std::string& ext)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        return ImgDataPtr();
    struct stat info {};
    // Asking the descriptor, not the path, makes these checks hold for the very file that is read
    // below.
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MaxBytes)
        return ImgDataPtr();

    // One byte more than allowed tells a file that grew since it was sized.
    const size_t capacity = static_cast<size_t>(MaxBytes) + 1;
    auto* buffer = static_cast<unsigned char*>(std::malloc(capacity));
    if (!buffer)
        return ImgDataPtr();
    size_t count = 0;
    while (count < capacity) {
        // A read may return fewer bytes than asked, so the loop goes on to end of file or a full
        // buffer. A full buffer means 4194305 bytes, one over the limit.
        const ssize_t got = ::read(file.Get(), buffer + count, capacity - count);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            std::free(buffer);
            return ImgDataPtr();
        }
        if (got == 0)
            break;
        count += static_cast<size_t>(got);
    }
    if (count == 0 || count > static_cast<size_t>(MaxBytes)) {
        std::free(buffer);
        return ImgDataPtr();
    }
    // When shrinking fails, realloc leaves the old block valid, so the larger buffer is used
    // instead.
    void* fitted = std::realloc(buffer, count);
    ImgDataPtr image(new ImgData);
    image->SetData(fitted ? fitted : buffer);
    image->SetSize(static_cast<int>(count));
    image->SetExt(ext);
    return image;
}

std::string PictureFileReader::ExtensionOf(const std::string& path)
{
    // "a.b.PNG" gives "PNG" with its case kept; "photo." gives an empty string.
    std::string ext = std::filesystem::path(path).extension().string();
    if (!ext.empty() && ext.front() == '.')
        ext.erase(0, 1);
    return ext;
}

} // namespace Quorvant
