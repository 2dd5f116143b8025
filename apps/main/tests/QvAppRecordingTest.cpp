// Recording a UI test case with the main program: the recording folder with its copies, the
// refusals, and the script written when the recording stops.
#include "main/tests/QvAppFixture.h"

#include "uilib/ui/QvMessageBox.h"
#include "uitest/tests/WarningCapture.h"

#include <tinyxml2.h>

#include <regex>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using Testing::QvAppFixture;

// Drives the recording mode of the fixture's application object through its start and stop calls
// and checks what these leave on disk and in its state. The first test starts the application
// fully, records and stops; the other two leave out InitInstance and set the mode or the product
// path by hand. Message boxes, warnings and the folder opener are replaced before the call that
// would reach them, so each outcome is read from what they captured.
class QvAppRecording : public QvAppFixture {
protected:
    // Opens a connection of its own on each call, so it serves the running program's database and
    // its copy alike. A count query yields one row even for an empty table, so the first record is
    // there to read.
    static int64_t FolderRows(const fs::path& mainDb)
    {
        auto connection = DataBaseMgr::ConnectDB(mainDb);
        const int handle = connection->ExecuteQuery("select count(*) from productStruct_folder;");
        const int64_t rows = connection->GetNextRecord(handle)->GetDBFieldList()->at(0)->AsInt64();
        // Reads on until no record is left, so the query has run to its end before the connection
        // closes.
        while (connection->GetNextRecord(handle)) {
        }
        connection->CloseConnection();
        return rows;
    }
};

TEST_F(QvAppRecording, StartCopiesDataOptionAndJournalOfTheRunningProgramAndStopWritesTheScript)
{
    ASSERT_TRUE(m_app->InitInstance());
    DataBaseMgr::SetConnectionFactory(nullptr);
    std::vector<std::string> opened;
    m_app->SetFolderOpener([&](const std::string& folder) {
        opened.push_back(folder);
        return true;
    });
    m_app->StartRecordTestCase();
    EXPECT_EQ(m_app->GetAppRunningMode(), APP_RUNNING_RECORDING);
    const std::string folder = m_app->GetRecordingFolder();
    const std::string cache = (m_install.Root() / "Cache").string();
    // rfind from position 0 is a prefix test; it must hold before substr cuts the prefix off
    // below.
    ASSERT_EQ(folder.rfind(cache, 0), 0u) << folder;
    // The folder stands beside Cache, not in it: a path ending in "Cache12/" leaves "12/", which
    // matches, while "Cache/12/" would leave "/12/" and fail.
    EXPECT_TRUE(std::regex_match(folder.substr(cache.size()), std::regex("[0-9]+/"))) << folder;
    for (const char* name : {"Data", "Option", "Journal"})
        EXPECT_TRUE(fs::is_directory(fs::path(folder) / name)) << name;
    // The copy of the open main database opens with the key and holds the same rows.
    const int64_t rows = FolderRows(m_install.DataDir() / "Main.db");
    // Keeps the comparison below from passing on two empty tables.
    EXPECT_GE(rows, 2) << "the two fixed folders";
    EXPECT_EQ(FolderRows(fs::path(folder) / "Data" / "Main.db"), rows);

    m_app->Add_SaveCurrentDocEvent("saved");
    // Queued before the stop, which shows its closing message while it runs.
    ScopedMessageBoxAnswers answers({IDOK});
    m_app->StopRecordTestCase();
    EXPECT_EQ(m_app->GetAppRunningMode(), APP_RUNNING_NORMAL);
    ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
    EXPECT_EQ(answers.AnsweredTexts()[0].rfind("Recording is over", 0), 0u);
    tinyxml2::XMLDocument script;
    ASSERT_EQ(script.LoadFile((fs::path(folder) / "testCaseScript.QvTest").c_str()), tinyxml2::XML_SUCCESS);
    ASSERT_NE(script.RootElement(), nullptr);
    EXPECT_STREQ(script.RootElement()->Name(), "UiTestCase");
    // Opened exactly once, with the same string, trailing slash included.
    EXPECT_EQ(opened, std::vector<std::string>{folder});
}

TEST_F(QvAppRecording, RefusesToStartWhileRecordingOrReplayingAndStopOutsideARecordingOnlyTells)
{
    m_app->SetFolderOpener([](const std::string&) {
        ADD_FAILURE() << "nothing is opened";
        return true;
    });
    struct Row {
        AppRunningMode mode;
        bool start;
        const char* text;
    };
    for (const Row& row : {Row{APP_RUNNING_RECORDING, true, "Quorvant is under recording mode."},
                           Row{APP_RUNNING_REPLAYING, true, "Cannot start recording mode while replaying test cases."},
                           Row{APP_RUNNING_NORMAL, false, "Quorvant is not under recording mode."},
                           Row{APP_RUNNING_REPLAYING, false, "Quorvant is not under recording mode."}}) {
        m_app->SetAppRunningMode(row.mode);
        // Set afresh for each row, so a refusal that touched the folder first would show.
        m_app->SetRecordingFolder("unchanged");
        ScopedMessageBoxAnswers answers({IDOK});
        if (row.start)
            m_app->StartRecordTestCase();
        else
            m_app->StopRecordTestCase();
        EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{row.text});
        EXPECT_EQ(m_app->GetAppRunningMode(), row.mode);
        EXPECT_EQ(m_app->GetRecordingFolder(), "unchanged");
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(m_install.Root()))
        EXPECT_EQ(entry.path().filename().string().rfind("Cache", 0) == 0, entry.path().filename() == "Cache")
            << entry.path();
}

TEST_F(QvAppRecording, AFolderThatCannotBeMadeIsReportedAndTheRecordingGoesOn)
{
    // Nothing in this test creates "gone", so the recording folder has no parent to be made in.
    QvFolderHelper::SetProductPath(m_install.Root() / "gone");
    Testing::WarningCapture warnings;
    m_app->StartRecordTestCase();
    EXPECT_EQ(warnings.Texts(), std::vector<std::string>{Testing::WarningText("47841")});
    EXPECT_EQ(m_app->GetAppRunningMode(), APP_RUNNING_RECORDING);
}

} // namespace
} // namespace Quorvant
