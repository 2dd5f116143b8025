#pragma once
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace Quorvant {

// Counts, lists, compares, copies and deletes files and folder trees, and writes test files.
// Paths are UTF-8 and of any length. Symbolic links are never followed when deleting or
// copying: a link is removed or copied as a link, and its target is left alone.
class FileHelper {
public:
    using StringList = std::vector<std::string>;

    // Writes count lines "This is line %5d\r\n" (numbered from 1) in UTF-16LE without a
    // byte-order mark: 40 bytes a line. 1 when the file then has count x 40 bytes, else 0.
    static int CreateTextFile(const std::string& name, int count);
    // Writes size bytes whose values are their index modulo 256. 1 when the file then has size
    // bytes, else 0.
    static int CreateBinaryFile(const std::string& name, int size);
    // Entries of the folder that are not folders (not recursive); 0 when it cannot be listed.
    static int GetFileNumInFolder(const std::string& folder);
    // Appends the names of the plain files and of the sub-folders, in the order of the
    // listing; a null list is not filled.
    static void GetItemsInFolder(const std::string& folder, const boost::shared_ptr<StringList>& files,
                                 const boost::shared_ptr<StringList>& folders);
    // 1 when the comparison could be made, with *pSame 1 for files of equal size and content
    // and 0 otherwise; 0 when pSame is null, a name is empty, or a file cannot be opened, sized
    // or read.
    static int Compare(const std::string& name1, const std::string& name2, int* pSame);
    // Deletes the folder with everything in it; true when all of it is gone. The first entry
    // that cannot be deleted ends the walk; the folder itself is still tried.
    static bool DeleteDirectory(const std::string& folder);
    // Copies sourceParent/name to targetParent/name recursively. False when the target folder
    // exists already, or when an entry cannot be copied (also when a target file exists).
    static bool CopyFolder(const std::string& sourceParent, const std::string& name,
                           const std::string& targetParent);
    // Appends the full path of every file of the folder tree whose PathHelper::GetFileExt
    // equals ext exactly (case-sensitive, dot included).
    static void GetFilePathsByFileExt(const std::string& folder, const std::string& ext,
                                      StringList& paths);
    // Writes all bytes to the descriptor, going on after interrupted or short writes.
    static bool WriteAll(int fd, const void* data, size_t size);
    // Writes what the file or folder holds to the disk (fsync); false when it cannot be opened
    // or synced.
    static bool SyncToDisk(const std::string& path);
};

} // namespace Quorvant
