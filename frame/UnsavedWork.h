#pragma once
// Recovery copies of unsaved work: when a program ends by a crash or an error, the parts of
// its modified documents are written as part files of their own into the Journal folder's
// "Unsaved" folder ("part-<n>.db", whole or not there), each with its name beside it
// ("part-<n>.name", written last: a copy without it is not whole and is not offered). The next
// start offers them and removes them once they are opened or declined.
#include "part/Part.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Quorvant {

class UnsavedWork {
public:
    struct Copy {
        std::filesystem::path file;
        std::string name;
    };

    static std::filesystem::path Folder();
    // Writes a copy of the part under the name; false when it cannot be written.
    static bool WritePart(Part& part, const std::string& name);
    // The whole copies, in the order they were written.
    static std::vector<Copy> Copies();
    // The part of the copy under a new id, not stored anywhere; empty when it cannot be read.
    static PartPtr LoadPart(const Copy& copy);
    // Removes the copy; a copy left over without its name goes with it.
    static void Remove(const Copy& copy);
};

} // namespace Quorvant
