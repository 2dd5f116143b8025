#pragma once
// The message sink of a program with a running wxWidgets application. On the UI thread it
// shows a modal wxMessageBox owned by the main window. From any other thread the box is
// queued to the UI thread: a box that only tells returns at once, a question waits for the
// user's answer (or, should the UI end before it shows the question, gets the headless
// sink's answer). Without a wxApp it hands the message to the headless sink. A program's
// UiServices give it a presenter that shows the system's own box.
#include "utility/MessageSink.h"

#include <functional>
#include <mutex>

namespace Quorvant {

class WxMessageSink : public MessageSink {
public:
    // Shows the box and returns the answer; runs on the UI thread.
    using Presenter = std::function<int(const MessageRequest&)>;

    WxMessageSink();

    int Show(const MessageRequest& request) override;

    // Replaces the step that shows the box (the system's box in a program, a recorder in
    // tests); null restores wxMessageBox.
    void SetPresenter(Presenter presenter);

    // Makes a new WxMessageSink the sink of the process; programs call this once wx is up.
    static std::shared_ptr<WxMessageSink> Install();

    // The modal wxMessageBox for a request (the default presenter).
    static int ShowMessageBox(const MessageRequest& request);

private:
    Presenter CurrentPresenter() const;

    mutable std::mutex m_lock;
    Presenter m_presenter;
};

} // namespace Quorvant
