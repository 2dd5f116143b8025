#pragma once
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

// Packs files and folder trees into standard ZIP archives (deflate, no password, UTF-8 names
// with '/' separators) and unpacks them. Results are 1 for success and 0 for failure.
//
// Writing is all or nothing: the archive is written to a temporary and renamed into place;
// a missing or unreadable file, or two entries of the same name, give 0 with the old archive
// (if any) untouched and the file named in the event log.
//
// Unpacking refuses the whole archive, before anything is written, when an entry's name is
// absolute ("/x", "\x", "C:x") or climbs out of the folder (".."), or when an entry is a
// symbolic link. Entries are extracted into a staging folder beside the target and moved in
// only when every entry was read back; a failure leaves the target as it was.
class BrantZipper {
public:
    using StringList = std::vector<std::string>;

    // Each file under its name without folder, in the order of the list.
    static int ZipFile(const boost::shared_ptr<StringList>& files, const std::string& archive);
    // As ZipFile for the files, then every folder with its tree as "name/", "name/sub/x".
    static int ZipFileEx(const boost::shared_ptr<StringList>& files,
                         const boost::shared_ptr<StringList>& folders, const std::string& archive);
    // Extracts every entry into the folder ('\' in names read as '/').
    static int UnZipFile(const std::string& archive, const std::string& folder);
    // The same, refusing an archive whose entries unpack to more than maxBytes together
    // (tooLarge, when given, tells that refusal from the others); nothing is left then.
    static int UnZipFile(const std::string& archive, const std::string& folder, unsigned long long maxBytes,
                         bool* tooLarge);
    // Number and names of the entries, in archive order; 0 and an empty list for a file that
    // is not an archive.
    static int GetItemCountInZip(const std::string& archive);
    static boost::shared_ptr<StringList> GetItemListInZip(const std::string& archive);
};

} // namespace Quorvant
