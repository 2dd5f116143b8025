/*
 * Writes the archive and the log copy as one unit: the parts asked for all succeed, or what was
 * written is removed. Run sets the target paths and calls the two parts in turn; each asks Step
 * before its next action and returns early on a cancel, which Run then reads from IsCanceled.
 * Failures are thrown, and Run cleans up before passing them on. An existing log is emptied last,
 * when no cancel can follow.
 */
#include "importexport/DataBackupTask.h"

#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "importexport/BackupText.h"
#include "importexport/StagingFolder.h"
#include "utility/BrantZipper.h"
#include "utility/FileHelper.h"

#include <boost/make_shared.hpp>

#include <stdexcept>
#include <system_error>

namespace Quorvant {

namespace fs = std::filesystem;

DataBackupTask::DataBackupTask(Request request)
    : BackupStepTask(BackupText::BackupCanceled), m_request(std::move(request))
{
}

// The text has fifteen characters, well within the buffer; a local time of 14:07:09 ends it in
// "-140709". Two backups in the same second would get the same names.
std::string DataBackupTask::StampText(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

void DataBackupTask::Run()
{
    const std::string stamp = StampText(m_request.now);
    const fs::path archive = m_request.backupFolder / ("QvData_" + stamp + ".QVDB");
    const fs::path logCopy = m_request.backupFolder / ("Event_" + stamp + ".log");
    // What exists is never overwritten, nor removed below.
    std::error_code ec;
    // Both names are tested even when only one part is asked for. The member paths are still empty
    // here, and the throw lies outside the try block, so nothing is removed.
    for (const fs::path& target : {archive, logCopy})
        if (fs::exists(target, ec))
            throw std::runtime_error("The backup file " + target.string() + " exists already.");
    // An empty path marks a part that was not asked for, and RemoveWritten skips it.
    m_archive = m_request.database ? archive : fs::path();
    m_logCopy = m_request.log ? logCopy : fs::path();
    try {
        if (m_request.database)
            BackUpDatabase();
        if (!IsCanceled() && m_request.log)
            BackUpLog();
    } catch (...) {
        RemoveWritten();
        throw;
    }
    if (IsCanceled()) {
        RemoveWritten();
        return;
    }
    // Set only once the parts are through, so the getters stay empty after a cancel or a failure.
    m_archiveDone = m_archive;
    m_logCopyDone = m_logCopy;
    ReportProgress(100, BackupText::Get(BackupText::AllBackedUp));
    ReportProgress(100, BackupText::Get(BackupText::BackupDone), 1);
}

void DataBackupTask::BackUpDatabase()
{
    if (!Step(BackupText::CopyDatabase, 10))
        return;
    StagingFolder staging(m_request.backupFolder, "QvData_");
    if (!FileHelper::CopyFolder(QvFolderHelper::GetProductPath().string(), "Data", staging.Path().string()))
        throw std::runtime_error("The database folder cannot be copied to " + staging.Path().string() + ".");
    if (!Step(BackupText::ZipDatabase, 40))
        return;
    auto folders = boost::make_shared<BrantZipper::StringList>();
    folders->push_back((staging.Path() / "Data").string());
    if (!BrantZipper::ZipFileEx(boost::make_shared<BrantZipper::StringList>(), folders, m_archive.string()))
        throw std::runtime_error("The backup file " + m_archive.string() + " cannot be written.");
    if (!Step(BackupText::DeleteStaging, 70))
        return;
    // Removed explicitly, because a full copy of the data left in the backup folder has to be
    // reported as an error.
    if (!staging.Remove())
        throw std::runtime_error("The temporary folder " + staging.Path().string() + " cannot be deleted.");
}

void DataBackupTask::BackUpLog()
{
    const fs::path log = QvFileHelper::GetLogFilePath();
    if (!Step(BackupText::CopyLog, 80))
        return;
    std::error_code ec;
    if (!fs::exists(log, ec)) {
        // No log yet: an empty copy stands for it.
        LogMgr::EmptyLogFile();
    }
    if (!fs::copy_file(log, m_logCopy, fs::copy_options::none, ec))
        throw std::runtime_error("The log file cannot be copied to " + m_logCopy.string() + ": " + ec.message());
    if (!Step(BackupText::EmptyLog, 90))
        return;
    // Starting at 0, a comparison that cannot run and one that finds a difference both keep the
    // log, for instance when a line was logged after the copy.
    int same = 0;
    if (!FileHelper::Compare(log.string(), m_logCopy.string(), &same) || !same)
        throw std::runtime_error("The copy of the log file " + m_logCopy.string() +
                                 " differs from the log; the log is kept.");
    if (!LogMgr::EmptyLogFile())
        throw std::runtime_error("The log file " + log.string() + " cannot be emptied.");
}

void DataBackupTask::RemoveWritten()
{
    // Errors are dropped here, so the exception Run is handling remains the one reported.
    std::error_code ec;
    if (!m_archive.empty())
        fs::remove(m_archive, ec);
    if (!m_logCopy.empty())
        fs::remove(m_logCopy, ec);
}

} // namespace Quorvant
