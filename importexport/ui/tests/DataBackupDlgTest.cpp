// The backup and recovery dialog on a private installation, driven through its buttons: the
// folder chooser, the process list and the clock answer from the test, file dialogs and boxes
// are answered unshown.
#include "importexport/DataBackupTask.h"
#include "importexport/tests/BackupFiles.h"
#include "importexport/ui/DataBackupDlg.h"

#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempInstallation.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/FileDialogWildcard.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/ProcessSpawner.h"
#include "utility/TextById.h"

#include <wx/filedlg.h>

#include <fstream>
#include <map>
#include <sstream>

namespace Quorvant {
namespace {

using namespace Testing;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Reads straight from the resource module. SetUp makes it the text provider too, so the texts the
// dialog shows and the ones the tests expect come from one source.
std::string Text(int id)
{
    std::string text;
    ResourceModule::LoadString(id, text);
    return text;
}

class DataBackupDialog : public DataUiTest {
protected:
    // Fixed, so that the names of the archive and the log copy and the new stamp are known
    // beforehand. It differs from the 1700000000 that SetUp writes, which tells a renewed stamp
    // from an untouched one.
    static constexpr std::time_t kNow = 1797500000;

    void SetUp() override
    {
        QvFolderHelper::SetProductPath(m_inst.Root());
        TextById::SetProvider([](int id) { return Text(id); });
        // One event line, so that a copied, an emptied and an untouched log can be told apart.
        WriteAll(QvFileHelper::GetLogFilePath(), "2026-12-17 10:00:00####Info####Test####a line\n");
        WriteAll(QvFolderHelper::GetLogPath() / "DbBkDate.log", "1700000000");
    }
    void TearDown() override
    {
        // Null when a test ends before Open.
        if (m_dialog)
            m_dialog->Destroy();
        // wxWidgets puts off the deletion of a top-level window to its event loop. The loop runs
        // here while the provider, the product path and the fixture's members, which the
        // environment's functions use, are still in place.
        Settle(50);
        TextById::SetProvider(nullptr);
        QvFolderHelper::SetProductPath({});
    }

    // Builds and shows the dialog with an environment whose functions capture the fixture. They
    // read m_running at the time of the call, so a test can start or stop a "program" while the
    // dialog is open.
    DataBackupDlg* Open()
    {
        DataBackupDlg::Environment env;
        env.chooseFolder = [this](wxWindow*, const std::string& title) {
            m_folderTitle = title;
            return m_out.Path().string();
        };
        env.listProcesses = [this](const std::string& path) {
            auto pids = boost::make_shared<IntegerList>();
            // Only the exact path in m_running gets a process id; its number has no meaning here.
            // With m_running empty, no program of the suite seems to run.
            if (path == m_running)
                pids->AddInt(4242);
            return pids;
        };
        env.now = [] { return kNow; };
        m_dialog = new DataBackupDlg(nullptr, env);
        m_dialog->Init(0, 0);
        EXPECT_TRUE(m_dialog->IsBuiltFromTemplate());
        EXPECT_TRUE(ShowAndWait(m_dialog));
        return m_dialog;
    }

    // The dialog set for a backup of both into the test's folder, chosen through "...".
    void ChooseBoth()
    {
        Tick(m_dialog, DataBackupDlg::IdBackupDatabase, true);
        Tick(m_dialog, DataBackupDlg::IdBackupLog, true);
        Click(m_dialog, DataBackupDlg::IdBrowse);
    }

    // Recovery from the file chosen in its file dialog (nothing: Cancel).
    void Recover(const std::optional<fs::path>& file)
    {
        // The answer has to be in place before the click, which opens the file dialog within its
        // own handling.
        ScopedFileDialogAnswers files({file ? std::optional<std::string>(file->string()) : std::nullopt});
        Click(m_dialog, DataBackupDlg::IdRecovery);
        const std::vector<AnsweredFileDialog> dialogs = files.AnsweredDialogs();
        // Holds for every call, also for the one refused because QvApp runs: Recovery asks for the
        // file first and checks the programs afterwards. The assertion also guards the indexing
        // below.
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].wildcard, FileDialogWildcard::From(Text(21029)).utf8_string());
        EXPECT_EQ(dialogs[0].style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    }

    // The name the dialog must give its archive at kNow. It is built with the task's own
    // StampText, so the tests do not fix the form of the stamp.
    fs::path Archive() const { return m_out.Path() / ("QvData_" + DataBackupTask::StampText(kNow) + ".QVDB"); }

    TempInstallation m_inst;
    TempDir m_out;
    DataBackupDlg* m_dialog = nullptr;
    std::string m_folderTitle, m_running;
};

TEST_F(DataBackupDialog, BackupWritesTheArchiveAndTheLogCopyAndRenewsTheStamp)
{
    // Taken before the backup, to be compared with what comes out of the archive.
    const auto data = TreeOf(m_inst.DataDir());
    Open();
    EXPECT_TRUE(Control<wxCheckBox>(m_dialog, DataBackupDlg::IdBackupDatabase)->GetValue());
    EXPECT_TRUE(Control<wxCheckBox>(m_dialog, DataBackupDlg::IdBackupLog)->GetValue());
    EXPECT_EQ(Control<wxTextCtrl>(m_dialog, DataBackupDlg::IdNote)->GetValue().utf8_string(), Text(21066));
    ChooseBoth();
    EXPECT_EQ(m_folderTitle, Text(19208));
    EXPECT_EQ(Control<wxTextCtrl>(m_dialog, DataBackupDlg::IdFolder)->GetValue().utf8_string(), m_out.Path().string());

    // Read before the click, because a log backup empties the live log; afterwards only the copy
    // holds these lines.
    const std::string log = ReadAll(QvFileHelper::GetLogFilePath());
    ScopedMessageBoxAnswers answers({IDOK});
    Click(m_dialog, DataBackupDlg::IdBackup);
    EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{"The backup task has been executed successfully."});

    // With -t, unzip checks every entry against its checksum without writing files; 0 means that
    // all of them passed.
    EXPECT_EQ(ProcessSpawner::Run({"unzip", "-tqq", Archive().string()}, 60s), 0);
    TempDir unpacked;
    ASSERT_EQ(ProcessSpawner::Run({"unzip", "-q", Archive().string(), "-d", unpacked.Path().string()}, 60s), 0);
    // The archive keeps the data under a top folder "Data", and its content equals the
    // installation's.
    EXPECT_EQ(TreeOf(unpacked.Path() / "Data"), data);
    EXPECT_EQ(ReadAll(m_out.Path() / ("Event_" + DataBackupTask::StampText(kNow) + ".log")), log);
    // The log was moved rather than copied: the live file is still there, but empty.
    EXPECT_EQ(ReadAll(QvFileHelper::GetLogFilePath()), "");
    EXPECT_EQ(ReadAll(QvFolderHelper::GetLogPath() / "DbBkDate.log"), std::to_string(kNow));
    // The reader of the stamp gets the same time as the file holds, so what is written and what is
    // parsed agree.
    EXPECT_EQ(LogMgr::GetDBBackupDate(), kNow);
}

// Each case spoils one condition of a backup and expects its box, with nothing written anywhere.
TEST_F(DataBackupDialog, BackupIsRefusedWithoutAChoiceAFolderOrWhileAnotherProgramRuns)
{
    struct Case {
        const char* name;
        bool database, log;
        const char* folder; // "" empty, "gone" a folder that is not there, "out" the backup folder
        const char* running;
        int text;
    };
    // Text 19208, the title of the folder chooser in the test above, serves here as the message
    // for an empty folder field. The four programs share text 21062, and "knowledge base" shows
    // that the check applies to a log backup alone too.
    const std::vector<Case> cases = {
        {"nothing ticked", false, false, "out", "", 21110},
        {"no folder named", true, false, "", "", 19208},
        {"no such folder", true, false, "gone", "", 21109},
        {"main program", true, true, "out", "QvApp", 21062},
        {"knowledge base", false, true, "out", "QvKnowledgeBaseApp", 21062},
        {"designer", true, false, "out", "QvTemplateDesignApp", 21062},
        {"second backup program", true, true, "out", "QvDataBackuperApp", 21062},
    };
    Open();
    const std::string log = ReadAll(QvFileHelper::GetLogFilePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lister compares whole paths, so the program's name is joined to the product path; an
        // empty name stops the program of the case before.
        m_running = *c.running ? (QvFolderHelper::GetProductPath() / c.running).string() : std::string();
        Tick(m_dialog, DataBackupDlg::IdBackupDatabase, c.database);
        Tick(m_dialog, DataBackupDlg::IdBackupLog, c.log);
        const std::string folder = c.folder;
        SetText(m_dialog, DataBackupDlg::IdFolder,
                folder.empty() ? std::string() : folder == "gone" ? (m_out.Path() / "gone").string() : m_out.Path().string());
        // Made anew in each round, so that AnsweredTexts holds the boxes of this case alone.
        ScopedMessageBoxAnswers answers({IDOK});
        Click(m_dialog, DataBackupDlg::IdBackup);
        EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{Text(c.text)});
        // The "gone" folder would lie in here, so this also shows that a missing folder is refused
        // and not created.
        EXPECT_TRUE(fs::is_empty(m_out.Path()));
        EXPECT_EQ(ReadAll(QvFileHelper::GetLogFilePath()), log);
        // Still the stamp from SetUp: a refused backup must not quiet the reminder.
        EXPECT_EQ(ReadAll(QvFolderHelper::GetLogPath() / "DbBkDate.log"), "1700000000");
    }
}

TEST_F(DataBackupDialog, RecoveryRestoresTheBackupAndRefusesAForeignArchive)
{
    Open();
    const auto data = TreeOf(m_inst.DataDir());
    // The database box is left as the dialog opens it, ticked, so this backup writes the archive
    // only.
    Tick(m_dialog, DataBackupDlg::IdBackupLog, false);
    Click(m_dialog, DataBackupDlg::IdBrowse);
    // Every box is titled with the program's name, its window's title.
    {
        ScopedMessageBoxAnswers answers({IDOK});
        Click(m_dialog, DataBackupDlg::IdBackup);
        EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{"The backup task has been executed successfully."});
        EXPECT_EQ(answers.AnsweredCaptions(), std::vector<std::string>{"Data Backup and Recovery"});
    }
    // Without the archive the recoveries below would prove nothing, so the test stops here.
    ASSERT_TRUE(fs::exists(Archive()));
    // A file the backup does not know. The last comparison holds only if recovery removes it, that
    // is, if it replaces the data instead of unpacking over them.
    WriteAll(m_inst.DataDir() / "new.txt", "after the backup");
    const auto changed = TreeOf(m_inst.DataDir());

    // A cancelled dialog does nothing.
    {
        // No answers are prepared, as Cancel must not bring up a box.
        ScopedMessageBoxAnswers none({});
        Recover(std::nullopt);
        EXPECT_TRUE(none.AnsweredTexts().empty());
    }
    EXPECT_EQ(TreeOf(m_inst.DataDir()), changed);

    // Refused: another program runs; then an archive that climbs out of its folder.
    m_running = (QvFolderHelper::GetProductPath() / "QvApp").string();
    {
        ScopedMessageBoxAnswers answers({IDOK});
        Recover(Archive());
        EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{Text(21062)});
        EXPECT_EQ(answers.AnsweredCaptions(), std::vector<std::string>{"Data Backup and Recovery"}) << "a refusal too";
    }
    // Otherwise the recoveries below would be refused for the running program and never get to the
    // archive.
    m_running.clear();
    const fs::path climbing = m_out.Path() / "climbing.QVDB";
    // Python's zipfile stores the entry name as given. Unpacked in the installation's root,
    // "Data/.." leads back to the root and the second ".." to its parent, which is where evil.txt
    // is looked for below.
    ASSERT_EQ(ProcessSpawner::Run({"python3", "-c",
                                   "import sys, zipfile\n"
                                   "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                   "    z.writestr('Data/../../evil.txt', 'evil')\n",
                                   climbing.string()}, 60s), 0);
    {
        ScopedMessageBoxAnswers answers({IDOK});
        Recover(climbing);
        ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
        // The message has to name the chosen file; the rest of its wording is left open.
        EXPECT_NE(answers.AnsweredTexts()[0].find(climbing.string()), std::string::npos);
        EXPECT_EQ(answers.AnsweredCaptions(), std::vector<std::string>{"Data Backup and Recovery"}) << "an error too";
    }
    // Neither refusal touched the data: new.txt is still there and nothing was replaced.
    EXPECT_EQ(TreeOf(m_inst.DataDir()), changed);
    EXPECT_FALSE(fs::exists(m_inst.Root().parent_path() / "evil.txt"));

    ScopedMessageBoxAnswers done({IDOK});
    Recover(Archive());
    EXPECT_EQ(done.AnsweredTexts(), std::vector<std::string>{"The recovery task has been executed successfully."});
    EXPECT_EQ(done.AnsweredCaptions(), std::vector<std::string>{"Data Backup and Recovery"});
    // Back to the tree before new.txt was added.
    EXPECT_EQ(TreeOf(m_inst.DataDir()), data);
}

} // namespace
} // namespace Quorvant
