#pragma once
// The main program's recovery copies of unsaved work (UnsavedCopies): when it ends by a crash
// or an error, the parts and tasks of its modified documents are written into the Journal
// folder's "Unsaved" folder: a part as a part file of its own ("part-<n>.db", whole or not
// there), a task as a folder of its sheets' files ("task-<n>/sheet-<k>.db", the parts they
// place staying in the data center), each named by a file written last. The next start
// offers them and removes them once they are opened or declined.
#include "frame/Task.h"
#include "part/Part.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Quorvant {

class UnsavedWork {
public:
    struct Copy {
        std::filesystem::path file; // the part file, or the task's folder
        std::string name;
        bool isTask = false;
    };

    // Writes a copy of the part under the name; false when it cannot be written.
    static bool WritePart(Part& part, const std::string& name);
    // Writes a copy of the task's sheets under its name; false when it cannot be written.
    static bool WriteTask(const Task& task);
    // The whole copies, parts first, each kind in the order they were written.
    static std::vector<Copy> Copies();
    // The part of the copy under a new id, not stored anywhere; empty when it cannot be read.
    static PartPtr LoadPart(const Copy& copy);
    // The task of the copy with its sheets under new ids, not stored anywhere; empty when a
    // sheet cannot be read.
    static TaskPtr LoadTask(const Copy& copy);
    // Removes the copy.
    static void Remove(const Copy& copy);
};

} // namespace Quorvant
