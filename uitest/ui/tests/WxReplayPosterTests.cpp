/*
 * Checks that replay messages posted from a worker thread stay queued until the main thread
 * processes pending events, both for a given handler and for the application's top window. The
 * tests need a live wxTheApp.
 */
#include "uitest/TestCaseEvents.h"
#include "uitest/ui/WxReplayPoster.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>
#include <thread>
#include <wx/app.h>
#include <wx/frame.h>

namespace Quorvant {
namespace {

// Keeps what arrives.
class Receiver : public wxEvtHandler {
public:
    Receiver() { Bind(wxEVT_QV_REPLAY, &Receiver::OnReplay, this); }
    std::vector<int> ids;
    boost::shared_ptr<ITestCaseEvent> event;

private:
    void OnReplay(wxThreadEvent& message)
    {
        ids.push_back(message.GetId());
        if (auto carried = GetReplayEvent(message))
            event = carried;
    }
};

TEST(WxReplayPoster, QueuesFromAWorkerToTheHandlerWithTheEvent)
{
    Receiver receiver;
    WxReplayPoster poster(&receiver);
    // A weak pointer does not own the event, so it shows whether anyone else still does once the
    // worker's own pointer is gone.
    boost::weak_ptr<ITestCaseEvent> watch;
    std::thread worker([&] {
        auto event = boost::make_shared<ClickButtonOnDialogEvent>(129, 1);
        watch = event;
        poster.Post(ReplayMsg_Event, event);
        poster.Post(ReplayMsg_ActionPending, {});
        poster.Post(ReplayMsg_Passed, {});
    });
    // Joining first makes all three posts complete before receiver is looked at.
    worker.join();
    EXPECT_FALSE(watch.expired()); // the queued message keeps the event alive
    EXPECT_TRUE(receiver.ids.empty()); // queued, not sent
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ((std::vector<int>{10300, 10301, 10303}), receiver.ids);
    ASSERT_TRUE(receiver.event);
    EXPECT_EQ(TestCaseEventType::ClickButtonOnDialog, receiver.event->GetType());
}

TEST(WxReplayPoster, WithoutAHandlerGoesToTheTopWindow)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    wxTheApp->SetTopWindow(frame);
    std::vector<int> ids;
    frame->Bind(wxEVT_QV_REPLAY, [&](wxThreadEvent& message) { ids.push_back(message.GetId()); });
    WxReplayPoster poster;
    std::thread worker([&] { poster.Post(ReplayMsg_Failed, {}); });
    worker.join();
    wxTheApp->ProcessPendingEvents();
    // The frame was found only while pending events were processed, through the top window set
    // above.
    EXPECT_EQ(std::vector<int>{10304}, ids);
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
    // Destroy only marks a frame for deletion; idle processing deletes it, while ids, which its
    // handler refers to, still exists.
    wxTheApp->ProcessIdle();
}

} // namespace
} // namespace Quorvant
