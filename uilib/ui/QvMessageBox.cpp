/*
 * Asks the user a question and returns the chosen button, whether or not there is a user interface
 * and from whichever thread it is called. Without an application object the message goes to
 * MessageSink; on the main thread ShowOnUiThread runs directly, and from a worker it is posted to
 * the main thread. Answers may also come from MessageBoxAnswerStore, which keeps them in the
 * configuration, or from the queue that ScopedMessageBoxAnswers fills. The queue and its logs are
 * shared by all threads under g_answersLock.
 */
#include "uilib/ui/QvMessageBox.h"

#include "uilib/ApplicationCore.h"
#include "uilib/ui/ControlRecorder.h"
#include "uilib/ui/QvMessageBoxDialog.h"
#include "utility/MessageSink.h"
#include "utility/ResourceModule.h"
#include "utility/TextById.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/msgdlg.h>
#include <wx/thread.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cinttypes>
#include <cstdio>
#include <deque>
#include <future>
#include <memory>
#include <mutex>

namespace Quorvant {

namespace {

constexpr int kLongestWait = 1000; // seconds; from here on a box counts down 10
constexpr int kReplacedWait = 10;
constexpr int kProductTitle = 11501;

// The caption of a box that names none: "Error" for an error, else the translated product
// title (the resource module's text before the translation data are loaded).
wxString CaptionOf(const wxString& given, unsigned int type)
{
    if (!given.empty())
        return given;
    if ((type & MB_ICONMASK) == MB_ICONERROR)
        return "Error";
    std::string title = TextById::Get(kProductTitle);
    if (title.empty())
        ResourceModule::LoadString(kProductTitle, title);
    return title.empty() ? wxString("Quorvant") : wxString::FromUTF8(title);
}

std::mutex g_answersLock;
std::deque<int> g_answers;
std::vector<std::string> g_answeredTexts;
std::vector<std::string> g_answeredCaptions;

// Takes the oldest queued answer and logs the box it answered. Text and caption are pushed under
// one lock, so equal positions in the two logs belong to the same box. With an empty queue the
// answer is left untouched.
bool TakeAutoAnswer(const wxString& text, const wxString& caption, int& answer)
{
    std::lock_guard<std::mutex> lock(g_answersLock);
    if (g_answers.empty())
        return false;
    answer = g_answers.front();
    g_answers.pop_front();
    g_answeredTexts.push_back(text.utf8_string());
    g_answeredCaptions.push_back(caption.utf8_string());
    return true;
}

MessageRequest RequestOf(const wxString& text, const wxString& caption, unsigned int type)
{
    MessageRequest request;
    request.text = text.utf8_string();
    request.caption = caption.utf8_string();
    // The type also carries flags, so icon and buttons are masked out before they are compared.
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: request.icon = MessageIcon::Error; break;
    case MB_ICONQUESTION: request.icon = MessageIcon::Question; break;
    case MB_ICONWARNING: request.icon = MessageIcon::Warning; break;
    case MB_ICONINFORMATION: request.icon = MessageIcon::Information; break;
    default: request.icon = MessageIcon::None; break;
    }
    switch (type & MB_TYPEMASK) {
    case MB_OK: request.buttons = MessageButtons::Ok; break;
    case MB_YESNO: request.buttons = MessageButtons::YesNo; break;
    case MB_YESNOCANCEL: request.buttons = MessageButtons::YesNoCancel; break;
    // Button sets other than the three above are reduced to OK and Cancel, as in ShowPlainBox.
    default: request.buttons = MessageButtons::OkCancel; break;
    }
    return request;
}

// The plain box of step 2.
int ShowPlainBox(wxWindow* owner, const wxString& text, const wxString& caption, unsigned int type)
{
    // The error icon is fixed, because ShowOnUiThread comes here only for error boxes.
    long style = wxICON_ERROR | wxCENTRE;
    switch (type & MB_TYPEMASK) {
    case MB_OK: style |= wxOK; break;
    case MB_YESNO: style |= wxYES_NO; break;
    case MB_YESNOCANCEL: style |= wxYES_NO | wxCANCEL; break;
    default: style |= wxOK | wxCANCEL; break;
    }
    wxMessageDialog box(owner, text, CaptionOf(caption, type), style);
    switch (box.ShowModal()) {
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    case wxID_CANCEL: return IDCANCEL;
    default: return IDOK;
    }
}

// Set while the recording step looks for the program's hub. The warning of a program
// without one (65452) comes back here as a box of its own when boxes of window-free code are
// shown as this box; that box is not recorded, or each warning would raise the next.
thread_local bool t_inRecordStep = false;

void RecordPressed(int result, bool noRecord)
{
    if (noRecord || t_inRecordStep)
        return;
    // The destructor clears the flag on every way out, exceptions included; a flag left set would
    // stop recording on this thread for good.
    struct InRecordStep {
        InRecordStep() { t_inRecordStep = true; }
        ~InRecordStep() { t_inRecordStep = false; }
    } inStep;
    if (ApplicationCore* hub = ControlRecorder::RecordingHub())
        hub->Add_ClickButtonOnMessageBoxEvent(result, RecordComment::MessageBoxClick);
}

// The order of the steps decides what is recorded. A saved answer returns before the queue is
// looked at, so it uses up no queued answer and leaves no record. A queued answer replaces only
// the dialog and is recorded like a pressed button.
int ShowOnUiThread(wxWindow* owner, const wxString& text, const wxString& givenCaption, unsigned int type,
    const QvMessageBoxParams* params, bool noRecord)
{
    // 1. The owner.
    if (!owner)
        if (wxWindow* active = wxGetActiveWindow())
            owner = wxGetTopLevelParent(active);
    int answer = 0;
    // 2. The system's own error box.
    if ((type & MB_SYSTEMMODAL) && (type & MB_ICONMASK) == MB_ICONERROR) {
        // Both returns leave before the saved answers and the record, so a system error box takes
        // part in neither.
        if (TakeAutoAnswer(text, CaptionOf(givenCaption, type), answer))
            return answer;
        return ShowPlainBox(owner, text, givenCaption, type);
    }
    // 3, 4. Caption and parameters.
    const wxString caption = CaptionOf(givenCaption, type);
    // A copy, so that shortening the waits below does not change the caller's parameters.
    QvMessageBoxParams effective;
    if (params)
        effective = *params;
    // 5. A saved answer.
    if ((type & MB_DONOTASKMASK) && MessageBoxAnswerStore::Find(text, answer))
        return answer;
    // 6. No box waits for a thousand seconds or more.
    if (effective.nTimeoutSeconds >= kLongestWait)
        effective.nTimeoutSeconds = kReplacedWait;
    // A wait of 999 seconds stays as it is; 1000 becomes 10.
    if (effective.nDisabledSeconds >= kLongestWait)
        effective.nDisabledSeconds = kReplacedWait;
    // 7. The box.
    if (!TakeAutoAnswer(text, caption, answer)) {
        // The sound belongs to the visible box; a queued answer stays silent.
        if (!(type & MB_NOSOUND))
            wxBell();
        QvMessageBoxDialog box(owner, text, caption, type, effective);
        answer = box.ShowModal();
    }
    // 8. The record.
    RecordPressed(answer, noRecord);
    return answer;
}

} // namespace

int QvMessageBox(wxWindow* owner, const wxString& text, const wxString& caption, unsigned int type,
    const QvMessageBoxParams* params, bool noRecord)
{
    wxAppConsole* app = wxTheApp;
    if (!app) {
        // No user interface, so nothing to record either: the sink records the message and
        // answers it.
        int answer = 0;
        if (!TakeAutoAnswer(text, CaptionOf(caption, type), answer))
            answer = MessageSink::Post(RequestOf(text, CaptionOf(caption, type), type));
        return answer;
    }
    // The main thread must not take the posting path below: it would wait for a call that only it
    // can run.
    if (wxIsMainThread())
        return ShowOnUiThread(owner, text, caption, type, params, noRecord);
    // A worker: the UI thread shows the box. Texts travel as UTF-8 copies.
    const std::string textCopy = text.utf8_string(), captionCopy = caption.utf8_string();
    // The caller may have gone on before the box appears, so the parameters are copied and a null
    // pointer is remembered separately. The owner travels as a plain pointer and has to exist
    // until then.
    const bool hasParams = params != nullptr;
    const QvMessageBoxParams paramsCopy = hasParams ? *params : QvMessageBoxParams();
    auto show = [owner, textCopy, captionCopy, type, hasParams, paramsCopy, noRecord] {
        return ShowOnUiThread(owner, wxString::FromUTF8(textCopy), wxString::FromUTF8(captionCopy), type,
            hasParams ? &paramsCopy : nullptr, noRecord);
    };
    if ((type & MB_TYPEMASK) == MB_OK) {
        // Only telling: the worker goes on.
        app->CallAfter([show] { show(); });
        // OK is the only button, so the answer is known before the box is shown.
        return IDOK;
    }
    // The posted callable has to be copyable and a promise is not, hence the shared pointer. It
    // also keeps the promise alive until the box is answered.
    auto answer = std::make_shared<std::promise<int>>();
    std::future<int> result = answer->get_future();
    app->CallAfter([show, answer] { answer->set_value(show()); });
    // Blocks the worker until the box is closed. The worker must not hold a lock that the UI
    // thread needs meanwhile.
    return result.get();
}

// Hashes the UTF-8 bytes with 64-bit FNV-1a. The text alone forms the key: boxes with the same
// text share an answer even under different captions, and a reworded or translated text starts
// without one.
wxString MessageBoxAnswerStore::KeyOf(const wxString& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    // Unsigned, because a byte such as 0xC3 would otherwise be sign-extended and flip the upper
    // bits of the hash.
    for (unsigned char c : text.utf8_string()) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen digits and the terminator; the zero padding gives each key the same length.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
    return wxString("/MessageBoxAnswers/") + hex;
}

bool MessageBoxAnswerStore::Find(const wxString& text, int& answer)
{
    wxConfigBase* config = wxConfigBase::Get();
    long value = 0;
    // With no configuration or no entry the caller's answer stays unchanged.
    if (!config || !config->Read(KeyOf(text), &value))
        return false;
    answer = static_cast<int>(value);
    return true;
}

void MessageBoxAnswerStore::Save(const wxString& text, int answer)
{
    if (wxConfigBase* config = wxConfigBase::Get()) {
        config->Write(KeyOf(text), static_cast<long>(answer));
        // Writes the answer out at once instead of leaving it to the end of the program.
        config->Flush();
    }
}

void MessageBoxAnswerStore::Forget(const wxString& text)
{
    if (wxConfigBase* config = wxConfigBase::Get())
        config->DeleteEntry(KeyOf(text));
}

// Replaces the queue and the logs instead of adding to them, so scopes must not be nested: the
// inner one discards the outer one's answers, and its end empties the queue for both.
ScopedMessageBoxAnswers::ScopedMessageBoxAnswers(std::initializer_list<int> answers)
{
    std::lock_guard<std::mutex> lock(g_answersLock);
    g_answers.assign(answers.begin(), answers.end());
    g_answeredTexts.clear();
    g_answeredCaptions.clear();
}

// Unused answers are dropped, so that later boxes are really shown.
ScopedMessageBoxAnswers::~ScopedMessageBoxAnswers()
{
    std::lock_guard<std::mutex> lock(g_answersLock);
    g_answers.clear();
    g_answeredTexts.clear();
    g_answeredCaptions.clear();
}

void ScopedMessageBoxAnswers::Queue(int answer)
{
    std::lock_guard<std::mutex> lock(g_answersLock);
    g_answers.push_back(answer);
}

std::size_t ScopedMessageBoxAnswers::Pending() const
{
    std::lock_guard<std::mutex> lock(g_answersLock);
    return g_answers.size();
}

std::vector<std::string> ScopedMessageBoxAnswers::AnsweredTexts() const
{
    // The log is copied under the lock, so the caller can read its copy while other threads go on
    // answering boxes.
    std::lock_guard<std::mutex> lock(g_answersLock);
    return g_answeredTexts;
}

std::vector<std::string> ScopedMessageBoxAnswers::AnsweredCaptions() const
{
    std::lock_guard<std::mutex> lock(g_answersLock);
    return g_answeredCaptions;
}

} // namespace Quorvant
