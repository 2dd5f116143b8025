#pragma once
// The application object of the main program. InitInstance starts it in this order: the
// option file, the report resolution, the random-id generator, the polygon processor, the
// resource module, the translation data, then the single-instance rule (under the start-up
// lock), the profile key, the splash, the three document templates (part 512, start page 511,
// task 514), the main frame, the command line, the main window shown, the databases with the
// recent data (LoadStartupData), the splash hidden and a start-page document; only then does
// the main window answer a second start, and the start-up lock goes.
//
// ExitInstance runs ReleaseAppResources unless the start handed over to a running instance:
// the UI manager goes, the backup reminder asks, the recent data are stored, the tracker goes,
// the databases close, and only then is the backup program started when the user asked for
// it; every step whose object was never made is left out. A start that ends early
// (OnInit false) runs ExitInstance itself, since wxWidgets calls no OnExit then.
//
// Recording a UI test case: StartRecordTestCase copies Data, Option and Journal into a new
// folder beside the cache folder and switches to recording; StopRecordTestCase writes the
// script there and opens the folder.
//
// The program-level commands (menu commands of the frame, as wx command events) and the
// frame's thread messages (QvMessageEvents queued on the application, frame/ui/FrameMessages.h)
// are answered here: the data center, new, open and save of part and task documents through
// DocManager, help, the about box, the options, the default report templates, print setup, the
// recent-data entries and the other programs (knowledge-base program, template designer);
// and the framework's File and Help commands of the menus (new, open, close, save, save as,
// exit, about).
// While recording, opening the data center, save and save-as add their events to the test case
// first, whatever the user does next.
#include "basedata/ui/SplashThread.h"
#include "common/DocumentProgram.h"
#include "frame/ui/FrameCommandIds.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class wxDocManager;
class wxDocTemplate;
class wxCommandEvent;
class wxPrintData;

namespace Quorvant {

class CMainFrame;
class DataItem;
class QvMessageEvent;

class QvApp : public Programs::DocumentProgram<CMainFrame> {
public:
    static constexpr int PartTemplateId = 512;
    static constexpr int StartPageTemplateId = 511;
    static constexpr int TaskTemplateId = 514;
    static constexpr int SplashBitmap = 453;
    static constexpr int TitleText = 11501;       // "Quorvant"
    static constexpr int ProfileKeyText = 11502;  // "Quorvant(ENG) V7"
    static constexpr int RecentFileCount = 4;
    static constexpr int FileMissingText = 21094;
    static constexpr std::chrono::milliseconds SplashWait{1000};
    // How long the exit waits for the backup program to come up.
    static constexpr std::chrono::milliseconds BackupStartWait{2000};
    static constexpr const char* BackupProgram = "QvDataBackuperApp";
    static constexpr const char* ScriptName = "testCaseScript.QvTest";
    static constexpr const char* KnowledgeBaseProgram = "QvKnowledgeBaseApp";
    static constexpr const char* TemplateDesignProgram = "QvTemplateDesignApp";
    static constexpr const char* ChineseHelpFile = "Help_CHS.chm";
    static constexpr const char* EnglishHelpFile = "Help_ENG.chm";
    // "The data<WILLBEREPLACED1> cannot be found."
    static constexpr int DataMissingText = 14055;

    // The commands (the frame's ribbon and menus send them, FrameCommandIds.h).
    static constexpr int OpenDataCenterCommand = ProgramCommand::OpenDataCenter;
    static constexpr int DataImportCommand = ProgramCommand::DataImport;
    static constexpr int NewTaskDocCommand = ProgramCommand::NewTaskDoc;
    static constexpr int NewTaskDocFromNestingCommand = ProgramCommand::NewTaskDocFromNesting;
    static constexpr int NewPartDocCommand = ProgramCommand::NewPartDoc;
    static constexpr int NewPartDocFromDxfDwgCommand = ProgramCommand::NewPartDocFromDxfDwg;
    static constexpr int NewTaskDocFromCcdPhotoCommand = ProgramCommand::NewTaskDocFromCcdPhoto;
    static constexpr int CamParamCommand = ProgramCommand::CamParam;
    static constexpr int SaveCommand = ProgramCommand::Save;
    static constexpr int SaveAsCommand = ProgramCommand::SaveAs;
    static constexpr int HelpVideoCommand = ProgramCommand::HelpVideo;
    static constexpr int HelpFileCommand = ProgramCommand::HelpFile;
    static constexpr int WebSiteCommand = ProgramCommand::WebSite;
    static constexpr int AboutCommand = ProgramCommand::About;
    static constexpr int NoActionCommand = ProgramCommand::NoAction;
    static constexpr int RecentDataFirstCommand = ProgramCommand::RecentDataFirst;
    static constexpr int RecentDataLastCommand = ProgramCommand::RecentDataLast;
    static constexpr int DefaultTemplatesCommand = ProgramCommand::DefaultTemplates;
    static constexpr int TemplateDesignerCommand = ProgramCommand::TemplateDesigner;
    static constexpr int MachinePageCommand = ProgramCommand::MachinePage;
    static constexpr int ExpertPageCommand = ProgramCommand::ExpertPage;
    static constexpr int MaterialPageCommand = ProgramCommand::MaterialPage;
    static constexpr int OptionsCommand = ProgramCommand::Options;
    static constexpr int PrintSetupCommand = FrameworkCommand::PrintSetup;
    // The framework's commands of the File and Help menus.
    static constexpr int FileNewCommand = FrameworkCommand::New;
    static constexpr int FileOpenCommand = FrameworkCommand::Open;
    static constexpr int FileCloseCommand = FrameworkCommand::Close;
    static constexpr int FileSaveCommand = FrameworkCommand::Save;
    static constexpr int FileSaveAsCommand = FrameworkCommand::SaveAs;
    static constexpr int AppAboutCommand = FrameworkCommand::About;
    static constexpr int AppExitCommand = FrameworkCommand::Exit;
    // The title of the new-document choice: "New".
    static constexpr int NewChoiceText = 14196;
    // The start page's tab: "Start".
    static constexpr int StartPageTitleText = 14120;

    // Every command id the program object answers, ascending (the recent-data range in full).
    static std::vector<int> BoundCommands();

    // Tests watch the exit through these.
    using FolderOpener = std::function<bool(const std::string& folder)>;
    using BrowserOpener = std::function<bool(const std::string& address)>;
    // Runs the print setup dialog on the data; true when the user confirmed.
    using PrintSetupRunner = std::function<bool(wxWindow* parent, wxPrintData& data)>;

    QvApp();
    ~QvApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    // Opens the databases and loads what the program shows from them; false (after the
    // message naming the file) when a database cannot be opened.
    bool LoadStartupData();
    void ReleaseAppResources();

    void StartRecordTestCase() override;
    void StopRecordTestCase() override;
    std::string PrepareRecordFolder();

    wxDocTemplate* GetPartTemplate() const { return m_partTemplate; }
    wxDocTemplate* GetStartPageTemplate() const { return m_startPageTemplate; }
    wxDocTemplate* GetTaskTemplate() const { return m_taskTemplate; }

    // The handlers of the commands and thread messages.
    void OnOpenDataCenter();
    // True when the part or task of the data item is open in a document, or the part is placed
    // on a sheet of an open task.
    bool IsOpenInProgram(const DataItem& item) const;
    // File > New: the choice between the start page's new parts and new tasks; the chosen
    // one's command runs. Cancel does nothing.
    void OnNewChoice();
    // File > Close: the active document closes, after asking to save it when it changed.
    void OnCloseDocument();
    // File > Exit: the main window closes as its close box does (the documents ask to be
    // saved), and the program ends through ExitInstance.
    void OnExitProgram();
    void OnSave();
    void OnSaveAs();
    void OnHelpFile();
    void OnWebSite();
    void OnHelpVideo();
    void OnRecentData(int command);
    void OnShowLibraryPage(int stringId);
    void OnTemplateDesigner();
    void OnPrintSetup();
    void OnOpenDataItem(const DataItem& item);
    void OnNewPartFromItem(QvMessageEvent& event);
    // After a crash or an error that ends the program: the parts and tasks of the modified
    // documents written as recovery copies (UnsavedWork).
    void WriteUnsavedWork();
    // At the start: the recovery copies that an earlier run left, offered in a box naming
    // them; Yes opens each as a new part or task document, not stored yet; either way they go.
    void OfferUnsavedWork();

    // The help file of the product language: the help folder and "Help_CHS.chm" (language 0)
    // or "Help_ENG.chm" (1); the folder alone for any other language.
    static std::string HelpFilePath();

    // Opens a file or folder with the desktop's program: the recording folder when a recording
    // ends, the help file; xdg-open unless set.
    void SetFolderOpener(FolderOpener opener) { m_opener = std::move(opener); }
    // Opens the product's web site; the default browser unless set.
    void SetBrowserOpener(BrowserOpener opener) { m_browser = std::move(opener); }
    // The document classes that the part and task templates make (before InitInstance);
    // PartDocument and TaskDocument unless set.
    void SetDocumentClasses(wxClassInfo* partClass, wxClassInfo* taskClass)
    {
        m_partClass = partClass;
        m_taskClass = taskClass;
    }
    // The print setup dialog; the toolkit's print dialog unless set.
    void SetPrintSetupRunner(PrintSetupRunner runner) { m_printSetup = std::move(runner); }
    void SetSplashWait(std::chrono::milliseconds wait) { m_splashWait = wait; }
    // The files named on the command line; the process's arguments unless set.
    void SetCommandLineFiles(std::vector<std::string> files);

private:
    bool OpenCommandLineFiles();
    bool ReportDatabaseFailures();
    bool AskForBackup();
    void StartBackupProgram();
    void ShowPlainWarning(const std::string& text);
    // The error box of the text id with the file in place of its %s.
    void ShowError(int textId, const std::string& file);
    void BindCommands();
    void OnCommand(wxCommandEvent& event);
    void OnMessage(QvMessageEvent& event);
    bool OpenWithDesktop(const std::string& target);
    // Opens a stored part (type 0) or task (type 1); nothing for another type.
    void OpenByType(const DataItem& item);

    FolderOpener m_opener;
    BrowserOpener m_browser;
    PrintSetupRunner m_printSetup;
    wxClassInfo* m_partClass = nullptr;
    wxClassInfo* m_taskClass = nullptr;
    std::chrono::milliseconds m_splashWait = SplashWait;
    bool m_filesGiven = false;
    std::vector<std::string> m_files;

    SplashThread m_splash;
    wxDocTemplate* m_partTemplate = nullptr;
    wxDocTemplate* m_startPageTemplate = nullptr;
    wxDocTemplate* m_taskTemplate = nullptr;
    bool m_databasesInitialized = false; // InitDB ran: CloseDB is due
    bool m_startupDataLoaded = false;    // every database opened and the recent data loaded
};

} // namespace Quorvant
