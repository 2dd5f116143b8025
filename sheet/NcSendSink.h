#pragma once
// Where sending an NC file to the CNC controller shows its messages, and who follows its steps.
// The sink: the system's message box (a failure to reach or use the controller, with the
// exclamation icon; the success, with the information icon) or the framework's plain box with
// the program's title. The user interface shows them; tests record which kind and the text.
// The progress: told before each step, it may stop the send there (the session is closed,
// as on every way out after a connection).
#include <string>

namespace Quorvant {

class NcSendSink {
public:
    enum class Box {
        System,     // QvMessageBox: no owner, the product title, exclamation icon, OK
        Plain,      // the plain message box: OK, the program's title
        Information // QvMessageBox: no owner, the product title, information icon, OK
    };

    virtual ~NcSendSink() = default;
    virtual void Show(Box box, const std::string& text) = 0;
};

enum class NcSendStep { Init, Connect, ReadState, SetMode, Load };

class NcSendProgress {
public:
    virtual ~NcSendProgress() = default;
    // Before the step: false stops the send.
    virtual bool BeforeStep(NcSendStep step) = 0;
};

} // namespace Quorvant
