/*
 * Turns progress messages into a count that any thread may raise and the pumping thread drains,
 * reading the actual state from m_data through the follower. m_queueLock guards only that count;
 * the recorded lines are written without it on the pumping thread. RunTask combines the steps:
 * start, pump until the end or the bound, detach.
 */
#include "basedata/HeadlessProgressSink.h"

namespace Quorvant {

HeadlessProgressSink::HeadlessProgressSink(ProgressDataPtr data) : m_data(std::move(data)), m_follower(*this)
{
}

void HeadlessProgressSink::PostProgressMessage()
{
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        ++m_queued;
    }
    m_queueChanged.notify_all();
}

void HeadlessProgressSink::AppendStatusLine(const std::string& text)
{
    m_lines.push_back(text);
    m_status += text;
    m_status += '\n';
}

int HeadlessProgressSink::Pump()
{
    int handled = 0;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            if (m_queued == 0)
                return handled;
            --m_queued;
        }
        // Runs without the queue lock, so that workers can keep posting while an update is
        // handled.
        if (m_follower.HandleUpdate(*m_data) == ProgressFollower::Outcome::Busy) {
            std::lock_guard<std::mutex> lock(m_queueLock);
            ++m_queued; // handled again on the next pump, never lost
            return handled;
        }
        ++handled;
    }
}

bool HeadlessProgressSink::PumpUntilEnded(std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!HasEnded()) {
        {
            std::unique_lock<std::mutex> lock(m_queueLock);
            if (!m_queueChanged.wait_until(lock, deadline, [this] { return m_queued > 0; }))
                return HasEnded();
        }
        Pump();
    }
    return true;
}

int HeadlessProgressSink::RunTask(const TaskExPtr& task, std::chrono::milliseconds bound)
{
    if (!task->StartFollowedBy(this))
        return -1;
    const int result = PumpUntilEnded(bound) ? Result() : -1;
    // Needed after a timeout too, or the task would still be tied to this sink.
    task->EndFollowing();
    return result;
}

} // namespace Quorvant
