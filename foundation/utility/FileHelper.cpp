#include "utility/FileHelper.h"

#include "utility/PathHelper.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

constexpr size_t CompareBlock = 65536;

bool HasSize(const std::string& name, long long expected)
{
    std::error_code ec;
    const auto size = fs::file_size(name, ec);
    return !ec && static_cast<long long>(size) == expected;
}

// Reads up to CompareBlock bytes; the count read, or -1 on a read error.
long long ReadBlock(std::ifstream& in, char* buffer)
{
    in.read(buffer, CompareBlock);
    if (in.bad())
        return -1;
    return in.gcount();
}

} // namespace

int FileHelper::CreateTextFile(const std::string& name, int count)
{
    {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        if (!out)
            return 0;
        std::string bytes;
        char line[32];
        for (int i = 1; i <= count && out; ++i) {
            const int n = std::snprintf(line, sizeof line, "This is line %5d\r\n", i);
            bytes.clear();
            for (int k = 0; k < n; ++k) {
                bytes.push_back(line[k]);
                bytes.push_back('\0');
            }
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    }
    return HasSize(name, static_cast<long long>(count) * 40) ? 1 : 0;
}

int FileHelper::CreateBinaryFile(const std::string& name, int size)
{
    {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        if (!out)
            return 0;
        std::array<char, 256> block;
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i);
        for (long long left = size; left > 0 && out; left -= 256)
            out.write(block.data(), static_cast<std::streamsize>(std::min<long long>(left, 256)));
    }
    return HasSize(name, size) ? 1 : 0;
}

int FileHelper::GetFileNumInFolder(const std::string& folder)
{
    int count = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (!it->is_directory(ec))
            ++count;
    return ec ? 0 : count;
}

void FileHelper::GetItemsInFolder(const std::string& folder,
                                  const boost::shared_ptr<StringList>& files,
                                  const boost::shared_ptr<StringList>& folders)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto& list = it->is_directory(ec) ? folders : files;
        if (list)
            list->push_back(it->path().filename().string());
    }
}

int FileHelper::Compare(const std::string& name1, const std::string& name2, int* pSame)
{
    if (!pSame || name1.empty() || name2.empty())
        return 0;
    std::ifstream in1(name1, std::ios::binary);
    std::ifstream in2(name2, std::ios::binary);
    std::error_code ec1, ec2;
    const auto size1 = fs::file_size(name1, ec1);
    const auto size2 = fs::file_size(name2, ec2);
    if (!in1 || !in2 || ec1 || ec2)
        return 0;
    *pSame = 0;
    if (size1 != size2)
        return 1;
    std::vector<char> block1(CompareBlock), block2(CompareBlock);
    for (;;) {
        const long long n1 = ReadBlock(in1, block1.data());
        const long long n2 = ReadBlock(in2, block2.data());
        if (n1 < 0 || n2 < 0)
            return 0;
        if (n1 != n2 || !std::equal(block1.begin(), block1.begin() + n1, block2.begin()))
            return 1;
        if (n1 == 0) {
            *pSame = 1;
            return 1;
        }
    }
}

bool FileHelper::DeleteDirectory(const std::string& folder)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (fs::is_symlink(status))
        return fs::remove(folder, ec);
    bool ok = true;
    for (fs::directory_iterator it(folder, ec), end; ok && !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (fs::is_directory(it->symlink_status(ec)))
            ok = DeleteDirectory(path.string());
        else
            ok = fs::remove(path, ec) && !ec;
    }
    if (ec)
        ok = false;
    const bool removed = fs::remove(folder, ec) && !ec;
    return ok && removed;
}

bool FileHelper::CopyFolder(const std::string& sourceParent, const std::string& name,
                            const std::string& targetParent)
{
    const fs::path source = fs::path(sourceParent) / name;
    const fs::path target = fs::path(targetParent) / name;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(source, ec)))
        return false;
    // A target inside the source would copy itself without end.
    const fs::path from = fs::canonical(source, ec);
    const fs::path to = fs::weakly_canonical(target, ec);
    const auto [stop, rest] = std::mismatch(from.begin(), from.end(), to.begin(), to.end());
    if (ec || stop == from.end())
        return false;
    if (!fs::create_directory(target, ec) || ec)
        return false;
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path().filename();
        const fs::file_status status = it->symlink_status(ec);
        if (fs::is_symlink(status))
            fs::copy_symlink(it->path(), target / entry, ec);
        else if (fs::is_directory(status)) {
            if (!CopyFolder(source.string(), entry.string(), target.string()))
                return false;
        } else if (fs::is_regular_file(status))
            fs::copy_file(it->path(), target / entry, fs::copy_options::none, ec);
        if (ec)
            return false;
    }
    return !ec;
}

void FileHelper::GetFilePathsByFileExt(const std::string& folder, const std::string& ext,
                                       StringList& paths)
{
    std::error_code ec;
    const auto options = fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const std::string path = it->path().string();
        if (PathHelper::GetFileExt(path) == ext)
            paths.push_back(path);
    }
}

bool FileHelper::SyncToDisk(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool done = ::fsync(fd) == 0;
    ::close(fd);
    return done;
}

bool FileHelper::WriteAll(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace Quorvant
