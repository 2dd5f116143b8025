// The task document and view in the real main frame under Xvfb, over a copy of the default
// installation: the frame makes the sheet's panes; a new task gets a sheet through "Sheet
// Information", its first save asks through "Save Data" and takes the sheet's stock once,
// reloading gives the sheet list, deleting the sheet gives the stock back with the next save;
// a damaged sheet is named on opening and stays unless the user deletes it; a save that fails
// takes nothing and leaves no file; a task file that is not a database is refused by name.
#include "sheet/tests/SheetTestInstallation.h"

#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/QvFileHelper.h"
#include "basedata/ui/DataSaveInfoDlg.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "cutsequence/ui/CutNodeViewBar.h"
#include "cutsequence/ui/CutSeqPane.h"
#include "frame/TaskManager.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/SheetEditorHost.h"
#include "frame/ui/TaskDocument.h"
#include "frame/ui/TaskView.h"
#include "partlayout/ui/panes/PartPmtPropBar.h"
#include "partlayout/ui/panes/PartPmtViewBar.h"
#include "partlayout/ui/panes/PartTopBar.h"
#include "partlayout/ui/panes/PrtPmtAddPane.h"
#include "postprocessor/ui/NCViewBar.h"
#include "sheet/SheetManager.h"
#include "sheet/ui/SheetInfoDlg.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/ResourceModule.h"
#include "utility/TextById.h"

#include <gtest/gtest.h>
#include <wx/docview.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace Quorvant {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

std::string FileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TaskDocumentTest : public SheetTestInstallation {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load(BinDir().string())) << ResourceModule::LastError();
    }

    void SetUp() override
    {
        SheetTestInstallation::SetUp();
        if (HasFatalFailure())
            return;
        TextById::SetProvider(&ResourceText);
        m_dflSize = MatLibLoader::GetDflMatSize(MatLib());
        SetStock(m_dflSize, 3);
        SetStock(SizeID(), 2);
        m_docs = std::make_unique<wxDocManager>();
        m_template = new wxDocTemplate(m_docs.get(), "Task", "", "", "", "Task Doc", "Task View",
                                       CLASSINFO(TaskDocument), CLASSINFO(TaskView));
        m_frame = new CMainFrame();
        ASSERT_TRUE(m_frame->LoadFrame(CMainFrame::MainFrameResource, wxDEFAULT_FRAME_STYLE, nullptr, m_docs.get()));
        wxTheApp->SetTopWindow(m_frame);
        ASSERT_TRUE(ShowAndWait(m_frame));
    }
    void TearDown() override
    {
        if (m_docs) {
            // Unsaved changes are dropped.
            ScopedMessageBoxAnswers discard({IDNO, IDNO, IDNO, IDNO});
            m_docs->CloseDocuments(true);
            Settle(50);
        }
        if (m_frame) {
            wxTheApp->SetTopWindow(nullptr);
            m_frame->Destroy();
            Settle(50);
        }
        m_docs.reset();
        TextById::SetProvider({});
        SheetTestInstallation::TearDown();
    }

    static void SetStock(int64_t sizeID, int count)
    {
        MatLib()->ExecuteModify("update matLib_matSizeInfo set availableNum = " + std::to_string(count) +
                                    " where id = " + std::to_string(sizeID) + ";",
                                0);
    }
    static int Stock(int64_t sizeID) { return MatLibLoader::LoadMatSize(MatLib(), sizeID)->GetAvailableNum(); }
    int64_t DataRows() const { return Rows(Main(), "productStruct_data"); }

    TaskDocument* NewTask()
    {
        auto* document = dynamic_cast<TaskDocument*>(m_template->CreateDocument(wxString(), wxDOC_NEW));
        EXPECT_TRUE(document && document->InitNewDocument());
        return document;
    }
    static TaskView* ViewOf(TaskDocument* document)
    {
        for (wxView* view : document->GetViewsVector())
            if (auto* task = dynamic_cast<TaskView*>(view))
                return task;
        return nullptr;
    }
    FolderNodePtr Workspace() const
    {
        return DataCenterItemLoader::LoadProductTree(Main());
    }

    ProgramCore m_core;
    int64_t m_dflSize = -1;
    std::unique_ptr<wxDocManager> m_docs;
    wxDocTemplate* m_template = nullptr;
    CMainFrame* m_frame = nullptr;
};

TEST_F(TaskDocumentTest, TheFrameMakesTheSheetPanesWhenItIsMade)
{
    std::vector<std::pair<const char*, wxWindow*>> const panes = {
        {"placement view", PartPmtViewBar::GetInstance(nullptr)},
        {"part topology", PartTopBar::GetInstance(nullptr)},
        {"add part", PrtPmtAddPane::GetInstance(nullptr)},
        {"placement properties", PartPmtPropBar::GetInstance(nullptr)},
        {"sequences", CutSeqPane::GetInstance(nullptr)},
        {"cut nodes", CutNodeViewBar::GetInstance(nullptr)},
        {"NC", NCViewBar::GetInstance(nullptr)},
    };
    for (auto const& [name, pane] : panes) {
        ASSERT_NE(pane, nullptr) << name;
        EXPECT_EQ(wxGetTopLevelParent(pane), m_frame) << name;
    }
}

TEST_F(TaskDocumentTest, ANewSheetSavedTakesItsStockOnceReloadsAndDeletingGivesItBack)
{
    TaskDocument* document = NewTask();
    ASSERT_TRUE(document);
    TaskView* view = ViewOf(document);
    ASSERT_TRUE(view);
    bool added = false;
    ASSERT_TRUE(AnswerModal<SheetInfoDlg>([&] { added = view->NewSheet(); }, [](SheetInfoDlg& d) { Click(&d, 1); }));
    ASSERT_TRUE(added);
    SheetPtr const sheet = view->GetCurrentSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->GetMatSizeID(), m_dflSize);
    ASSERT_TRUE(view->GetSheetHost()) << "the sheet is shown";
    EXPECT_TRUE(view->GetSheetHost()->GetSequenceEditor());
    EXPECT_TRUE(view->GetSheetHost()->GetNCEditor());
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(Stock(m_dflSize), 3) << "a new sheet takes nothing before it is saved";

    bool saved = false;
    ASSERT_TRUE(AnswerModal<DataSaveInfoDlg>([&] { saved = document->SaveDocument(); },
                                             [](DataSaveInfoDlg& d) {
                                                 SetText(&d, DataSaveInfoDlg::NameEdit, "Job 1");
                                                 Click(&d, 1);
                                             }));
    ASSERT_TRUE(saved);
    DataItemPtr const item = document->GetDataItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetDataType(), DATANODE_TASK);
    EXPECT_EQ(item->GetName(), "Job 1");
    EXPECT_EQ(item->GetDataID(), document->GetTask()->GetID());
    EXPECT_TRUE(DataCenterItemLoader::LoadDataItem(Main(), item->GetDataID(), item->GetItemPath()));
    EXPECT_TRUE(fs::exists(QvFileHelper::GetTaskDBPath(item->GetDataID())));
    EXPECT_TRUE(fs::exists(QvFileHelper::GetShtDBPath(sheet->GetID())));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(Stock(m_dflSize), 2) << "the first save takes the sheet count";

    // A second save in place takes nothing more.
    sheet->SetModified(1);
    ASSERT_TRUE(document->SaveDocument());
    EXPECT_EQ(Stock(m_dflSize), 2);

    // Reloading gives the name and the sheet list.
    std::string error;
    TaskPtr const reloaded = TaskManager::LoadTask(*item, error);
    ASSERT_TRUE(reloaded) << error;
    EXPECT_EQ(reloaded->GetName(), "Job 1");
    ASSERT_EQ(reloaded->GetSheetList()->size(), 1u);
    EXPECT_EQ((*reloaded->GetSheetList())[0]->GetID(), sheet->GetID());
    EXPECT_EQ((*reloaded->GetSheetList())[0]->GetMatSizeID(), m_dflSize);
    EXPECT_FALSE(reloaded->IsModified());

    TaskDocument* second = NewTask();
    ASSERT_TRUE(second && second->LoadDataItem(*item));
    ASSERT_EQ(second->GetTask()->GetSheetList()->size(), 1u);
    ASSERT_TRUE(ViewOf(second)->GetCurrentSheet()) << "the view shows the first sheet";
    EXPECT_EQ(ViewOf(second)->GetCurrentSheet()->GetID(), sheet->GetID());
    ASSERT_TRUE(m_docs->CloseDocument(second, true));
    Settle(50);

    // Deleting the sheet gives back what the first save took, and its file goes, with the
    // task's next save.
    ASSERT_TRUE(view->DeleteCurrentSheet());
    EXPECT_TRUE(document->GetTask()->GetSheetList()->empty());
    EXPECT_FALSE(view->GetSheetHost());
    EXPECT_EQ(Stock(m_dflSize), 2) << "nothing moves before the save";
    EXPECT_TRUE(fs::exists(QvFileHelper::GetShtDBPath(sheet->GetID())));
    ASSERT_TRUE(document->SaveDocument());
    EXPECT_EQ(Stock(m_dflSize), 3);
    EXPECT_FALSE(fs::exists(QvFileHelper::GetShtDBPath(sheet->GetID())));
    ASSERT_TRUE(TaskManager::LoadTask(*item, error));
    EXPECT_TRUE(TaskManager::LoadTask(*item, error)->GetSheetList()->empty());
}

TEST_F(TaskDocumentTest, ADeletedSheetThatWasNeverSavedGivesNothingBack)
{
    TaskDocument* document = NewTask();
    ASSERT_TRUE(document);
    document->AddSheet(SheetManager::CreateSheet("unsaved", SizeID(), ConfigID()));
    ASSERT_TRUE(ViewOf(document)->DeleteCurrentSheet());
    EXPECT_EQ(Stock(SizeID()), 2);
}

// A save that fails: nothing taken from the stock, no file and no data item left, the task
// still unsaved, the failure shown.
TEST_F(TaskDocumentTest, AFailedSaveTakesNothingAndLeavesNoFile)
{
    struct Case {
        const char* name;
        std::function<void(TaskDocument&)> arrange;
    };
    const std::vector<Case> cases = {
        {"the sheet file cannot be made",
         [this](TaskDocument& d) {
             d.AddSheet(SheetManager::CreateSheet("first", SizeID(), ConfigID()));
             fs::rename(m_install.TemplateDir() / "SheetTemplate.db", m_install.TemplateDir() / "Moved.db");
         }},
        {"the second sheet lacks stock after the first was written",
         [this](TaskDocument& d) {
             d.AddSheet(SheetManager::CreateSheet("first", SizeID(), ConfigID()));
             SheetPtr const second = SheetManager::CreateSheet("second", SizeID(), ConfigID());
             second->SetSheetCount(2);
             d.AddSheet(second);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStock(SizeID(), 2);
        TaskDocument* document = NewTask();
        ASSERT_TRUE(document);
        FolderNodePtr const root = Workspace();
        document->SetTargetChooser([&](const std::string&) { return TaskDocument::Target{root, "Doomed"}; });
        c.arrange(*document);
        int64_t const rows = DataRows();
        ScopedMessageBoxAnswers answers({IDOK});
        EXPECT_FALSE(document->SaveDocument());
        ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
        EXPECT_NE(answers.AnsweredTexts()[0].find("could not be saved"), std::string::npos) << answers.AnsweredTexts()[0];
        EXPECT_EQ(Stock(SizeID()), 2);
        EXPECT_EQ(DataRows(), rows);
        EXPECT_FALSE(document->GetDataItem());
        EXPECT_FALSE(fs::exists(QvFileHelper::GetTaskDBPath(document->GetTask()->GetID())));
        for (const SheetPtr& sheet : *document->GetTask()->GetSheetList()) {
            EXPECT_FALSE(fs::exists(QvFileHelper::GetShtDBPath(sheet->GetID()))) << sheet->GetName();
            EXPECT_TRUE(sheet->IsModified()) << sheet->GetName();
        }
        EXPECT_TRUE(document->IsModified());
        if (fs::exists(m_install.TemplateDir() / "Moved.db"))
            fs::rename(m_install.TemplateDir() / "Moved.db", m_install.TemplateDir() / "SheetTemplate.db");
        ScopedMessageBoxAnswers discard({IDNO});
        ASSERT_TRUE(m_docs->CloseDocument(document, true));
        Settle(50);
    }
}

TEST_F(TaskDocumentTest, ATaskFileThatIsNotADatabaseIsRefusedByNameAndNothingOpens)
{
    constexpr int64_t id = 777;
    fs::path const file = QvFileHelper::GetTaskDBPath(id);
    fs::create_directories(file.parent_path());
    {
        std::ofstream out(file, std::ios::binary);
        out << "this is not a task database";
    }
    fs::path const mainFile = m_install.DataDir() / "Main.db";
    std::string const mainBefore = FileBytes(mainFile);
    int64_t const rows = DataRows();

    DataItem item(id, DataCenterItemWriter::WorkspaceFolderID, DATANODE_TASK, "Broken", 0, 0);
    TaskDocument* document = NewTask();
    ASSERT_TRUE(document);
    ScopedMessageBoxAnswers answers({IDOK});
    EXPECT_FALSE(document->LoadDataItem(item));
    ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
    EXPECT_NE(answers.AnsweredTexts()[0].find(file.string()), std::string::npos) << answers.AnsweredTexts()[0];
    EXPECT_TRUE(document->GetTask()->GetSheetList()->empty());
    EXPECT_FALSE(document->GetDataItem());
    EXPECT_EQ(FileBytes(file), "this is not a task database");
    EXPECT_EQ(DataRows(), rows);
    EXPECT_EQ(FileBytes(mainFile), mainBefore);
}

// Opening a task with a damaged sheet names the sheet and its file and asks; "No" keeps it as
// it is (a save keeps its id and leaves its file alone), "Yes" deletes it from the task, and
// the save then removes its file and gives its stock back.
TEST_F(TaskDocumentTest, ADamagedSheetIsNamedOnOpeningAndGoesOnlyOnTheUsersDelete)
{
    auto task = boost::make_shared<Task>("With damage");
    for (const char* name : {"whole", "broken"})
        task->GetSheetList()->push_back(SheetManager::CreateSheet(name, SizeID(), ConfigID()));
    std::string error;
    DataItemPtr const item = TaskManager::SaveNewTask(task, Workspace(), error);
    ASSERT_TRUE(item) << error;
    EXPECT_EQ(Stock(SizeID()), 0);
    int64_t const brokenID = (*task->GetSheetList())[1]->GetID();
    fs::path const file = QvFileHelper::GetShtDBPath(brokenID);
    fs::resize_file(file, fs::file_size(file) - 16);
    std::string const cut = FileBytes(file);

    for (int answer : {IDNO, IDYES}) {
        TaskDocument* document = NewTask();
        ASSERT_TRUE(document);
        ScopedMessageBoxAnswers answers({answer});
        ASSERT_TRUE(document->LoadDataItem(*item));
        ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
        std::string const text = answers.AnsweredTexts()[0];
        EXPECT_NE(text.find(file.string()), std::string::npos) << text;
        EXPECT_NE(text.find("broken"), std::string::npos) << text;
        EXPECT_NE(text.find("is damaged"), std::string::npos) << text;
        EXPECT_EQ(document->GetTask()->GetSheetList()->size(), 1u);
        document->GetTask()->SetModified(1);
        ASSERT_TRUE(document->SaveDocument());
        if (answer == IDNO) {
            EXPECT_EQ(document->GetTask()->GetDamagedSheets().size(), 1u);
            EXPECT_EQ(FileBytes(file), cut);
            EXPECT_EQ(Stock(SizeID()), 0);
        } else {
            EXPECT_TRUE(document->GetTask()->GetDamagedSheets().empty());
            EXPECT_FALSE(fs::exists(file));
            EXPECT_EQ(Stock(SizeID()), 1);
        }
        ASSERT_TRUE(m_docs->CloseDocument(document, true));
        Settle(50);
    }
    TaskPtr const reloaded = TaskManager::LoadTask(*item, error);
    ASSERT_TRUE(reloaded) << error;
    EXPECT_EQ(reloaded->StoredSheetIDs().size(), 1u);
}

} // namespace
} // namespace Quorvant
