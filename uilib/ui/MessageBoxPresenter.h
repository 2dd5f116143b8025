#pragma once
// How a program shows the boxes that window-free code raises through MessageSink::Post: as
// the system's own box (QvMessageBox), so that they look, translate and record exactly as the
// boxes of the UI code do. UiServices gives the process's WxMessageSink this presenter; the
// sink has already brought the request to the UI thread.
//   - owner: the main window (the application's top window), or none while there is none
//     yet, it is not shown yet (start-up) or it is going away (QvMessageBox then takes the
//     active window, if any);
//   - caption: the request's, already translated by the code that raised it; an empty one
//     becomes the application's display name;
//   - type: the request's buttons (MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL) and icon
//     (MB_ICONERROR, MB_ICONWARNING, MB_ICONINFORMATION, MB_ICONQUESTION, none);
//   - the answer: the pressed button's id, which is the sink's answer code (IDOK = AnswerOk ...).
#include "utility/MessageSink.h"

class wxWindow;

namespace Quorvant {

class MessageBoxPresenter {
public:
    MessageBoxPresenter() = delete;

    // Shows the request on the UI thread and returns the pressed button.
    static int Show(const MessageRequest& request);

    // The QvMessageBox type bits of a request.
    static unsigned int TypeOf(const MessageRequest& request);
    // The owner of a box raised now: the main window, or null.
    static wxWindow* Owner();
};

} // namespace Quorvant
