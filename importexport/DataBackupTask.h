#pragma once
// The backup of the installation's data (QvFolderHelper's folders), run under a progress dialog: the Data folder is
// copied into a staging folder in the backup folder and zipped there into
// "QvData_<YYYYMMDD-HHMMSS>.QVDB" (entries "Data/..."), and the event log is copied beside it
// as "Event_<YYYYMMDD-HHMMSS>.log" and emptied once the copy compared equal. One status line
// per step. The programs that use the databases must be closed (the dialog checks it).
//
// Cancel between steps ends the task with the canceled text and removes what it wrote; a
// failing step raises, so the task ends with the error text (GetErrorText), and what it
// wrote is removed too. The data and the log are never changed but by emptying the log.
#include "importexport/BackupStepTask.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace Quorvant {

class DataBackupTask : public BackupStepTask {
public:
    struct Request {
        std::filesystem::path backupFolder;  // exists
        bool database = true;
        bool log = true;
        std::time_t now = 0; // names the files
    };

    explicit DataBackupTask(Request request);

    void Run() override;


    // What the finished task wrote; empty for what it did not back up.
    std::filesystem::path GetArchivePath() const { return m_archiveDone; }
    std::filesystem::path GetLogCopyPath() const { return m_logCopyDone; }

    // "YYYYMMDD-HHMMSS" in local time.
    static std::string StampText(std::time_t time);

private:
    void BackUpDatabase();
    void BackUpLog();
    void RemoveWritten();

    Request m_request;
    std::filesystem::path m_archive;
    std::filesystem::path m_logCopy;
    std::filesystem::path m_archiveDone;
    std::filesystem::path m_logCopyDone;
};

} // namespace Quorvant
