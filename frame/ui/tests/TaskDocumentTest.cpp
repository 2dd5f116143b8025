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
#include "frame/ui/MainStatusBar.h"
#include "frame/ui/SheetEditorHost.h"
#include "frame/ui/TaskDocument.h"
#include "frame/ui/TaskFrame.h"
#include "frame/ui/TaskView.h"
#include "frame/ui/tests/ViewInput.h"
#include "part/PartManager.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetSelections.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "uilib/CommandManager.h"
#include "uilib/ui/WxPromptTarget.h"
#include "partlayout/ui/panes/PartPmtPropBar.h"
#include "partlayout/ui/panes/PartPmtViewBar.h"
#include "partlayout/ui/panes/PartTopBar.h"
#include "partlayout/ui/panes/PrtPmtAddPane.h"
#include "options/OptionDefaults.h"
#include "postprocessor/tests/NCViewFixture.h"
#include "postprocessor/ui/NCViewBar.h"
#include "sheet/SheetManager.h"
#include "sheet/ui/ResetSequenceDlg.h"
#include "sheet/ui/SheetInfoDlg.h"
#include "cutsequence/ui/CutSeqGrid.h"
#include "cutsequence/editor/SequenceEditor.h"
#include "cutsequence/editor/SeqActionType.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/ResourceModule.h"
#include "utility/TextById.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/listbox.h>
#include <wx/statusbr.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace Quorvant {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

// Reads the file in binary mode, so two reads compare byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string FileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fixture with a document manager, document template and shown main frame of its own for each
// test. SetUp puts the stock at fixed counts, 3 of the default size and 2 of SizeID(), and the
// numbers expected in the tests are counted from there.
class TaskDocumentTest : public SheetTestInstallation {
protected:
    static void SetUpTestSuite()
    {
        // Both settings hold for the whole process, so they are made once for the suite; a module
        // that is already loaded is not loaded again.
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load(BinDir().string())) << ResourceModule::LastError();
    }

    void SetUp() override
    {
        SheetTestInstallation::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // frame would be built over an installation that is half made.
        if (HasFatalFailure())
            return;
        // Message texts come through this provider, and the tests search the boxes for words such
        // as "could not be saved". It is set before the frame is made and cleared in TearDown.
        TextById::SetProvider(&ResourceText);
        // The default size is read from the library of this installation, so no test depends on a
        // fixed id for it.
        m_dflSize = MatLibLoader::GetDflMatSize(MatLib());
        SetStock(m_dflSize, 3);
        SetStock(SizeID(), 2);
        m_docs = std::make_unique<wxDocManager>();
        // The template registers itself with the manager, which deletes it, so m_template is a
        // plain pointer that is not freed here. The two class infos let the template create a
        // TaskDocument with its TaskView.
        m_template = new wxDocTemplate(m_docs.get(), "Task", "", "", "", "Task Doc", "Task View",
                                       CLASSINFO(TaskDocument), CLASSINFO(TaskView));
        m_frame = new CMainFrame();
        // The frame is given the document manager here, so the manager has to outlive the frame;
        // TearDown keeps that order.
        ASSERT_TRUE(m_frame->LoadFrame(CMainFrame::MainFrameResource, wxDEFAULT_FRAME_STYLE, nullptr, m_docs.get()));
        wxTheApp->SetTopWindow(m_frame);
        ASSERT_TRUE(ShowAndWait(m_frame));
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that stopped early, so the manager and the frame are
        // each tested for null before use.
        if (m_docs) {
            // Unsaved changes are dropped.
            ScopedMessageBoxAnswers discard({IDNO, IDNO, IDNO, IDNO});
            // Documents close while the frame still stands. The forced close goes on even if a
            // document refuses, and Settle lets pending events run before the frame goes.
            m_docs->CloseDocuments(true);
            Settle(50);
        }
        if (m_frame) {
            // The application must not keep a pointer to a window about to be destroyed, so the
            // top window is cleared first.
            wxTheApp->SetTopWindow(nullptr);
            // Destroy on a top-level window only queues the deletion for idle time. The Settle
            // after it lets the frame really go before the manager is released.
            m_frame->Destroy();
            Settle(50);
        }
        m_docs.reset();
        TextById::SetProvider({});
        SheetTestInstallation::TearDown();
    }

    // Writes the count straight into the material library by SQL, past the code that takes and
    // returns stock, so a test starts from a known number. An id without a row changes nothing.
    static void SetStock(int64_t sizeID, int count)
    {
        MatLib()->ExecuteModify("update matLib_matSizeInfo set availableNum = " + std::to_string(count) +
                                    " where id = " + std::to_string(sizeID) + ";",
                                0);
    }
    // Asks the loader on each call rather than keeping a size object, so a check made after a save
    // does not look at an object loaded before it. The size must exist, as the result is used
    // without a test.
    static int Stock(int64_t sizeID) { return MatLibLoader::LoadMatSize(MatLib(), sizeID)->GetAvailableNum(); }
    // Counted before and after an operation to show that it left no data item behind in the main
    // database.
    int64_t DataRows() const { return Rows(Main(), "productStruct_data"); }

    // Goes to the template directly, which creates the document and its view but does not start a
    // new document as the manager would, hence the explicit InitNewDocument. A failure is recorded
    // with EXPECT because ASSERT cannot be used in a function that returns a value; callers check
    // the pointer themselves.
    TaskDocument* NewTask()
    {
        auto* document = dynamic_cast<TaskDocument*>(m_template->CreateDocument(wxString(), wxDOC_NEW));
        EXPECT_TRUE(document && document->InitNewDocument());
        return document;
    }
    // Gives the first view of the document that is a TaskView, or null if it has none.
    static TaskView* ViewOf(TaskDocument* document)
    {
        for (wxView* view : document->GetViewsVector())
            if (auto* task = dynamic_cast<TaskView*>(view))
                return task;
        return nullptr;
    }
    // Loads the product tree from the main database on each call; its root serves as the folder a
    // task is saved into.
    FolderNodePtr Workspace() const
    {
        return DataCenterItemLoader::LoadProductTree(Main());
    }

    ProgramCore m_core;
    // Stays -1 until SetUp has read the library.
    int64_t m_dflSize = -1;
    std::unique_ptr<wxDocManager> m_docs;
    wxDocTemplate* m_template = nullptr;
    CMainFrame* m_frame = nullptr;
};

TEST_F(TaskDocumentTest, TheFrameMakesTheSheetPanesWhenItIsMade)
{
    // The names only label a failure, so that the message tells which pane is missing or
    // misplaced.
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
        // A pane that exists is not enough: it must hang under the frame of this test, so one left
        // from the frame of an earlier test would fail here.
        EXPECT_EQ(wxGetTopLevelParent(pane), m_frame) << name;
    }
}

TEST_F(TaskDocumentTest, ANewSheetSavedTakesItsStockOnceReloadsAndDeletingGivesItBack)
{
    TaskDocument* document = NewTask();
    ASSERT_TRUE(document);
    TaskView* view = ViewOf(document);
    ASSERT_TRUE(view);
    // A new task includes an empty initial sheet of the default size, shown.
    ASSERT_EQ(document->GetTask()->GetSheetList()->size(), 1u);
    // Kept for later: after the other sheet is deleted, the view must come back to this very
    // object.
    SheetPtr const initial = document->GetTask()->GetSheetList()->front();
    EXPECT_EQ(initial->GetMatSizeID(), m_dflSize);
    EXPECT_EQ(view->GetCurrentSheet(), initial);
    ASSERT_TRUE(view->GetSheetHost());
    ASSERT_TRUE(view->GetSheetHost()->GetEditor()->GetActionObject());
    EXPECT_EQ(view->GetSheetHost()->GetEditor()->GetActionObject()->GetActionType(), 110)
        << "the sheet opens with the placement selection";
    bool added = false;
    // NewSheet does not return until its dialog is closed, so the second function answers the
    // dialog while the first is still running. The result comes out through the captured flag.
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
    // The task has no data item yet, so this save opens the dialog for the name. Later saves of
    // the same document run without AnswerModal because the item is then known.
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
    // The item carries the id of the task, so the path of the task file can be built from either.
    EXPECT_EQ(item->GetDataID(), document->GetTask()->GetID());
    // Looks the item up in the main database again, which shows that it was stored and not only
    // set on the document.
    EXPECT_TRUE(DataCenterItemLoader::LoadDataItem(Main(), item->GetDataID(), item->GetItemPath()));
    EXPECT_TRUE(fs::exists(QvFileHelper::GetTaskDBPath(item->GetDataID())));
    EXPECT_TRUE(fs::exists(QvFileHelper::GetShtDBPath(sheet->GetID())));
    EXPECT_FALSE(document->IsModified());
    // The stock was 3 and each of the two sheets has a count of 1, so 3 - 2 leaves 1.
    EXPECT_EQ(Stock(m_dflSize), 1) << "the first save takes the count of both sheets";

    // A second save in place takes nothing more.
    sheet->SetModified(1);
    ASSERT_TRUE(document->SaveDocument());
    EXPECT_EQ(Stock(m_dflSize), 1);

    // Reloading gives the name and the sheet list.
    std::string error;
    TaskPtr const reloaded = TaskManager::LoadTask(*item, error);
    ASSERT_TRUE(reloaded) << error;
    EXPECT_EQ(reloaded->GetName(), "Job 1");
    ASSERT_EQ(reloaded->GetSheetList()->size(), 2u);
    // Index 1 is the sheet added through the dialog and index 0 the initial one, so this also
    // checks that the order of the list survives.
    EXPECT_EQ((*reloaded->GetSheetList())[1]->GetID(), sheet->GetID());
    EXPECT_EQ((*reloaded->GetSheetList())[1]->GetMatSizeID(), m_dflSize);
    EXPECT_FALSE(reloaded->IsModified());

    TaskDocument* second = NewTask();
    // The new document starts with an initial sheet of its own. Loading replaces it, so the list
    // has 2 sheets and not 3.
    ASSERT_TRUE(second && second->LoadDataItem(*item));
    ASSERT_EQ(second->GetTask()->GetSheetList()->size(), 2u);
    ASSERT_TRUE(ViewOf(second)->GetCurrentSheet()) << "the view shows the first sheet";
    EXPECT_EQ(ViewOf(second)->GetCurrentSheet()->GetID(), initial->GetID());
    // Only the copy opened for the check is closed; the first document stays open for the deletion
    // below.
    ASSERT_TRUE(m_docs->CloseDocument(second, true));
    Settle(50);

    // Deleting the sheet gives back what the first save took, and its file goes, with the
    // task's next save.
    ASSERT_TRUE(view->DeleteCurrentSheet());
    ASSERT_EQ(document->GetTask()->GetSheetList()->size(), 1u);
    EXPECT_EQ(view->GetCurrentSheet(), initial) << "the remaining sheet is shown";
    EXPECT_EQ(Stock(m_dflSize), 1) << "nothing moves before the save";
    EXPECT_TRUE(fs::exists(QvFileHelper::GetShtDBPath(sheet->GetID())));
    ASSERT_TRUE(document->SaveDocument());
    // One sheet of count 1 is returned, so the stock goes from 1 to 2 and not back to 3: the
    // initial sheet still holds its own.
    EXPECT_EQ(Stock(m_dflSize), 2) << "the deleted sheet's count comes back with the save";
    EXPECT_FALSE(fs::exists(QvFileHelper::GetShtDBPath(sheet->GetID())));
    ASSERT_TRUE(TaskManager::LoadTask(*item, error));
    EXPECT_EQ(TaskManager::LoadTask(*item, error)->GetSheetList()->size(), 1u);
}

TEST_F(TaskDocumentTest, ADeletedSheetThatWasNeverSavedGivesNothingBack)
{
    TaskDocument* document = NewTask();
    ASSERT_TRUE(document);
    document->AddSheet(SheetManager::CreateSheet("unsaved", SizeID(), ConfigID()));
    ASSERT_TRUE(ViewOf(document)->DeleteCurrentSheet());
    // The count set in SetUp is 2 and nothing was taken, so a wrong return would show as 3.
    EXPECT_EQ(Stock(SizeID()), 2);
}

// A save that fails: nothing taken from the stock, no file and no data item left, the task
// still unsaved, the failure shown.
TEST_F(TaskDocumentTest, AFailedSaveTakesNothingAndLeavesNoFile)
{
    // One way to make a save fail: arrange prepares the document, and the disk if needed, after
    // the document is made and before it is saved.
    struct Case {
        const char* name;
        std::function<void(TaskDocument&)> arrange;
    };
    const std::vector<Case> cases = {
        {"the sheet file cannot be made",
         [this](TaskDocument& d) {
             d.AddSheet(SheetManager::CreateSheet("first", SizeID(), ConfigID()));
             // The template is moved aside and not deleted, so it can be put back at the end of
             // the case.
             fs::rename(m_install.TemplateDir() / "SheetTemplate.db", m_install.TemplateDir() / "Moved.db");
         }},
        {"the second sheet lacks stock after the first was written",
         [this](TaskDocument& d) {
             d.AddSheet(SheetManager::CreateSheet("first", SizeID(), ConfigID()));
             SheetPtr const second = SheetManager::CreateSheet("second", SizeID(), ConfigID());
             // Of the 2 in stock the first sheet takes 1, which leaves 1 for a sheet that needs 2.
             // The initial sheet is of the default size and does not touch this count.
             second->SetSheetCount(2);
             d.AddSheet(second);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, so the second does not depend on what the first left.
        SetStock(SizeID(), 2);
        TaskDocument* document = NewTask();
        ASSERT_TRUE(document);
        FolderNodePtr const root = Workspace();
        // Supplies the folder and name in place of the dialog, so the save runs straight to the
        // failure. The function refers to root, which has to live as long as the document may call
        // it.
        document->SetTargetChooser([&](const std::string&) { return TaskDocument::Target{root, "Doomed"}; });
        c.arrange(*document);
        // Counted after arrange and just before the save, so a difference can only come from the
        // save.
        int64_t const rows = DataRows();
        ScopedMessageBoxAnswers answers({IDOK});
        EXPECT_FALSE(document->SaveDocument());
        ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
        EXPECT_NE(answers.AnsweredTexts()[0].find("could not be saved"), std::string::npos) << answers.AnsweredTexts()[0];
        // In the second case this also shows that the 1 taken for the first sheet was returned
        // when the second one failed.
        EXPECT_EQ(Stock(SizeID()), 2);
        EXPECT_EQ(DataRows(), rows);
        EXPECT_FALSE(document->GetDataItem());
        EXPECT_FALSE(fs::exists(QvFileHelper::GetTaskDBPath(document->GetTask()->GetID())));
        // The loop includes the initial sheet. Each sheet must stay modified, otherwise a later
        // save could take it for already written.
        for (const SheetPtr& sheet : *document->GetTask()->GetSheetList()) {
            EXPECT_FALSE(fs::exists(QvFileHelper::GetShtDBPath(sheet->GetID()))) << sheet->GetName();
            EXPECT_TRUE(sheet->IsModified()) << sheet->GetName();
        }
        EXPECT_TRUE(document->IsModified());
        // Only the first case moved the template. It goes back before the next case, which needs
        // it to get as far as the second sheet.
        if (fs::exists(m_install.TemplateDir() / "Moved.db"))
            fs::rename(m_install.TemplateDir() / "Moved.db", m_install.TemplateDir() / "SheetTemplate.db");
        // The task is still modified after the failed save, so closing it asks; No drops the
        // changes.
        ScopedMessageBoxAnswers discard({IDNO});
        ASSERT_TRUE(m_docs->CloseDocument(document, true));
        Settle(50);
    }
}

TEST_F(TaskDocumentTest, ATaskFileThatIsNotADatabaseIsRefusedByNameAndNothingOpens)
{
    constexpr int64_t id = 777;
    fs::path const file = QvFileHelper::GetTaskDBPath(id);
    // The folder may not exist yet, and the stream below does not create it.
    fs::create_directories(file.parent_path());
    {
        // The inner block closes the stream, so the text is on disk before the document tries to
        // open the file.
        std::ofstream out(file, std::ios::binary);
        out << "this is not a task database";
    }
    fs::path const mainFile = m_install.DataDir() / "Main.db";
    // The whole database is compared, which also catches a changed row that the row count alone
    // would miss.
    std::string const mainBefore = FileBytes(mainFile);
    int64_t const rows = DataRows();

    // The item exists only in memory; no row for it is put into the main database.
    DataItem item(id, DataCenterItemWriter::WorkspaceFolderID, DATANODE_TASK, "Broken", 0, 0);
    TaskDocument* document = NewTask();
    ASSERT_TRUE(document);
    ScopedMessageBoxAnswers answers({IDOK});
    EXPECT_FALSE(document->LoadDataItem(item));
    ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
    EXPECT_NE(answers.AnsweredTexts()[0].find(file.string()), std::string::npos) << answers.AnsweredTexts()[0];
    EXPECT_EQ(document->GetTask()->GetSheetList()->size(), 1u) << "the document keeps its own task";
    EXPECT_FALSE(document->GetDataItem());
    EXPECT_EQ(FileBytes(file), "this is not a task database");
    EXPECT_EQ(DataRows(), rows);
    EXPECT_EQ(FileBytes(mainFile), mainBefore);
}

TEST_F(TaskDocumentTest, ASavedTaskReopensUnderItsNameWithTheSelectionAndAMouseMoveUndoes)
{
    ScopedPromptTarget prompts{std::make_shared<WxPromptTarget>()};
    SheetFixture layout;
    ASSERT_TRUE(PartManager::SaveNewPart(layout.GetPart(SheetPart::R), Folder(), 0));
    layout.Place(SheetPart::R, Point2D(500, 100));
    TaskDocument* document = NewTask();
    ASSERT_TRUE(document);
    document->AddSheet(MakeSheet(layout));
    bool saved = false;
    ASSERT_TRUE(AnswerModal<DataSaveInfoDlg>([&] { saved = document->SaveDocument(); },
                                             [](DataSaveInfoDlg& d) {
                                                 SetText(&d, DataSaveInfoDlg::NameEdit, "Job 7");
                                                 Click(&d, 1);
                                             }));
    ASSERT_TRUE(saved);
    // The label must equal the name exactly, so a mark for unsaved changes would fail the check.
    EXPECT_EQ(ViewOf(document)->GetFrame()->GetLabel(), "Job 7") << "the saved name, not modified";
    DataItemPtr const item = document->GetDataItem();
    ASSERT_TRUE(item);
    // Without force a document may refuse to close, and then the call returns false.
    ASSERT_TRUE(m_docs->CloseDocument(document, false)) << "closing an unmodified task asks nothing";
    Settle(50);

    TaskDocument* reopened = NewTask();
    ASSERT_TRUE(reopened && reopened->LoadDataItem(*item));
    TaskView* view = ViewOf(reopened);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetFrame()->GetLabel(), "Job 7");
    ASSERT_EQ(reopened->GetTask()->GetSheetList()->size(), 2u);
    // Sheet indexes start at 0; 0 is the initial sheet and 1 the one with the rectangle.
    view->ShowSheet(1);
    SheetEditorHost* host = view->GetSheetHost();
    ASSERT_TRUE(host);
    // The clicks below are worked out from the view port, so the view has to be ready first.
    ASSERT_TRUE(YieldUntil([&] { return host->IsViewReady(); }));
    EXPECT_EQ(host->GetEditor()->GetActionObject()->GetActionType(), SELECT_PARTPMT);
    PartPlacementPtr const placement = view->GetCurrentSheet()->GetPartPmts()->front();
    // A copy, because the move changes the placement itself. Both the move and the undo are
    // measured against it.
    Matrix2D const before = placement->GetMatrix();

    // A click selects the rectangle (its lower edge), Move carries it, a click puts it down.
    Input input;
    // The rectangle was placed at (500, 100), so (550, 100.5) lies 50 along its lower edge and
    // half a unit above it.
    input.ClickAt(host->GetView(), PixelOf(*host->GetViewPort(), 550, 100.5));
    // A plain pointer into the action in force, used only until the next action is set.
    auto* selection = dynamic_cast<IPartPlacementSelection*>(host->GetEditor()->GetActionObject().get());
    ASSERT_TRUE(selection);
    ASSERT_TRUE(YieldUntil([&] { return selection->GetSelectedPartPmts()->size() == 1; }));
    host->SetEditAction(MOVE_PARTPMT);
    input.PointAt(host->GetView(), PixelOf(*host->GetViewPort(), 600, 250));
    input.PointAt(host->GetView(), PixelOf(*host->GetViewPort(), 650, 300));
    input.ClickAt(host->GetView(), PixelOf(*host->GetViewPort(), 650, 300));
    // The whole move has to count as one command, so that a single undo takes it back.
    ASSERT_TRUE(YieldUntil([&] { return CommandsOf(host->GetViewKey()) == 1; }));
    // Row 2 of the matrix holds the shift, x in column 0 and y in column 1.
    EXPECT_GT(placement->GetMatrix().GetSingleValue(2, 1), before.GetSingleValue(2, 1) + 50) << "moved up";
    EXPECT_TRUE(reopened->IsModified());
    EXPECT_TRUE(view->GetCurrentSheet()->IsModified());

    // The key goes to the window with the focus, so the view needs it before Ctrl+Z.
    input.Focus(host->GetView());
    input.Key('Z', wxMOD_CONTROL);
    // The key is handled through the event loop, so the test waits for y to return before it
    // compares x.
    ASSERT_TRUE(YieldUntil([&] { return std::abs(placement->GetMatrix().GetSingleValue(2, 1) - before.GetSingleValue(2, 1)) < 1e-9; }));
    EXPECT_NEAR(placement->GetMatrix().GetSingleValue(2, 0), before.GetSingleValue(2, 0), 1e-9);
}

TEST_F(TaskDocumentTest, AfterAutomaticSequencingTheViewEditsTheSequencesAndThePaneListsThem)
{
    ScopedPromptTarget prompts{std::make_shared<WxPromptTarget>()};
    SheetFixture layout;
    layout.Place(SheetPart::R, Point2D(100, 100));
    layout.Place(SheetPart::R, Point2D(500, 100));
    layout.Place(SheetPart::R, Point2D(500, 300));
    TaskDocument* document = NewTask();
    ASSERT_TRUE(document);
    document->AddSheet(MakeSheet(layout));
    TaskView* view = ViewOf(document);
    view->ShowSheet(1);
    SheetEditorHost* host = view->GetSheetHost();
    ASSERT_TRUE(host);
    ASSERT_TRUE(YieldUntil([&] { return host->IsViewReady(); }));
    EXPECT_FALSE(host->IsSequenceMode());

    // Starts at a value other than wxID_OK, so a call that never ran cannot pass for a success.
    int result = 0;
    ASSERT_TRUE(AnswerModal<ResetSequenceDlg>([&] { result = view->AutoSequence(); },
                                              [](ResetSequenceDlg& dialog) { Click(&dialog, 1); }));
    ASSERT_EQ(result, wxID_OK);
    // Read after the sequencing, so it is the list the sheet now has, and the pane must show that
    // same list.
    CutSequenceListPtr const sequences = view->GetCurrentSheet()->GetCutSeqs();
    // The order shown: the sequence selection in force, the pane listing every sequence.
    EXPECT_TRUE(host->IsSequenceMode());
    EXPECT_EQ(host->GetSequenceEditor()->GetActionObject()->GetActionType(), SELECT_CUT_SEQUENCE);
    CutSeqPane* pane = CutSeqPane::GetInstance(nullptr);
    ASSERT_TRUE(pane);
    EXPECT_TRUE(pane->IsShowing(sequences));
    // The rows may arrive with later events, so the count is waited for and not read once.
    EXPECT_TRUE(YieldUntil([&] { return pane->GetGrid()->GetItemCount() == static_cast<int>(sequences->size()); }))
        << pane->GetGrid()->GetItemCount() << " rows for " << sequences->size();
}

// The status bar shows the size of the sheet shown, in the product's unit, and follows the
// sheet chosen in the list; choosing another sheet ends the NC display of the one left (its
// code goes out of sight), and a sheet shown again opens with the placement selection.
TEST_F(TaskDocumentTest, TheStatusBarShowsTheSheetsSizeAndAnotherSheetEndsTheNCDisplay)
{
    struct Size {
        double width, height;
        int unit;
        const char* text;
    };
    // Inches are the millimetres divided by 25.4: 1219.2 gives 48, and 100 gives 3.93700..., shown
    // as 3.937. Trailing zeros are dropped, and 1000.004 mm shows as 1000, so millimetres keep
    // fewer than three decimals.
    for (const Size& size : {Size{1000, 500, OptionDefaults::kUnitMillimetre, "Sheet Size: 1000 x 500 mm"},
                             Size{1219.2, 2438.4, OptionDefaults::kUnitMillimetre, "Sheet Size: 1219.2 x 2438.4 mm"},
                             Size{1219.2, 2438.4, OptionDefaults::kUnitInch, "Sheet Size: 48 x 96 in"},
                             Size{1000.004, 0.5, OptionDefaults::kUnitMillimetre, "Sheet Size: 1000 x 0.5 mm"},
                             Size{100, 50, OptionDefaults::kUnitInch, "Sheet Size: 3.937 x 1.969 in"}})
        EXPECT_EQ(MainStatusBar::SheetSize(size.width, size.height, size.unit), size.text);

    TaskDocument* document = NewTask();
    ASSERT_TRUE(document);
    TaskView* view = ViewOf(document);
    auto* frame = dynamic_cast<TaskFrame*>(view->GetFrame());
    ASSERT_TRUE(frame);
    // The sheets are picked by name in the list further down, so each gets a distinct one.
    document->GetTask()->GetSheetList()->front()->SetName("large");
    SheetFixture layout;
    layout.Place(SheetPart::R, Point2D(500, 100));
    SheetPtr const small = MakeSheet(layout);
    small->SetName("small");
    document->AddSheet(small);
    // Runs the idle handlers before reading, so an update of the bar left to idle time is seen.
    auto sizeText = [&] {
        wxTheApp->ProcessIdle();
        return m_frame->GetStatusBar()->GetStatusText(MainStatusBar::SheetSizeField);
    };
    IMaterialSizePtr const dfl = MatLibLoader::LoadMatSize(MatLib(), m_dflSize);
    ASSERT_TRUE(dfl);
    wxString const large = MainStatusBar::SheetSize(dfl->GetWidth(), dfl->GetHeight(), OptionDefaults::kLengthUnit);
    EXPECT_EQ(sizeText(), large) << "the initial sheet";

    // The other sheet chosen in the list with the keyboard.
    Input input;
    // Picks the sheet by keyboard as a user would, then waits until the view shows it. The current
    // sheet is tested for null because there may be none during the change.
    auto choose = [&](const char* name) {
        input.Focus(frame->GetSheetChoice());
        EXPECT_TRUE(input.Select(name)) << name;
        EXPECT_TRUE(YieldUntil([&] { return view->GetCurrentSheet() && view->GetCurrentSheet()->GetName() == name; }))
            << name;
    };
    choose("small");
    EXPECT_EQ(sizeText(), "Sheet Size: 1000 x 500 mm");
    SheetEditorHost* host = view->GetSheetHost();
    ASSERT_TRUE(host);

    // Its NC code in the pane, shown on the sheet; then the first sheet chosen.
    NCViewBar* pane = NCViewBar::GetInstance(nullptr);
    ASSERT_TRUE(pane);
    NCViewFixture fx;
    // Puts ready-made code from the fixture into the pane, tied to the NC editor of this sheet, so
    // the display can be tested without generating code.
    pane->InitBar("small", boost::make_shared<SequenceSimulateShapeList>(), fx.data, host->GetNCEditor(), "nc");
    pane->ShowBar(true, false);
    Settle();
    ASSERT_TRUE(host->IsNCDisplay());
    // A row edited by hand: generating the code again asks first, and No keeps the code with
    // its edit in the pane and on the sheet.
    pane->GetPresenter().BeginEdit(2, 2);
    ASSERT_TRUE(pane->GetPresenter().EndEdit(2, 2, std::string("G01 X11 Y0")));
    {
        // The block limits the answer to this one question. The (1) in the text is the number of
        // rows edited, here the one above.
        ScopedMessageBoxAnswers keep({IDNO});
        EXPECT_FALSE(view->ViewNC());
        ASSERT_EQ(keep.AnsweredTexts().size(), 1u);
        EXPECT_NE(keep.AnsweredTexts()[0].find("\"small\" has rows edited by hand (1)"), std::string::npos)
            << keep.AnsweredTexts()[0];
    }
    EXPECT_EQ(pane->GetPresenter().GetCodeData(), fx.data);
    EXPECT_EQ(host->GetNcCode(), fx.data);
    // The edit was made at row 2, counted from 0, and must still be there after the refusal.
    EXPECT_EQ(fx.data->GetNCRowList()->at(2)->GetNCRow(), "G01 X11 Y0");
    EXPECT_TRUE(host->IsNCDisplay());
    choose("large");
    EXPECT_EQ(sizeText(), large);
    EXPECT_FALSE(pane->IsBarShown()) << "the code of the sheet left goes out of sight";
    // The host is fetched again after each choice; the pointer taken earlier belongs to the sheet
    // that was left.
    ASSERT_TRUE(view->GetSheetHost());
    EXPECT_FALSE(view->GetSheetHost()->IsNCDisplay());
    EXPECT_EQ(view->GetSheetHost()->GetEditor()->GetActionObject()->GetActionType(), SELECT_PARTPMT);
    choose("small");
    ASSERT_TRUE(view->GetSheetHost());
    EXPECT_FALSE(view->GetSheetHost()->IsNCDisplay());
    EXPECT_EQ(view->GetSheetHost()->GetEditor()->GetActionObject()->GetActionType(), SELECT_PARTPMT)
        << "a sheet shown again opens with the selection";

    // Without a task in front, no size.
    ScopedMessageBoxAnswers discard({IDNO});
    ASSERT_TRUE(m_docs->CloseDocument(document, true));
    Settle(50);
    EXPECT_EQ(sizeText(), "");
}

// Opening a task with a damaged sheet names the sheet and its file and asks; "No" keeps it as
// it is (a save keeps its id and leaves its file alone), "Yes" deletes it from the task, and
// the save then removes its file and gives its stock back.
TEST_F(TaskDocumentTest, ADamagedSheetIsNamedOnOpeningAndGoesOnlyOnTheUsersDelete)
{
    // Saved through TaskManager without a document, so there is no initial sheet: the two sheets
    // use up the stock of 2.
    auto task = boost::make_shared<Task>("With damage");
    for (const char* name : {"whole", "broken"})
        task->GetSheetList()->push_back(SheetManager::CreateSheet(name, SizeID(), ConfigID()));
    std::string error;
    DataItemPtr const item = TaskManager::SaveNewTask(task, Workspace(), error);
    ASSERT_TRUE(item) << error;
    EXPECT_EQ(Stock(SizeID()), 0);
    int64_t const brokenID = (*task->GetSheetList())[1]->GetID();
    fs::path const file = QvFileHelper::GetShtDBPath(brokenID);
    // Cutting 16 bytes off the end leaves a file that is still there but incomplete, which is a
    // different case from a missing one.
    fs::resize_file(file, fs::file_size(file) - 16);
    std::string const cut = FileBytes(file);

    // The order matters: No leaves the damaged file in place, so the next round can ask again,
    // while Yes removes it and has to come last.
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
        // The list holds only the whole sheet whichever answer is given; a damaged sheet that is
        // kept is held apart, in GetDamagedSheets.
        EXPECT_EQ(document->GetTask()->GetSheetList()->size(), 1u);
        // After No nothing in the task has changed, so it is marked by hand to make the save write
        // it.
        document->GetTask()->SetModified(1);
        ASSERT_TRUE(document->SaveDocument());
        if (answer == IDNO) {
            EXPECT_EQ(document->GetTask()->GetDamagedSheets().size(), 1u);
            EXPECT_EQ(FileBytes(file), cut);
            EXPECT_EQ(Stock(SizeID()), 0);
        } else {
            EXPECT_TRUE(document->GetTask()->GetDamagedSheets().empty());
            EXPECT_FALSE(fs::exists(file));
            // Only the count of the broken sheet returns, 0 + 1; the whole sheet keeps what it
            // took.
            EXPECT_EQ(Stock(SizeID()), 1);
        }
        ASSERT_TRUE(m_docs->CloseDocument(document, true));
        Settle(50);
    }
    TaskPtr const reloaded = TaskManager::LoadTask(*item, error);
    ASSERT_TRUE(reloaded) << error;
    // Read from disk again: the id of the deleted sheet is gone from the stored task, not only
    // from the document that was open.
    EXPECT_EQ(reloaded->StoredSheetIDs().size(), 1u);
}

} // namespace
} // namespace Quorvant
