/*
 * Asks the lister for the processes of four fixed program files in turn and stops at the first pid
 * other than the caller's own.
 */
#include "importexport/RunningProgramCheck.h"

namespace Quorvant {

bool RunningProgramCheck::AnyOtherRunning(const ProcessLister& lister, const std::filesystem::path& programFolder,
                                          pid_t self)
{
    for (const char* program : {"QvApp", "QvKnowledgeBaseApp", "QvTemplateDesignApp", "QvDataBackuperApp"}) {
        // A null list counts as no process.
        const IntegerListPtr pids = lister((programFolder / program).string());
        if (!pids)
            continue;
        for (int64_t pid : *pids)
            if (pid != self)
                return true;
    }
    return false;
}

} // namespace Quorvant
