/*
 * Sends one message through a MessageListener set up with UiThreadDispatcher and checks that the
 * sender has its answer before the handler runs, and that the handler runs on the main thread once
 * that thread processes its pending events.
 */
#include "utility/MessageChannel.h"
#include "utility/ui/UiThreadDispatcher.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/thread.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Quorvant;
using namespace std::chrono_literals;

TEST(UiThreadDispatcher, RecordIsHandledOnTheUiThreadAfterTheAnswer)
{
    Testing::TempDir folder;
    std::atomic<int> handled{0};
    std::atomic<bool> onUiThread{false};
    WndMsg received;
    MessageListener listener;
    ASSERT_TRUE(listener.Start(
        "Quorvant",
        [&](const WndMsg& m) {
            received = m;
            onUiThread = wxIsMainThread();
            // Raised last, so a count of 1 means that the message and the thread flag are already
            // stored.
            ++handled;
        },
        UiThreadDispatcher::Make(), folder.Path().string()));

    WndMsg m;
    m.code = WndMsg::ShowAndAct;
    m.argument = WndMsg::OpenMaterialLib;
    m.payload[511] = 0xA5;
    // The answer comes before the UI thread has run the handler.
    EXPECT_EQ(MessageChannel::Send(listener.SocketPath(), m, 2s), 0);
    // Still 0, as this thread has not yet processed its event queue.
    EXPECT_EQ(handled.load(), 0);

    const auto end = std::chrono::steady_clock::now() + 5s;
    while (handled.load() == 0 && std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(handled.load(), 1);
    EXPECT_TRUE(onUiThread.load());
    EXPECT_EQ(received.argument, WndMsg::OpenMaterialLib);
    EXPECT_EQ(received.payload[511], 0xA5);
}
