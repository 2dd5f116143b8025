#pragma once
// The progress window of a process without a user interface, and the test seam of progress
// reporting: it receives a task's progress messages from any thread and handles them on the
// thread that pumps it, with the same logic as the progress dialog (ProgressFollower), keeping
// what a dialog would show: the bar's positions, the status lines and the end.
#include "basedata/ProgressFollower.h"
#include "basedata/ProgressWnd.h"
#include "basedata/TaskEx.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace Quorvant {

class HeadlessProgressSink : public ProgressWnd, private ProgressView {
public:
    // Follows the progress data given (a task's, or made by a test).
    explicit HeadlessProgressSink(ProgressDataPtr data);
    ~HeadlessProgressSink() override = default;

    // Any thread: queues one progress message.
    void PostProgressMessage() override;

    // Handles the messages queued so far on the calling thread; a message whose mutex wait
    // runs out stays queued. Returns the number handled.
    int Pump();
    // Waits for messages and handles them until the end or the bound; true at the end.
    bool PumpUntilEnded(std::chrono::milliseconds bound);
    // The user's Cancel: sets the canceled flag (the sink goes on until the finishing report).
    bool Cancel() { return m_follower.Cancel(*m_data); }

    // Runs a task as the progress dialog does: gives it this window, starts it, follows it to
    // its finishing report, then detaches and joins the worker. The sink must follow the
    // task's own progress data. 0 when the task finished; -1 when it could not be started or
    // did not finish within the bound.
    int RunTask(const TaskExPtr& task, std::chrono::milliseconds bound);

    int BarPosition() const { return m_positions.empty() ? 0 : m_positions.back(); }
    const std::vector<int>& BarPositions() const { return m_positions; }
    // The status text: each line with its line end.
    const std::string& StatusText() const { return m_status; }
    const std::vector<std::string>& StatusLines() const { return m_lines; }
    bool HasEnded() const { return m_follower.HasEnded(); }
    int Result() const { return m_result; }
    int UpdatesHandled() const { return m_follower.UpdatesHandled(); }

private:
    void SetBarPosition(int position) override { m_positions.push_back(position); }
    void AppendStatusLine(const std::string& text) override;
    void EndProgress(int result) override { m_result = result; }

    ProgressDataPtr m_data;
    ProgressFollower m_follower;

    mutable std::mutex m_queueLock;
    std::condition_variable m_queueChanged;
    int m_queued = 0;

    std::vector<int> m_positions;
    std::string m_status;
    std::vector<std::string> m_lines;
    int m_result = -1;
};

} // namespace Quorvant
