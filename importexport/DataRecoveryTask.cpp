/*
 * Replaces the current data in an order that lets an early exit be undone. A cancel at the first
 * step comes before the journal exists, one at the second is rolled back, and no step is asked for
 * after the swap, so a cancel cannot split it.
 */
#include "importexport/DataRecoveryTask.h"

#include "basedata/QvFolderHelper.h"
#include "importexport/BackupText.h"
#include "importexport/RecoveryJournal.h"
#include "utility/BrantZipper.h"

#include <stdexcept>

namespace Quorvant {

namespace fs = std::filesystem;

DataRecoveryTask::DataRecoveryTask(fs::path archive)
    : BackupStepTask(BackupText::RecoveryCanceled), m_archive(std::move(archive))
{
}

void DataRecoveryTask::Run()
{
    const fs::path product = QvFolderHelper::GetProductPath();
    if (!Step(BackupText::SetCurrentAside, 10))
        return;
    RecoveryJournal journal(product);
    const fs::path unpackTo = journal.Begin();
    if (!Step(BackupText::UnzipDatabase, 40)) {
        journal.RollBack();
        return;
    }
    // An unpacking that reports success but leaves no staged data counts as a failure too.
    if (!BrantZipper::UnZipFile(m_archive.string(), unpackTo.string()) || journal.StagedData().empty()) {
        journal.RollBack();
        throw std::runtime_error("The backup file " + m_archive.string() +
                                 " cannot be unpacked; the current data are kept.");
    }
    // From the swap on, a kill or a failure is ended by the next start of a program.
    journal.Swap();
    // Reached only when Swap did not throw.
    m_recovered = true;
    ReportProgress(90, BackupText::Get(BackupText::Recovered));
    ReportProgress(100, BackupText::Get(BackupText::RecoveryDone), 1);
}

} // namespace Quorvant
