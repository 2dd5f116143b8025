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
#include "basedata/ui/SelectDataCenterFolderDlg.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "basedata/QvFileHelper.h"
#include "basedata/ui/DataCenterTree.h"
#include "datamanager/DataItemTracker.h"
#include "datamanager/RecentDataLoader.h"
#include "datamanager/ui/DataCenterDlg.h"
#include "frame/ui/NestingDlg.h"
#include "frame/ui/DocManager.h"
#include "frame/ui/FrameMessages.h"
#include "frame/ui/PartDocument.h"
#include "frame/ui/PartView.h"
#include "frame/ui/ProgramPrintSetup.h"
#include "frame/ui/ReportPrintWnd.h"
#include "frame/ui/StartPagePanel.h"
#include "frame/ui/tests/ViewInput.h"
#include "frame/ui/TaskDocument.h"
#include "frame/TaskManager.h"
#include "frame/ui/CMainFrame.h"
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

#include <wx/aui/auibook.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/menu.h>
#include <wx/statbox.h>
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

// The data center's "Product List" frame in its template.
constexpr int ProductListBox = 4005;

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
        m_app->SetDocumentClasses(m_partClass, m_taskClass);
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
    wxClassInfo* m_taskClass = CLASSINFO(ProbeTaskDocument);

    boost::shared_ptr<DBConnect> Main() const { return DataBaseMgr::pDataBaseMgr->GetMainDBConnect(); }
    // A stored part or task in "My Workspace".
    DataItemPtr Store(int64_t dataId, DATANODE_TYPE type, const std::string& name)
    {
        auto item = boost::make_shared<DataItem>(dataId, DataCenterItemWriter::WorkspaceFolderID, type, name, 0, 0);
        EXPECT_TRUE(DataCenterItemWriter::CreateDataCenterItem(Main(), item, 1));
        return item;
    }

    // The same with an empty file of its kind, as a saved part or task has.
    DataItemPtr StoreWithFile(int64_t dataId, DATANODE_TYPE type, const std::string& name)
    {
        EXPECT_TRUE(type == DATANODE_TASK ? QvFileHelper::CreateEmptyTaskDB(dataId)
                                          : QvFileHelper::CreateEmptyPrtDB(dataId));
        return Store(dataId, type, name);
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
        StoreWithFile(dataId, i == 10 ? DATANODE_TASK : DATANODE_PART, name);
        list->push_back(boost::make_shared<RecentData>(100 + i, dataId, "My Workspace\\" + name));
    }
    UIManager::GetInstance()->UpdateRecentDataMenu();
    ASSERT_EQ(list->size(), 11u);
    // The third goes from the data center while the list shows it.
    ASSERT_TRUE(DataCenterItemWriter::DeleteDataItemByDataID(Main(), 6002, 1));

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
    // Stored with the change, not only at Exit: a program killed now keeps it.
    const RecentDataListPtr stored = RecentDataLoader::LoadRecentData(Main());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 10u);
    EXPECT_FALSE(stored->GetItemByID(102));
    EXPECT_TRUE(stored->GetItemByID(110));

    list->insert(list->begin(), boost::make_shared<RecentData>(99, 5999, "My Workspace\\first"));
    StoreWithFile(5999, DATANODE_PART, "first");
    Command(QvApp::RecentDataLastCommand);
    EXPECT_EQ(ProbeCalls(), std::vector<std::string>{"task open 6010"}) << "the eleventh entry";
    Command(QvApp::RecentDataFirstCommand);
    EXPECT_EQ(ProbeCalls().back(), "part open 5999");
    EXPECT_EQ(answers.AnsweredTexts().size(), 1u);
}

// The start page at 1024 x 768 with eleven recent entries: the last one is below the window,
// and the wheel over the page scrolls it into sight.
TEST_F(QvAppCommands, TheStartPageScrollsToTheLastRecentEntryByTheWheel)
{
    const RecentDataListPtr list = DataItemTracker::GetInstance()->GetRecentData();
    list->clear();
    for (int i = 0; i < 11; ++i) {
        StoreWithFile(7000 + i, DATANODE_PART, "entry" + std::to_string(i));
        list->push_back(boost::make_shared<RecentData>(200 + i, 7000 + i, "My Workspace\\entry" + std::to_string(i)));
    }
    m_app->GetMainFrame()->SetSize(1024, 768);
    UIManager::GetInstance()->UpdateRecentDataMenu();
    Testing::Settle(200);
    StartPagePanel* page = nullptr;
    std::vector<wxWindow*> windows{m_app->GetMainFrame()};
    while (!windows.empty() && !page) {
        wxWindow* window = windows.back();
        windows.pop_back();
        page = dynamic_cast<StartPagePanel*>(window);
        for (wxWindow* child : window->GetChildren())
            windows.push_back(child);
    }
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsShownOnScreen());
    wxWindow* last = page->FindWindow(1010);
    ASSERT_NE(last, nullptr) << "the eleventh link";
    const auto lastInSight = [&] {
        const wxRect visible = page->GetScreenRect();
        return visible.Contains(last->GetScreenRect());
    };
    ASSERT_FALSE(lastInSight()) << "the list reaches below the window at 1024 x 768";

    Testing::XButtons buttons;
    ASSERT_TRUE(buttons.IsReady());
    Testing::Input input;
    input.Sim().MouseMove(page->GetScreenRect().GetPosition() + wxPoint(page->GetClientSize().x - 40, 200));
    Testing::Settle(50);
    for (int turn = 0; turn < 60 && !lastInSight(); ++turn)
        buttons.Wheel(-1);
    EXPECT_TRUE(lastInSight()) << "scrolled to " << page->GetViewStart().y;
    EXPECT_GT(page->GetViewStart().y, 0);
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

// The data center worked with real input: clicks, right clicks, keys and drags on the dialog's
// tree and product list. Plate is the part open in the program, Bracket a stored part, both in
// "My Workspace".
class QvAppDataCenter : public QvAppRealPart {
protected:
    void SetUp() override
    {
        QvAppRealPart::SetUp();
        ASSERT_TRUE(NewPart(QvApp::NewPartDocCommand, false));
        ASSERT_TRUE(AnswerModal<DataSaveInfoDlg>([this] { Command(QvApp::SaveCommand); }, SaveUnder("Plate")));
        const auto* open = dynamic_cast<PartDocument*>(DocManager::GetActiveDocument());
        ASSERT_TRUE(open && open->GetDataItem());
        m_plate = open->GetDataItem()->GetDataID();
        m_bracket = PartManager::SaveNewPart(PartBuilder::BuildRectPart("Bracket", 100, 50, PartDocument::DefaultConfigID()),
                                             DataCenterItemLoader::LoadProductTree(Main()), 0);
        ASSERT_TRUE(m_bracket);
        ASSERT_TRUE(fs::is_regular_file(QvFileHelper::GetPartDBPath(m_bracket->GetDataID())));
    }

    // A folder stored under another.
    int64_t Folder(const std::string& name, int64_t parent = DataCenterItemWriter::WorkspaceFolderID)
    {
        auto folder = boost::make_shared<FolderNode>(parent, name, boost::make_shared<DataCenterItemList>(), 0, 0);
        EXPECT_TRUE(DataCenterItemWriter::CreateDataCenterItem(Main(), folder, 1));
        return folder->GetID();
    }
    // The stored items as "path\name", sorted.
    std::vector<std::string> Stored() const
    {
        std::vector<std::string> stored;
        std::vector<FolderNodePtr> folders{DataCenterItemLoader::LoadProductTree(Main())};
        while (!folders.empty()) {
            const FolderNodePtr folder = folders.back();
            folders.pop_back();
            for (const IDataCenterItemPtr& item : *folder->GetSubItemList()) {
                stored.push_back(item->GetFullPath());
                if (item->IsFolder())
                    folders.push_back(boost::dynamic_pointer_cast<FolderNode>(item));
            }
        }
        std::sort(stored.begin(), stored.end());
        return stored;
    }
    // Plate and Bracket are the recent data (the program notes a part when its window is made
    // active, so the order of the two changes on the way).
    void NoteRecent()
    {
        DataItemTracker::GetInstance()->NoteRecentData(m_plate, "My Workspace\\Plate");
        DataItemTracker::GetInstance()->NoteRecentData(m_bracket->GetDataID(), "My Workspace\\Bracket");
        UIManager::GetInstance()->UpdateRecentDataMenu();
    }
    // The recent data as the File menu and the start page show them, sorted.
    static std::vector<std::string> MenuEntries()
    {
        std::vector<std::string> entries;
        if (wxMenu* menu = UIManager::GetInstance()->GetRecentDataMenu())
            for (int id = UIManager::RecentDataFirstCommand; id < UIManager::RecentDataFirstCommand + 11; ++id)
                if (wxMenuItem* item = menu->FindItem(id))
                    entries.push_back(item->GetItemLabelText().AfterFirst(' ').utf8_string());
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    std::vector<std::string> StartPageLinks() const
    {
        std::vector<std::string> links;
        std::vector<wxWindow*> windows{m_app->GetMainFrame()};
        while (!windows.empty()) {
            wxWindow* window = windows.back();
            windows.pop_back();
            if (auto* link = dynamic_cast<wxHyperlinkCtrl*>(window))
                links.push_back(link->GetLabel().utf8_string());
            for (wxWindow* child : window->GetChildren())
                windows.push_back(child);
        }
        std::sort(links.begin(), links.end());
        return links;
    }
    // The data center opened from the program's command, worked by the steps, then cancelled.
    void InDataCenter(const std::function<void(DataCenterDlg&)>& steps)
    {
        EXPECT_TRUE(AnswerModal<DataCenterDlg>([this] { Command(QvApp::OpenDataCenterCommand); },
                                               [&](DataCenterDlg& dialog) {
                                                   Testing::Settle(200);
                                                   steps(dialog);
                                                   Press(&dialog, DataCenterDlg::CancelButton);
                                               }));
    }
    // A point on the label of the tree's item of that path ("My Workspace\...").
    static wxPoint OnItem(DataCenterTree* tree, const wxString& path)
    {
        const wxTreeItemId item = tree->GetTreeItemByPath(path);
        EXPECT_TRUE(item.IsOk()) << path;
        wxRect rect;
        if (item.IsOk())
            tree->GetBoundingRect(item, rect, true);
        return wxPoint(rect.x + 8, rect.y + rect.height / 2);
    }
    static wxPoint OnRow(wxListCtrl* list, const wxString& name)
    {
        const long row = list->FindItem(-1, name);
        EXPECT_GE(row, 0) << name;
        wxRect rect;
        list->GetItemRect(row, rect);
        return wxPoint(rect.x + 12, rect.y + rect.height / 2);
    }
    // The name editor that F2 or "Rename" opened, with the focus.
    static wxTextCtrl* Editor()
    {
        Testing::YieldUntil([] { return dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()) != nullptr; }, 1000);
        return dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    }
    // Types the name over the editor's text and ends it with Enter.
    void TypeName(const char* name)
    {
        wxTextCtrl* editor = Editor();
        ASSERT_NE(editor, nullptr) << "a name editor";
        m_input.Key('a', wxMOD_CONTROL);
        m_input.Type(name);
        m_input.Key(WXK_RETURN);
        Testing::Settle(200);
    }
    // Right-clicks the point and chooses the menu's command by its place (1 "Delete", 2
    // "Rename", 3 "Move to...") with the keys.
    void ChooseFromMenu(wxWindow* window, const wxPoint& point, int place)
    {
        // The keys go once the menu is open.
        wxWindow* top = wxGetTopLevelParent(window);
        wxTimer keys;
        keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (int i = 0; i < place; ++i)
                m_input.Sim().Char(WXK_DOWN);
            m_input.Sim().Char(WXK_RETURN);
        });
        const auto opened = [&](wxMenuEvent& event) {
            event.Skip();
            if (event.GetMenu() && !keys.IsRunning())
                keys.StartOnce(250);
        };
        top->Bind(wxEVT_MENU_OPEN, opened);
        m_input.PointAt(window, point);
        Testing::BeforePress();
        m_input.Sim().MouseClick(wxMOUSE_BTN_RIGHT);
        Testing::Settle(900);
        top->Unbind(wxEVT_MENU_OPEN, opened);
    }
    void Drag(DataCenterTree* tree, const wxString& from, const wxString& to, bool ctrl = false)
    {
        const wxPoint start = OnItem(tree, from), end = OnItem(tree, to);
        m_input.PointAt(tree, start);
        Testing::BeforePress();
        if (ctrl)
            m_input.Sim().KeyDown(WXK_CONTROL);
        m_input.Sim().MouseDown();
        Testing::Settle(100);
        // Downwards or upwards first, past the drag threshold, then onto the target.
        const int step = end.y > start.y ? 1 : -1;
        for (int y = 1; y <= 12; y += 3) {
            m_input.Sim().MouseMove(tree->ClientToScreen(wxPoint(start.x, start.y + step * y)));
            Testing::Settle(40);
        }
        for (int i = 1; i <= 6; ++i) {
            m_input.Sim().MouseMove(tree->ClientToScreen(start + (end - start) * i / 6));
            Testing::Settle(40);
        }
        m_input.Sim().MouseUp();
        if (ctrl)
            m_input.Sim().KeyUp(WXK_CONTROL);
        Testing::Settle(600);
    }

    Testing::Input m_input;
    int64_t m_plate = 0;
    DataItemPtr m_bracket;
};

// Deleting: a part of the product list clicked and the Delete key pressed goes with its file
// after the question, and leaves the recent data (menu and start page); the open part
// right-clicked in the tree and "Delete" chosen is refused at once, with no question.
TEST_F(QvAppDataCenter, TheDataCenterDeletesByKeyAndMenuButNotWhatIsOpen)
{
    NoteRecent();
    ASSERT_EQ(MenuEntries(), (std::vector<std::string>{"My Workspace\\Bracket", "My Workspace\\Plate"}));
    ASSERT_EQ(StartPageLinks(), (std::vector<std::string>{"My Workspace\\Bracket", "My Workspace\\Plate"}));

    ScopedMessageBoxAnswers answers({IDYES, IDOK});
    InDataCenter([&](DataCenterDlg& dialog) {
        wxListCtrl* list = dialog.GetProductList();
        ASSERT_EQ(list->GetItemCount(), 2);
        m_input.ClickAt(list, OnRow(list, "Bracket"));
        ASSERT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), list->FindItem(-1, "Bracket"))
            << "the click selects the row";
        m_input.Key(WXK_DELETE);
        EXPECT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(list->FindItem(-1, "Bracket"), -1);
        // The tree's item of the open part, right-clicked: its menu's first command.
        ChooseFromMenu(dialog.GetTree(), OnItem(dialog.GetTree(), "My Workspace\\Plate"), 1);
        EXPECT_EQ(answers.Pending(), 0u) << "the confirmation and the box that refuses";
    });
    EXPECT_EQ(answers.AnsweredTexts(),
              (std::vector<std::string>{"Delete \"Bracket\" from the data center? A part or task goes with its file "
                                        "unless another folder or a stored task still uses it.",
                                        "\"Plate\" is open in the program: close it before deleting it."}))
        << "the refusal comes before any question";
    EXPECT_EQ(Stored(), (std::vector<std::string>{"My Workspace\\Parts Library", "My Workspace\\Plate"}));
    EXPECT_FALSE(fs::exists(QvFileHelper::GetPartDBPath(m_bracket->GetDataID())));
    EXPECT_TRUE(fs::is_regular_file(QvFileHelper::GetPartDBPath(m_plate)));
    EXPECT_EQ(MenuEntries(), std::vector<std::string>{"My Workspace\\Plate"}) << "the deleted part is not offered";
    EXPECT_EQ(StartPageLinks(), std::vector<std::string>{"My Workspace\\Plate"});
}

// A document open already and opened again, from the recent data (File menu and start page)
// or the data center, is not opened a second time: its one tab comes forward.
class QvAppOneTab : public QvAppDataCenter {
protected:
    QvAppOneTab() { m_taskClass = CLASSINFO(TaskDocument); }

    size_t Tabs() const
    {
        wxAuiNotebook* notebook = m_app->GetMainFrame()->GetNotebook();
        return notebook ? notebook->GetPageCount() : 0;
    }
    wxDocument* Front() const
    {
        wxAuiNotebook* notebook = m_app->GetMainFrame()->GetNotebook();
        const int page = notebook ? notebook->GetSelection() : -1;
        auto* child = page >= 0 ? dynamic_cast<wxDocChildFrameAnyBase*>(notebook->GetPage(static_cast<size_t>(page)))
                                : nullptr;
        return child ? child->GetDocument() : nullptr;
    }
    size_t DocumentsOf(int64_t dataId) const
    {
        size_t count = 0;
        for (wxDocument* doc : m_app->GetDocManager()->GetDocumentsVector()) {
            const auto* part = dynamic_cast<PartDocument*>(doc);
            const auto* task = dynamic_cast<TaskDocument*>(doc);
            const DataItemPtr item = part ? part->GetDataItem() : task ? task->GetDataItem() : DataItemPtr();
            count += item && item->GetDataID() == dataId ? 1 : 0;
        }
        return count;
    }
    // The recent entry of the path, as the File menu lists it.
    void OpenRecent(const std::string& path)
    {
        const RecentDataListPtr list = DataItemTracker::GetInstance()->GetRecentData();
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i]->GetDataPath() == path) {
                Command(QvApp::RecentDataFirstCommand + static_cast<int>(i));
                Testing::Settle(100);
                return;
            }
        ADD_FAILURE() << "no recent entry " << path;
    }
    // A double click on the item's row of the data center's product list.
    void OpenInDataCenter(const char* name)
    {
        EXPECT_TRUE(AnswerModal<DataCenterDlg>([this] { Command(QvApp::OpenDataCenterCommand); },
                                               [&](DataCenterDlg& dialog) {
                                                   Testing::Settle(200);
                                                   DataCenterTree* tree = dialog.GetTree();
                                                   m_input.ClickAt(tree, OnItem(tree, "My Workspace"));
                                                   wxListCtrl* list = dialog.GetProductList();
                                                   m_input.DoubleClickAt(list, OnRow(list, name));
                                               }));
        Testing::Settle(100);
    }
};

TEST_F(QvAppOneTab, ATaskOrPartOpenAlreadyBringsItsOneTabForwardFromRecentAndTheDataCenter)
{
    std::string error;
    const DataItemPtr order =
        TaskManager::SaveNewTask(boost::make_shared<Task>("Order"), DataCenterItemLoader::LoadProductTree(Main()), error);
    ASSERT_TRUE(order) << error;
    DataItemTracker::GetInstance()->NoteRecentData(order->GetDataID(), "My Workspace\\Order");
    NoteRecent();

    OpenRecent("My Workspace\\Order");
    ASSERT_EQ(DocumentsOf(order->GetDataID()), 1u);
    wxDocument* const task = Front();
    ASSERT_NE(dynamic_cast<TaskDocument*>(task), nullptr) << "the task opened in front";
    const size_t tabs = Tabs();

    // (the road, the document opened again) with another document in front before each.
    const struct {
        const char* road;
        std::function<void()> open;
        int64_t dataId;
    } roads[] = {
        {"recent task", [&] { OpenRecent("My Workspace\\Order"); }, order->GetDataID()},
        {"data center task", [&] { OpenInDataCenter("Order"); }, order->GetDataID()},
        {"recent part", [&] { OpenRecent("My Workspace\\Plate"); }, m_plate},
        {"data center part", [&] { OpenInDataCenter("Plate"); }, m_plate},
        {"recent task again", [&] { OpenRecent("My Workspace\\Order"); }, order->GetDataID()},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        OpenRecent("My Workspace\\Bracket");
        ASSERT_NE(Front(), nullptr);
        const size_t before = Tabs();
        road.open();
        EXPECT_EQ(DocumentsOf(road.dataId), 1u) << "one document";
        EXPECT_EQ(Tabs(), before) << "no second tab";
        const auto* front = dynamic_cast<COrvaneDoc*>(Front());
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front, DocManager::FindOpenDocument(road.dataId == m_plate ? DataItem(m_plate, 0, DATANODE_PART, "", 0, 0)
                                                                             : *order))
            << "its tab in front";
        EXPECT_EQ(DocManager::GetActiveDocument(), front) << "and its view the active one";
    }
    EXPECT_EQ(Tabs(), tabs + 1) << "Bracket's tab, opened once, besides";
    EXPECT_EQ(DocumentsOf(m_bracket->GetDataID()), 1u);
}

// The folder tree stands at the left, the product list at the right inside its "Product List"
// frame, each with room for its items.
TEST_F(QvAppDataCenter, TheFolderTreeStandsBesideTheProductListInItsFrame)
{
    InDataCenter([&](DataCenterDlg& dialog) {
        const wxRect tree = dialog.GetTree()->GetScreenRect(), list = dialog.GetProductList()->GetScreenRect();
        auto* frame = dynamic_cast<wxStaticBox*>(dialog.FindWindow(ProductListBox));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetLabel(), "Product List");
        EXPECT_TRUE(frame->GetScreenRect().Contains(list)) << "the frame holds the list";
        EXPECT_FALSE(frame->GetScreenRect().Intersects(tree)) << "and not the tree";
        EXPECT_LT(tree.GetRight(), list.GetLeft()) << "the tree at the left of the list";
        for (const wxRect& rect : {tree, list})
            EXPECT_GE(rect.height, 10 * dialog.GetCharHeight()) << "room for ten rows";
    });
}

// The tree and the product list choose one thing together: a part clicked in the tree is the
// list's chosen row, a folder clicked leaves no row chosen, so that Open opens what the tree
// shows chosen, not a row clicked before.
TEST_F(QvAppDataCenter, AClickInTheTreeIsWhatTheListAndOpenChoose)
{
    const auto chosenRow = [](wxListCtrl* list) { return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); };
    EXPECT_TRUE(AnswerModal<DataCenterDlg>([this] { Command(QvApp::OpenDataCenterCommand); }, [&](DataCenterDlg& dialog) {
        Testing::Settle(200);
        DataCenterTree* tree = dialog.GetTree();
        wxListCtrl* list = dialog.GetProductList();
        // (row clicked first, tree item clicked then, the row chosen after it)
        const struct {
            const char* row;
            const char* item;
            const char* chosen;
        } cases[] = {{"Plate", "My Workspace", nullptr},
                     {"Plate", "My Workspace\\Bracket", "Bracket"},
                     {"Bracket", "My Workspace\\Parts Library", nullptr},
                     {"Bracket", "My Workspace\\Plate", "Plate"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.row) + " then " + c.item);
            if (list->GetItemCount() == 0)
                m_input.ClickAt(tree, OnItem(tree, "My Workspace"));
            m_input.ClickAt(list, OnRow(list, c.row));
            ASSERT_EQ(chosenRow(list), list->FindItem(-1, c.row));
            m_input.ClickAt(tree, OnItem(tree, c.item));
            EXPECT_EQ(chosenRow(list), c.chosen ? list->FindItem(-1, c.chosen) : -1L);
        }
        // Plate's row clicked, Bracket chosen in the tree, then Open clicked.
        m_input.ClickAt(list, OnRow(list, "Plate"));
        m_input.ClickAt(tree, OnItem(tree, "My Workspace\\Bracket"));
        m_input.ClickOn(dialog.FindWindow(DataCenterDlg::OpenButton));
    }));
    const auto* active = dynamic_cast<PartDocument*>(DocManager::GetActiveDocument());
    ASSERT_TRUE(active && active->GetDataItem());
    EXPECT_EQ(active->GetDataItem()->GetDataID(), m_bracket->GetDataID()) << "Open opened the part chosen in the tree";
}

// A double click on a part in the tree opens it, as one on its row of the list does; one on a
// folder opens or closes the folder and leaves the dialog up.
TEST_F(QvAppDataCenter, ADoubleClickOnAPartInTheTreeOpensIt)
{
    EXPECT_TRUE(AnswerModal<DataCenterDlg>([this] { Command(QvApp::OpenDataCenterCommand); }, [&](DataCenterDlg& dialog) {
        Testing::Settle(200);
        DataCenterTree* tree = dialog.GetTree();
        m_input.DoubleClickAt(tree, OnItem(tree, "My Workspace\\Parts Library"));
        Testing::Settle(200);
        EXPECT_TRUE(dialog.IsModal()) << "a folder does not end the dialog";
        m_input.DoubleClickAt(tree, OnItem(tree, "My Workspace\\Bracket"));
    }));
    const auto* active = dynamic_cast<PartDocument*>(DocManager::GetActiveDocument());
    ASSERT_TRUE(active && active->GetDataItem());
    EXPECT_EQ(active->GetDataItem()->GetDataID(), m_bracket->GetDataID()) << "the double click opened Bracket";
}

// Renaming: F2 on a folder of the tree and "Rename" from the product list's menu edit the name in
// place; Enter stores it, and the recent data follow. A fixed folder and the open part are
// refused before any editor opens; a name that is taken or empty is refused with a box and the
// old name stays.
TEST_F(QvAppDataCenter, TheDataCenterRenamesByF2AndByTheMenu)
{
    Folder("Sheets");
    NoteRecent();
    ScopedMessageBoxAnswers answers({IDOK, IDOK, IDOK, IDOK});
    InDataCenter([&](DataCenterDlg& dialog) {
        DataCenterTree* tree = dialog.GetTree();
        wxListCtrl* list = dialog.GetProductList();
        m_input.ClickAt(tree, OnItem(tree, "My Workspace\\Sheets"));
        m_input.Key(WXK_F2);
        TypeName("Cut parts");
        EXPECT_TRUE(tree->GetTreeItemByPath("My Workspace\\Cut parts").IsOk()) << "the tree shows the new name";

        m_input.ClickAt(tree, OnItem(tree, "My Workspace"));
        ChooseFromMenu(list, OnRow(list, "Bracket"), 2);
        TypeName("  Bracket 2 ");
        EXPECT_GE(list->FindItem(-1, "Bracket 2"), 0) << "trimmed";

        // Refused before the editor: the root, the open part.
        m_input.ClickAt(tree, OnItem(tree, "My Workspace"));
        m_input.Key(WXK_F2);
        m_input.ClickAt(list, OnRow(list, "Plate"));
        m_input.Key(WXK_F2);
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()), nullptr) << "no editor opened";
        // Refused after it: a name another item of the folder bears, an empty one.
        m_input.ClickAt(list, OnRow(list, "Bracket 2"));
        m_input.Key(WXK_F2);
        TypeName("Cut parts");
        m_input.ClickAt(list, OnRow(list, "Bracket 2"));
        m_input.Key(WXK_F2);
        ASSERT_NE(Editor(), nullptr);
        m_input.Key('a', wxMOD_CONTROL);
        m_input.Key(WXK_DELETE);
        m_input.Key(WXK_RETURN);
        Testing::Settle(200);
        EXPECT_EQ(answers.Pending(), 0u);
        EXPECT_GE(list->FindItem(-1, "Bracket 2"), 0) << "the old name stays";
    });
    EXPECT_EQ(answers.AnsweredTexts(),
              (std::vector<std::string>{"The folder \"My Workspace\" cannot be renamed.",
                                        "\"Plate\" is open in the program: close it before renaming it.",
                                        "The folder \"My Workspace\" already holds an item named \"Cut parts\".",
                                        "A name cannot be empty: \"Bracket 2\" keeps its name."}));
    EXPECT_EQ(Stored(), (std::vector<std::string>{"My Workspace\\Bracket 2", "My Workspace\\Cut parts",
                                                  "My Workspace\\Parts Library", "My Workspace\\Plate"}));
    EXPECT_EQ(MenuEntries(), (std::vector<std::string>{"My Workspace\\Bracket 2", "My Workspace\\Plate"}))
        << "the recent data follow the rename";
}

// Moving: Bracket dragged onto a folder of the tree, a folder dragged onto another, and "Move
// to..." with the folder chosen in "Select Folder". A folder moved below itself, the parts
// library, the open part and a copy by Ctrl-dragging are refused with a box.
TEST_F(QvAppDataCenter, TheDataCenterMovesByDragAndByMoveTo)
{
    Folder("Archive");
    Folder("Sheets");
    NoteRecent();
    ScopedMessageBoxAnswers answers({IDOK, IDOK, IDOK, IDOK});
    // "Move to..." from the item's menu, "Select Folder" answered with the folder of the path
    // (its folders opened on the way). The dialog comes up inside the menu's command, where
    // only timers reach it.
    const auto moveTo = [this](DataCenterTree* tree, const wxString& item, const wxString& path) {
        bool answered = false;
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* choose = dynamic_cast<SelectDataCenterFolderDlg*>(window);
                if (!choose || !choose->IsModal())
                    continue;
                poll.Stop();
                answered = true;
                QvTreeCtrl* folders = choose->GetTree();
                wxString shown;
                for (const wxString& name : wxSplit(path, '\\', 0)) {
                    shown += (shown.empty() ? "" : "\\") + name;
                    const wxTreeItemId folder = folders->GetTreeItemByPath(shown);
                    EXPECT_TRUE(folder.IsOk()) << shown;
                    if (folder.IsOk())
                        folders->Expand(folder);
                }
                folders->SelectItem(folders->GetTreeItemByPath(path));
                Press(choose, 1);
                return;
            }
        });
        poll.Start(50);
        ChooseFromMenu(tree, OnItem(tree, item), 3);
        poll.Stop();
        EXPECT_TRUE(answered) << "Select Folder for " << item;
    };
    InDataCenter([&](DataCenterDlg& dialog) {
        DataCenterTree* tree = dialog.GetTree();
        wxListCtrl* list = dialog.GetProductList();
        Drag(tree, "My Workspace\\Bracket", "My Workspace\\Archive");
        EXPECT_TRUE(tree->GetTreeItemByPath("My Workspace\\Archive").IsOk());
        Drag(tree, "My Workspace\\Archive", "My Workspace\\Sheets");
        EXPECT_TRUE(tree->GetTreeItemByPath("My Workspace\\Sheets").IsOk());

        // Sheets into Archive, which lies below it now: refused.
        m_input.ClickAt(tree, OnItem(tree, "My Workspace"));
        moveTo(tree, "My Workspace\\Sheets", "My Workspace\\Sheets\\Archive");
        moveTo(tree, "My Workspace\\Sheets", "My Workspace\\Parts Library");
        // Refused before "Select Folder" opens: the parts library, the open part.
        ChooseFromMenu(tree, OnItem(tree, "My Workspace\\Parts Library"), 3);
        m_input.ClickAt(tree, OnItem(tree, "My Workspace"));
        ChooseFromMenu(list, OnRow(list, "Plate"), 3);
        // Ctrl-dragging the open part, selected alone, would copy it.
        m_input.ClickAt(tree, OnItem(tree, "My Workspace\\Plate"));
        // (the press of the drag no second click of a double click, which would open the part)
        wxMilliSleep(static_cast<unsigned long>(std::max(500, wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)) + 100));
        Drag(tree, "My Workspace\\Plate", "My Workspace\\Parts Library", true);
        EXPECT_EQ(answers.Pending(), 0u);
    });
    EXPECT_EQ(answers.AnsweredTexts(),
              (std::vector<std::string>{
                  "The folder \"Sheets\" cannot be moved into itself or into a folder below it.",
                  "The folder \"Parts Library\" cannot be moved.",
                  "\"Plate\" is open in the program: close it before moving it.",
                  "Parts and tasks are moved in the data center, not copied: drag them without Ctrl."}));
    EXPECT_EQ(Stored(), (std::vector<std::string>{
                            "My Workspace\\Parts Library",
                            "My Workspace\\Parts Library\\Sheets",
                            "My Workspace\\Parts Library\\Sheets\\Archive",
                            "My Workspace\\Parts Library\\Sheets\\Archive\\Bracket",
                            "My Workspace\\Plate",
                        }));
    EXPECT_TRUE(fs::is_regular_file(QvFileHelper::GetPartDBPath(m_bracket->GetDataID())));
    EXPECT_EQ(MenuEntries(), (std::vector<std::string>{"My Workspace\\Parts Library\\Sheets\\Archive\\Bracket",
                                                       "My Workspace\\Plate"}))
        << "the recent data follow the move";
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
