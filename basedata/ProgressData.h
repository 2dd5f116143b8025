#pragma once
// The state that a background task and the window following it share: the percent done, the
// text of the current step, and the finished and canceled flags. It does no locking of its
// own: every access, on either side, holds GetProgressDataMtx(), the process-wide recursive
// mutex "PROGRESS_DATA_MUTEX" that id draws take as well. Waits on it are bounded
// (std::unique_lock with a duration); the lock is private to this process.
#include <boost/shared_ptr.hpp>

#include <mutex>
#include <string>

namespace Quorvant {

class ProgressData {
public:
    explicit ProgressData(double percent = 0, const std::string& subTask = std::string());
    ProgressData(const ProgressData&) = delete;
    ProgressData& operator=(const ProgressData&) = delete;

    void SetTaskPercent(double percent) { m_taskPercent = percent; }
    double GetTaskPercent() const { return m_taskPercent; }
    void SetSubTask(const std::string& subTask) { m_subTask = subTask; }
    std::string GetSubTask() const { return m_subTask; }
    void SetProgressDataMtx(std::recursive_timed_mutex& mutex) { m_mutex = &mutex; }
    std::recursive_timed_mutex& GetProgressDataMtx() const { return *m_mutex; }

    // With an argument: set the flag; without: read it.
    void IsFinished(int finished) { m_finished = finished; }
    int IsFinished() const { return m_finished; }
    void IsCanceled(int canceled) { m_canceled = canceled; }
    int IsCanceled() const { return m_canceled; }

private:
    double m_taskPercent;
    std::string m_subTask;
    std::recursive_timed_mutex* m_mutex;
    int m_finished = 0;
    int m_canceled = 0;
};

using ProgressDataPtr = boost::shared_ptr<ProgressData>;

} // namespace Quorvant
