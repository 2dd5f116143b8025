/*
 * Carries progress from the shared data to the view, and the user's cancel request back to the
 * data, each under the data's mutex with a bounded wait.
 */
#include "basedata/ProgressFollower.h"

#include <cmath>

namespace Quorvant {

int ProgressFollower::BarPosition(double percent)
{
    if (!(percent > 0))
        return 0; // NaN as well
    if (percent >= 100)
        return 100;
    // 99.9 gives 99, so the bar is full only from 100 on.
    return static_cast<int>(std::trunc(percent));
}

ProgressFollower::Outcome ProgressFollower::HandleUpdate(ProgressData& data, std::chrono::milliseconds wait)
{
    if (m_ended.load())
        return Outcome::Ignored;
    std::unique_lock<std::recursive_timed_mutex> lock(data.GetProgressDataMtx(), wait);
    if (!lock.owns_lock())
        return Outcome::Busy;
    m_view.SetBarPosition(BarPosition(data.GetTaskPercent()));
    m_view.AppendStatusLine(data.GetSubTask());
    m_handled.fetch_add(1);
    if (data.IsFinished() == 0)
        return Outcome::Shown;
    // Set before EndProgress, so an update handled while the window is ending is already ignored.
    m_ended.store(true);
    m_view.EndProgress(0);
    return Outcome::Finished;
}

bool ProgressFollower::Cancel(ProgressData& data, std::chrono::milliseconds wait)
{
    std::unique_lock<std::recursive_timed_mutex> lock(data.GetProgressDataMtx(), wait);
    if (!lock.owns_lock())
        return false;
    data.IsCanceled(1);
    return true;
}

} // namespace Quorvant
