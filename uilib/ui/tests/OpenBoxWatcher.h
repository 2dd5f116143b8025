#pragma once
// Test support: hands each message box that is open while the watcher lives to a handler,
// from the event loop that waits on the box (every 20 ms, also inside the box's own modal
// loop). The handler presses a button, or leaves the box alone and returns false; a box
// whose buttons stay disabled is handed over again on the next tick.
#include "uilib/ui/QvMessageBoxDialog.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>

namespace Quorvant::Testing {

class OpenBoxWatcher : public wxEvtHandler {
public:
    // True when the handler answered the box.
    using Handler = std::function<bool(QvMessageBoxDialog& box)>;

    explicit OpenBoxWatcher(Handler handler) : m_handler(std::move(handler)), m_timer(this)
    {
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            QvMessageBoxDialog* box = QvMessageBoxDialog::GetOpen();
            if (box && box->IsModal() && m_handler(*box))
                ++m_answered;
        });
        m_timer.Start(20);
    }
    ~OpenBoxWatcher() override { m_timer.Stop(); }
    OpenBoxWatcher(const OpenBoxWatcher&) = delete;
    OpenBoxWatcher& operator=(const OpenBoxWatcher&) = delete;

    int Answered() const { return m_answered; }

    // A handler that closes a box left open longer than `limit` (Cancel, or OK without it)
    // and fails the test: a box that nobody answers must not hang the run.
    static Handler CloseAfter(std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        return [until](QvMessageBoxDialog& box) {
            if (std::chrono::steady_clock::now() < until)
                return false;
            ADD_FAILURE() << "a box was left open: " << box.GetText().utf8_string();
            box.EndModal(box.GetButton(IDCANCEL) ? IDCANCEL : IDOK);
            return true;
        };
    }

private:
    Handler m_handler;
    wxTimer m_timer;
    int m_answered = 0;
};

} // namespace Quorvant::Testing
