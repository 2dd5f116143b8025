/*
 * Writes log entries as single text lines to an append-mode file, parses them back, and keeps one
 * backup stamp in a second small file. Both WriteLog overloads end in the list version, which
 * hands each formatted line to WriteAll; ReadAllLogMsg takes the lines apart again through
 * ParseLine. Levels are stored as translated text, so reading them back depends on the current
 * language. A static initialiser at the end routes message-sink texts into WriteWarning when the
 * library is loaded.
 */
#include "basedata/LogMgr.h"

#include "basedata/DataText.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/QvFileHelper.h"
#include "utility/AtomicFileWriter.h"
#include "utility/DateHelper.h"
#include "utility/FileHelper.h"
#include "utility/MessageSink.h"
#include "utility/QvOleException.h"

#include <boost/make_shared.hpp>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

const std::string Separator = "####";

fs::path BackupDateFile() { return QvFolderHelper::GetLogPath() / "DbBkDate.log"; }

std::string LevelText(tagLogMsgLevel level)
{
    switch (level) {
    case LOG_MSG_INFO: return DataText::TranslateString(LogMgr::InfoText);
    case LOG_MSG_WARNING: return DataText::TranslateString(LogMgr::WarningText);
    case LOG_MSG_ERROR: return DataText::TranslateString(LogMgr::ErrorText);
    default: return std::string();
    }
}

tagLogMsgLevel LevelOf(const std::string& text)
{
    for (tagLogMsgLevel level : {LOG_MSG_INFO, LOG_MSG_WARNING, LOG_MSG_ERROR})
        if (text == LevelText(level))
            return level;
    return LOG_MSG_NONE;
}

// A field stays on its line.
void AppendOneLine(std::string& line, const std::string& text)
{
    for (char c : text)
        line += (c == '\n' || c == '\r') ? ' ' : c;
}

// Characters of a UTF-8 text: every byte that does not continue a sequence.
size_t CharCount(const std::string& text)
{
    // An e with an acute accent is the bytes C3 A9: C3 counts, A9 masks to 0x80 and does not, so
    // the result is 1.
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Opens the file for appending (created when missing), -1 when it cannot be opened.
int OpenAppend(const fs::path& file)
{
    return ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

bool Touch(const fs::path& file)
{
    // Opening without O_TRUNC leaves the content of an existing file alone.
    const int fd = OpenAppend(file);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// One entry of a line, or empty when the line is not one of the written form.
LogMessagePtr ParseLine(const std::string& line)
{
    auto message = boost::make_shared<LogMessage>();
    size_t start = 0;
    int part = 0;
    // Each pass handles the text before one separator. For "T####L####N####a####b" parts 0 to 2
    // give time, level and task name, part 3 ("a") is dropped, and start ends just past the last
    // separator, leaving "b" as the content.
    for (size_t sep = line.find(Separator); sep != std::string::npos; sep = line.find(Separator, start), ++part) {
        const std::string text = line.substr(start, sep - start);
        if (part == 0) {
            try {
                message->SetTimeStamp(DateHelper::GetTimeStampFromStr(text));
            } catch (const QvOleException&) {
                return LogMessagePtr();
            }
        } else if (part == 1) {
            message->SetMsgLevel(LevelOf(text));
        } else if (part == 2) {
            message->SetTaskName(text);
        }
        start = sep + Separator.size();
    }
    // part now equals the number of separators found. With a single one, the entry has a time and
    // a content but no level or task name.
    if (part == 0)
        return LogMessagePtr();
    message->SetMsgContent(line.substr(start));
    return message;
}

} // namespace

std::string LogMgr::FormatLine(const LogMessage& message)
{
    std::string time;
    try {
        time = DateHelper::GetStrFromTimeStamp(message.GetTimeStamp());
    } catch (const QvOleException&) {
        // A stamp without a local time: the entry is still written, with no time.
    }
    // The separators are written even around empty fields, because ParseLine knows a field only by
    // its position.
    std::string line = time + Separator;
    AppendOneLine(line, LevelText(message.GetMsgLevel()));
    line += Separator;
    AppendOneLine(line, message.GetTaskName());
    line += Separator;
    AppendOneLine(line, message.GetMsgContent());
    line += '\n';
    return line;
}

bool LogMgr::WriteLog(const LogMessagePtr& message)
{
    if (!message)
        return false;
    auto list = boost::make_shared<LogMessageList>();
    list->push_back(message);
    return WriteLog(list);
}

bool LogMgr::WriteLog(const LogMessageListPtr& messages)
{
    if (!messages)
        return false;
    // An empty list still opens the file, and so creates it, and counts as success.
    const int fd = OpenAppend(QvFileHelper::GetLogFilePath());
    if (fd < 0)
        return false;
    bool ok = true;
    for (const LogMessagePtr& message : *messages) {
        // A null entry in a list is skipped without making the result false, unlike a null passed
        // to the single-entry overload.
        if (!message)
            continue;
        const std::string line = FormatLine(*message);
        // The write stands before "&& ok" so that later entries are still tried after one has
        // failed; the close below is ordered the same way, or the descriptor would leak.
        ok = FileHelper::WriteAll(fd, line.data(), line.size()) && ok;
    }
    ok = ::close(fd) == 0 && ok;
    return ok;
}

LogMessageListPtr LogMgr::ReadAllLogMsg()
{
    auto list = boost::make_shared<LogMessageList>();
    const fs::path file = QvFileHelper::GetLogFilePath();
    std::error_code ec;
    if (!fs::exists(file, ec))
        Touch(file);
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        // The CR goes before the length test, so a line holding only CR LF counts as blank and
        // ends the log.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (CharCount(line) <= 2)
            break;
        if (LogMessagePtr message = ParseLine(line))
            list->push_back(message);
    }
    return list;
}

int LogMgr::GetLogFileSize()
{
    std::error_code ec;
    const std::uintmax_t bytes = fs::file_size(QvFileHelper::GetLogFilePath(), ec);
    if (ec)
        return 0;
    // Integer division: 2621440 bytes give 2, and a file below one megabyte gives 0, the same as a
    // missing one.
    return static_cast<int>(bytes / 1048576u);
}

bool LogMgr::EmptyLogFile()
{
    const int fd = ::open(QvFileHelper::GetLogFilePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    return ::close(fd) == 0;
}

int64_t LogMgr::GetDBBackupDate()
{
    const fs::path file = BackupDateFile();
    std::error_code ec;
    if (!fs::exists(file, ec))
        Touch(file);
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line))
        return NoBackupDate;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // "123" is too short and gives NoBackupDate, while "1234" is read as a number. Four or more
    // characters without leading digits, such as "abcd", give 0 from strtoll rather than
    // NoBackupDate.
    if (CharCount(line) < 4)
        return NoBackupDate;
    // Leading blanks and a sign are read, the digits up to the first other character.
    return static_cast<int64_t>(std::strtoll(line.c_str(), nullptr, 10));
}

bool LogMgr::UpdateDBBackupDate(int64_t stamp)
{
    const std::string text = std::to_string(stamp);
    AtomicFileWriter writer;
    // The chain stops at the first failure, so Commit is reached only after the whole stamp has
    // been written.
    return writer.Open(BackupDateFile().string()) && writer.Write(text.data(), text.size()) && writer.Commit();
}

bool LogMgr::WriteWarning(const std::string& taskName, const std::string& content)
{
    return WriteLog(boost::make_shared<LogMessage>(DateHelper::GetTickCount(), LOG_MSG_WARNING, taskName, content));
}

void LogMgr::ConnectMessageSink()
{
    // The result of WriteWarning is dropped here, so a failed log write goes unnoticed by the
    // sink.
    MessageSink::SetEventLogHook([](const std::string& text) { WriteWarning(program_invocation_short_name, text); });
}

void LogMgr::DisconnectMessageSink()
{
    MessageSink::SetEventLogHook(nullptr);
}

namespace {

// Warnings that reach no user land in the event log from the moment the library is loaded.
const bool g_sinkConnected = (LogMgr::ConnectMessageSink(), true);

} // namespace

} // namespace Quorvant
