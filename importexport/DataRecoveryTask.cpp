#include "importexport/DataRecoveryTask.h"

#include "basedata/QvFolderHelper.h"
#include "importexport/BackupText.h"
#include "importexport/StagingFolder.h"
#include "utility/BrantZipper.h"

#include <stdexcept>
#include <system_error>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

// Puts the set-aside data back in place of whatever stands at data now.
void PutBack(const fs::path& aside, const fs::path& data)
{
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::rename(aside, data, ec);
    if (ec)
        throw std::runtime_error("The data set aside in " + aside.string() + " cannot be put back: " + ec.message());
}

} // namespace

DataRecoveryTask::DataRecoveryTask(fs::path archive)
    : BackupStepTask(BackupText::RecoveryCanceled), m_archive(std::move(archive))
{
}

void DataRecoveryTask::Run()
{
    const fs::path product = QvFolderHelper::GetProductPath();
    const fs::path data = product / "Data";
    if (!Step(BackupText::SetCurrentAside, 10))
        return;
    StagingFolder aside(product, "DataAside_");
    const fs::path setAside = aside.Path() / "Data";
    std::error_code ec;
    if (fs::exists(data, ec)) {
        fs::rename(data, setAside, ec);
        if (ec)
            throw std::runtime_error("The current data cannot be set aside: " + ec.message());
    }
    // From here on a failure must leave the set-aside data where they can be found.
    aside.Keep();
    const bool hadData = fs::exists(setAside, ec);
    auto restore = [&] {
        if (hadData)
            PutBack(setAside, data);
        aside.Remove();
    };
    if (!Step(BackupText::UnzipDatabase, 40)) {
        restore();
        return;
    }
    if (!BrantZipper::UnZipFile(m_archive.string(), product.string()) || !fs::is_directory(data, ec)) {
        restore();
        throw std::runtime_error("The backup file " + m_archive.string() +
                                 " cannot be unpacked; the current data are kept.");
    }
    m_recovered = true;
    aside.Remove();
    ReportProgress(90, BackupText::Get(BackupText::Recovered));
    ReportProgress(100, BackupText::Get(BackupText::RecoveryDone), 1);
}

} // namespace Quorvant
