#pragma once
// Test support: the program's main window as far as the replay of a recorded box needs it.
// A click in a view (LButtonDownOnView) is answered done and then handed to the test's
// handler, as it may raise a box that waits for the replay's next event; the recorded answer
// to a box (ClickButtonOnMessageBox) is pressed in the open box by MessageBoxReplay, and
// again on each 10301 while the box is not up yet. Other events are never done.
#include "uilib/ui/MessageBoxReplay.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "uitest/RunOneTestCaseThread.h"
#include "uitest/ui/WxReplayPoster.h"

#include <boost/make_shared.hpp>
#include <wx/frame.h>

#include <filesystem>
#include <functional>

namespace Quorvant::Testing {

class BoxReplayWindow : public wxFrame {
public:
    using ViewClick = std::function<void(const LButtonDownOnViewEvent&)>;

    BoxReplayWindow() : wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(300, 200))
    {
        Bind(wxEVT_QV_REPLAY, &BoxReplayWindow::OnReplay, this);
    }

    // Replays the script to its end (at most 20 seconds; an action the window cannot finish
    // fails the replay after 5) and returns the final message, 0 when none came.
    int Replay(const std::filesystem::path& script, ViewClick onViewClick)
    {
        ReplayLimits limits;
        limits.actionLimit = std::chrono::milliseconds(5000);
        RunOneTestCaseThread replay(script, boost::make_shared<WxReplayPoster>(this), limits);
        m_replay = &replay;
        m_onViewClick = std::move(onViewClick);
        finalMessage = 0;
        if (!replay.Start()) {
            m_replay = nullptr;
            return 0;
        }
        YieldUntil([this] { return finalMessage != 0; }, 20000);
        replay.RequestStop();
        replay.Join();
        Settle(50);
        m_replay = nullptr;
        m_onViewClick = nullptr;
        m_boxClick.reset();
        return finalMessage;
    }

    int finalMessage = 0;
    int boxesPressed = 0;
    // How often the recorded answer came before its box, and what runs each time (on the UI
    // thread).
    int boxNotYet = 0;
    std::function<void()> onBoxNotYet;

private:
    void OnReplay(wxThreadEvent& message)
    {
        switch (message.GetId()) {
        case ReplayMsg_Passed:
        case ReplayMsg_Failed:
            finalMessage = message.GetId();
            return;
        case ReplayMsg_ActionPending:
            if (m_replay && m_boxClick)
                AnswerBoxClick();
            return;
        case ReplayMsg_Event:
            break;
        default:
            return;
        }
        if (!m_replay)
            return;
        const boost::shared_ptr<ITestCaseEvent> event = GetReplayEvent(message);
        m_boxClick = boost::dynamic_pointer_cast<ClickButtonOnMessageBoxEvent>(event);
        if (m_boxClick) {
            AnswerBoxClick();
        } else if (const auto click = boost::dynamic_pointer_cast<LButtonDownOnViewEvent>(event)) {
            m_replay->SetResultFromMainThread(Result_Done); // before: the click may raise a box
            if (m_onViewClick)
                m_onViewClick(*click);
        } else {
            m_replay->SetResultFromMainThread(Result_NotYet);
        }
    }

    void AnswerBoxClick()
    {
        const ResultFromMainThread result = MessageBoxReplay::Perform(*m_boxClick);
        if (result == Result_Done) {
            ++boxesPressed;
            m_boxClick.reset();
        } else {
            ++boxNotYet;
            if (onBoxNotYet)
                onBoxNotYet();
        }
        m_replay->SetResultFromMainThread(result);
    }

    RunOneTestCaseThread* m_replay = nullptr;
    ViewClick m_onViewClick;
    boost::shared_ptr<ClickButtonOnMessageBoxEvent> m_boxClick;
};

} // namespace Quorvant::Testing
