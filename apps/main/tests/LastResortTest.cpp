// The program's last resort on the real main frame in the test process: an exception that
// leaves a command handler reached by a real click gives one box with its reason and the
// program goes on; a crash (SIGSEGV in a child process with an unsaved part and an unsaved
// task open) ends the child by the signal and leaves a recovery copy of each, which the next
// start offers in one box and opens.
#include "main/tests/QvAppFixture.h"

#include "frame/UnsavedWork.h"
#include "frame/ui/DocManager.h"
#include "frame/ui/MainRibbon.h"
#include "frame/ui/PartDocument.h"
#include "frame/ui/TaskDocument.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/LinePattern.h"
#include "testsupport/InstalledProgram.h"
#include "uilib/ui/Application.h"
#include "uilib/ui/tests/UiTestSupport.h"

#include <wx/aui/auibar.h>

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;

constexpr const char* CrashRootVar = "QV_LAST_RESORT_ROOT";

// A part document whose save fails in a way nobody planned for.
class ThrowingPartDocument : public PartDocument {
public:
    bool InitNewDocument() override { return true; }
    bool SaveDocument() override { throw std::runtime_error("the disk went away"); }
    wxDECLARE_DYNAMIC_CLASS(ThrowingPartDocument);
};
wxIMPLEMENT_DYNAMIC_CLASS(ThrowingPartDocument, PartDocument);

class LastResort : public Testing::QvAppFixture {
protected:
    void Start()
    {
        m_app->SetDocumentClasses(CLASSINFO(ThrowingPartDocument), CLASSINFO(TaskDocument));
        ASSERT_TRUE(m_app->InitInstance());
        DataBaseMgr::SetConnectionFactory(nullptr);
        frame = m_app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(Testing::ShowAndWait(frame));
    }
    void TearDown() override { EndDiscardingUnsaved(); }

    // A new part document with one line, modified, made as the new-part dialog makes it.
    PartDocument* NewPart(const std::string& name)
    {
        wxDocTemplate* partTemplate = nullptr;
        for (wxDocTemplate* t : m_app->GetDocManager()->GetTemplatesVector())
            if (t->GetDocClassInfo() == CLASSINFO(ThrowingPartDocument))
                partTemplate = t;
        auto* doc = dynamic_cast<PartDocument*>(DocManager::CreateDocument(partTemplate));
        if (!doc)
            return nullptr;
        auto part = boost::make_shared<Part>();
        part->SetName(name);
        part->SetCadData(boost::make_shared<PartCadData>());
        part->GetCadData()->GetPatternList()->push_back(
            boost::make_shared<LinePattern>(Point2D(0, 0), Vector2D(120, 40)));
        auto sets = boost::make_shared<PartCamDataList>();
        sets->push_back(boost::make_shared<PartCamData>());
        part->SetCamDataList(sets);
        if (!doc->InitFromPart(part))
            return nullptr;
        doc->Modify(true);
        return doc;
    }

    // A new task document with its initial sheet, renamed and modified.
    TaskDocument* NewTask(const std::string& name)
    {
        wxDocTemplate* taskTemplate = nullptr;
        for (wxDocTemplate* t : m_app->GetDocManager()->GetTemplatesVector())
            if (t->GetDocClassInfo() == CLASSINFO(TaskDocument))
                taskTemplate = t;
        TaskDocument* doc = DocManager::NewTaskDoc(taskTemplate);
        if (!doc || !doc->GetTask() || doc->GetTask()->GetSheetList()->size() != 1)
            return nullptr;
        doc->GetTask()->SetName(name);
        doc->GetTask()->GetSheetList()->front()->SetName(name + " sheet");
        doc->Modify(true);
        return doc;
    }

    CMainFrame* frame = nullptr;
};

TEST_F(LastResort, AnExceptionFromAClickedCommandGivesOneBoxWithItsReasonAndTheProgramGoesOn)
{
    Start();
    ASSERT_NE(NewPart("Bracket"), nullptr);
    wxAuiToolBar* quick = frame->GetRibbon()->GetQuickAccessBar();
    ASSERT_NE(quick, nullptr);
    const wxRect rect = quick->GetToolRect(ProgramCommand::Save);
    ASSERT_FALSE(rect.IsEmpty());
    ScopedMessageBoxAnswers answers({IDOK});
    Testing::Input input;
    input.ClickAt(quick, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    Testing::YieldUntil([&] { return answers.Pending() == 0; }, 5000);
    ASSERT_EQ(answers.AnsweredTexts().size(), 1u) << "one box";
    EXPECT_NE(answers.AnsweredTexts()[0].find("the disk went away"), std::string::npos) << answers.AnsweredTexts()[0];
    EXPECT_NE(answers.AnsweredTexts()[0].find("The program goes on"), std::string::npos);
    EXPECT_EQ(answers.AnsweredCaptions()[0], wxTheApp->GetAppDisplayName().utf8_string());
    // The program is alive: its window answers the next command.
    EXPECT_TRUE(frame->IsShown());
    const size_t before = m_app->GetDocManager()->GetDocumentsVector().size();
    ASSERT_NE(NewPart("Plate"), nullptr);
    EXPECT_EQ(m_app->GetDocManager()->GetDocumentsVector().size(), before + 1);
    EXPECT_FALSE(Application::EndedByOwnExit()) << "the main loop has not ended";
}

// The child: an unsaved part and an unsaved task open, then a crash.
TEST_F(LastResort, DISABLED_CrashesWithAnUnsavedPartAndTask)
{
    QvFolderHelper::SetProductPath(std::getenv(CrashRootVar));
    Start();
    ASSERT_NE(NewPart("Unsaved bracket"), nullptr);
    ASSERT_NE(NewTask("Unsaved task"), nullptr);
    Application::InstallCrashHandler();
    std::raise(SIGSEGV);
}

TEST_F(LastResort, ACrashKeepsTheUnsavedPartAndTaskWhichTheNextStartOffersAndOpens)
{
    Testing::TempDir temp;
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const int status = [&] {
        const pid_t child = Testing::InstalledProgram::StartFile(
            self, {"GTEST_FILTER=LastResort.DISABLED_CrashesWithAnUnsavedPartAndTask", "GTEST_ALSO_RUN_DISABLED_TESTS=1",
                   "TMPDIR=" + temp.Path().string(), std::string(CrashRootVar) + "=" + m_install.Root().string()});
        int s = 0;
        for (int i = 0; i < 600 && waitpid(child, &s, WNOHANG) == 0; ++i)
            wxMilliSleep(100);
        return s;
    }();
    // Ended by the signal under its earlier action: the default's, or a sanitizer's report
    // and its exit code.
    ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) || (WIFEXITED(status) && WEXITSTATUS(status) != 0))
        << "the crash ended the child with status " << status;
    const std::vector<UnsavedWork::Copy> copies = UnsavedWork::Copies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].name, "Unsaved bracket");
    EXPECT_EQ(copies[1].name, "Unsaved task");

    ScopedMessageBoxAnswers answers({IDYES});
    Start();
    ASSERT_EQ(answers.AnsweredTexts().size(), 1u) << "the start offers the copy";
    EXPECT_NE(answers.AnsweredTexts()[0].find("\"Unsaved bracket\"\n\"Unsaved task\""), std::string::npos)
        << answers.AnsweredTexts()[0];
    PartDocument* opened = nullptr;
    TaskDocument* openedTask = nullptr;
    for (wxDocument* doc : m_app->GetDocManager()->GetDocumentsVector()) {
        if (auto* part = dynamic_cast<PartDocument*>(doc))
            opened = part;
        if (auto* task = dynamic_cast<TaskDocument*>(doc))
            openedTask = task;
    }
    ASSERT_NE(openedTask, nullptr);
    EXPECT_EQ(openedTask->GetTask()->GetName(), "Unsaved task");
    ASSERT_EQ(openedTask->GetTask()->GetSheetList()->size(), 1u);
    EXPECT_EQ(openedTask->GetTask()->GetSheetList()->front()->GetName(), "Unsaved task sheet");
    EXPECT_TRUE(openedTask->IsModified());
    ASSERT_NE(opened, nullptr);
    const PartPtr part = opened->GetPartItem()->GetPart();
    EXPECT_EQ(part->GetName(), "Unsaved bracket");
    ASSERT_EQ(part->GetCadData()->GetPatternList()->size(), 1u);
    EXPECT_TRUE(opened->IsModified()) << "not stored yet";
    EXPECT_TRUE(UnsavedWork::Copies().empty()) << "offered once";
}

} // namespace
} // namespace Quorvant
