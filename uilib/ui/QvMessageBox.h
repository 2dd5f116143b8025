#pragma once
// The system's message box. Every message shown to the user goes through QvMessageBox, which
// also records the pressed button while a UI test case is being recorded. The type bits and
// the results are those of the classic message box, so callers and recorded scripts keep
// their numbers:
//   1. a null owner becomes the active top-level window;
//   2. MB_SYSTEMMODAL | MB_ICONERROR shows a plain wxMessageDialog, never recorded (X11
//      has no system-modal boxes: it is modal like the others);
//   3. an empty caption becomes the translated product title (string 11501), or "Error" for
//      a box with the error icon;
//   4. the parameters start from their defaults, overwritten by `params` when given;
//   5. with a don't-ask flag (bits 24 to 26) and an answer saved for this text, that answer
//      comes back at once, unrecorded;
//   6. a count-down or disable time of 1000 seconds or more becomes 10 seconds;
//   7. the box (QvMessageBoxDialog) is shown modally after the bell, unless MB_NOSOUND;
//   8. unless noRecord, while recording: ClickButtonOnMessageBox with the result and the
//      comment "点击消息提示对话框的按钮" (65452 when the program has no recording hub);
//   9. the result: the id of the pressed button (IDOK ... IDNO).
//
// Threads: from a worker thread the box is shown by the UI thread; a question (a box with a
// choice) makes the worker wait for the user's answer, a box with only OK returns IDOK at
// once. Without a running wxWidgets application the message goes to the process's message
// sink (utility/MessageSink.h), which records it and answers as its owner set it up.
//
// Tests of dialogs that show boxes answer them without showing through ScopedMessageBoxAnswers.
#include <wx/string.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

class wxWindow;

namespace Quorvant {

// Buttons.
inline constexpr unsigned int MB_OK = 0x0;
inline constexpr unsigned int MB_OKCANCEL = 0x1;
inline constexpr unsigned int MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned int MB_YESNOCANCEL = 0x3;
inline constexpr unsigned int MB_YESNO = 0x4;
inline constexpr unsigned int MB_RETRYCANCEL = 0x5;
inline constexpr unsigned int MB_TYPEMASK = 0xF;
// Icons.
inline constexpr unsigned int MB_ICONERROR = 0x10;
inline constexpr unsigned int MB_ICONHAND = MB_ICONERROR;
inline constexpr unsigned int MB_ICONSTOP = MB_ICONERROR;
inline constexpr unsigned int MB_ICONQUESTION = 0x20;
inline constexpr unsigned int MB_ICONWARNING = 0x30;
inline constexpr unsigned int MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr unsigned int MB_ICONINFORMATION = 0x40;
inline constexpr unsigned int MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr unsigned int MB_ICONMASK = 0xF0;
// The default button.
inline constexpr unsigned int MB_DEFBUTTON1 = 0x0;
inline constexpr unsigned int MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned int MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned int MB_DEFMASK = 0xF00;
// Modality.
inline constexpr unsigned int MB_APPLMODAL = 0x0;
inline constexpr unsigned int MB_SYSTEMMODAL = 0x1000;
inline constexpr unsigned int MB_TASKMODAL = 0x2000;
// The box offers "don't ask / tell / show again"; the answer is kept per text.
inline constexpr unsigned int MB_DONOTASKAGAIN = 0x01000000;
inline constexpr unsigned int MB_DONOTTELLAGAIN = 0x02000000;
inline constexpr unsigned int MB_DONOTSHOWAGAIN = 0x04000000;
inline constexpr unsigned int MB_DONOTASKMASK = 0x07000000;
// No bell.
inline constexpr unsigned int MB_NOSOUND = 0x40000000;

// Results: the ids of the buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

struct QvMessageBoxParams {
    // After this many seconds the default button is pressed; 0: never.
    int nTimeoutSeconds = 0;
    // The buttons are disabled for this many seconds; 0: never.
    int nDisabledSeconds = 0;
    // The text of the don't-ask check box; empty: the text for the type's flag.
    wxString checkBoxText;
};

int QvMessageBox(wxWindow* owner, const wxString& text, const wxString& caption = wxString(), unsigned int type = MB_OK,
    const QvMessageBoxParams* params = nullptr, bool noRecord = false);

// The answers saved by "don't ask again", in the program's wxConfig, keyed by the text.
class MessageBoxAnswerStore {
public:
    static bool Find(const wxString& text, int& answer);
    static void Save(const wxString& text, int answer);
    static void Forget(const wxString& text);
    // The config entry of a text: "/MessageBoxAnswers/<64-bit FNV-1a of the UTF-8 text>".
    static wxString KeyOf(const wxString& text);
};

// The next boxes answer with these ids, in order, without showing; they are recorded as if
// the button had been pressed. Process-wide; the scope clears what is left.
class ScopedMessageBoxAnswers {
public:
    explicit ScopedMessageBoxAnswers(std::initializer_list<int> answers);
    ~ScopedMessageBoxAnswers();
    ScopedMessageBoxAnswers(const ScopedMessageBoxAnswers&) = delete;
    ScopedMessageBoxAnswers& operator=(const ScopedMessageBoxAnswers&) = delete;

    void Queue(int answer);
    std::size_t Pending() const;
    // The texts of the boxes answered so far, oldest first.
    std::vector<std::string> AnsweredTexts() const;
    // Their captions, as the boxes would have shown them.
    std::vector<std::string> AnsweredCaptions() const;
};

} // namespace Quorvant
