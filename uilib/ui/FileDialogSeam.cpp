#include "uilib/ui/FileDialogSeam.h"

#include <wx/filedlg.h>

#include <deque>
#include <mutex>

namespace Quorvant {

namespace {

std::mutex g_lock;
bool g_answering = false;
std::deque<std::optional<std::string>> g_answers;
std::vector<std::string> g_wildcards;

} // namespace

std::optional<std::string> FileDialogSeam::Choose(wxFileDialog& dialog)
{
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_answering) {
            g_wildcards.push_back(dialog.GetWildcard().utf8_string());
            if (g_answers.empty())
                return std::nullopt;
            std::optional<std::string> answer = std::move(g_answers.front());
            g_answers.pop_front();
            return answer;
        }
    }
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath().utf8_string();
}

ScopedFileDialogAnswers::ScopedFileDialogAnswers(std::vector<std::optional<std::string>> answers)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_answering = true;
    g_answers.assign(answers.begin(), answers.end());
    g_wildcards.clear();
}

ScopedFileDialogAnswers::~ScopedFileDialogAnswers()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_answering = false;
    g_answers.clear();
    g_wildcards.clear();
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

std::vector<std::string> ScopedFileDialogAnswers::AnsweredWildcards() const
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_wildcards;
}

} // namespace Quorvant
