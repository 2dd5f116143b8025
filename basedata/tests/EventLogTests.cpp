// The event log and the backup date.
#include "InstallationFixture.h"

#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "utility/DateHelper.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

#include <fstream>
#include <sstream>
#include <thread>

using namespace Quorvant;
using namespace Quorvant::Testing;
namespace fs = std::filesystem;

namespace {

// The file helpers go around LogMgr: FileText reads the raw bytes and WriteFile replaces them, so
// writing and reading can each be checked without relying on the other.
class EventLog : public InstallationTest {
protected:
    static int64_t Stamp(const char* text) { return DateHelper::GetTimeStampFromStr(text); }

    static LogMessagePtr Entry(tagLogMsgLevel level, const std::string& task, const std::string& content)
    {
        // One fixed time for all entries lets the tests spell out the expected lines in full.
        return boost::make_shared<LogMessage>(Stamp("2020-01-02 03:04:05"), level, task, content);
    }

    static std::string FileText()
    {
        // Binary mode keeps line ends as they are on disk; text mode could hide a CR LF on some
        // platforms.
        std::ifstream in(QvFileHelper::GetLogFilePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void WriteFile(const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the caller reads it.
        std::ofstream(QvFileHelper::GetLogFilePath(), std::ios::binary | std::ios::trunc) << text;
    }
};

TEST_F(EventLog, WritesOneLineOfTheFixedForm)
{
    ASSERT_TRUE(LogMgr::WriteLog(Entry(LOG_MSG_WARNING, "T", "C")));
    EXPECT_EQ(FileText(), "2020-01-02 03:04:05####Warning####T####C\n");

    // A list is appended in order; an unknown level writes an empty level text; percent signs
    // and format letters are written as they are.
    auto list = boost::make_shared<LogMessageList>();
    list->push_back(Entry(LOG_MSG_INFO, "A", "100% done %d %s"));
    // With an empty level text, the separators on both sides of it meet, which gives the eight #
    // signs in the expected line.
    list->push_back(Entry(static_cast<tagLogMsgLevel>(7), "B", "x"));
    // The line break is written as a space, because the reader takes each line as one entry.
    list->push_back(Entry(LOG_MSG_ERROR, "C", "two\nlines"));
    ASSERT_TRUE(LogMgr::WriteLog(list));
    EXPECT_EQ(FileText(), "2020-01-02 03:04:05####Warning####T####C\n"
                          "2020-01-02 03:04:05####Info####A####100% done %d %s\n"
                          "2020-01-02 03:04:05########B####x\n"
                          "2020-01-02 03:04:05####Error####C####two lines\n");
}

TEST_F(EventLog, ReadsBackWhatWasWritten)
{
    auto list = boost::make_shared<LogMessageList>();
    list->push_back(Entry(LOG_MSG_INFO, "Nesting", "100% done %d %s"));
    list->push_back(Entry(LOG_MSG_WARNING, "Loop", std::string(10240, 'w')));
    // The separator inside the content makes a fifth field. The reader takes the last field as
    // content, so "tail" is lost, while level and task name still come out right.
    list->push_back(Entry(LOG_MSG_ERROR, "Nesting", "tail####kept"));
    ASSERT_TRUE(LogMgr::WriteLog(list));

    auto read = LogMgr::ReadAllLogMsg();
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ((*read)[0]->GetTimeStamp(), Stamp("2020-01-02 03:04:05"));
    EXPECT_EQ((*read)[0]->GetMsgLevel(), LOG_MSG_INFO);
    EXPECT_EQ((*read)[0]->GetTaskName(), "Nesting");
    EXPECT_EQ((*read)[0]->GetMsgContent(), "100% done %d %s");
    EXPECT_EQ((*read)[1]->GetMsgLevel(), LOG_MSG_WARNING);
    EXPECT_EQ((*read)[1]->GetMsgContent(), std::string(10240, 'w')) << "long lines are written whole";
    EXPECT_EQ((*read)[2]->GetMsgLevel(), LOG_MSG_ERROR);
    EXPECT_EQ((*read)[2]->GetMsgContent(), "kept") << "a content holding the separator reads back as its tail";

    // The filtered list keeps the file's order and holds the same message objects as the full
    // list: the comparisons below are of pointers, not of text.
    auto nesting = read->GetLogMsgByTaskName("Nesting");
    ASSERT_EQ(nesting->size(), 2u);
    EXPECT_EQ((*nesting)[0], (*read)[0]);
    EXPECT_EQ((*nesting)[1], (*read)[2]);
    // No match gives an empty list rather than a null pointer, so a caller can loop over the
    // result directly.
    auto none = read->GetLogMsgByTaskName("nesting");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty()) << "task names compare with letter case";
}

TEST_F(EventLog, TwoWritersNeverInterleaveWithinALine)
{
    // Long lines from two threads at once: each line of the file is one writer's whole.
    const std::string contents[] = {std::string(20000, 'a'), std::string(20000, 'b')};
    std::vector<std::thread> writers;
    // The index is captured by value, since the loop changes it while the first thread may already
    // be running. The texts are captured by reference, which holds because both threads are joined
    // before the array goes away.
    for (int w = 0; w < 2; ++w)
        writers.emplace_back([&, w] {
            for (int k = 0; k < 50; ++k)
                LogMgr::WriteLog(Entry(LOG_MSG_INFO, w ? "UI" : "Task", contents[w]));
        });
    // Reading before both writers are done could find fewer than 100 entries, and destroying a
    // thread that is still joinable ends the program.
    for (std::thread& t : writers)
        t.join();

    auto read = LogMgr::ReadAllLogMsg();
    ASSERT_EQ(read->size(), 100u);
    for (const auto& m : *read) {
        // The task name tells which writer made the line, so the content must consist of that
        // writer's letter alone.
        const int w = m->GetTaskName() == "UI" ? 1 : 0;
        EXPECT_EQ(m->GetMsgContent(), contents[w]) << m->GetTaskName();
    }
}

// Two kinds of bad line are told apart. A blank or two-character line ends the reading and hides
// valid entries after it, while a longer line that cannot be parsed is passed over: "ab" stops the
// log, "just some text" does not.
TEST_F(EventLog, ReadingStopsAtAShortLineAndSkipsBrokenOnes)
{
    const struct {
        const char* name;
        std::string file;
        std::vector<std::string> contents;
    } cases[] = {
        {"blank line ends the log", "2020-01-02 03:04:05####Info####T####one\n\n2020-01-02 03:04:05####Info####T####two\n",
         {"one"}},
        {"two characters end it", "2020-01-02 03:04:05####Info####T####one\nab\n2020-01-02 03:04:05####Info####T####two\n",
         {"one"}},
        {"CR LF lines", "2020-01-02 03:04:05####Info####T####one\r\n2020-01-02 03:04:05####Info####T####two\r\n",
         {"one", "two"}},
        {"a bad date is skipped", "2020-13-02 03:04:05####Info####T####bad\nnot a date####Info####T####bad\n"
                                  "2020-01-02 03:04:05####Info####T####good\n",
         {"good"}},
        {"a line without separators is skipped", "just some text\n2020-01-02 03:04:05####Info####T####good\n", {"good"}},
        {"no line end at the end", "2020-01-02 03:04:05####Info####T####last", {"last"}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        WriteFile(c.file);
        std::vector<std::string> contents;
        // The pointer is held in a variable because, before C++23, a temporary inside the loop's
        // range expression is destroyed before the first pass, which could take the list with it.
        const LogMessageListPtr read = LogMgr::ReadAllLogMsg();
        for (const auto& m : *read)
            contents.push_back(m->GetMsgContent());
        EXPECT_EQ(contents, c.contents) << c.name;
    }

    // A CR LF line keeps its level and content intact.
    WriteFile("2020-01-02 03:04:05####Warning####T####C\r\n");
    // The table above compares contents only, so the level is checked here. Content is the last
    // field, so a CR left on the line would show up in it.
    auto read = LogMgr::ReadAllLogMsg();
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0]->GetMsgLevel(), LOG_MSG_WARNING);
    EXPECT_EQ((*read)[0]->GetMsgContent(), "C");
}

TEST_F(EventLog, LevelTextsFollowTheLanguage)
{
    // The level goes into the file as translated text, and reading matches that text against the
    // translations in force at that moment.
    m_translator.Set(LogMgr::InfoText, "信息");
    m_translator.Set(LogMgr::WarningText, "警告");
    m_translator.Set(LogMgr::ErrorText, "错误");
    ASSERT_TRUE(LogMgr::WriteLog(Entry(LOG_MSG_WARNING, "排样", "零件未能放下")));
    EXPECT_EQ(FileText(), "2020-01-02 03:04:05####警告####排样####零件未能放下\n");
    auto read = LogMgr::ReadAllLogMsg();
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0]->GetMsgLevel(), LOG_MSG_WARNING);
    EXPECT_EQ((*read)[0]->GetTaskName(), "排样");
    EXPECT_EQ((*read)[0]->GetMsgContent(), "零件未能放下");

    // Read under another language, the entry has no level.
    m_translator.Set(LogMgr::WarningText, "Warning");
    // The file still holds 警告, which is no longer the text of any level. The entry is kept and
    // only its level is lost.
    read = LogMgr::ReadAllLogMsg();
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0]->GetMsgLevel(), LOG_MSG_NONE);
}

TEST_F(EventLog, SizeAndEmptying)
{
    const fs::path file = QvFileHelper::GetLogFilePath();
    EXPECT_EQ(LogMgr::GetLogFileSize(), 0) << "no file";
    // The size is in whole megabytes, rounded down: 1048575 bytes is one short of a megabyte and
    // gives 0, while 3 * 1048576 + 5 gives 3.
    for (const auto& [bytes, megabytes] : std::vector<std::pair<size_t, int>>{{1048575, 0}, {1048576, 1}, {3 * 1048576 + 5, 3}}) {
        WriteFile(std::string(bytes, 'x'));
        EXPECT_EQ(LogMgr::GetLogFileSize(), megabytes) << bytes;
    }
    EXPECT_TRUE(LogMgr::EmptyLogFile());
    EXPECT_EQ(fs::file_size(file), 0u);
    fs::remove(file);
    EXPECT_TRUE(LogMgr::EmptyLogFile());
    EXPECT_TRUE(fs::exists(file)) << "emptying creates a missing file";
    fs::remove(file);
    EXPECT_TRUE(LogMgr::ReadAllLogMsg()->empty());
    EXPECT_TRUE(fs::exists(file)) << "reading creates a missing file";
}

TEST_F(EventLog, BackupDate)
{
    const fs::path file = Root() / "Journal" / "DbBkDate.log";
    // Asking for the date while the file is missing creates the file and returns the constant for
    // no backup.
    EXPECT_EQ(LogMgr::GetDBBackupDate(), LogMgr::NoBackupDate);
    EXPECT_TRUE(fs::exists(file)) << "created empty";
    // Three characters are too few to be taken as a stamp and give 999999, not 123; the four
    // digits written next are read as the number 1234.
    std::ofstream(file, std::ios::trunc) << "123";
    EXPECT_EQ(LogMgr::GetDBBackupDate(), 999999);
    std::ofstream(file, std::ios::trunc) << "1234";
    EXPECT_EQ(LogMgr::GetDBBackupDate(), 1234);

    ASSERT_TRUE(LogMgr::UpdateDBBackupDate(1700000000));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "1700000000") << "decimal, no line end";
    EXPECT_EQ(LogMgr::GetDBBackupDate(), 1700000000);
    // Past 2038: the stamp is read with 64 bits.
    ASSERT_TRUE(LogMgr::UpdateDBBackupDate(4102444800));
    // The value exceeds 2147483647, so cut to a signed 32-bit number it would come back as
    // -192522496.
    EXPECT_EQ(LogMgr::GetDBBackupDate(), 4102444800);
}

TEST_F(EventLog, WarningsWithoutAUserLandInTheLog)
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    // Puts the headless sink in place for this scope, so the posted message reaches no user and
    // ends up as a log entry at warning level.
    ScopedMessageSink scoped(sink);
    MessageSink::Post(MessageRequest{"Error Code: 4711", "", MessageIcon::Warning, MessageButtons::Ok});
    auto read = LogMgr::ReadAllLogMsg();
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0]->GetMsgLevel(), LOG_MSG_WARNING);
    EXPECT_EQ((*read)[0]->GetMsgContent(), "Error Code: 4711");
    // Only the presence of a task name is required here; its wording is left open.
    EXPECT_FALSE((*read)[0]->GetTaskName().empty());
}

} // namespace
