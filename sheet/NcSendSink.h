#pragma once
// Where sending an NC file to the CNC controller shows its messages: the system's message
// box, or the framework's plain box with the program's title. The user interface shows them;
// tests record which kind and the text.
#include <string>

namespace Quorvant {

class NcSendSink {
public:
    enum class Box {
        System, // QvMessageBox: no owner, "Quorvant", exclamation icon, OK
        Plain   // the plain message box: OK, the program's title
    };

    virtual ~NcSendSink() = default;
    virtual void Show(Box box, const std::string& text) = 0;
};

} // namespace Quorvant
