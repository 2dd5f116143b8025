#pragma once
// The event log, Journal/Event.log: one line per entry, appended by any subsystem and by the
// message sink (warnings that no user sees), read back whole; and the date of the last
// database backup, Journal/DbBkDate.log.
//
// A line is "%Y-%m-%d %H:%M:%S####<level text>####<task name>####<content>" and a newline,
// in UTF-8. The level text is string 11600, 11601 or 11602 in the language in force when the
// line is written, empty for any other level. Each line goes out in one append-mode write, so
// lines of different threads or programs never interleave. Line breaks inside a field are
// written as spaces: an entry is one line.
#include "basedata/DataText.h"
#include "basedata/LogMessageList.h"

#include <cstdint>
#include <string>

namespace Quorvant {

class LogMgr {
public:
    static constexpr int InfoText = DataText::LogInfo;
    static constexpr int WarningText = DataText::LogWarning;
    static constexpr int ErrorText = DataText::LogError;
    // What DBBackupDate gives when no backup date is recorded: a moment long past.
    static constexpr int64_t NoBackupDate = 999999;

    // Append one line (the file is created when missing; the Journal folder must exist).
    // False when the file cannot be opened or written.
    static bool WriteLog(const LogMessagePtr& message);
    // Append one line per entry, in list order, opening the file once.
    static bool WriteLog(const LogMessageListPtr& messages);

    // Every entry of the file, in file order. Reading stops at the end or at the first line
    // of two characters or fewer (a blank line ends the log). A line is split at each "####":
    // the first part is the local time, the second the level text (no level when it matches
    // none of the current language), the third the task name; further parts are dropped and
    // the content is what follows the last "####". A line whose time cannot be read, or
    // without any "####", is skipped. A trailing CR is dropped. A missing file is created empty.
    static LogMessageListPtr ReadAllLogMsg();

    // The size of Event.log in whole megabytes (bytes / 1048576, rounded down); 0 without a file.
    static int GetLogFileSize();
    // Truncates Event.log to nothing, creating it when missing.
    static bool EmptyLogFile();

    // The stamp in DbBkDate.log (64-bit decimal); NoBackupDate when its first line holds fewer
    // than 4 characters. A missing file is created empty.
    static int64_t GetDBBackupDate();
    // Replaces DbBkDate.log with the stamp in decimal, without a line end, all or nothing.
    static bool UpdateDBBackupDate(int64_t stamp);

    // Appends a warning stamped now.
    static bool WriteWarning(const std::string& taskName, const std::string& content);

    // The line of an entry as it is written, newline included.
    static std::string FormatLine(const LogMessage& message);

    // Makes the message sink's event-log hook write warnings to this log (task name: the
    // program's name). The library does this when it is loaded; Disconnect undoes it.
    static void ConnectMessageSink();
    static void DisconnectMessageSink();
};

} // namespace Quorvant
