#pragma once
// Whether another program of the suite runs from the program folder, so that the databases
// may be open: the main program, the knowledge-base program, the template designer, or a
// backup program other than the calling process.
#include "utility/IntegerList.h"

#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>

namespace Quorvant {

class RunningProgramCheck {
public:
    // The processes of a program file (ProcessMgr::IsProcessRun; tests answer themselves).
    using ProcessLister = std::function<IntegerListPtr(const std::string& programPath)>;

    static bool AnyOtherRunning(const ProcessLister& lister, const std::filesystem::path& programFolder, pid_t self);
};

} // namespace Quorvant
