#include "basedata/ui/ProgressDlg.h"

#include "utility/ui/KnownText.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace Quorvant {

ProgressDlg::ProgressDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU),
      m_follower(*this)
{
    CreateControls();
    SetBackgroundColour(wxColour(239, 247, 253));
    SetEscapeId(IdCancel);
    Bind(wxEVT_INIT_DIALOG, &ProgressDlg::OnInitDialog, this);
    Bind(wxEVT_THREAD, &ProgressDlg::OnUpdateProgress, this, ProgressMessage);
    Bind(wxEVT_BUTTON, &ProgressDlg::OnCancel, this, IdCancel);
    Bind(wxEVT_CLOSE_WINDOW, &ProgressDlg::OnClose, this);
}

ProgressDlg::~ProgressDlg()
{
    EndFollowing();
}

// Detaches the worker this dialog started from the dialog and joins it; a task that was
// running before the dialog opened is not the dialog's to join.
void ProgressDlg::EndFollowing()
{
    if (m_following) {
        m_following = false;
        m_task->EndFollowing();
    }
}

// The controls of dialog template 30139, with its ids and texts.
void ProgressDlg::CreateControls()
{
    auto* group = new wxStaticBoxSizer(new wxStaticBox(this, IdStatusGroup, KnownText("Task Status")), wxVERTICAL);
    wxWindow* box = group->GetStaticBox();
    m_bar = new wxGauge(box, IdProgressBar, 100, wxDefaultPosition, wxSize(360, -1), wxGA_HORIZONTAL | wxGA_SMOOTH);
    // A multi-line control holds any length of text, so no limit needs lifting.
    m_status = new wxTextCtrl(box, IdStatusEdit, wxString(), wxDefaultPosition, wxSize(360, 160),
                              wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL);
    group->Add(m_bar, 0, wxEXPAND | wxALL, 6);
    group->Add(m_status, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(group, 1, wxEXPAND | wxALL, 8);
    top->Add(new wxButton(this, IdCancel, KnownText("Cancel")), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
}

void ProgressDlg::Init(const std::string& title, TaskExPtr task)
{
    m_title = title;
    m_task = std::move(task);
}

void ProgressDlg::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    if (m_started)
        return;
    m_started = true;
    SetTitle(wxString::FromUTF8(m_title));
    m_bar->SetRange(100);
    m_bar->SetValue(0);
    if (m_task && m_task->StartFollowedBy(this)) {
        m_following = true;
        return;
    }
    // No worker will ever report: close rather than leave a box that cannot close.
    CallAfter([this] {
        if (IsModal())
            EndModal(-1);
    });
}

int ProgressDlg::ShowModal()
{
    if (m_showDelay.count() > 0 && !m_started) {
        // Started here, the dialog shown only for a task that outlasts the delay (the events
        // its reports queued meanwhile are handled once it shows).
        m_started = true;
        SetTitle(wxString::FromUTF8(m_title));
        if (!m_task || !m_task->StartFollowedBy(this))
            return -1;
        m_following = true;
        if (m_task->Join(m_showDelay)) {
            EndFollowing();
            return 0;
        }
    }
    const int result = wxDialog::ShowModal();
    EndFollowing();
    return result;
}

void ProgressDlg::PostProgressMessage()
{
    wxQueueEvent(this, new wxThreadEvent(wxEVT_THREAD, ProgressMessage));
}

void ProgressDlg::OnUpdateProgress(wxThreadEvent&)
{
    if (!m_task)
        return;
    // The worker holds the mutex too long: handle this message again rather than lose it.
    if (m_follower.HandleUpdate(*m_task->GetProgressData()) == ProgressFollower::Outcome::Busy)
        PostProgressMessage();
}

void ProgressDlg::RequestCancel()
{
    if (!m_task || m_follower.HasEnded())
        return;
    if (!m_follower.Cancel(*m_task->GetProgressData()))
        CallAfter(&ProgressDlg::RequestCancel);
}

void ProgressDlg::OnCancel(wxCommandEvent&)
{
    RequestCancel();
}

void ProgressDlg::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto())
        event.Veto();
    RequestCancel();
}

void ProgressDlg::SetBarPosition(int position)
{
    m_bar->SetValue(position);
}

void ProgressDlg::AppendStatusLine(const std::string& text)
{
    m_status->AppendText(wxString::FromUTF8(text) + "\n");
}

void ProgressDlg::EndProgress(int result)
{
    if (IsModal())
        EndModal(result);
}

} // namespace Quorvant
