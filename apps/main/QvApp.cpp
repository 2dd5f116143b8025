/*
 * Runs the main program from start to exit and routes its menu commands and frame messages to the
 * code that acts on them. InitInstance brings up the options, translations, document templates,
 * main frame and databases in a fixed order, and ExitInstance takes them down, guided by flags
 * that record how far the start got. In between, OnCommand and OnMessage receive the ids bound in
 * the constructor and hand the work on to DocManager, to dialogs or to separate programs. The
 * document manager and its three templates are the state the handlers share.
 */
#include "main/QvApp.h"

#include "main/BackupReminder.h"
#include "main/RecordFolderCopy.h"
#include "main/ShownSheetMap.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/ui/AboutDlg.h"
#include "basedata/ui/HelpVideoDlg.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/DatabaseKey.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "common/ScreenPlacement.h"
#include "common/FileErrorBox.h"
#include "common/ProgramResources.h"
#include "common/TestSeams.h"
#include "common/UiMapSeam.h"
#include "datamanager/DataItemTracker.h"
#include "datamanager/RecentDataLoader.h"
#include "datamanager/RecentDataWriter.h"
#include "datamanager/ui/DataCenterDlg.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/DocManager.h"
#include "frame/ui/FrameMessages.h"
#include "frame/ui/ProgramPrintSetup.h"
#include "frame/ui/PartDocument.h"
#include "frame/ui/PartView.h"
#include "frame/ui/StartPageDoc.h"
#include "frame/ui/StartPageView.h"
#include "basedata/UnsavedCopies.h"
#include "frame/UnsavedWork.h"
#include "frame/ui/TaskDocument.h"
#include "frame/ui/TaskView.h"
#include "frame/ui/UIManager.h"
#include "geometrybase/PolygonProcessor.h"
#include "options/QVOptionLoader.h"
#include "options/ui/QVOptionSheet.h"
#include "reporttemplate/dialogs/ui/DflTplDlg.h"
#include "sheet/SheetProcessor.h"
#include "uilib/CommandManager.h"
#include "uilib/ValInputMgr.h"
#include "uilib/ui/QvMessageBox.h"
#include "uitest/TestCaseWriter.h"
#include "utility/DateHelper.h"
#include "utility/DebugWarner.h"
#include "utility/MessageChannel.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/PathHelper.h"
#include "utility/ProcessMgr.h"
#include "utility/ProcessSpawner.h"
#include "utility/RandomGen.h"
#include "utility/ResourceModule.h"
#include "utility/UnitHelper.h"
#include "utility/WndMsg.h"

#include <wx/config.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/choicdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

// The framework's document manager with the main program's recent-file list of four.
class QvDocManager : public wxDocManager {
public:
    // The base is told not to initialise itself: a virtual call made from the base constructor
    // would reach wxDocManager's own OnCreateFileHistory. Calling Initialize here, with the
    // derived class in place, gets the list of RecentFileCount entries.
    QvDocManager() : wxDocManager(0, false) { Initialize(); }
    // The manager takes ownership of the returned history and deletes it.
    wxFileHistory* OnCreateFileHistory() override { return new wxFileHistory(QvApp::RecentFileCount); }
};

std::string Translate(int id)
{
    return MultiLanguageMgr::GetInstance()->TranslateString(id);
}

} // namespace

QvApp::QvApp()
{
    BindCommands();
}

QvApp::~QvApp() = default;

// Replaces the arguments of the process as the source of files to open. The flag is what counts:
// an empty list given here also keeps OpenCommandLineFiles from reading argv.
void QvApp::SetCommandLineFiles(std::vector<std::string> files)
{
    m_files = std::move(files);
    m_filesGiven = true;
}

// Returns false as soon as a required step fails or a running instance takes over. The steps build
// on one another: the options supply the resolution, the smoothing and the language, the
// translations supply the titles, and the frame is loaded with the document manager. Moving a step
// up means checking what it reads from the earlier ones.
bool QvApp::InitInstance()
{
    // 1. COM: nothing on this platform. A recovery of the data broken off is ended first.
    Programs::EndInterruptedRecovery();
    // 3. (The resolution of step 2 is an option: it follows the options below.)
    RandomGen::Initialize(RandomGen::MixedSeed());
    Step("random");
    // 4. The options.
    Programs::LoadOptions();
    const auto options = QVOptionInfo::GetInstance();
    Step("options");
    // 2. The report resolution of the installation stands for the screen's.
    UnitHelper::Init(options->GetProductParam()->GetReportResolution());
    Step("resolution");
    // 5.
    PolygonProcessor::InitPolygonProcessor(options->GetSheetEditParam()->GetSmoothSwitch(),
                                           options->GetSheetEditParam()->GetSmoothRate());
    Step("polygon");
    // 6. Without the resource module the program goes on with what it finds.
    ResourceModule::Load();
    Step("resources");
    // 7.
    Programs::LoadTranslations(options->GetProductParam()->GetLanguage());
    Step("translation");
    // 8. The single-instance rule, counted under the start-up lock.
    if (HandOverToRunning(Translate(TitleText)))
        return false;
    // 9-11. The profile settings under the translated key; the program's shown name is the
    // product title.
    Programs::UseProfileKey(ProfileKeyText, TitleText);
    Step("profile");
    // 12. The splash, kept up while events run.
    m_splash.SetBitmapToUse(static_cast<unsigned int>(SplashBitmap));
    m_splash.InitInstance();
    // The loop holds the start for m_splashWait but lets pending events through on each pass, so
    // that the splash can paint. The 10 ms sleep keeps it from occupying a processor, and a wait
    // of zero skips the loop.
    const auto splashEnd = std::chrono::steady_clock::now() + m_splashWait;
    while (std::chrono::steady_clock::now() < splashEnd) {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Step("splash");
    // 13. The templates, which the document manager owns.
    m_docManager = new QvDocManager;
    if (wxConfigBase* config = wxConfigBase::Get())
        m_docManager->FileHistoryLoad(*config);
    // The constructor of wxDocTemplate registers the template with the manager, so the pointers
    // kept here own nothing. The pattern also decides what a file on the command line becomes:
    // x.qvpart opens through this template, x.qvtask through the task template. A class set in
    // m_partClass takes the place of PartDocument, while the view class stays the same.
    m_partTemplate = new wxDocTemplate(m_docManager, "Part", "*.qvpart", "", "qvpart", "PartDocument", "PartView",
                                       m_partClass ? m_partClass : CLASSINFO(PartDocument), CLASSINFO(PartView));
    // The start page has no pattern or extension and is invisible, so it is not offered as a kind
    // of file. Step 19 makes its document straight from this pointer.
    m_startPageTemplate = new wxDocTemplate(m_docManager, "Start Page", "", "", "", "StartPageDoc", "StartPageView",
                                            CLASSINFO(StartPageDoc), CLASSINFO(StartPageView), wxTEMPLATE_INVISIBLE);
    m_taskTemplate = new wxDocTemplate(m_docManager, "Task", "*.qvtask", "", "qvtask", "TaskDocument", "TaskView",
                                       m_taskClass ? m_taskClass : CLASSINFO(TaskDocument), CLASSINFO(TaskView));
    Step("templates");
    // 14.
    CMainFrame* frame = new CMainFrame;
    // A frame that fails to load is destroyed here, before AdoptMainFrame and the UI manager get
    // to hold it.
    if (!frame->LoadFrame(CMainFrame::MainFrameResource, wxDEFAULT_FRAME_STYLE, nullptr, m_docManager,
                          wxString::FromUTF8(Translate(TitleText)))) {
        frame->Destroy();
        return false;
    }
    AdoptMainFrame(frame);
    UIManager::GetInstance()->SetMainFrame(frame);
    if (const char* endpoint = Programs::TestSeams::ControllerEndpoint())
        SheetProcessor::SetSendEndpoint(endpoint);
    Step("frame");
    // 15. Only a file to open does anything.
    if (!OpenCommandLineFiles())
        return false;
    // 16. Within the display's work area: on a small screen the frame's default size would
    // reach past its edges, with the ribbon's right end and the status bar out of sight.
    Programs::PlaceOnScreen(frame);
    frame->Show(true);
    frame->Raise();
    // Update paints at once. The database work that follows runs without a return to the event
    // loop, and the frame could otherwise stay blank until it ended.
    frame->Update();
    Step("shown");
    // 17.
    if (!LoadStartupData())
        return false;
    // 18.
    m_splash.HideSplash();
    Step("splash-hidden");
    // 19.
    if (wxDocument* startPage = m_startPageTemplate->CreateDocument(wxString(), wxDOC_NEW)) {
        // CreateDocument of a template builds the document and its view but, unlike the call of
        // that name on the manager, does not run OnNewDocument. The name and the new-document step
        // are therefore done by hand.
        startPage->SetDocumentName(m_startPageTemplate->GetDocumentName());
        startPage->OnNewDocument();
        // The tab says what the page is, not "unnamed1".
        const wxString title = wxString::FromUTF8(Translate(StartPageTitleText));
        // Set after OnNewDocument, which gives a new document a default title and would overwrite
        // this one.
        startPage->SetTitle(title);
        for (wxView* view : startPage->GetViewsVector())
            if (wxWindow* pageFrame = view->GetFrame())
                pageFrame->SetLabel(title);
    }
    Step("start-page");
    // Installed before the offer, so that work reopened from kept copies is covered again from the
    // start. The lambda captures this object and reads the document manager through it, so it must
    // be cleared before either goes; ExitInstance does that before it closes documents.
    Application::SetUnsavedWorkWriter([this] { WriteUnsavedWork(); });
    OfferUnsavedWork();
    // 20.
    Programs::UiMapSeam::Start(MapShownSheet);
    Listen(frame, Translate(TitleText));
    return true;
}

// Opens the files in order and stops at the first that is missing or gives no document; false ends
// the start. Documents opened before that one are left for the exit to close. With no files the
// result is true.
bool QvApp::OpenCommandLineFiles()
{
    if (!m_filesGiven) {
        // Starts at 1 to pass over the program's own name. Empty arguments and those beginning
        // with a dash are not files: of "-x a.qvpart" only the second is opened.
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i].utf8_string();
            if (!arg.empty() && arg[0] != '-')
                m_files.push_back(arg);
        }
    }
    for (const std::string& file : m_files) {
        Step("open-file");
        std::error_code ec;
        // The error_code form does not throw, so a path that cannot be examined counts as missing,
        // and so does a folder.
        if (!fs::is_regular_file(file, ec)) {
            ShowError(FileMissingText, file);
            return false;
        }
        // The framework's own complaints would come as boxes at the next idle time.
        wxLogNull quiet;
        // With wxDOC_SILENT the manager shows no file dialog and picks the template from the
        // file's name.
        if (!m_docManager->CreateDocument(wxString::FromUTF8(file), wxDOC_SILENT))
            return false;
    }
    return true;
}

// Two flags tell ReleaseAppResources how far this got. m_databasesInitialized is set before the
// databases are opened, so that a partly failed opening still leads to CloseDB.
// m_startupDataLoaded is set last, so that a start that broke off does not write recent data it
// never loaded over the stored ones.
bool QvApp::LoadStartupData()
{
    // 1, 2.
    DataBaseMgr* databases = DataBaseMgr::GetInstance();
    m_databasesInitialized = true;
    Step("databases");
    if (!ReportDatabaseFailures())
        return false;
    // Taken only after InitDB has reported no failure; the recent data and both folder checks work
    // through this connection.
    const boost::shared_ptr<DBConnect> main = databases->GetMainDBConnect();
    // 3.
    DataItemTracker::GetInstance()->SetRecentData(RecentDataLoader::LoadRecentData(main));
    // 4.
    UIManager* ui = UIManager::GetInstance();
    ui->GetBarManager().HideAllBar();
    ui->UpdateRecentDataMenu(false); // as loaded: stored again only when it changes
    // 5.
    DataCenterItemWriter::CheckWorkspaceFolder(main);
    DataCenterItemWriter::CheckPartLibraryFolder(main);
    m_startupDataLoaded = true;
    Step("startup-data");
    return true;
}

// Opens the databases and returns true when none failed. Several failures still give one box, for
// the first of them: with two entries in the list, the second is not shown. The splash is hidden
// first so that it does not stay up beside the box.
bool QvApp::ReportDatabaseFailures()
{
    const std::vector<DBOpenFailure> failures = DataBaseMgr::GetInstance()->InitDB();
    if (failures.empty())
        return true;
    m_splash.HideSplash();
    ShowError(DataBaseMgr::FailureTextId(failures.front()), failures.front().path.string());
    return false;
}

void QvApp::ShowError(int textId, const std::string& file)
{
    Programs::ShowFileError(GetMainFrame(), textId, file, TitleText);
}

// Runs the exit work once: when BeginExit refuses, the code already settled is returned and
// nothing is released a second time. The order below matters, since documents use the resources
// and the frame uses the document manager. Code added here belongs before the release of whatever
// it reads.
int QvApp::ExitInstance()
{
    if (!BeginExit())
        return LastExitCode();
    Application::SetUnsavedWorkWriter(nullptr);
    // Documents still open here (a failed start, a session ended without its main window's
    // close) close first, as that close closes them: they use the translations, the databases
    // and the UI manager until they have gone, and those go with the resources.
    if (m_docManager)
        m_docManager->CloseDocuments(true);
    // A process that handed over left InitInstance at step 8, before the UI manager, the databases
    // and the recent data were set up, so there is no session to save or ask about.
    if (!IsHandedOver())
        ReleaseAppResources();
    RandomGen::UnInitialize();
    // The framework's exit work: the recent files are kept and the documents close; a main
    // frame still there (a failed start, a test) goes before the document manager that it
    // routes its events to; the templates go with the manager.
    if (m_docManager)
        if (wxConfigBase* config = wxConfigBase::Get())
            m_docManager->FileHistorySave(*config);
    EndDocuments();
    // The templates have been deleted by now, so the pointers are cleared instead of being left to
    // point at freed objects.
    m_partTemplate = m_startPageTemplate = m_taskTemplate = nullptr;
    m_splash.HideSplash();
    return FinishExit();
}

// The order carries the dependencies. The backup question needs the translations, and saving the
// recent data needs both the open main database and the tracker, so these come before any of them
// is taken down. The answer is kept in a local until the databases are closed. The managers are
// tested before use, so that a start that broke off early passes over what it did not create.
void QvApp::ReleaseAppResources()
{
    // 1.
    if (UIManager::HasInstance())
        UIManager::DestroyInstance();
    // 2. The reminder is about data that were opened: a start that failed before asks nothing.
    const bool backupWanted = m_startupDataLoaded && AskForBackup();
    // 3.
    const boost::shared_ptr<DBConnect> main =
        DataBaseMgr::pDataBaseMgr ? DataBaseMgr::pDataBaseMgr->GetMainDBConnect() : boost::shared_ptr<DBConnect>();
    // All three are needed: a complete start, so that the list is the one loaded and kept up in
    // this session, a connection to write through, and a tracker that still holds the list.
    if (m_startupDataLoaded && main && DataItemTracker::HasInstance()) {
        RecentDataWriter::SaveRecentData(main, DataItemTracker::GetInstance()->GetRecentData());
        Step("recent-data-saved");
    }
    // 4.
    DataItemTracker::DestroyInstance();
    // 5.
    if (m_databasesInitialized && DataBaseMgr::pDataBaseMgr) {
        DataBaseMgr::pDataBaseMgr->CloseDB();
        Step("databases-closed");
    }
    DataBaseMgr::ReleaseInstance();
    // The backup program copies closed files only.
    if (backupWanted)
        StartBackupProgram();
    // 6.
    MultiLanguageMgr::DeleteInstance();
    CommandManager::DestroyInstance();
    ValInputMgr::DestroyInstance();
}

// Gathers the inputs for BackupReminder::Evaluate, stores the stamp when none was recorded, and
// shows the text whose id the result carries. It returns true only for Yes; with nothing due there
// is no box. The program itself is not started here, as the databases are still open.
bool QvApp::AskForBackup()
{
    const auto product = QVOptionInfo::GetInstance()->GetProductParam();
    const int64_t now = DateHelper::GetTickCount();
    std::error_code ec;
    const std::uintmax_t logBytes = fs::file_size(QvFileHelper::GetLogFilePath(), ec);
    // On failure file_size returns the largest uintmax_t, which would pass for an enormous log and
    // make it due. The error code turns that into 0 bytes, so a log that cannot be measured raises
    // no question as long as the limit is above zero.
    const BackupReminder::Result due = BackupReminder::Evaluate(LogMgr::GetDBBackupDate(), now,
                                                                product->GetBackupInterval(), ec ? 0 : logBytes,
                                                                product->GetLogSizeLimit());
    // Stored even when no question follows, so that the days are counted from this exit onwards.
    // Otherwise each later exit would find no date again and start from zero days.
    if (due.storeStamp)
        LogMgr::UpdateDBBackupDate(due.stamp);
    if (!due.question)
        return false;
    Step("backup-asked");
    return QvMessageBox(nullptr, wxString::FromUTF8(Translate(due.question)), wxString::FromUTF8(Translate(TitleText)),
                        MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void QvApp::StartBackupProgram()
{
    Step("backup-started");
    ProcessMgr::RunProcess((QvFolderHelper::GetProductPath() / BackupProgram).string(), BackupStartWait);
}

void QvApp::ShowPlainWarning(const std::string& text)
{
    // The system's own box: not recorded into the test case.
    QvMessageBox(GetMainFrame(), wxString::FromUTF8(text), wxString::FromUTF8(Translate(TitleText)), MB_OK | MB_ICONWARNING,
                 nullptr, true);
}

// Starts recording from the normal mode only; the other two modes get a warning and stay as they
// are. The folder is prepared and set before the mode changes, so that code which sees the
// recording mode finds its folder in place.
void QvApp::StartRecordTestCase()
{
    switch (GetAppRunningMode()) {
    case APP_RUNNING_RECORDING:
        ShowPlainWarning("Quorvant is under recording mode.");
        return;
    case APP_RUNNING_REPLAYING:
        ShowPlainWarning("Cannot start recording mode while replaying test cases.");
        return;
    case APP_RUNNING_NORMAL:
        SetRecordingFolder(PrepareRecordFolder());
        SetAppRunningMode(APP_RUNNING_RECORDING);
        return;
    }
}

// Makes a folder with a random number in its name and fills it with copies of the program's state.
// The returned path ends in a slash.
std::string QvApp::PrepareRecordFolder()
{
    char number[32];
    // An int64_t prints in at most 20 characters with its sign, so 32 bytes hold it and the
    // terminator.
    std::snprintf(number, sizeof number, "%" PRId64, static_cast<int64_t>(RandomGen::genrand64_int63()));
    std::string folder = QvFolderHelper::GetTempPath().string() + number;
    std::error_code ec;
    if (!fs::create_directory(folder, ec))
        DebugWarner::Warn("47841");
    folder += "/";
    const std::string key = DatabaseKey::Get();
    // Copied while the mode is still normal, so the folder holds the three as they were before the
    // first recorded step.
    for (const char* name : {"Data", "Option", "Journal"})
        RecordFolderCopy::CopyFolder(QvFolderHelper::GetProductPath() / name, fs::path(folder) / name, key);
    return folder;
}

// Ends the recording, writes the script into the recording folder and opens that folder. The mode
// goes back to normal first, so that handlers such as OnSave add no further events to the test
// case while the box is up.
void QvApp::StopRecordTestCase()
{
    if (GetAppRunningMode() != APP_RUNNING_RECORDING) {
        ShowPlainWarning("Quorvant is not under recording mode.");
        return;
    }
    SetAppRunningMode(APP_RUNNING_NORMAL);
    ShowPlainWarning("Recording is over, the test case folder for recording result will be opened. You can replay "
                     "test case after restore and restart Quorvant.");
    const std::string folder = GetRecordingFolder();
    // Written before the folder is opened, so that the script is already there when the user sees
    // the folder.
    TestCaseWriter::SaveNewTestCase_V1(GetTestCase().get(), fs::path(folder) / ScriptName);
    if (m_opener)
        m_opener(folder);
    else
        ProcessSpawner::OpenWithDesktop(folder);
}

// Lists the command ids the program takes. An id handled in OnCommand but absent here is not bound
// and would do nothing, so a new command needs an entry in both places. NoActionCommand is listed
// although its handling is the empty default. The result is in ascending order.
std::vector<int> QvApp::BoundCommands()
{
    std::vector<int> commands = {OpenDataCenterCommand, DataImportCommand, NewTaskDocCommand,
                                 NewTaskDocFromNestingCommand, NewPartDocCommand, NewPartDocFromDxfDwgCommand,
                                 NewTaskDocFromCcdPhotoCommand, CamParamCommand, SaveCommand, SaveAsCommand,
                                 HelpVideoCommand, HelpFileCommand, WebSiteCommand, AboutCommand, NoActionCommand,
                                 DefaultTemplatesCommand, TemplateDesignerCommand, MachinePageCommand,
                                 ExpertPageCommand, MaterialPageCommand, OptionsCommand, PrintSetupCommand,
                                 FileNewCommand, FileOpenCommand, FileCloseCommand, FileSaveCommand,
                                 FileSaveAsCommand, AppAboutCommand, AppExitCommand};
    // The range includes both ends, one id for each place in the recent-data menu.
    for (int command = RecentDataFirstCommand; command <= RecentDataLastCommand; ++command)
        commands.push_back(command);
    std::sort(commands.begin(), commands.end());
    return commands;
}

// Binds each command and message number by itself, so that events with other ids pass by this
// object. A new frame message needs an entry here and a case in OnMessage. This runs from the
// constructor, before the templates exist; the handlers read the template pointers only when an
// event arrives.
void QvApp::BindCommands()
{
    for (int command : BoundCommands())
        Bind(wxEVT_MENU, &QvApp::OnCommand, this, command);
    for (int message : {FrameMessage::OpenDataItem, FrameMessage::NewPartFromItem, FrameMessage::NewTaskDocFromNesting,
                        FrameMessage::NewTaskDoc, FrameMessage::NewPartDocFromDxfDwg, FrameMessage::NewPartDoc,
                        FrameMessage::OpenDataCenter, FrameMessage::SaveDocument, FrameMessage::SaveDocumentAs})
        Bind(wxEVT_QV_MESSAGE, &QvApp::OnMessage, this, message);
}

void QvApp::OnCommand(wxCommandEvent& event)
{
    const int command = event.GetId();
    // The recent-data ids are a range and are taken out before the switch, which handles single
    // ids. OnRecentData relies on this check for an id that is not below the first.
    if (command >= RecentDataFirstCommand && command <= RecentDataLastCommand) {
        OnRecentData(command);
        return;
    }
    switch (command) {
    case OpenDataCenterCommand:
    case DataImportCommand:
    case FileOpenCommand:
        OnOpenDataCenter();
        break;
    case FileNewCommand:
        OnNewChoice();
        break;
    case FileCloseCommand:
        OnCloseDocument();
        break;
    case AppExitCommand:
        OnExitProgram();
        break;
    // Leads to the same library page as ExpertPageCommand.
    case CamParamCommand:
        OnShowLibraryPage(WndMsg::OpenExpertLib);
        break;
    case NewTaskDocCommand:
        DocManager::NewTaskDoc(m_taskTemplate);
        break;
    case NewTaskDocFromNestingCommand:
        DocManager::NewTaskDocFromNesting(m_taskTemplate);
        break;
    case NewPartDocCommand:
        DocManager::NewPartDoc(m_partTemplate);
        break;
    case NewPartDocFromDxfDwgCommand:
        DocManager::NewPartDocFromDxfDwg(m_partTemplate);
        break;
    case NewTaskDocFromCcdPhotoCommand:
        DocManager::NewTaskDocFromNestingOnCcdPhoto(m_taskTemplate);
        break;
    case SaveCommand:
    case FileSaveCommand:
        OnSave();
        break;
    case SaveAsCommand:
    case FileSaveAsCommand:
        OnSaveAs();
        break;
    case HelpVideoCommand:
        OnHelpVideo();
        break;
    case HelpFileCommand:
        OnHelpFile();
        break;
    case WebSiteCommand:
        OnWebSite();
        break;
    case AboutCommand:
    case AppAboutCommand: {
        AboutDlg about(GetMainFrame());
        about.ShowModal();
        break;
    }
    case DefaultTemplatesCommand: {
        DflTplDlg templates;
        templates.ShowModal();
        break;
    }
    case TemplateDesignerCommand:
        OnTemplateDesigner();
        break;
    case MachinePageCommand:
        OnShowLibraryPage(WndMsg::OpenMachineLib);
        break;
    case ExpertPageCommand:
        OnShowLibraryPage(WndMsg::OpenExpertLib);
        break;
    case MaterialPageCommand:
        OnShowLibraryPage(WndMsg::OpenMaterialLib);
        break;
    case OptionsCommand: {
        QVOptionSheet options(nullptr);
        options.ShowModal();
        break;
    }
    case PrintSetupCommand:
        OnPrintSetup();
        break;
    default: // 14350 and anything else: nothing
        break;
    }
}

// The counterpart of OnCommand for messages sent by frames and views. Most numbers end in the same
// calls as the menu commands, so a change to one route usually belongs in both.
void QvApp::OnMessage(QvMessageEvent& event)
{
    switch (event.GetMessageNumber()) {
    case FrameMessage::OpenDataItem:
        // The number alone does not prove the class of the event. One without an item payload
        // gives null and is ignored.
        if (auto* message = dynamic_cast<DataItemMessageEvent*>(&event))
            OnOpenDataItem(message->GetPayload());
        break;
    case FrameMessage::NewPartFromItem:
        OnNewPartFromItem(event);
        break;
    case FrameMessage::NewTaskDocFromNesting:
        DocManager::NewTaskDocFromNesting(m_taskTemplate);
        break;
    case FrameMessage::NewTaskDoc:
        DocManager::NewTaskDoc(m_taskTemplate);
        break;
    case FrameMessage::NewPartDocFromDxfDwg:
        DocManager::NewPartDocFromDxfDwg(m_partTemplate);
        break;
    case FrameMessage::NewPartDoc:
        DocManager::NewPartDoc(m_partTemplate);
        break;
    case FrameMessage::OpenDataCenter:
        OnOpenDataCenter();
        break;
    case FrameMessage::SaveDocument:
        OnSave();
        break;
    case FrameMessage::SaveDocumentAs:
        OnSaveAs();
        break;
    default:
        break;
    }
}

// The common end of the data center, the recent data and the open-item message: the item's type
// picks the document kind and its template. Items of other types, such as those that are neither
// part nor task, open nothing.
void QvApp::OpenByType(const DataItem& item)
{
    switch (item.GetDataType()) {
    case DATANODE_PART:
        DocManager::OpenPartDoc(item, m_partTemplate);
        break;
    case DATANODE_TASK:
        DocManager::OpenTaskDoc(item, m_taskTemplate);
        break;
    default:
        break;
    }
}

// Shows the data center and opens the chosen item only after the dialog has returned. The folder
// tracked in the dialog is carried over from one showing to the next through the tracker, and is
// stored back however the dialog was closed.
void QvApp::OnOpenDataCenter()
{
    if (GetAppRunningMode() == APP_RUNNING_RECORDING)
        Add_OpenDataCenterDialogEvent("打开数据中心对话框");
    DataItemTracker* tracker = DataItemTracker::GetInstance();
    DataCenterDlg dialog(GetMainFrame());
    dialog.m_iTrackedFolderID = tracker->GetTrackedDataID();
    // Lets the dialog ask whether an item is in use. The lambda refers to this object, which
    // outlives the modal dialog.
    dialog.SetOpenCheck([this](const DataItem& item) { return IsOpenInProgram(item); });
    const int result = dialog.ShowModal();
    tracker->SetTrackedDataID(dialog.m_iTrackedFolderID);
    // What the dialog deleted, renamed or moved is shown so in the recent data.
    UIManager::GetInstance()->UpdateRecentDataMenu();
    if (result != DataCenterDlg::OpenButton)
        return;
    if (const DataItemPtr item = dialog.GetOpeningDataItem())
        OpenByType(*item);
}

// Tells whether an item is open itself or, for a part, is used by an open task. With part 7 placed
// on a sheet of an open task, part 7 counts as open although no document shows it. Tasks are
// checked only by their own document, and without a document manager nothing is open.
bool QvApp::IsOpenInProgram(const DataItem& item) const
{
    if (!m_docManager)
        return false;
    if (DocManager::FindOpenDocument(item))
        return true;
    if (item.GetDataType() != DATANODE_PART)
        return false;
    const int64_t id = item.GetDataID();
    for (wxObject* object : m_docManager->GetDocumentsVector()) {
        if (const auto* task = dynamic_cast<TaskDocument*>(object)) {
            // A part placed on a sheet of an open task is in use there, saved or not.
            const TaskPtr& open = task->GetTask();
            // A missing task, sheet list or placement list is replaced by an empty one, so the
            // loops simply do not run. The conditional yields a temporary list, which the range
            // loop keeps alive until it ends.
            for (const SheetPtr& sheet : open && open->GetSheetList() ? *open->GetSheetList() : SheetList())
                for (const PartPlacementPtr& placement : sheet && sheet->GetPartPmts() ? *sheet->GetPartPmts()
                                                                                       : PartPlacementList())
                    if (placement && placement->GetPart() && placement->GetPart()->GetID() == id)
                        return true;
        }
    }
    return false;
}

// Offers the kinds of new document in one list and sends the chosen one on as a menu command, so
// it takes the same path as its own menu entry.
void QvApp::OnNewChoice()
{
    static constexpr int Choices[][2] = {
        {14130, NewPartDocCommand},          // "Empty Part"
        {14129, NewPartDocFromDxfDwgCommand}, // "From DXF/DWG file"
        {14126, NewTaskDocCommand},          // "From an empty sheet"
        {14127, NewTaskDocFromNestingCommand},
        {14132, NewTaskDocFromCcdPhotoCommand},
    };
    wxArrayString texts;
    for (const auto& choice : Choices) {
        // Each line is headed by its group. The row of NewPartDocCommand reads as text 14128, a
        // colon and text 14130, while the task rows get 14125.
        const int group = choice[1] == NewPartDocCommand || choice[1] == NewPartDocFromDxfDwgCommand ? 14128 : 14125;
        texts.Add(wxString::FromUTF8(Translate(group) + ": " + Translate(choice[0])));
    }
    wxSingleChoiceDialog dialog(GetMainFrame(), wxString::FromUTF8(Translate(14125) + " / " + Translate(14128)),
                                wxString::FromUTF8(Translate(NewChoiceText)), texts);
    if (dialog.ShowModal() != wxID_OK || dialog.GetSelection() < 0)
        return;
    // The selection is an index into Choices, which holds only as long as the texts are added in
    // the order of the rows. The frame's handler gets the event first; wxWidgets passes a command
    // the frame leaves unhandled on to the application, where OnCommand takes it.
    wxCommandEvent chosen(wxEVT_MENU, Choices[dialog.GetSelection()][1]);
    if (CMainFrame* frame = GetMainFrame())
        frame->GetEventHandler()->ProcessEvent(chosen);
    else
        ProcessEvent(chosen);
}

// Closes without force, so a document may refuse, for instance over unsaved changes, and then
// stays open.
void QvApp::OnCloseDocument()
{
    if (!m_docManager)
        return;
    if (wxDocument* document = m_docManager->GetCurrentDocument())
        m_docManager->CloseDocument(document);
}

// Asks the frame to close instead of ending the program directly, so the frame's own close
// handling runs and can still stop it.
void QvApp::OnExitProgram()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->Close();
}

void QvApp::OnSave()
{
    if (GetAppRunningMode() == APP_RUNNING_RECORDING)
        Add_SaveCurrentDocEvent("保存当前文档");
    COrvaneDoc* document = DocManager::GetActiveDocument();
    // With no active document both casts give null, and the start page is neither kind, so in
    // these cases nothing is saved.
    if (dynamic_cast<PartDocument*>(document) || dynamic_cast<TaskDocument*>(document))
        document->SaveDocument();
}

void QvApp::OnSaveAs()
{
    if (GetAppRunningMode() == APP_RUNNING_RECORDING)
        Add_SaveAsCurrentDocEvent("另存当前文档");
    COrvaneDoc* document = DocManager::GetActiveDocument();
    if (auto* part = dynamic_cast<PartDocument*>(document))
        DocManager::SaveAsPart(*part);
    else if (auto* task = dynamic_cast<TaskDocument*>(document))
        DocManager::SaveAsTask(*task);
}

// Builds the path from the language option: 0 gives the Chinese file, 1 the English one. Any other
// value leaves the help folder with its trailing slash.
std::string QvApp::HelpFilePath()
{
    std::string path = QvFolderHelper::GetHelpPath().string() + "/";
    switch (QVOptionInfo::GetInstance()->GetProductParam()->GetLanguage()) {
    case 0:
        path += ChineseHelpFile;
        break;
    case 1:
        path += EnglishHelpFile;
        break;
    default:
        break;
    }
    return path;
}

// An opener set in m_opener takes the place of the desktop, and its result is returned in the same
// way.
bool QvApp::OpenWithDesktop(const std::string& target)
{
    return m_opener ? m_opener(target) : ProcessSpawner::OpenWithDesktop(target);
}

void QvApp::OnHelpFile()
{
    OpenWithDesktop(HelpFilePath());
}

void QvApp::OnWebSite()
{
    const std::string address = AboutDlg::GetWebAddress();
    if (m_browser)
        m_browser(address);
    else
        wxLaunchDefaultBrowser(wxString::FromUTF8(address));
}

void QvApp::OnHelpVideo()
{
    // The window deletes itself when it closes.
    auto* dialog = new HelpVideoDlg(QVOptionInfo::GetInstance()->GetProductParam()->GetLanguage());
    // A window that was not created has no close to delete it, so it is destroyed here.
    if (!dialog->Create(GetMainFrame())) {
        dialog->Destroy();
        return;
    }
    // Shown without blocking, which is why the dialog lives on the heap and not in a local.
    dialog->Show();
}

// Opens an entry of the recent-data menu, with the id's distance from the first one as its index:
// first + 2 is the third entry. An id beyond the end of the list or an empty entry does nothing.
// An entry that cannot be loaded is taken off the list and reported.
void QvApp::OnRecentData(int command)
{
    const RecentDataListPtr list = DataItemTracker::GetInstance()->GetRecentData();
    const size_t index = static_cast<size_t>(command - RecentDataFirstCommand);
    if (index >= list->size() || !(*list)[index])
        return;
    // Held in a local because its path is still needed for the message after the entry has left
    // the list.
    const RecentDataPtr entry = (*list)[index];
    const boost::shared_ptr<DBConnect> main =
        DataBaseMgr::pDataBaseMgr ? DataBaseMgr::pDataBaseMgr->GetMainDBConnect() : boost::shared_ptr<DBConnect>();
    const DataItemPtr item = main ? DataCenterItemLoader::LoadDataItem(main, entry->GetDataID(),
                                                                       PathHelper::GetFilePath(entry->GetDataPath()))
                                  : DataItemPtr();
    if (item) {
        OpenByType(*item);
    } else {
        list->RemoveItemByID(entry->GetID());
        wxString text = wxString::FromUTF8(Translate(DataMissingText));
        text.Replace("WILLBEREPLACED1", wxString::FromUTF8(entry->GetDataPath()));
        QvMessageBox(GetMainFrame(), text, wxString::FromUTF8(Translate(TitleText)), MB_OK | MB_ICONINFORMATION);
    }
    // Rebuilt on both outcomes, since opening an item or dropping an entry can change the list.
    UIManager::GetInstance()->UpdateRecentDataMenu();
}

// Brings the knowledge base program to a page: it uses a running process or starts one, finds its
// main window by the product title, and sends the page's id in a message. Without a process or a
// window it gives up silently.
void QvApp::OnShowLibraryPage(int stringId)
{
    const std::string program = (QvFolderHelper::GetProductPath() / KnowledgeBaseProgram).string();
    const IntegerListPtr running = ProcessMgr::IsProcessRun(program);
    // The first running process is taken, so a second one is started only if none is found.
    const int pid = running && running->size() > 0 ? static_cast<int>(running->at(0)) : ProcessMgr::RunProcess(program);
    if (pid <= 0)
        return;
    const PeerWindow window = ProcessMgr::GetProcessMainWnd(pid, Translate(TitleText));
    if (!window)
        return;
    WndMsg message;
    message.code = WndMsg::ShowAndAct;
    message.argument = stringId;
    ProcessMgr::SendCopyMsg(window, message);
}

// Starts the designer unless one is running already. Unlike OnShowLibraryPage it sends no message
// to a running one.
void QvApp::OnTemplateDesigner()
{
    const std::string program = (QvFolderHelper::GetProductPath() / TemplateDesignProgram).string();
    const IntegerListPtr running = ProcessMgr::IsProcessRun(program);
    if (running && running->size() > 0)
        return;
    ProcessMgr::RunProcess(program);
}

void QvApp::OnPrintSetup()
{
    // The dialog works on a copy, which is stored only when confirmed; a cancelled dialog leaves
    // the program's settings as they were.
    wxPrintData data = ProgramPrintSetup::GetData();
    const bool confirmed = m_printSetup ? m_printSetup(GetMainFrame(), data) : ProgramPrintSetup::RunDialog(GetMainFrame(), data);
    if (confirmed)
        ProgramPrintSetup::GetData() = data;
}

void QvApp::OnOpenDataItem(const DataItem& sent)
{
    // A new item of the fields the sender's names; the sender's own stays as it was.
    DataItem item;
    item.SetID(sent.GetID());
    item.SetName(sent.GetName());
    item.SetItemPath(sent.GetItemPath());
    item.SetDataID(sent.GetDataID());
    item.SetDataType(sent.GetDataType());
    OpenByType(item);
}

// Creates a part document, gives it the item carried by the message, and then initialises the
// view. An event of another class is dropped before a document is created.
void QvApp::OnNewPartFromItem(QvMessageEvent& event)
{
    auto* message = dynamic_cast<PartItemMessageEvent*>(&event);
    if (!message)
        return;
    const PartItemPtr item = message->GetPayload();
    DocManager::CreateDocument(m_partTemplate);
    // The new document is found again as the active one, so this relies on its having become
    // active. If another kind is active, the item is dropped with a warning instead of being put
    // into the wrong document.
    auto* part = dynamic_cast<PartDocument*>(DocManager::GetActiveDocument());
    if (!part) {
        LogMgr::WriteWarning(MessageChannel::ProgramName(), "The part item of a new part document was dropped: the active document is not a part "
                             "document.");
        return;
    }
    part->SetPartItem(item);
    // Comes after SetPartItem, so that the view starts with the item already in the document.
    if (PartView* view = DocManager::GetActivePartView())
        view->Init();
}

// The writer that InitInstance hands to Application. It keeps a copy of each modified part and
// task; unmodified documents and other kinds are passed over. A copy that cannot be written is
// logged and the loop goes on, so one failure does not cost the remaining documents theirs.
void QvApp::WriteUnsavedWork()
{
    if (!m_docManager)
        return;
    for (wxDocument* doc : m_docManager->GetDocumentsVector()) {
        if (!doc->IsModified())
            continue;
        auto* part = dynamic_cast<PartDocument*>(doc);
        // A part document may have no item, or an item without a part; there is then nothing to
        // keep.
        if (part && part->GetPartItem() && part->GetPartItem()->GetPart()) {
            const PartPtr kept = part->GetPartItem()->GetPart();
            if (!UnsavedWork::WritePart(*kept, kept->GetName()))
                LogMgr::WriteWarning(MessageChannel::ProgramName(),
                                     "The unsaved part \"" + kept->GetName() + "\" could not be kept.");
        }
        auto* task = dynamic_cast<TaskDocument*>(doc);
        if (task && task->GetTask() && !UnsavedWork::WriteTask(*task->GetTask()))
            LogMgr::WriteWarning(MessageChannel::ProgramName(),
                                 "The unsaved task \"" + task->GetTask()->GetName() + "\" could not be kept.");
    }
}

// Puts one question for all kept copies together and, on Yes, opens them as new documents. On No
// the copies are removed unopened. Without copies no box appears.
void QvApp::OfferUnsavedWork()
{
    const std::vector<UnsavedWork::Copy> copies = UnsavedWork::Copies();
    if (copies.empty())
        return;
    std::vector<std::string> names;
    for (const UnsavedWork::Copy& copy : copies)
        names.push_back(copy.name);
    const bool open = QvMessageBox(GetMainFrame(), wxString::FromUTF8(UnsavedCopies::OfferText(names)),
                                   wxString::FromUTF8(Translate(TitleText)), MB_YESNO | MB_ICONWARNING) == IDYES;
    for (const UnsavedWork::Copy& copy : copies) {
        if (open) {
            wxDocument* opened = nullptr;
            if (copy.isTask) {
                if (const TaskPtr task = UnsavedWork::LoadTask(copy))
                    opened = DocManager::NewTaskDocOf(m_taskTemplate, task);
            } else if (const PartPtr part = UnsavedWork::LoadPart(copy)) {
                // CreateDocument may give null or another kind, so the part goes in only after the
                // cast, and only a successful InitFromPart counts as opened.
                auto* doc = dynamic_cast<PartDocument*>(DocManager::CreateDocument(m_partTemplate));
                if (doc && doc->InitFromPart(part))
                    opened = doc;
            }
            // The content exists in no saved item yet, so the document is marked as modified.
            // WriteUnsavedWork then keeps it again if need be, as it skips unmodified documents.
            if (opened)
                opened->Modify(true);
            else
                LogMgr::WriteWarning(MessageChannel::ProgramName(),
                                     "The kept copy " + copy.file.string() + " of \"" + copy.name + "\" cannot be opened.");
        }
        UnsavedWork::Remove(copy);
    }
}

} // namespace Quorvant
