#pragma once
// The modal progress dialog of background tasks: a bar, the growing list of status lines in a
// "Task Status" group, and a Cancel button. It starts the task's worker when it opens,
// follows the task's progress messages, and ends with result 0 on the task's finishing
// report. Cancel, Esc and the close box only set the canceled flag. It derives wxDialog
// directly, not the system's dialog bases, so its texts are not translated.
//
//     ProgressDlg dlg(parent);
//     dlg.Init(title, task);
//     dlg.ShowModal();      // 0 when the task finished
//     ... read the task's results, task->IsCanceled(), task->GetErrorText()
#include "basedata/ProgressFollower.h"
#include "basedata/ProgressWnd.h"
#include "basedata/TaskEx.h"

#include <wx/dialog.h>

#include <chrono>
#include <string>

class wxGauge;
class wxTextCtrl;
class wxThreadEvent;

namespace Quorvant {

class ProgressDlg : public wxDialog, public ProgressWnd, private ProgressView {
public:
    // The dialog template and its controls.
    static constexpr int IDD = 30139;
    static constexpr int IdProgressBar = 1000;
    static constexpr int IdStatusEdit = 1002;
    static constexpr int IdStatusGroup = 1478;
    static constexpr int IdCancel = 1085;

    explicit ProgressDlg(wxWindow* parent = nullptr);
    ~ProgressDlg() override;

    // The window title and the task to run; called before ShowModal.
    void Init(const std::string& title, TaskExPtr task);
    // ShowModal starts the task and shows the dialog only when the task still runs after
    // this long (a task that ends sooner shows nothing); 0, as made, shows it at once.
    void SetShowDelay(std::chrono::milliseconds delay) { m_showDelay = delay; }
    // Shows the dialog until the task's finishing report (result 0), then detaches the task
    // from the dialog and joins its worker. -1 when there is no task or its worker could not
    // be started.
    int ShowModal() override;

    // Any thread: queues the progress message (a wxThreadEvent with id 9409).
    void PostProgressMessage() override;

    // The progress messages shown so far (any thread may ask).
    int UpdatesHandled() const { return m_follower.UpdatesHandled(); }

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnUpdateProgress(wxThreadEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void RequestCancel();
    void EndFollowing();

    void SetBarPosition(int position) override;
    void AppendStatusLine(const std::string& text) override;
    void EndProgress(int result) override;

    std::string m_title;
    TaskExPtr m_task;
    ProgressFollower m_follower;
    std::chrono::milliseconds m_showDelay{0};
    bool m_started = false;
    bool m_following = false;
    wxGauge* m_bar = nullptr;
    wxTextCtrl* m_status = nullptr;
};

} // namespace Quorvant
