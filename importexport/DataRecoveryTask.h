#pragma once
// The recovery of the installation's data from a checked backup file (BackupArchiveCheck),
// run under a progress dialog: the current Data folder is moved aside into a temporary folder
// of the program folder, the archive is unpacked into the program folder, and the set-aside
// data are deleted only when that succeeded. Cancel before the unpacking, or a failure, puts
// the set-aside data back as they were.
#include "importexport/BackupStepTask.h"

#include <filesystem>
#include <functional>

namespace Quorvant {

class DataRecoveryTask : public BackupStepTask {
public:
    explicit DataRecoveryTask(std::filesystem::path archive);

    void Run() override;

    bool IsRecovered() const { return m_recovered; }

private:

    std::filesystem::path m_archive;
    bool m_recovered = false;
};

} // namespace Quorvant
