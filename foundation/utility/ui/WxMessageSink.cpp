#include "utility/ui/WxMessageSink.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/thread.h>

#include <future>

namespace Quorvant {

namespace {

long StyleOf(const MessageRequest& request)
{
    long style = 0;
    switch (request.buttons) {
    case MessageButtons::Ok:
        style = wxOK;
        break;
    case MessageButtons::OkCancel:
        style = wxOK | wxCANCEL;
        break;
    case MessageButtons::YesNo:
        style = wxYES_NO;
        break;
    case MessageButtons::YesNoCancel:
        style = wxYES_NO | wxCANCEL;
        break;
    }
    switch (request.icon) {
    case MessageIcon::None:
        style |= wxICON_NONE;
        break;
    case MessageIcon::Error:
        style |= wxICON_ERROR;
        break;
    case MessageIcon::Warning:
        style |= wxICON_WARNING;
        break;
    case MessageIcon::Information:
        style |= wxICON_INFORMATION;
        break;
    case MessageIcon::Question:
        style |= wxICON_QUESTION;
        break;
    }
    return style;
}

int AnswerOf(int wxAnswer)
{
    switch (wxAnswer) {
    case wxYES:
        return MessageSink::AnswerYes;
    case wxNO:
        return MessageSink::AnswerNo;
    case wxCANCEL:
        return MessageSink::AnswerCancel;
    default:
        return MessageSink::AnswerOk;
    }
}

} // namespace

WxMessageSink::WxMessageSink() = default;

int WxMessageSink::ShowMessageBox(const MessageRequest& request)
{
    wxWindow* owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    const wxString caption = request.caption.empty()
        ? (wxTheApp ? wxTheApp->GetAppDisplayName() : wxString())
        : wxString::FromUTF8(request.caption);
    return AnswerOf(wxMessageBox(wxString::FromUTF8(request.text), caption, StyleOf(request), owner));
}

void WxMessageSink::SetPresenter(Presenter presenter)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_presenter = std::move(presenter);
}

WxMessageSink::Presenter WxMessageSink::CurrentPresenter() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_presenter ? m_presenter : Presenter(&WxMessageSink::ShowMessageBox);
}

int WxMessageSink::Show(const MessageRequest& request)
{
    wxAppConsole* app = wxTheApp;
    if (!app)
        return MessageSink::Fallback()->Show(request);
    Presenter present = CurrentPresenter();
    if (wxIsMainThread())
        return present(request);
    if (!request.IsQuestion()) {
        // A box that only tells: the worker goes on while the UI thread shows it.
        app->CallAfter([present, request] { present(request); });
        return AnswerOk;
    }
    // A question: the worker waits for the user's answer, as a modal box would make it.
    auto answer = std::make_shared<std::promise<int>>();
    std::future<int> result = answer->get_future();
    // The queued call is the promise's only owner: should the UI drop it unrun, the promise
    // breaks and the worker is not left waiting.
    app->CallAfter([present, request, answer = std::move(answer)] { answer->set_value(present(request)); });
    try {
        return result.get();
    } catch (const std::future_error&) {
        // The UI went away before it showed the question (its queue was dropped at exit):
        // nobody can answer, so the headless sink logs the question and answers it cautiously.
        return MessageSink::Fallback()->Show(request);
    }
}

std::shared_ptr<WxMessageSink> WxMessageSink::Install()
{
    auto sink = std::make_shared<WxMessageSink>();
    MessageSink::Install(sink);
    return sink;
}

} // namespace Quorvant
