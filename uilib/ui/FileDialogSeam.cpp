#include "uilib/ui/FileDialogSeam.h"

#include <wx/filedlg.h>

#include <deque>
#include <mutex>

namespace Quorvant {

namespace {

std::mutex g_lock;
bool g_answering = false;
std::deque<std::optional<std::string>> g_answers;
std::vector<AnsweredFileDialog> g_answered;

} // namespace

std::optional<std::string> FileDialogSeam::Choose(wxFileDialog& dialog)
{
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_answering) {
            g_answered.push_back({dialog.GetMessage().utf8_string(), dialog.GetWildcard().utf8_string(),
                                  dialog.GetWindowStyle(), dialog.GetFilterIndex()});
            if (g_answers.empty())
                return std::nullopt;
            std::optional<std::string> answer = std::move(g_answers.front());
            g_answers.pop_front();
            return answer;
        }
    }
    // A dialog made without a title gets the one the desktop's own dialogs carry, so that it
    // is not an untitled window.
    if (dialog.GetMessage().empty())
        dialog.SetMessage(dialog.HasFlag(wxFD_SAVE) ? "Save As" : "Open");
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath().utf8_string();
}

std::optional<std::string> FileDialogSeam::ChooseExisting(wxWindow* parent, const wxString& wildcard,
                                                          const wxString& title)
{
    wxFileDialog dialog(parent, title, wxString(), wxString(), wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return Choose(dialog);
}

ScopedFileDialogAnswers::ScopedFileDialogAnswers(std::vector<std::optional<std::string>> answers)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_answering = true;
    g_answers.assign(answers.begin(), answers.end());
    g_answered.clear();
}

ScopedFileDialogAnswers::~ScopedFileDialogAnswers()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_answering = false;
    g_answers.clear();
    g_answered.clear();
}

void ScopedFileDialogAnswers::Queue(std::optional<std::string> answer)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_answers.push_back(std::move(answer));
}

std::size_t ScopedFileDialogAnswers::Pending() const
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_answers.size();
}

std::vector<AnsweredFileDialog> ScopedFileDialogAnswers::AnsweredDialogs() const
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_answered;
}

std::vector<std::string> ScopedFileDialogAnswers::AnsweredWildcards() const
{
    std::vector<std::string> wildcards;
    for (const AnsweredFileDialog& dialog : AnsweredDialogs())
        wildcards.push_back(dialog.wildcard);
    return wildcards;
}

} // namespace Quorvant
