/*
 * Builds the whole file in memory before touching the disk, so a row that cannot be converted ends
 * the call before any file is opened. Writing, flushing, closing and renaming then run in that
 * order, and the first failure sets the reason and leads to one shared exit that removes the
 * temporary file.
 */
#include "postprocessor/NCFileWriter.h"

#include "utility/CodePage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace Quorvant {

namespace {

std::string Reason(int error)
{
    return std::strerror(error);
}

// Writes all bytes to the descriptor; false with errno set.
bool WriteAll(int fd, const std::string& bytes)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before any byte was written, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool NCFileWriter::Encode(const NCRowList& rows, int codePage, std::string& bytes, int& badRow)
{
    bytes.clear();
    std::string converted;
    size_t offset = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A null row becomes an empty line, which keeps line numbers in step with row indexes.
        const std::string text(rows[i] ? rows[i]->GetNCRow() : std::string_view());
        if (!CodePage::FromUtf8Strict(text, codePage, converted, offset)) {
            badRow = static_cast<int>(i);
            return false;
        }
        bytes += converted;
        bytes += "\r\n";
    }
    badRow = -1;
    return true;
}

NCFileWriter::Result NCFileWriter::Write(const std::string& path, const NCRowList& rows, int codePage)
{
    Result result;
    std::string bytes;
    if (!Encode(rows, codePage, bytes, result.badRow))
        return result;

    namespace fs = std::filesystem;
    const fs::path target(path);
    std::random_device seed;
    // A rename cannot cross file systems, hence the target's own folder.
    const fs::path temp = target.parent_path()
        / ("." + target.filename().string() + "." + std::to_string(std::mt19937_64(seed())() % 1000000000) + ".tmp");

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        result.reason = Reason(errno);
        return result;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    // A close error counts only if nothing failed earlier, so the first errno is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        result.reason = Reason(error);
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace Quorvant
