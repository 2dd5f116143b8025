#pragma once
// Tests: a progress window that records every report of a task as it is posted. A task posts
// while it holds the progress mutex, so each entry holds the progress fields exactly as that
// report left them. Given a text, the window also plays the user's Cancel when a report
// shows it (the task then sees the canceled flag at its next look). RecordRun runs a task
// followed by one.
#include "basedata/ProgressData.h"
#include "basedata/ProgressWnd.h"
#include "basedata/TaskEx.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace Quorvant::Testing {

class RecordingProgressWnd : public ProgressWnd {
public:
    struct Entry {
        double percent;
        std::string text;
        int finished;
        std::chrono::steady_clock::time_point at;
    };

    explicit RecordingProgressWnd(ProgressDataPtr data, std::string cancelAt = {})
        : m_data(std::move(data)), m_cancelAt(std::move(cancelAt))
    {
    }

    void PostProgressMessage() override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_entries.push_back({m_data->GetTaskPercent(), m_data->GetSubTask(), m_data->IsFinished(),
                             std::chrono::steady_clock::now()});
        if (!m_cancelAt.empty() && m_data->GetSubTask() == m_cancelAt)
            m_data->IsCanceled(1);
    }
    std::vector<Entry> Entries() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_entries;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (Entry const& e : Entries())
            texts.push_back(e.text);
        return texts;
    }

private:
    ProgressDataPtr m_data;
    std::string m_cancelAt;
    mutable std::mutex m_lock;
    std::vector<Entry> m_entries;
};

// Runs the task to its end, followed by a recording window (canceling at the text given);
// each report as "<text> <percent, truncated>", with " end" when it set the finished flag.
// The worker's own closing report, which repeats the last one, is left out.
inline std::vector<std::string> RecordRun(const TaskExPtr& task, std::string cancelAt = {})
{
    RecordingProgressWnd window(task->GetProgressData(), std::move(cancelAt));
    EXPECT_EQ(task->StartFollowedBy(&window), 1);
    EXPECT_TRUE(task->Join(std::chrono::seconds(10)));
    std::vector<RecordingProgressWnd::Entry> entries = window.Entries();
    EXPECT_FALSE(entries.empty());
    if (!entries.empty())
        entries.pop_back();
    std::vector<std::string> reports;
    for (RecordingProgressWnd::Entry const& e : entries)
        reports.push_back(e.text + " " + std::to_string(static_cast<int>(e.percent)) + (e.finished ? " end" : ""));
    return reports;
}

} // namespace Quorvant::Testing
