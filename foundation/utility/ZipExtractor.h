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
class ZipExtractor {
public:
    explicit ZipExtractor(zip_t* archive) : m_zip(archive) {}

    bool ExtractTo(const std::string& folder);

private:
    struct Entry {
        unsigned long long index;
        std::string name;
        bool isFolder;
    };

    bool ReadEntries();
    bool ExtractEntry(const Entry& entry, const std::filesystem::path& staging) const;

    zip_t* m_zip;
    std::vector<Entry> m_entries;
};

} // namespace Quorvant
