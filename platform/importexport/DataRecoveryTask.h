#pragma once
// The recovery of the installation's data from a checked backup file (BackupArchiveCheck),
// run under a progress dialog: the current Data folder is moved aside into a temporary folder
// of the program folder, the archive is unpacked into the program folder, and the set-aside
// data are deleted only when that succeeded. Cancel before the unpacking, or a failure, puts
// the set-aside data back as they were.
#include "basedata/TaskEx.h"

#include <filesystem>
#include <functional>

namespace Quorvant {

class DataRecoveryTask : public TaskEx {
public:
    explicit DataRecoveryTask(std::filesystem::path archive);

    void Run() override;

    // Called on the worker before each step with the step's string id (tests cancel there).
    void SetBeforeStep(std::function<void(int stepId)> beforeStep) { m_beforeStep = std::move(beforeStep); }
    bool IsCanceled() const { return m_canceled; }
    bool IsRecovered() const { return m_recovered; }

private:
    bool Step(int stepId, double percent);

    std::filesystem::path m_archive;
    std::function<void(int)> m_beforeStep;
    bool m_canceled = false;
    bool m_recovered = false;
};

} // namespace Quorvant
