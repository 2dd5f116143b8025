#pragma once
#include <filesystem>
#include <string>
#include <vector>

typedef struct zip zip_t;

namespace Quorvant {

// Unpacks an open archive into a folder, all or nothing (the working part of
// BrantZipper::UnZipFile). Every entry name is checked first: an absolute name, a ".."
// component ('\' read as '/') or a symbolic link refuses the archive before anything is
// written. The entries are then extracted into a staging folder beside the target and moved
// in; a name already in the target as another kind of item (a file where a folder comes, a
// link anywhere) refuses the archive too. A failure removes the staging folder and leaves the
// target as it was.
//
// With a limit, the archive is refused when its entries together would unpack to more bytes:
// first by the sizes the archive states, before anything is written, then by the bytes that
// come out as they are written (an archive may state less than it holds).
class ZipExtractor {
public:
    explicit ZipExtractor(zip_t* archive, unsigned long long maxBytes = ~0ULL) : m_zip(archive), m_maxBytes(maxBytes) {}

    bool ExtractTo(const std::string& folder);
    // Whether the last ExtractTo refused the archive for its unpacked size.
    bool WasTooLarge() const { return m_tooLarge; }

private:
    struct Entry {
        unsigned long long index;
        std::string name;
        bool isFolder;
    };

    bool ReadEntries();
    bool ExtractEntry(const Entry& entry, const std::filesystem::path& staging);

    zip_t* m_zip;
    unsigned long long m_maxBytes;
    unsigned long long m_written = 0;
    bool m_tooLarge = false;
    std::vector<Entry> m_entries;
};

} // namespace Quorvant
