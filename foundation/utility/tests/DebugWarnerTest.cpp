/*
 * Follows a warning from its code to the message sink that receives it. DebugWarner builds the
 * text and posts it to the current sink, which is either one put in place by a ScopedMessageSink
 * or the shared fallback. The headless sink records each message and answers questions from a
 * queue, or with the refusing button when the queue is empty.
 */
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Quorvant;

TEST(DebugWarner, TextsAreExact)
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);

    DebugWarner::Warn(254632, nullptr);
    DebugWarner::Warn(std::string("IO-7"));
    DebugWarner::Warn(-1);

    const auto messages = sink->Messages();
    ASSERT_EQ(messages.size(), 3u);
    // The three escaped bytes are the UTF-8 form of the full-width comma U+FF0C, not an ASCII
    // comma, and no blank follows it.
    EXPECT_EQ(messages[0].text, "Error Code: 254632\xEF\xBC\x8C" "please contact Brantle.");
    EXPECT_EQ(messages[1].text, "Error Code: IO-7\xEF\xBC\x8C" "please contact Brantle.");
    EXPECT_EQ(messages[2].text, "Error Code: -1\xEF\xBC\x8C" "please contact Brantle.");
    for (const auto& m : messages) {
        EXPECT_EQ(m.icon, MessageIcon::None);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
        EXPECT_TRUE(m.caption.empty());
    }
}

TEST(MessageSink, DefaultIsHeadlessAndFeedsStderrAndTheEventLog)
{
    ASSERT_EQ(MessageSink::Current(), MessageSink::Fallback());
    auto fallback = std::dynamic_pointer_cast<HeadlessMessageSink>(MessageSink::Fallback());
    ASSERT_TRUE(fallback);
    // The fallback outlives single tests, so messages recorded earlier are dropped first.
    fallback->Clear();

    std::vector<std::string> logged;
    MessageSink::SetEventLogHook([&](const std::string& text) { logged.push_back(text); });
    ::testing::internal::CaptureStderr();
    DebugWarner::Warn(11);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The hook holds a reference to the local vector and must be removed before that goes out of
    // scope.
    MessageSink::SetEventLogHook(nullptr);

    EXPECT_EQ(err, DebugWarner::Text(11) + "\n");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], DebugWarner::Text(11));
    EXPECT_EQ(fallback->LastText(), DebugWarner::Text(11));
}

TEST(MessageSink, HeadlessAnswersQuestionsAsSetUpOrCautiously)
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);

    MessageRequest ask{"Delete?", "", MessageIcon::Question, MessageButtons::YesNo};
    // One answer serves one question: the first post takes this Yes, and the second finds the
    // queue empty and gets No.
    sink->QueueAnswer(MessageSink::AnswerYes);
    EXPECT_EQ(MessageSink::Post(ask), MessageSink::AnswerYes);
    EXPECT_EQ(MessageSink::Post(ask), MessageSink::AnswerNo);
    ask.buttons = MessageButtons::YesNoCancel;
    EXPECT_EQ(MessageSink::Post(ask), MessageSink::AnswerCancel);
    ask.buttons = MessageButtons::OkCancel;
    EXPECT_EQ(MessageSink::Post(ask), MessageSink::AnswerCancel);
    // A box that only tells takes no queued answer.
    sink->QueueAnswer(MessageSink::AnswerNo);
    EXPECT_EQ(MessageSink::Post({"Done", "", MessageIcon::None, MessageButtons::Ok}), MessageSink::AnswerOk);
    // The No queued before the "Done" box is still waiting; without it this OkCancel question
    // would give Cancel.
    EXPECT_EQ(MessageSink::Post(ask), MessageSink::AnswerNo);
    EXPECT_EQ(sink->Messages().size(), 6u);
}

TEST(MessageSink, WarningsFromManyThreadsAreAllRecorded)
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                DebugWarner::Warn(t * 1000 + i);
        });
    // All threads must end before the count, and before the scope takes away the sink they post
    // to.
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(sink->Messages().size(), 200u);
}
