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
#include "uilib/ui/Application.h"

#include "basedata/ui/SplashThread.h"
#include "common/StartupLock.h"

#include <wx/weakref.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class wxDocManager;
class wxDocTemplate;

namespace Quorvant {

class CMainFrame;

class QvApp : public Application {
public:
    static constexpr int PartTemplateId = 512;
    static constexpr int StartPageTemplateId = 511;
    static constexpr int TaskTemplateId = 514;
    static constexpr int SplashBitmap = 453;
    static constexpr int TitleText = 11501;       // "Quorvant"
    static constexpr int ProfileKeyText = 11502;  // "Quorvant(ENG) V7"
    static constexpr int RecentFileCount = 4;
    static constexpr int DatabaseFailureText = 21095;
    static constexpr int FileMissingText = 21094;
    static constexpr std::chrono::milliseconds SplashWait{1000};
    // How long the exit waits for the backup program to come up.
    static constexpr std::chrono::milliseconds BackupStartWait{2000};
    static constexpr const char* BackupProgram = "QvDataBackuperApp";
    static constexpr const char* ScriptName = "testCaseScript.QvTest";

    // Tests watch the start-up and the exit through these.
    using StepObserver = std::function<void(const std::string& step)>;
    using FolderOpener = std::function<bool(const std::string& folder)>;

    QvApp();
    ~QvApp() override;

    bool OnInit() override;
    int OnExit() override;

    bool InitInstance();
    int ExitInstance();
    // Opens the databases and loads what the program shows from them; false (after the
    // message naming the file) when a database cannot be opened.
    bool LoadStartupData();
    void ReleaseAppResources();

    void StartRecordTestCase() override;
    void StopRecordTestCase() override;
    std::string PrepareRecordFolder();

    bool IsHandedOver() const { return m_handedOver; }
    CMainFrame* GetMainFrame() const;
    wxDocManager* GetDocManager() const { return m_docManager; }
    wxDocTemplate* GetPartTemplate() const { return m_partTemplate; }
    wxDocTemplate* GetStartPageTemplate() const { return m_startPageTemplate; }
    wxDocTemplate* GetTaskTemplate() const { return m_taskTemplate; }

    void SetStepObserver(StepObserver observer) { m_observer = std::move(observer); }
    // Opens the recording folder when a recording ends; xdg-open unless set.
    void SetFolderOpener(FolderOpener opener) { m_opener = std::move(opener); }
    void SetSplashWait(std::chrono::milliseconds wait) { m_splashWait = wait; }
    // The program file whose running processes the single-instance rule counts; this
    // process's own unless set.
    void SetProgramFile(std::string file) { m_programFile = std::move(file); }
    // The files named on the command line; the process's arguments unless set.
    void SetCommandLineFiles(std::vector<std::string> files);

    // The exit code of the last ExitInstance.
    static int LastExitCode() { return s_exitCode; }

private:
    void Step(const char* name);
    bool OpenCommandLineFiles();
    bool ReportDatabaseFailures();
    bool AskForBackup();
    void StartBackupProgram();
    void ShowPlainWarning(const std::string& text);
    // The error box of the text id with the file in place of its %s.
    void ShowError(int textId, const std::string& file);

    StepObserver m_observer;
    FolderOpener m_opener;
    std::chrono::milliseconds m_splashWait = SplashWait;
    std::string m_programFile;
    bool m_filesGiven = false;
    std::vector<std::string> m_files;

    Programs::StartupLock m_startupLock;
    SplashThread m_splash;
    wxDocManager* m_docManager = nullptr;
    wxDocTemplate* m_partTemplate = nullptr;
    wxDocTemplate* m_startPageTemplate = nullptr;
    wxDocTemplate* m_taskTemplate = nullptr;
    wxWeakRef<CMainFrame> m_mainFrame;
    bool m_handedOver = false;
    bool m_databasesInitialized = false; // InitDB ran: CloseDB is due
    bool m_startupDataLoaded = false;    // every database opened and the recent data loaded
    bool m_exited = false;

    static inline int s_exitCode = 0;
};

} // namespace Quorvant
