#include "utility/ZipExtractor.h"

#include "utility/FileHelper.h"
#include "utility/PathHelper.h"

#include <zip.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

bool IsLinkEntry(zip_t* zip, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0)
        return true;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Checks that every item of the staged tree can move to the same place in the target: a
// folder onto nothing or a real folder, a file onto nothing or a file.
// The items of a folder, listed before any of them is moved away.
bool ListFolder(const fs::path& folder, std::vector<fs::path>& items)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        items.push_back(it->path());
    return !ec;
}

bool CanMoveInto(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    const fs::file_status there = fs::symlink_status(to, ec);
    if (!fs::exists(there))
        return true;
    if (!fs::is_directory(fs::symlink_status(from, ec)))
        return fs::is_regular_file(there);
    std::vector<fs::path> items;
    if (!fs::is_directory(there) || !ListFolder(from, items))
        return false;
    return std::all_of(items.begin(), items.end(),
                       [&](const fs::path& item) { return CanMoveInto(item, to / item.filename()); });
}

// Moves the staged item to its place: a folder that is there already takes the staged
// folder's items, anything else is renamed into place.
bool MoveInto(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(to, ec))) {
        fs::rename(from, to, ec);
        return !ec;
    }
    std::vector<fs::path> items;
    if (!ListFolder(from, items))
        return false;
    return std::all_of(items.begin(), items.end(),
                       [&](const fs::path& item) { return MoveInto(item, to / item.filename()); });
}

// A unique folder beside the target, removed with what it holds when the object goes.
class StagingFolder {
public:
    explicit StagingFolder(const fs::path& target)
    {
        const std::string leaf = "." + target.filename().string() + ".unzip-XXXXXX";
        const std::string pattern = (target.parent_path() / leaf).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()))
            m_path = name.data();
    }
    ~StagingFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

} // namespace

bool ZipExtractor::ReadEntries()
{
    m_entries.clear();
    m_tooLarge = false;
    m_written = 0;
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    if (count < 0)
        return false;
    unsigned long long stated = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(m_zip, index, ZIP_FL_ENC_GUESS);
        if (!raw)
            return false;
        std::string name = raw;
        std::replace(name.begin(), name.end(), '\\', '/');
        if (!PathHelper::IsSafeRelativePath(name) || IsLinkEntry(m_zip, index))
            return false;
        const bool isFolder = name.back() == '/';
        zip_stat_t st;
        zip_stat_init(&st);
        if (!isFolder && zip_stat_index(m_zip, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            stated += st.size;
            if (st.size > m_maxBytes || stated > m_maxBytes) {
                m_tooLarge = true;
                return false;
            }
        }
        m_entries.push_back({index, name, isFolder});
    }
    return true;
}

bool ZipExtractor::ExtractEntry(const Entry& entry, const fs::path& staging)
{
    const fs::path path = staging / entry.name;
    std::error_code ec;
    if (entry.isFolder) {
        fs::create_directories(path, ec);
        return fs::is_directory(path, ec);
    }
    fs::create_directories(path.parent_path(), ec);
    zip_file_t* in = zip_fopen_index(m_zip, entry.index, 0);
    if (!in)
        return false;
    // A later entry of the same name replaces an earlier one, as in the target itself.
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    bool ok = fd >= 0;
    char buffer[65536];
    while (ok) {
        const zip_int64_t n = zip_fread(in, buffer, sizeof buffer);
        if (n < 0)
            ok = false;
        else if (n == 0)
            break;
        else if (static_cast<unsigned long long>(n) > m_maxBytes - m_written) {
            m_tooLarge = true;
            ok = false;
        } else {
            m_written += static_cast<unsigned long long>(n);
            ok = FileHelper::WriteAll(fd, buffer, static_cast<size_t>(n));
        }
    }
    if (fd >= 0 && ::close(fd) != 0)
        ok = false;
    if (zip_fclose(in) != 0)
        ok = false;
    return ok;
}

bool ZipExtractor::ExtractTo(const std::string& folder)
{
    if (!ReadEntries())
        return false;

    fs::path target = fs::path(folder).lexically_normal();
    if (!target.has_filename())
        target = target.parent_path();
    std::error_code ec;
    if (target.parent_path().empty())
        target = fs::current_path(ec) / target;
    fs::create_directories(target.parent_path(), ec);

    const StagingFolder staging(target);
    if (staging.Path().empty())
        return false;
    for (const Entry& entry : m_entries)
        if (!ExtractEntry(entry, staging.Path()))
            return false;

    const fs::file_status there = fs::symlink_status(target, ec);
    bool created = false;
    if (!fs::exists(there)) {
        created = fs::create_directory(target, ec);
        if (!created)
            return false;
    } else if (!fs::is_directory(there)) {
        return false;
    }
    // Every conflict is found before the first item moves, so that a refused archive
    // leaves the target as it was.
    const bool ok = CanMoveInto(staging.Path(), target) && MoveInto(staging.Path(), target);
    if (!ok && created)
        fs::remove_all(target, ec);
    return ok;
}

} // namespace Quorvant
