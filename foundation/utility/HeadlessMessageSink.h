#pragma once
// The message sink of a process without a user interface, and the capturing sink of tests:
// every message is recorded, written to standard error (unless switched off) and to the
// event-log hook, and answered at once.
#include "utility/MessageSink.h"

#include <deque>
#include <mutex>
#include <vector>

namespace Quorvant {

class HeadlessMessageSink : public MessageSink {
public:
    int Show(const MessageRequest& request) override;

    // The messages recorded so far, oldest first.
    std::vector<MessageRequest> Messages() const;
    // The text of the last message, or empty.
    std::string LastText() const;
    void Clear();

    // The next questions are answered with these codes, in order. With none queued a question
    // gets its cautious answer (Cancel, or No for Yes/No), and a box with only OK gets OK.
    void QueueAnswer(int answer);
    void SetEchoToStderr(bool echo);

    static int CautiousAnswer(MessageButtons buttons);

private:
    mutable std::mutex m_lock;
    std::vector<MessageRequest> m_messages;
    std::deque<int> m_answers;
    bool m_echo = true;
};

} // namespace Quorvant
