#pragma once
// The backup and recovery dialog (template 30142). Backup copies the installation's data into
// an archive and the event log beside it, in a chosen folder (DataBackupTask); Recovery puts
// the data of a chosen backup file in place of the current ones after checking it
// (BackupArchiveCheck, DataRecoveryTask). Both refuse while another program of the suite
// runs, so the databases are closed while they are copied or replaced. A successful database
// backup renews the backup stamp that the main program's reminder reads.
//
// The folder chooser, the process list and the clock are the dialog's environment, so that
// window tests answer them without modal loops of GTK's own; the file dialog of Recovery goes
// through uilib/ui/FileDialogSeam.h.
#include "importexport/RunningProgramCheck.h"
#include "uilib/ui/QVDialog.h"

#include <ctime>
#include <functional>
#include <string>

class wxCheckBox;
class wxCommandEvent;
class wxTextCtrl;

namespace Quorvant {

class DataBackupDlg : public QVDialog {
public:
    static constexpr int IDD = 30142;
    static constexpr int IdNote = 1297;
    static constexpr int IdIcon = 1211;
    static constexpr int IdBackupDatabase = 1125;
    static constexpr int IdBackupLog = 3007;
    static constexpr int IdFolder = 1089;
    static constexpr int IdBrowse = 1116;
    static constexpr int IdBackup = 1087;
    static constexpr int IdRecovery = 1086;
    static constexpr int IdQuit = 1085;

    struct Environment {
        // The chosen folder; empty when the chooser was cancelled. Default: the folder dialog.
        std::function<std::string(wxWindow* parent, const std::string& title)> chooseFolder;
        RunningProgramCheck::ProcessLister listProcesses; // default ProcessMgr::IsProcessRun
        std::function<std::time_t()> now;                 // default the system clock
    };

    explicit DataBackupDlg(wxWindow* parent = nullptr, Environment environment = {});

    // Both accepted and unused: the dialog has one way of working.
    void Init(int, int) {}

    bool OnInitDialog() override;

    // The buttons' work (also reached by their clicks).
    void OnBrowse();
    void OnBackup();
    void OnRecovery();

private:
    bool OtherProgramRuns();
    int Box(int textId, unsigned int type);
    int Box(const std::string& text, unsigned int type);

    Environment m_env;
    wxCheckBox* m_database = nullptr;
    wxCheckBox* m_log = nullptr;
    wxTextCtrl* m_folder = nullptr;
};

} // namespace Quorvant
