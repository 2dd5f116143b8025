#pragma once
// The folder of the recovery copies of unsaved work that a program writes when it ends by a
// crash or an error (Journal/Unsaved), and the slots in it: a copy is a file or a folder
// "<kind>-<n><extension>" whose name is written last into "<kind>-<n>.name", so that a copy
// without its name is not whole and is never listed. The next start lists, opens and removes
// them.
#include <boost/shared_ptr.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Quorvant {

class DBConnect;

class UnsavedCopies {
public:
    struct Copy {
        std::filesystem::path path;
        std::string name;
    };

    static std::filesystem::path Folder();
    // The path of a free slot of the kind ("part", ".db"); the folder is made.
    static std::filesystem::path NewSlot(const std::string& kind, const std::string& extension);
    // Writes the copy's name, which makes it whole; false when it cannot be written.
    static bool Commit(const std::filesystem::path& slot, const std::string& name);
    // The whole copies of the kind, in the order they were written.
    static std::vector<Copy> List(const std::string& kind, const std::string& extension);
    // Removes the copy (file or folder) with its name.
    static void Remove(const std::filesystem::path& slot);

    // Makes the database file at the path from the template and fills it through fill on its
    // connection, all or nothing (a temporary beside it and a rename); false on failure.
    static bool WriteDatabase(const std::filesystem::path& templateFile, const std::filesystem::path& file,
                              const std::function<bool(const boost::shared_ptr<DBConnect>&)>& fill);
    // The text of the box that offers the copies, in the user's language (string 21241),
    // naming each in quotes on a line of its own.
    static std::string OfferText(const std::vector<std::string>& names);
    // "The program did not end as it should. Copies of its unsaved work were kept: %s ..."
    static constexpr int OfferTextId = 21241;
};

} // namespace Quorvant
