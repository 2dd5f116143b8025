// The main program's commands and thread messages on the real main frame in the test process:
// the data center, save and save-as with their recording, the help file, the recent-data
// entries, the other programs (stub programs that record what they receive) and the payloads of
// the frame's messages.
#include "main/tests/QvAppFixture.h"

#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/ui/AboutDlg.h"
#include "basedata/ui/DataSaveInfoDlg.h"
#include "basedata/ui/HelpVideoDlg.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "basedata/QvFileHelper.h"
#include "basedata/ui/DataCenterTree.h"
#include "datamanager/DataItemTracker.h"
#include "datamanager/ui/DataCenterDlg.h"
#include "frame/ui/NestingDlg.h"
#include "frame/ui/DocManager.h"
#include "frame/ui/FrameMessages.h"
#include "frame/ui/PartDocument.h"
#include "frame/ui/PartView.h"
#include "frame/ui/ProgramPrintSetup.h"
#include "frame/ui/ReportPrintWnd.h"
#include "frame/ui/TaskDocument.h"
#include "frame/ui/UIManager.h"
#include "options/QVOptionInfo.h"
#include "options/ui/QVOptionSheet.h"
#include "part/PartBuilder.h"
#include "part/PartItem.h"
#include "part/PartManager.h"
#include "part/ui/NewPartDlg.h"
#include "part/ui/NewPartFromDxfDwgDlg.h"
#include "part/ui/tests/DrawingDialogSupport.h"
#include "reporttemplate/dialogs/ui/DflTplDlg.h"
#include "testsupport/TestPaths.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/QvMessageBox.h"
#include "uitest/ITestCase.h"
#include "utility/ProcessMgr.h"
#include "utility/WndMsg.h"

#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <boost/make_shared.hpp>

#include <cstring>
#include <thread>

namespace Quorvant {

namespace fs = std::filesystem;

// Part and task documents that take any content and remember what they were asked.
std::vector<std::string>& ProbeCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

class ProbePartDocument : public PartDocument {
public:
    bool InitFromPart(const PartPtr& part, int64_t) override { return Note("part new " + part->GetName()); }
    bool LoadDataItem(const DataItem& item) override { return Note("part open " + std::to_string(item.GetDataID())); }
    bool SaveDocument() override { return Note("part save"); }
    bool SaveDocumentAs() override { return Note("part save as"); }

private:
    static bool Note(const std::string& call)
    {
        ProbeCalls().push_back(call);
        return true;
    }
    wxDECLARE_DYNAMIC_CLASS(ProbePartDocument);
};
wxIMPLEMENT_DYNAMIC_CLASS(ProbePartDocument, PartDocument);

class ProbeTaskDocument : public TaskDocument {
public:
    // The task view shows the document's task: the probe gives it an empty one.
    bool InitNewDocument() override { return Note("task new") && TaskDocument::InitNewDocument(); }
    bool LoadDataItem(const DataItem& item) override
    {
        return Note("task open " + std::to_string(item.GetDataID())) && TaskDocument::InitNewDocument();
    }
    bool SaveDocument() override { return Note("task save"); }
    bool SaveDocumentAs() override { return Note("task save as"); }

private:
    static bool Note(const std::string& call)
    {
        ProbeCalls().push_back(call);
        return true;
    }
    wxDECLARE_DYNAMIC_CLASS(ProbeTaskDocument);
};
wxIMPLEMENT_DYNAMIC_CLASS(ProbeTaskDocument, TaskDocument);

namespace {

using Testing::QvAppFixture;

using Testing::AnswerModal;

void Press(wxWindow* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

class QvAppCommands : public QvAppFixture {
protected:
    void SetUp() override
    {
        ProbeCalls().clear();
        m_app->SetDocumentClasses(m_partClass, CLASSINFO(ProbeTaskDocument));
        ASSERT_TRUE(m_app->InitInstance());
        DataBaseMgr::SetConnectionFactory(nullptr);
    }
    // A task not yet stored asks whether to save it when the program ends: not saved.
    void TearDown() override
    {
        EndDiscardingUnsaved();
    }

    // As the frame's menu sends a command.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        m_app->GetMainFrame()->ProcessWindowEvent(event);
    }
    // As the frame posts a thread message; the queue is then worked off.
    void Message(int id)
    {
        PostFrameMessage(id);
        wxTheApp->ProcessPendingEvents();
    }
    // Sends the new-part command or message and answers "Part Information" with OK (the
    // name left "New Part") or Cancel; false when the dialog did not come up.
    bool NewPart(int id, bool message, bool ok = true)
    {
        return AnswerModal<NewPartDlg>([&] { message ? Message(id) : Command(id); },
                                       [ok](NewPartDlg& dialog) { Press(&dialog, ok ? 1 : 2); });
    }

    wxClassInfo* m_partClass = CLASSINFO(ProbePartDocument);

    boost::shared_ptr<DBConnect> Main() const { return DataBaseMgr::pDataBaseMgr->GetMainDBConnect(); }
    // A stored part or task in "My Workspace".
    DataItemPtr Store(int64_t dataId, DATANODE_TYPE type, const std::string& name)
    {
        auto item = boost::make_shared<DataItem>(dataId, DataCenterItemWriter::WorkspaceFolderID, type, name, 0, 0);
        EXPECT_TRUE(DataCenterItemWriter::CreateDataCenterItem(Main(), item, 1));
        return item;
    }

    std::vector<std::string> DocumentClasses() const
    {
        std::vector<std::string> classes;
        for (wxObject* doc : m_app->GetDocManager()->GetDocumentsVector())
            classes.push_back(wxString(doc->GetClassInfo()->GetClassName()).utf8_string());
        return classes;
    }
    std::vector<std::pair<int, std::string>> Recorded() const
    {
        std::vector<std::pair<int, std::string>> events;
        // The program's own events (opening the data center 705, save 706, save as 707); the
        // dialogs record their clicks besides.
        for (const auto& event : *m_app->GetTestCase()->GetTestCaseEvents())
            if (const int type = static_cast<int>(event->GetType()); type >= 705 && type <= 707)
                events.emplace_back(type, event->GetComment());
        return events;
    }
    void Record()
    {
        m_app->SetRecordingFolder((m_runtime.Path() / "record").string());
        m_app->SetAppRunningMode(APP_RUNNING_RECORDING);
    }
};

TEST_F(QvAppCommands, TheDataCenterCancelledOpensNothingYetIsRecordedAndOpenOpensTheChosenPartOrTask)
{
    Store(5001, DATANODE_PART, "plate");
    Store(5002, DATANODE_TASK, "order");
    Record();
    for (int way : {0, 1}) {
        const auto open = [this, way] {
            if (way == 0)
                Command(QvApp::OpenDataCenterCommand);
            else
                Message(FrameMessage::OpenDataCenter);
        };
        EXPECT_TRUE(AnswerModal<DataCenterDlg>(open, [](DataCenterDlg& dialog) {
            EXPECT_EQ(dialog.GetProductList()->GetItemCount(), 2) << "the items of My Workspace";
            Press(&dialog, DataCenterDlg::CancelButton);
        })) << way;
    }
    EXPECT_EQ(DocumentClasses(), std::vector<std::string>{"StartPageDoc"});
    EXPECT_TRUE(ProbeCalls().empty());
    const std::pair<int, std::string> opened{705, "打开数据中心对话框"};
    EXPECT_EQ(Recorded(), (std::vector<std::pair<int, std::string>>{opened, opened}));

    for (long row : {0L, 1L}) {
        const auto open = [this] { Command(QvApp::OpenDataCenterCommand); };
        EXPECT_TRUE(AnswerModal<DataCenterDlg>(open, [row](DataCenterDlg& dialog) {
            dialog.SelectProduct(row);
            Press(&dialog, DataCenterDlg::OpenButton);
        })) << row;
    }
    EXPECT_EQ(ProbeCalls(), (std::vector<std::string>{"part open 5001", "task open 5002"}));
    EXPECT_EQ(DocumentClasses(),
              (std::vector<std::string>{"StartPageDoc", "ProbePartDocument", "ProbeTaskDocument"}));
    EXPECT_EQ(DataItemTracker::GetInstance()->GetTrackedDataID(), DataCenterItemWriter::WorkspaceFolderID)
        << "the next dialog opens at the folder of the last";
}

TEST_F(QvAppCommands, TheDataCenterOpensAtTheTrackedFolderAndOpenWantsAPartOrTask)
{
    const DataItemPtr stored = Store(5003, DATANODE_PART, "bracket");
    DataItemTracker::GetInstance()->SetTrackedDataID(DataCenterItemWriter::PartLibraryFolderID);
    const int64_t id = stored->GetID();
    const auto open = [this] { Command(QvApp::OpenDataCenterCommand); };
    EXPECT_TRUE(AnswerModal<DataCenterDlg>(open, [id](DataCenterDlg& dialog) {
        ASSERT_TRUE(dialog.GetShownFolder());
        EXPECT_EQ(dialog.GetShownFolder()->GetID(), DataCenterItemWriter::PartLibraryFolderID);
        EXPECT_EQ(dialog.GetProductList()->GetItemCount(), 0);
        Press(&dialog, DataCenterDlg::OpenButton);
        EXPECT_TRUE(dialog.IsModal()) << "nothing chosen: Open does nothing";
        ASSERT_TRUE(dialog.SelectInTree(id)) << "the part in the tree";
        EXPECT_EQ(dialog.GetShownFolder()->GetID(), DataCenterItemWriter::WorkspaceFolderID);
        Press(&dialog, DataCenterDlg::OpenButton);
        EXPECT_FALSE(dialog.IsModal());
    }));
    EXPECT_EQ(ProbeCalls(), std::vector<std::string>{"part open 5003"});
    EXPECT_EQ(DataItemTracker::GetInstance()->GetTrackedDataID(), DataCenterItemWriter::WorkspaceFolderID);
}

TEST_F(QvAppCommands, SaveAndSaveAsReachOnlyPartAndTaskDocumentsAndAreRecordedEvenWithNothingToSave)
{
    Record();
    Command(QvApp::SaveCommand);
    Command(QvApp::SaveAsCommand);
    EXPECT_TRUE(ProbeCalls().empty()) << "the start page is not saved";

    ASSERT_TRUE(NewPart(QvApp::NewPartDocCommand, false));
    Command(QvApp::SaveCommand);
    Message(FrameMessage::SaveDocumentAs);
    Message(FrameMessage::NewTaskDoc);
    Message(FrameMessage::SaveDocument);
    Command(QvApp::SaveAsCommand);
    EXPECT_EQ(ProbeCalls(), (std::vector<std::string>{"part new New Part", "part save", "part save as", "task new",
                                                      "task save", "task save as"}));
    const std::pair<int, std::string> save{706, "保存当前文档"}, saveAs{707, "另存当前文档"};
    EXPECT_EQ(Recorded(), (std::vector<std::pair<int, std::string>>{save, saveAs, save, saveAs, save, saveAs}));
}

TEST_F(QvAppCommands, EveryNewCommandAndItsMessageOpensADocumentOfItsKind)
{
    // A new part comes through "Part Information": OK makes the part of its name, Cancel
    // makes no document.
    enum class Dialog { None, Ok, Cancel };
    struct Row {
        int id;
        bool message;
        Dialog dialog;
        const char* call; // null: nothing is made
    };
    for (const Row& row : {Row{QvApp::NewTaskDocCommand, false, Dialog::None, "task new"},
                           Row{FrameMessage::NewTaskDoc, true, Dialog::None, "task new"},
                           Row{QvApp::NewPartDocCommand, false, Dialog::Ok, "part new New Part"},
                           Row{FrameMessage::NewPartDoc, true, Dialog::Ok, "part new New Part"},
                           Row{QvApp::NewPartDocCommand, false, Dialog::Cancel, nullptr},
                           Row{FrameMessage::NewPartDoc, true, Dialog::Cancel, nullptr}}) {
        ProbeCalls().clear();
        const size_t before = m_app->GetDocManager()->GetDocumentsVector().size();
        if (row.dialog != Dialog::None)
            EXPECT_TRUE(NewPart(row.id, row.message, row.dialog == Dialog::Ok)) << row.id << " asked nothing";
        else if (row.message)
            Message(row.id);
        else
            Command(row.id);
        EXPECT_EQ(ProbeCalls(), row.call ? std::vector<std::string>{row.call} : std::vector<std::string>{}) << row.id;
        EXPECT_EQ(m_app->GetDocManager()->GetDocumentsVector().size(), before + (row.call ? 1 : 0)) << row.id;
    }
}

TEST_F(QvAppCommands, TheNestingCommandsOpenTheNestingDialogAndCancelLeavesNoDocument)
{
    const size_t before = m_app->GetDocManager()->GetDocumentsVector().size();
    for (bool message : {false, true}) {
        const bool answered = AnswerModal<NestingDlg>(
            [&] {
                if (message)
                    Message(FrameMessage::NewTaskDocFromNesting);
                else
                    Command(QvApp::NewTaskDocFromNestingCommand);
            },
            [](NestingDlg& dialog) { dialog.EndModal(wxID_CANCEL); });
        EXPECT_TRUE(answered) << "the nesting dialog came up, message " << message;
        EXPECT_EQ(m_app->GetDocManager()->GetDocumentsVector().size(), before);
    }
    // The photo command asks for the drawing of the sheet first; cancelled, nothing opens.
    ScopedFileDialogAnswers files({std::nullopt});
    Command(QvApp::NewTaskDocFromCcdPhotoCommand);
    EXPECT_EQ(files.AnsweredDialogs().size(), 1u);
    EXPECT_EQ(m_app->GetDocManager()->GetDocumentsVector().size(), before);
}

TEST_F(QvAppCommands, ADrawingCancelledOrRefusedLeavesNoDocument)
{
    // The command and the message open the drawing's file dialog with its preview and
    // configuration: cancelled by the command, a damaged drawing chosen through the message.
    const fs::path damaged = Testing::FixturePath("dxf/truncated.dxf");
    EXPECT_TRUE(AnswerModal<NewPartFromDxfDwgDlg>([&] { Command(QvApp::NewPartDocFromDxfDwgCommand); },
                                                  [](NewPartFromDxfDwgDlg& dialog) { dialog.EndModal(wxID_CANCEL); }));
    EXPECT_TRUE(AnswerModal<NewPartFromDxfDwgDlg>([&] { Message(FrameMessage::NewPartDocFromDxfDwg); },
                                                  [&](NewPartFromDxfDwgDlg& dialog) {
                                                      ASSERT_TRUE(dialog.SetDirectory(damaged.parent_path().string()));
                                                      Testing::SelectAlone(dialog, damaged.filename().string());
                                                      Testing::Click(&dialog, wxID_OK);
                                                  }));
    EXPECT_TRUE(ProbeCalls().empty()) << "no document was made for a cancelled or unreadable drawing";
    EXPECT_EQ(DocumentClasses(), std::vector<std::string>{"StartPageDoc"});
}

TEST_F(QvAppCommands, TheHelpFileFollowsTheProductLanguageAndAnyOtherOpensTheHelpFolder)
{
    std::vector<std::string> opened;
    m_app->SetFolderOpener([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    const std::string help = (m_install.Root() / "Help").string() + "/";
    struct Row {
        int language;
        std::string target;
    };
    for (const Row& row : {Row{0, help + "Help_CHS.chm"}, Row{1, help + "Help_ENG.chm"}, Row{5, help}}) {
        opened.clear();
        QVOptionInfo::GetInstance()->GetProductParam()->SetLanguage(static_cast<LANG_TYPE>(row.language));
        Command(QvApp::HelpFileCommand);
        EXPECT_EQ(opened, std::vector<std::string>{row.target}) << row.language;
    }
    std::vector<std::string> addresses;
    m_app->SetBrowserOpener([&](const std::string& address) {
        addresses.push_back(address);
        return true;
    });
    Command(QvApp::WebSiteCommand);
    EXPECT_EQ(addresses, std::vector<std::string>{"https://www.quorvant.com"});
    Command(QvApp::NoActionCommand);
    EXPECT_EQ(opened.size() + addresses.size(), 2u);
}

TEST_F(QvAppCommands, TheDialogsOfTheTableShowAndPrintSetupIsWhatReportsPrintWith)
{
    auto cancel = [](wxDialog& dialog) { dialog.EndModal(wxID_CANCEL); };
    EXPECT_TRUE(AnswerModal<AboutDlg>([this] { Command(QvApp::AboutCommand); }, cancel));
    EXPECT_TRUE(AnswerModal<DflTplDlg>([this] { Command(QvApp::DefaultTemplatesCommand); }, cancel));
    EXPECT_TRUE(AnswerModal<QVOptionSheet>([this] { Command(QvApp::OptionsCommand); }, cancel));

    Command(QvApp::HelpVideoCommand);
    HelpVideoDlg* videos = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<HelpVideoDlg*>(w))
            videos = dialog;
    ASSERT_NE(videos, nullptr);
    EXPECT_TRUE(videos->IsShown());
    EXPECT_FALSE(videos->IsModal());
    EXPECT_EQ(videos->GetParent(), m_app->GetMainFrame());
    videos->Destroy();

    m_app->SetPrintSetupRunner([](wxWindow*, wxPrintData& data) {
        data.SetOrientation(wxLANDSCAPE);
        return true;
    });
    Command(QvApp::PrintSetupCommand);
    EXPECT_EQ(ProgramPrintSetup::GetData().GetOrientation(), wxLANDSCAPE);
    ReportPrintWnd report(ReportDataPtr(), "report");
    ASSERT_TRUE(report.GetPreviewFactory());
    EXPECT_EQ(report.GetPreviewFactory()->GetPrintData().GetOrientation(), wxLANDSCAPE);
    m_app->SetPrintSetupRunner([](wxWindow*, wxPrintData& data) {
        data.SetOrientation(wxPORTRAIT);
        return false;
    });
    Command(QvApp::PrintSetupCommand);
    EXPECT_EQ(ProgramPrintSetup::GetData().GetOrientation(), wxLANDSCAPE) << "cancelled: kept";
    ProgramPrintSetup::GetData() = wxPrintData();
}

TEST_F(QvAppCommands, ARecentEntryWhosePartIsGoneIsRemovedAndReportedAndTheLastCommandOpensTheEleventhEntry)
{
    const RecentDataListPtr list = DataItemTracker::GetInstance()->GetRecentData();
    list->clear();
    for (int i = 0; i < 11; ++i) {
        const int64_t dataId = 6000 + i;
        const std::string name = "part" + std::to_string(i);
        if (i != 2)
            Store(dataId, i == 10 ? DATANODE_TASK : DATANODE_PART, name);
        list->push_back(boost::make_shared<RecentData>(100 + i, dataId, "My Workspace\\" + name));
    }
    UIManager::GetInstance()->UpdateRecentDataMenu();

    ScopedMessageBoxAnswers answers({IDOK});
    Command(QvApp::RecentDataFirstCommand + 2);
    EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{"The data<My Workspace\\part2> cannot be found."});
    EXPECT_TRUE(ProbeCalls().empty());
    EXPECT_EQ(list->size(), 10u);
    EXPECT_FALSE(list->GetItemByID(102));
    wxMenu* menu = UIManager::GetInstance()->GetRecentDataMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->FindItem(UIManager::RecentDataFirstCommand + 9), nullptr);
    EXPECT_EQ(menu->FindItem(UIManager::RecentDataFirstCommand + 10), nullptr) << "the menu was rebuilt";

    list->insert(list->begin(), boost::make_shared<RecentData>(99, 5999, "My Workspace\\first"));
    Store(5999, DATANODE_PART, "first");
    Command(QvApp::RecentDataLastCommand);
    EXPECT_EQ(ProbeCalls(), std::vector<std::string>{"task open 6010"}) << "the eleventh entry";
    Command(QvApp::RecentDataFirstCommand);
    EXPECT_EQ(ProbeCalls().back(), "part open 5999");
    EXPECT_EQ(answers.AnsweredTexts().size(), 1u);
}

TEST_F(QvAppCommands, NewPartFromAPartItemTwiceOpensTwoDocumentsThatShareTheItemUntilTheyGo)
{
    auto item = boost::make_shared<PartItem>();
    boost::weak_ptr<PartItem> watch = item;
    PostNewPartFromItem(item);
    PostNewPartFromItem(item);
    item.reset();
    EXPECT_EQ(watch.use_count(), 2) << "each queued message holds the item";
    wxTheApp->ProcessPendingEvents();
    std::vector<PartDocument*> parts;
    for (wxObject* doc : m_app->GetDocManager()->GetDocumentsVector())
        if (auto* part = dynamic_cast<PartDocument*>(doc))
            parts.push_back(part);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->GetPartItem(), watch.lock());
    EXPECT_EQ(parts[1]->GetPartItem(), watch.lock());
    EXPECT_EQ(watch.use_count(), 2) << "held by the two documents only";
    EXPECT_TRUE(ProbeCalls().empty()) << "the documents take the item, not an empty part";
    {
        // The handed-over part is new, so each document asks about saving it.
        ScopedMessageBoxAnswers discard({IDNO, IDNO});
        m_app->GetDocManager()->CloseDocuments(true);
        EXPECT_EQ(discard.Pending(), 0u);
    }
    EXPECT_TRUE(watch.expired()) << "freed with its last holder";

    // A message never handled frees its item with it.
    auto dropped = boost::make_shared<PartItem>();
    boost::weak_ptr<PartItem> watchDropped = dropped;
    {
        PartItemMessageEvent message(FrameMessage::NewPartFromItem, std::move(dropped));
        std::unique_ptr<wxEvent> copy(message.Clone());
    }
    EXPECT_TRUE(watchDropped.expired());
}

// A part template whose documents are no part documents: the new document of 12315 is not one.
class QvAppMisfiledPart : public QvAppCommands {
protected:
    QvAppMisfiledPart() { m_partClass = CLASSINFO(ProbeTaskDocument); }
};

TEST_F(QvAppMisfiledPart, APartItemForADocumentThatIsNoPartDocumentIsDroppedWithAWarning)
{
    auto item = boost::make_shared<PartItem>();
    PostNewPartFromItem(item);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(item.use_count(), 1) << "nobody keeps it";
    const std::string log = Bytes(QvFileHelper::GetLogFilePath());
    EXPECT_NE(log.find("The part item of a new part document was dropped"), std::string::npos) << log;
}

// The real part document: its first save asks where ("Save Data"), save as stores a copy.
class QvAppRealPart : public QvAppCommands {
protected:
    QvAppRealPart() { m_partClass = CLASSINFO(PartDocument); }

    static std::function<void(DataSaveInfoDlg&)> SaveUnder(const char* name)
    {
        return [name](DataSaveInfoDlg& dialog) {
            auto* edit = dynamic_cast<wxTextCtrl*>(dialog.GetDlgItem(DataSaveInfoDlg::NameEdit));
            ASSERT_NE(edit, nullptr);
            edit->ChangeValue(name);
            Press(&dialog, 1);
        };
    }
};

TEST_F(QvAppRealPart, SaveAndSaveAsOfAPartDocumentEachStoreARowWithItsFileAndAreRecorded)
{
    Record();
    ASSERT_TRUE(NewPart(QvApp::NewPartDocCommand, false));
    ASSERT_NE(dynamic_cast<PartDocument*>(DocManager::GetActiveDocument()), nullptr);
    EXPECT_TRUE(AnswerModal<DataSaveInfoDlg>([this] { Command(QvApp::SaveCommand); }, SaveUnder("Plate")));
    EXPECT_TRUE(
        AnswerModal<DataSaveInfoDlg>([this] { Message(FrameMessage::SaveDocumentAs); }, SaveUnder("Plate copy")));

    const FolderNodePtr root = DataCenterItemLoader::LoadProductTree(Main());
    ASSERT_TRUE(root);
    const auto items = boost::make_shared<DataCenterItemList>();
    root->GetAllDataItem(items);
    std::vector<std::string> names;
    for (const IDataCenterItemPtr& stored : *items) {
        names.push_back(stored->GetName());
        const auto item = boost::dynamic_pointer_cast<DataItem>(stored);
        ASSERT_TRUE(item);
        EXPECT_TRUE(fs::is_regular_file(QvFileHelper::GetPartDBPath(item->GetDataID()))) << stored->GetName();
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Plate", "Plate copy"}));
    const std::pair<int, std::string> save{706, "保存当前文档"}, saveAs{707, "另存当前文档"};
    EXPECT_EQ(Recorded(), (std::vector<std::pair<int, std::string>>{save, saveAs}));
}

// Deleting in the data center as a person does: a part of the product list clicked and the
// Delete key pressed; the open part right-clicked in the tree and "Delete" chosen from the menu
// by keys. The first goes with its file after the confirmation; the second is refused with a
// box that says it is open, and stays with its file.
TEST_F(QvAppRealPart, TheDataCenterDeletesByKeyAndMenuButNotWhatIsOpen)
{
    ASSERT_TRUE(NewPart(QvApp::NewPartDocCommand, false));
    EXPECT_TRUE(AnswerModal<DataSaveInfoDlg>([this] { Command(QvApp::SaveCommand); }, SaveUnder("Plate")));
    const auto* open = dynamic_cast<PartDocument*>(DocManager::GetActiveDocument());
    ASSERT_TRUE(open && open->GetDataItem());
    const int64_t plate = open->GetDataItem()->GetDataID();
    const DataItemPtr bracket =
        PartManager::SaveNewPart(PartBuilder::BuildRectPart("Bracket", 100, 50, PartDocument::DefaultConfigID()),
                                 DataCenterItemLoader::LoadProductTree(Main()), 0);
    ASSERT_TRUE(bracket);
    ASSERT_TRUE(fs::is_regular_file(QvFileHelper::GetPartDBPath(bracket->GetDataID())));

    const auto names = [this] {
        std::vector<std::string> stored;
        const auto items = boost::make_shared<DataCenterItemList>();
        DataCenterItemLoader::LoadProductTree(Main())->GetAllDataItem(items);
        for (const IDataCenterItemPtr& item : *items)
            stored.push_back(item->GetName());
        std::sort(stored.begin(), stored.end());
        return stored;
    };
    ScopedMessageBoxAnswers answers({IDYES, IDYES, IDOK});
    EXPECT_TRUE(AnswerModal<DataCenterDlg>([this] { Command(QvApp::OpenDataCenterCommand); }, [&](DataCenterDlg& dialog) {
        wxUIActionSimulator input;
        const auto clickAt = [&](wxWindow* window, const wxRect& rect, wxMouseButton button) {
            input.MouseMove(window->ClientToScreen(wxPoint(rect.x + 12, rect.y + rect.height / 2)));
            Testing::Settle(150);
            Testing::BeforePress();
            input.MouseClick(button);
            Testing::Settle(300);
        };
        wxListCtrl* list = dialog.GetProductList();
        ASSERT_EQ(list->GetItemCount(), 2);
        const long row = list->FindItem(-1, "Bracket");
        ASSERT_GE(row, 0);
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect));
        clickAt(list, rect, wxMOUSE_BTN_LEFT);
        ASSERT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), row) << "the click selects the row";
        input.Char(WXK_DELETE);
        Testing::Settle(300);
        EXPECT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(list->FindItem(-1, "Bracket"), -1);

        // The tree's item of the open part, right-clicked: its menu's one command by keys.
        DataCenterTree* tree = dialog.GetTree();
        wxTreeItemIdValue cookie;
        wxTreeItemId item = tree->GetFirstChild(tree->GetRootFolderItem(), cookie);
        while (item.IsOk() && tree->GetItemText(item) != "Plate")
            item = tree->GetNextChild(tree->GetRootFolderItem(), cookie);
        ASSERT_TRUE(item.IsOk());
        ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
        wxTimer keys;
        keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            input.Char(WXK_DOWN);
            input.Char(WXK_RETURN);
        });
        keys.StartOnce(600);
        clickAt(tree, rect, wxMOUSE_BTN_RIGHT);
        Testing::Settle(300);
        EXPECT_EQ(answers.Pending(), 0u) << "the confirmation and the box that refuses";
        Press(&dialog, DataCenterDlg::CancelButton);
    }));
    const std::vector<std::string> texts = answers.AnsweredTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Delete \"Bracket\" from the data center? A part or task goes with its file unless another "
                        "folder or a stored task still uses it.");
    EXPECT_EQ(texts[1].rfind("Delete \"Plate\" from the data center?", 0), 0u) << texts[1];
    EXPECT_EQ(texts[2], "\"Plate\" is open in the program: close it before deleting it.");
    EXPECT_EQ(names(), std::vector<std::string>{"Plate"});
    EXPECT_FALSE(fs::exists(QvFileHelper::GetPartDBPath(bracket->GetDataID())));
    EXPECT_TRUE(fs::is_regular_file(QvFileHelper::GetPartDBPath(plate)));
}

TEST_F(QvAppCommands, OpenDataItemOpensByTypeAndLeavesTheSendersItemAsItWas)
{
    DataItem sent(7001, DataCenterItemWriter::WorkspaceFolderID, DATANODE_TASK, "order", 1, 2);
    sent.SetItemPath("My Workspace");
    sent.SetModified(1);
    const DataItem before = sent;
    PostOpenDataItem(sent);
    sent.SetDataType(DATANODE_PART); // the sender's later change does not reach the message
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(ProbeCalls(), std::vector<std::string>{"task open 7001"});
    EXPECT_EQ(sent.GetID(), before.GetID());
    EXPECT_EQ(sent.GetName(), "order");
    EXPECT_EQ(sent.GetItemPath(), "My Workspace");
    EXPECT_EQ(sent.IsModified(), 1);

    DataItem other(7002, DataCenterItemWriter::WorkspaceFolderID, static_cast<DATANODE_TYPE>(7), "odd", 0, 0);
    PostOpenDataItem(other);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(ProbeCalls().size(), 1u) << "another type opens nothing";
}

// The other programs: a stub that listens and records what it gets, placed in the product folder.
class QvAppOtherPrograms : public QvAppCommands {
protected:
    void SetUp() override
    {
        QvAppCommands::SetUp();
        m_log = m_runtime.Path() / "peer.log";
        setenv("QV_PEER_LOG", m_log.c_str(), 1);
    }
    void TearDown() override
    {
        QvAppCommands::TearDown();
        for (const char* name : {QvApp::KnowledgeBaseProgram, QvApp::TemplateDesignProgram}) {
            const IntegerListPtr running = ProcessMgr::IsProcessRun(Place(name, false));
            for (int64_t pid : *running)
                ProcessMgr::KillProcess(static_cast<int>(pid));
        }
        unsetenv("QV_PEER_LOG");
    }
    std::string Place(const char* name, bool copy = true) const
    {
        const fs::path program = m_install.Root() / name;
        if (copy)
            fs::copy_file(QV_MESSAGE_PEER, program, fs::copy_options::overwrite_existing);
        return program.string();
    }
    size_t Running(const char* name) const { return ProcessMgr::IsProcessRun(Place(name, false))->size(); }
    std::vector<std::pair<int, int>> Received() const
    {
        std::vector<std::pair<int, int>> records;
        const std::string bytes = Bytes(m_log);
        for (size_t at = 0; at + sizeof(WndMsg) <= bytes.size(); at += sizeof(WndMsg)) {
            WndMsg message;
            std::memcpy(&message, bytes.data() + at, sizeof message);
            records.emplace_back(message.code, message.argument);
        }
        return records;
    }
    // The stub writes its record on its own main thread after answering.
    bool WaitForRecords(size_t count) const
    {
        for (int i = 0; i < 500 && Received().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return Received().size() >= count;
    }
    fs::path m_log;
};

TEST_F(QvAppOtherPrograms, ALibraryPageStartsTheKnowledgeBaseProgramOnceAndTheRunningOneGetsEveryRequest)
{
    Place(QvApp::KnowledgeBaseProgram);
    Command(QvApp::ExpertPageCommand);
    EXPECT_EQ(Running(QvApp::KnowledgeBaseProgram), 1u);
    ASSERT_TRUE(WaitForRecords(1));
    EXPECT_EQ(Received(), (std::vector<std::pair<int, int>>{{17080, 17012}}));

    Command(QvApp::ExpertPageCommand);
    Command(QvApp::MaterialPageCommand);
    EXPECT_EQ(Running(QvApp::KnowledgeBaseProgram), 1u) << "no second one";
    ASSERT_TRUE(WaitForRecords(3));
    EXPECT_EQ(Received(), (std::vector<std::pair<int, int>>{{17080, 17012}, {17080, 17012}, {17080, 17013}}));
}

TEST_F(QvAppOtherPrograms, TheDesignerStartsOnlyWhenItIsNotRunningAndIsToldNothing)
{
    Place(QvApp::TemplateDesignProgram);
    Command(QvApp::TemplateDesignerCommand);
    EXPECT_EQ(Running(QvApp::TemplateDesignProgram), 1u);
    Command(QvApp::TemplateDesignerCommand);
    EXPECT_EQ(Running(QvApp::TemplateDesignProgram), 1u);
    EXPECT_TRUE(Received().empty());
}

TEST_F(QvAppOtherPrograms, AKnowledgeBaseProgramThatCannotStartIsNotReported)
{
    ScopedMessageBoxAnswers answers({});
    Command(QvApp::MachinePageCommand); // no program in the folder
    EXPECT_TRUE(answers.AnsweredTexts().empty());
    EXPECT_TRUE(Received().empty());
}

} // namespace
} // namespace Quorvant
