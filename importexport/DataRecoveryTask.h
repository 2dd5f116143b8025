#pragma once
// The recovery of the installation's data from a checked backup file (BackupArchiveCheck),
// run under a progress dialog: the archive is unpacked into a staging folder beside Data and
// swapped in by renames under a journal (RecoveryJournal), so that a kill at any moment leaves
// the old data or the new, whole, once the next program has started. Cancel before the
// unpacking, or a failure of it, leaves the current data as they were.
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
