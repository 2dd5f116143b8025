/*
 * Packs files and folder trees into ZIP archives and unpacks or lists them, using libzip. A pack
 * adds its entries to one ArchiveWriter and ends with Close, which is when libzip reads the
 * sources and writes the archive; returning earlier lets the writer's destructor drop everything.
 * The reading methods open an ArchiveReader and either lend its handle to a ZipExtractor or ask it
 * for the entry count and names. Paths that stop a pack are also named in the event log.
 */
#include "utility/BrantZipper.h"

#include "utility/AtomicFileWriter.h"
#include "utility/MessageSink.h"
#include "utility/PathHelper.h"
#include "utility/ZipExtractor.h"

#include <zip.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

// A pack that fails names the file in the event log; the caller sees the result 0.
void LogPackFailure(const std::string& what, const std::string& path)
{
    MessageSink::WriteEventLog("ZIP archive not written: \"" + path + "\" " + what + ".");
}

// True for a regular file that this process can open for reading.
bool IsReadableFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Opening a folder read-only succeeds too, so the type has to be checked separately, and on
    // the open descriptor instead of the path.
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

// An archive being written; discarded unless Close succeeds.
class ArchiveWriter {
public:
    explicit ArchiveWriter(const std::string& archive) : m_path(archive)
    {
        int error = 0;
        // Truncating means starting from no entries, whatever the old archive holds. The file on
        // disk is not changed until zip_close. On failure the handle stays null, which IsOpen
        // reports.
        m_zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    }
    ~ArchiveWriter()
    {
        // Reached when the pack was abandoned, when zip_close failed, or after an empty archive
        // was written separately. Discarding frees the handle without touching the archive file.
        if (m_zip)
            zip_discard(m_zip);
    }
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    bool IsOpen() const { return m_zip != nullptr; }

    bool AddFile(const std::string& path, const std::string& entry)
    {
        // libzip reads the data only in zip_close, where a failure could no longer be tied to one
        // path. Checking here lets the log name the file.
        if (!IsReadableFile(path)) {
            LogPackFailure("cannot be read", path);
            return false;
        }
        zip_source_t* source = zip_source_file(m_zip, path.c_str(), 0, 0);
        if (!source) {
            LogPackFailure("cannot be read", path);
            return false;
        }
        const zip_int64_t index = zip_file_add(m_zip, entry.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when the add succeeds; after a failure it
            // must be freed here.
            zip_source_free(source);
            LogPackFailure("gives an entry name twice", path);
            return false;
        }
        ++m_entries;
        return zip_set_file_compression(m_zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                        0) == 0;
    }

    bool AddFolder(const std::string& entry)
    {
        // The folder gets an entry of its own, to which libzip adds the closing slash, so an empty
        // folder is kept in the archive as well.
        if (zip_dir_add(m_zip, entry.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
            LogPackFailure("gives an entry name twice", entry);
            return false;
        }
        ++m_entries;
        return true;
    }

    // Adds the folder and its tree under the entry prefix, names sorted so that the same tree
    // always gives the same archive. A link to a folder is not followed.
    bool AddTree(const fs::path& folder, const std::string& entry)
    {
        if (!AddFolder(entry))
            return false;
        std::error_code ec;
        std::vector<fs::directory_entry> items;
        // The error_code forms report trouble without throwing. An error also ends the loop, so
        // the check after it tells a failed listing from a complete one.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            items.push_back(*it);
        if (ec) {
            LogPackFailure("cannot be listed", folder.string());
            return false;
        }
        std::sort(items.begin(), items.end(),
                  [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
        for (const fs::directory_entry& item : items) {
            const std::string name = entry + "/" + item.path().filename().string();
            // The status of the item itself is read first, so a link is not mistaken for what it
            // points to. A link to a file falls through to AddFile, which stores the target's
            // content under the link's name; a dangling link fails there and ends the whole pack.
            // Skipping links to folders keeps a link to a parent from recursing endlessly.
            const fs::file_status linkStatus = item.symlink_status(ec);
            if (fs::is_directory(linkStatus)) {
                // The name built so far becomes the prefix one level down: docs, then docs/sub,
                // then docs/sub/a.txt.
                if (!AddTree(item.path(), name))
                    return false;
            } else if (fs::is_symlink(linkStatus) && fs::is_directory(item.status(ec))) {
                continue;
            } else if (!AddFile(item.path().string(), name)) {
                return false;
            }
        }
        return true;
    }

    // Writes the archive through a temporary and a rename. libzip writes no file for an
    // archive without entries, so an empty archive is written here.
    bool Close()
    {
        if (m_entries == 0)
            return WriteEmptyArchive();
        // A failed zip_close leaves the handle valid for the destructor to discard. A successful
        // one frees it, so the member must be set to null.
        if (zip_close(m_zip) != 0)
            return false;
        m_zip = nullptr;
        return true;
    }

private:
    bool WriteEmptyArchive()
    {
        static const unsigned char endOfCentralDirectory[22] = {0x50, 0x4b, 0x05, 0x06};
        AtomicFileWriter out;
        // The chain stops at the first failure, and the destructor of the atomic writer then
        // removes its temporary, leaving any old archive in place.
        return out.Open(m_path) && out.Write(endOfCentralDirectory, sizeof endOfCentralDirectory) &&
               out.Commit();
    }

    std::string m_path;
    zip_t* m_zip = nullptr;
    int m_entries = 0;
};

// An archive open for reading.
class ArchiveReader {
public:
    explicit ArchiveReader(const std::string& archive)
    {
        int error = 0;
        // The handle is null when the file is missing or is not an archive, so users of Get must
        // test it first.
        m_zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    }
    ~ArchiveReader()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    zip_t* Get() const { return m_zip; }

private:
    zip_t* m_zip = nullptr;
};

// Adds each file under its bare name and stops at the first failure. A null list counts as an
// empty one, so packing it alone still succeeds and writes an empty archive.
int AddFiles(ArchiveWriter& writer, const boost::shared_ptr<BrantZipper::StringList>& files)
{
    if (!files)
        return 1;
    for (const std::string& file : *files)
        if (!writer.AddFile(file, PathHelper::GetFileNameExt(file)))
            return 0;
    return 1;
}

} // namespace

int BrantZipper::ZipFile(const boost::shared_ptr<StringList>& files, const std::string& archive)
{
    ArchiveWriter writer(archive);
    if (!writer.IsOpen() || !AddFiles(writer, files))
        return 0;
    return writer.Close() ? 1 : 0;
}

int BrantZipper::ZipFileEx(const boost::shared_ptr<StringList>& files,
                           const boost::shared_ptr<StringList>& folders, const std::string& archive)
{
    ArchiveWriter writer(archive);
    if (!writer.IsOpen() || !AddFiles(writer, files))
        return 0;
    if (folders) {
        for (const std::string& folder : *folders) {
            std::string trimmed = folder;
            // Trailing separators are dropped so that the last part of the path is the folder's
            // name: /data/docs/ becomes /data/docs. A single character is kept, so the root does
            // not turn into an empty string.
            while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\'))
                trimmed.pop_back();
            const std::string name = PathHelper::GetFileNameExt(trimmed);
            std::error_code ec;
            // A link to a folder is refused here, since the path itself must be a folder, whereas
            // a link met inside a tree is only skipped.
            if (name.empty() || !fs::is_directory(fs::symlink_status(trimmed, ec))) {
                LogPackFailure("is not a folder", folder);
                return 0;
            }
            if (!writer.AddTree(trimmed, name))
                return 0;
        }
    }
    return writer.Close() ? 1 : 0;
}

int BrantZipper::UnZipFile(const std::string& archive, const std::string& folder)
{
    // The largest unsigned value stands for no limit, and this caller does not ask for the reason
    // of a refusal.
    return UnZipFile(archive, folder, ~0ULL, nullptr);
}

int BrantZipper::UnZipFile(const std::string& archive, const std::string& folder, unsigned long long maxBytes,
                           bool* tooLarge)
{
    // Set before the early return, so that a file that cannot be opened is not reported as too
    // large.
    if (tooLarge)
        *tooLarge = false;
    ArchiveReader reader(archive);
    if (!reader.Get() || folder.empty())
        return 0;
    // The extractor works on the reader's handle. The reader is declared first and so is destroyed
    // last.
    ZipExtractor extractor(reader.Get(), maxBytes);
    const bool ok = extractor.ExtractTo(folder);
    if (tooLarge)
        *tooLarge = extractor.WasTooLarge();
    return ok ? 1 : 0;
}

int BrantZipper::GetItemCountInZip(const std::string& archive)
{
    ArchiveReader reader(archive);
    if (!reader.Get())
        return 0;
    // Folder entries count as well, so the result can exceed the number of files.
    return static_cast<int>(zip_get_num_entries(reader.Get(), 0));
}

boost::shared_ptr<BrantZipper::StringList> BrantZipper::GetItemListInZip(const std::string& archive)
{
    auto names = boost::shared_ptr<StringList>(new StringList);
    ArchiveReader reader(archive);
    if (!reader.Get())
        return names;
    const zip_int64_t count = zip_get_num_entries(reader.Get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(reader.Get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // An entry whose name cannot be read adds an empty string, which keeps list positions
        // equal to archive indexes.
        names->push_back(name ? name : "");
    }
    return names;
}

} // namespace Quorvant
