/*
 * Records messages and answers them without waiting for a user. Show stores the request and picks
 * the answer under the lock, then writes the text out with the lock released. Tests queue answers
 * before the questions arrive and read the record afterwards; the other methods share the same
 * lock, so threads may mix these calls.
 */
#include "utility/HeadlessMessageSink.h"

#include <cstdio>

namespace Quorvant {

int HeadlessMessageSink::Show(const MessageRequest& request)
{
    int answer = AnswerOk;
    bool echo = true;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_messages.push_back(request);
        echo = m_echo;
        // A box that is not a question leaves the queue untouched, so answers must be queued for
        // questions only.
        if (request.IsQuestion()) {
            if (m_answers.empty()) {
                answer = CautiousAnswer(request.buttons);
            } else {
                answer = m_answers.front();
                m_answers.pop_front();
            }
        }
    }
    // Output runs outside the lock, so a slow stream does not hold up other threads; lines of
    // concurrent calls may therefore appear in another order than recorded.
    if (echo) {
        std::fprintf(stderr, "%s\n", request.text.c_str());
        std::fflush(stderr);
    }
    WriteEventLog(request.text);
    return answer;
}

std::vector<MessageRequest> HeadlessMessageSink::Messages() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_messages;
}

std::string HeadlessMessageSink::LastText() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_messages.empty() ? std::string() : m_messages.back().text;
}

void HeadlessMessageSink::Clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_messages.clear();
    // Unused answers go too, but the echo setting stays.
    m_answers.clear();
}

void HeadlessMessageSink::QueueAnswer(int answer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_answers.push_back(answer);
}

void HeadlessMessageSink::SetEchoToStderr(bool echo)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_echo = echo;
}

int HeadlessMessageSink::CautiousAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return AnswerOk;
    case MessageButtons::YesNo:
        return AnswerNo;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        break;
    }
    return AnswerCancel;
}

} // namespace Quorvant
