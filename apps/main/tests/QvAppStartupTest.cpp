// The main program's start-up and exit in the test process: the order of the steps, the
// documents and windows it leaves, a file on the command line, the recent data in the menu and
// in the main database, a failed start, and the exit's backup reminder.
#include "main/tests/QvAppFixture.h"

#include "basedata/DatabaseKey.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/ui/SplashWnd.h"
#include "datamanager/DataItemTracker.h"
#include "datamanager/RecentDataLoader.h"
#include "frame/ui/PartDocument.h"
#include "frame/ui/StartPageDoc.h"
#include "frame/ui/UIManager.h"
#include "options/QVOptionInfo.h"
#include "uilib/ui/QvMessageBox.h"

#include <wx/docview.h>
#include <wx/menu.h>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using Testing::QvAppFixture;

class QvAppStartup : public QvAppFixture {
protected:
    // Finds the splash through wxWidgets' global list of top-level windows, so no pointer to it is
    // needed. A splash window that still exists but is hidden counts as not shown.
    bool SplashShown() const
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<SplashWnd*>(window) && window->IsShown())
                return true;
        return false;
    }
    // Gives the wxWidgets class names in the order of the document manager's list, so one
    // comparison checks which documents are open, how many there are and which was opened first.
    std::vector<std::string> DocumentClasses() const
    {
        std::vector<std::string> classes;
        for (wxObject* doc : m_app->GetDocManager()->GetDocumentsVector())
            classes.push_back(wxString(doc->GetClassInfo()->GetClassName()).utf8_string());
        return classes;
    }
};

TEST_F(QvAppStartup, RunsItsStepsInOrderOpensTheDatabasesOnlyOnceTheWindowShowsAndEndsWithTheStartPage)
{
    ASSERT_TRUE(m_app->InitInstance());
    // Presence is checked apart from order: IndexOf gives -1 for a step that did not run, and -1
    // would pass as earlier than anything else in the comparisons below.
    for (const char* before : {"options", "resources", "translation", "instances", "profile", "splash", "templates",
                               "frame", "shown", "databases", "open Main.db", "startup-data", "splash-hidden",
                               "start-page"})
        EXPECT_NE(IndexOf(before), -1) << before;
    // MachineLib.db is missing from the list above, yet its absence still fails here: its -1
    // cannot be greater than the index of "open Main.db".
    const std::vector<std::string> order{"options", "resources", "translation", "instances", "splash", "templates",
                                         "frame", "shown", "open Main.db", "open MachineLib.db", "startup-data",
                                         "splash-hidden", "start-page"};
    // Comparing neighbours is enough, since the order of the whole chain follows from its pairs.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(IndexOf(order[i - 1]), IndexOf(order[i])) << order[i - 1] << " before " << order[i];
    // Searching backwards from position 0 makes rfind a prefix test. The blank in "open " matters:
    // it selects the database steps and passes over "open-file", which may run before the window
    // shows. The index is cast to a signed type because IndexOf can be -1.
    for (size_t i = 0; i < m_steps.size(); ++i)
        if (m_steps[i].rfind("open ", 0) == 0) {
            EXPECT_GT(static_cast<std::ptrdiff_t>(i), IndexOf("shown")) << m_steps[i] << " before the window shows";
        }
    EXPECT_LT(IndexOf("start-page"), IndexOf("listening")) << "a second start is answered once the start is done";
    EXPECT_FALSE(m_app->IsHandedOver());
    EXPECT_TRUE(m_app->GetIsApplicationInitialized());
    EXPECT_FALSE(SplashShown());
    ASSERT_NE(m_app->GetMainFrame(), nullptr);
    EXPECT_TRUE(m_app->GetMainFrame()->IsShown());
    EXPECT_TRUE(m_app->GetMainFrame()->IsListening());
    EXPECT_EQ(m_app->GetMainFrame()->GetTitle(), "Quorvant");
    EXPECT_EQ(DocumentClasses(), std::vector<std::string>{"StartPageDoc"}) << "no part or task document";
    const auto& templates = m_app->GetDocManager()->GetTemplatesVector();
    // An ASSERT, as the lines below index into the list and must not run on a shorter one.
    ASSERT_EQ(templates.size(), 3u);
    EXPECT_EQ(templates[0], m_app->GetPartTemplate());
    EXPECT_EQ(templates[1], m_app->GetStartPageTemplate());
    EXPECT_EQ(templates[2], m_app->GetTaskTemplate());

    // Whatever reads the frame, the documents or the templates has to stand above this call; below
    // it only the recorded steps and the state left in the process are examined.
    End();
    EXPECT_LT(IndexOf("recent-data-saved"), IndexOf("databases-closed"));
    EXPECT_EQ(IndexOf("backup-asked"), -1) << "a fresh installation is not due";
    // Tests can share one process, so an instance or database manager left over from this run
    // would be met by the next start.
    EXPECT_FALSE(UIManager::HasInstance());
    EXPECT_FALSE(DataItemTracker::HasInstance());
    EXPECT_EQ(DataBaseMgr::pDataBaseMgr, nullptr);
}

TEST_F(QvAppStartup, OpensAFileOfTheCommandLineBeforeTheDatabases)
{
    const fs::path file = m_install.Root() / "drawing.qvpart";
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the start reads it.
    std::ofstream(file) << "part";
    m_app->SetCommandLineFiles({file.string()});
    ASSERT_TRUE(m_app->InitInstance());
    // An absent "open-file" would give -1 and pass here too; the document list on the next line
    // shows that the file was really opened, and before the start page.
    EXPECT_LT(IndexOf("open-file"), IndexOf("open Main.db"));
    EXPECT_EQ(DocumentClasses(), (std::vector<std::string>{"PartDocument", "StartPageDoc"}));
}

TEST_F(QvAppStartup, AFileThatCannotBeOpenedEndsTheStartBeforeAnyDatabase)
{
    const std::string missing = (m_install.Root() / "missing.qvpart").string();
    m_app->SetCommandLineFiles({missing});
    // The guard answers the message box with OK and keeps its text, so the test does not wait for
    // a user. It has to exist before InitInstance, which shows the box.
    ScopedMessageBoxAnswers answers({IDOK});
    EXPECT_FALSE(m_app->InitInstance());
    End();
    ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
    EXPECT_NE(answers.AnsweredTexts()[0].find(missing), std::string::npos) << answers.AnsweredTexts()[0];
    for (const std::string& step : m_steps)
        EXPECT_EQ(step.rfind("open ", 0), std::string::npos) << step;
    EXPECT_EQ(IndexOf("databases-closed"), -1);
    EXPECT_EQ(IndexOf("recent-data-saved"), -1);
}

TEST_F(QvAppStartup, ShowsTheStoredRecentDataInTheMenuAndStoresTheListOfTheRunAtExit)
{
    {
        // Two stored parts with their files, and an entry whose part is stored no more.
        auto main = DataBaseMgr::ConnectDB(m_install.DataDir() / "Main.db");
        // The second column of productStruct_data ties a part to its recent entry: 11 and 22 have
        // a part, 33 has none. Folder 234 lies in folder 123, so the bracket's stored path 'Parts
        // Library\bracket' lacks its parent, and loading has to give the longer path checked
        // below.
        main->ExecuteModify("insert into productStruct_folder values (123, 'My Workspace', '', 0, 0, -1);"
                            "insert into productStruct_folder values (234, 'Parts Library', '', 0, 0, 123);"
                            "insert into productStruct_data values (5, 11, 0, 'plate & frame', '', 0, 0, 123);"
                            "insert into productStruct_data values (6, 22, 0, 'bracket', '', 0, 0, 234);"
                            "insert into dataMgr_recentData values (1, 11, 'My Workspace\\plate & frame', 0);"
                            "insert into dataMgr_recentData values (2, 22, 'Parts Library\\bracket', 1);"
                            "insert into dataMgr_recentData values (3, 33, 'My Workspace\\gone', 2);",
                            1);
        main->CloseConnection();
        // CreateEmptyPrtDB is given only the part's number, so the product path is set beforehand.
        QvFolderHelper::SetProductPath(m_install.Root());
        ASSERT_TRUE(QvFileHelper::CreateEmptyPrtDB(11));
        ASSERT_TRUE(QvFileHelper::CreateEmptyPrtDB(22));
    }
    ASSERT_TRUE(m_app->InitInstance());
    const RecentDataListPtr list = DataItemTracker::GetInstance()->GetRecentData();
    ASSERT_EQ(list->size(), 2u) << "the part that is gone is not offered";
    EXPECT_EQ(list->back()->GetDataPath(), "My Workspace\\Parts Library\\bracket") << "its path in the data center";
    wxMenu* menu = UIManager::GetInstance()->GetRecentDataMenu();
    ASSERT_NE(menu, nullptr);
    wxMenuItem* first = menu->FindItem(UIManager::RecentDataFirstCommand);
    ASSERT_NE(first, nullptr);
    // GetItemLabelText strips mnemonic markers, so a single & comes back only if the menu label
    // was built with it doubled.
    EXPECT_EQ(first->GetItemLabelText(), "1 My Workspace\\plate & frame");
    ASSERT_NE(menu->FindItem(UIManager::RecentDataFirstCommand + 1), nullptr);
    EXPECT_EQ(menu->FindItem(UIManager::RecentDataFirstCommand + 2), nullptr);

    // The change is made in the tracker's own list, which the exit stores. Entry 3 was already
    // dropped on loading, so only entry 2 may remain in the table.
    list->RemoveItemByID(1);
    End();
    DataBaseMgr::SetConnectionFactory(nullptr);
    // The list is read back from the file over a new connection, so the check sees what the exit
    // wrote and not what was in memory.
    auto main = DataBaseMgr::ConnectDB(m_install.DataDir() / "Main.db");
    const RecentDataListPtr stored = RecentDataLoader::LoadRecentData(main);
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ(stored->front()->GetID(), 2);
    main->CloseConnection();
}

TEST_F(QvAppStartup, AWrongDatabaseKeyNamesTheFileAndEndsWithoutWritingAnything)
{
    // The key is spoiled before the start, and both files are read before it as well, so that any
    // write during start or exit shows up as a difference.
    std::ofstream(DatabaseKey::SettingPath()) << "not the key";
    const std::string mainBefore = Bytes(m_install.DataDir() / "Main.db");
    const std::string stampBefore = Bytes(m_install.Root() / "Journal" / "DbBkDate.log");
    ScopedMessageBoxAnswers answers({IDOK});
    EXPECT_FALSE(m_app->InitInstance());
    End();
    ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
    EXPECT_NE(answers.AnsweredTexts()[0].find((m_install.DataDir() / "Main.db").string()), std::string::npos)
        << answers.AnsweredTexts()[0];
    EXPECT_EQ(IndexOf("startup-data"), -1);
    EXPECT_EQ(IndexOf("recent-data-saved"), -1);
    EXPECT_EQ(IndexOf("backup-asked"), -1);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both whole files on a failure.
    EXPECT_TRUE(Bytes(m_install.DataDir() / "Main.db") == mainBefore);
    EXPECT_TRUE(Bytes(m_install.Root() / "Journal" / "DbBkDate.log") == stampBefore);
}

// The parameter is the button that answers the reminder, so the same exit runs once for each
// answer.
class QvAppReminder : public QvAppStartup, public ::testing::WithParamInterface<int> {};

TEST_P(QvAppReminder, AsksWhenDueAndStartsTheBackupOnlyOnYesOnceTheDatabasesAreClosed)
{
    ASSERT_TRUE(m_app->InitInstance());
    // An interval of 0 makes the backup due at once; without it a fresh installation is not asked,
    // as the first test shows.
    QVOptionInfo::GetInstance()->GetProductParam()->SetBackupInterval(0);
    // Set up only after the start, so the single text counted below comes from the exit.
    ScopedMessageBoxAnswers answers({GetParam()});
    End();
    ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
    EXPECT_EQ(answers.AnsweredTexts()[0], "The database need to be backuped, are you sure to backup it?");
    EXPECT_LT(IndexOf("backup-asked"), IndexOf("recent-data-saved"));
    if (GetParam() == IDYES) {
        // This also proves that the backup ran: a missing "backup-started" would be -1, which is
        // never greater than the other index.
        EXPECT_LT(IndexOf("databases-closed"), IndexOf("backup-started"));
    } else {
        EXPECT_EQ(IndexOf("backup-started"), -1) << "No starts nothing";
    }
    // Holds for both answers, so saying No stores a date too.
    EXPECT_NE(LogMgr::GetDBBackupDate(), LogMgr::NoBackupDate) << "the first exit stores the stamp";
}

INSTANTIATE_TEST_SUITE_P(Answers, QvAppReminder, ::testing::Values(IDYES, IDNO));

} // namespace
} // namespace Quorvant
