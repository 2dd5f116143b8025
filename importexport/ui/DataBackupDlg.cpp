/*
 * Lets the user back up the data, the log or both into a folder, or recover the data from a backup
 * file. Both actions take the same path: check the user's choice, refuse while another program of
 * the suite runs, run a task under a modal ProgressDlg, then read the task's state to pick the
 * closing message. Recovery also has the archive checked before its task is made. The folder
 * chooser, process list and clock come from the Environment, so a caller can replace them.
 */
#include "importexport/ui/DataBackupDlg.h"

#include "basedata/LogMgr.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/ui/ProgressDlg.h"
#include "importexport/BackupArchiveCheck.h"
#include "importexport/BackupText.h"
#include "importexport/DataBackupTask.h"
#include "importexport/DataRecoveryTask.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/FileDialogWildcard.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/ProcessMgr.h"

#include <boost/make_shared.hpp>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/textctrl.h>

#include <system_error>
#include <unistd.h>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

// Returns an empty string when the user cancels, which OnBrowse takes as no choice.
std::string ChooseFolderWithDialog(wxWindow* parent, const std::string& title)
{
    wxDirDialog dialog(parent, wxString::FromUTF8(title), wxString(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    FileDialogSeam::FitToWorkArea(dialog, FileDialogSeam::WorkAreaOf(parent));
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath().utf8_string() : std::string();
}

// Fills the hooks the caller left empty and keeps the others, so the handlers can call all three
// without testing them.
DataBackupDlg::Environment Completed(DataBackupDlg::Environment env)
{
    if (!env.chooseFolder)
        env.chooseFolder = ChooseFolderWithDialog;
    if (!env.listProcesses)
        env.listProcesses = ProcessMgr::IsProcessRun;
    if (!env.now)
        env.now = [] { return std::time(nullptr); };
    return env;
}

} // namespace

DataBackupDlg::DataBackupDlg(wxWindow* parent, Environment environment)
    : QVDialog(IDD, parent), m_env(Completed(std::move(environment)))
{
    // A control that is missing or of another type gives null here, so the members are tested
    // before they are used.
    m_database = dynamic_cast<wxCheckBox*>(GetDlgItem(IdBackupDatabase));
    m_log = dynamic_cast<wxCheckBox*>(GetDlgItem(IdBackupLog));
    m_folder = dynamic_cast<wxTextCtrl*>(GetDlgItem(IdFolder));
    // The folder may be typed as well as chosen with "...": the box showed a cursor and took no
    // key. What is typed is checked like a chosen folder when the backup starts.
    if (m_folder)
        m_folder->SetEditable(true);
    // Both are offered for backup until the user chooses otherwise.
    for (wxCheckBox* box : {m_database, m_log})
        if (box)
            box->SetValue(true);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, IdBrowse);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBackup(); }, IdBackup);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRecovery(); }, IdRecovery);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(IdQuit); }, IdQuit);
}

bool DataBackupDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    if (auto* note = dynamic_cast<wxTextCtrl*>(GetDlgItem(IdNote)))
        note->SetValue(wxString::FromUTF8(BackupText::Get(BackupText::SafePlace)));
    return true;
}

// The program's boxes, refusals and errors too, carry its name: the title of its one window.
int DataBackupDlg::Box(int textId, unsigned int type)
{
    return Box(BackupText::Get(textId), type);
}

int DataBackupDlg::Box(const std::string& text, unsigned int type)
{
    return QvMessageBox(this, wxString::FromUTF8(text), GetTitle(), type);
}

bool DataBackupDlg::OtherProgramRuns()
{
    // Passing this process's own pid keeps the running backup program from blocking itself.
    if (!RunningProgramCheck::AnyOtherRunning(m_env.listProcesses, QvFolderHelper::GetProductPath(), getpid()))
        return false;
    Box(BackupText::CloseOtherPrograms, MB_OK | MB_ICONWARNING);
    return true;
}

void DataBackupDlg::OnBrowse()
{
    const std::string folder = m_env.chooseFolder(this, BackupText::Get(BackupText::SelectFolder));
    // A cancelled choice leaves the text in the box as it was.
    if (!folder.empty() && m_folder)
        m_folder->SetValue(wxString::FromUTF8(folder));
}

void DataBackupDlg::OnBackup()
{
    // A missing check box counts as not ticked.
    const bool database = m_database && m_database->GetValue();
    const bool log = m_log && m_log->GetValue();
    if (!database && !log) {
        Box(BackupText::NothingChosen, MB_OK | MB_ICONWARNING);
        return;
    }
    const fs::path folder = m_folder ? fs::path(m_folder->GetValue().utf8_string()) : fs::path();
    // An empty box asks for the folder; a named one that is not there is told apart.
    if (folder.empty()) {
        Box(BackupText::SelectFolder, MB_OK | MB_ICONWARNING);
        return;
    }
    std::error_code ec;
    // With the error code, a path that cannot be examined gives false instead of an exception and
    // ends in the same refusal.
    if (!fs::is_directory(folder, ec)) {
        Box(BackupText::NoSuchFolder, MB_OK | MB_ICONWARNING);
        return;
    }
    if (OtherProgramRuns())
        return;

    // Read once, so that the time given to the task and the backup date stored afterwards are the
    // same.
    const std::time_t now = m_env.now();
    auto task = boost::make_shared<DataBackupTask>(DataBackupTask::Request{folder, database, log, now});
    ProgressDlg progress(this);
    progress.Init(BackupText::Get(BackupText::BackupTitle), task);
    progress.ShowModal();
    // Failure and cancelling both return before the date is stored, so the last backup date
    // changes only after a finished backup.
    if (task->HasFailed()) {
        Box(task->GetErrorText(), MB_OK | MB_ICONERROR);
        return;
    }
    if (task->IsCanceled())
        return;
    // A backup of the log alone does not count as a backup of the database. If the date cannot be
    // stored, the user gets a warning and still the message of success, since the archive itself
    // is complete.
    if (database) {
        if (!LogMgr::UpdateDBBackupDate(static_cast<int64_t>(now)))
            Box("The date of the backup cannot be stored in " + (QvFolderHelper::GetLogPath() / "DbBkDate.log").string() +
                    ".",
                MB_OK | MB_ICONWARNING);
    }
    Box(BackupText::BackupDone, MB_OK | MB_ICONINFORMATION);
}

void DataBackupDlg::OnRecovery()
{
    // A cancelled file choice becomes an empty string and ends the recovery without a message.
    const std::string chosen =
        FileDialogSeam::ChooseExisting(this, FileDialogWildcard::From(BackupText::Get(BackupText::BackupFileFilter)))
            .value_or(std::string());
    if (chosen.empty())
        return;
    std::error_code ec;
    if (!fs::is_regular_file(chosen, ec)) {
        Box("The backup file " + chosen + " does not exist.", MB_OK | MB_ICONWARNING);
        return;
    }
    if (OtherProgramRuns())
        return;
    // Comes before the task is made, so a refused archive leaves the current data untouched.
    const std::string refused = BackupArchiveCheck::Check(chosen);
    if (!refused.empty()) {
        Box(refused, MB_OK | MB_ICONERROR);
        return;
    }
    auto task = boost::make_shared<DataRecoveryTask>(chosen);
    ProgressDlg progress(this);
    progress.Init(BackupText::Get(BackupText::RecoveryTitle), task);
    progress.ShowModal();
    // A cancelled recovery has neither failed nor recovered, so it closes without a box.
    if (task->HasFailed())
        Box(task->GetErrorText(), MB_OK | MB_ICONERROR);
    else if (task->IsRecovered())
        Box(BackupText::RecoveryDone, MB_OK | MB_ICONINFORMATION);
}

} // namespace Quorvant
