#pragma once
// The background task that optimises every polygon loop of a part with one allowed offset:
// arc and line fitting (in the order the import option IsMoreArc chooses), then the merging
// of collinear lines; other loop kinds are left alone. After the last loop the pattern list
// is rebuilt from the loops' own patterns and the loop caches are refreshed.
//
// Progress, each report one message to the progress window sent while the progress mutex is
// held: before loop i (0-based) text 12531 with i + 1, the percent left as it was; after the
// last loop 100 % and 12532; one second later the finished flag and 12533. A cancel is seen
// before a loop starts: finished and 12534, and nothing after. A failure inside the work
// (an exception) is caught here: finished and 12534, the error in the event log, and the
// outcome Failed; it never leaves the worker thread.
//
// The task works on the lists it is given without a lock: hand it lists that nothing else
// uses meanwhile (the caller's copy of a part, see LoopOptimizationRun).
#include "basedata/TaskEx.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

namespace Quorvant {

class PatternLoopOptimizationTask : public TaskEx {
public:
    enum class Outcome { NotRun, Completed, Canceled, Failed };
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    // The pause between the last loop's report and the success report.
    static constexpr std::chrono::milliseconds FinalPause{1000};

    PatternLoopOptimizationTask(PatternListPtr patterns, PatternLoopListPtr loops, double allowOffset);
    ~PatternLoopOptimizationTask() override;

    void Run() override;

    PatternListPtr GetPatternList() const { return m_patterns; }
    PatternLoopListPtr GetPatternLoopList() const { return m_loops; }
    double GetAllowOffset() const { return m_allowOffset; }
    // How the last run ended (any thread may ask).
    Outcome GetOutcome() const { return m_outcome.load(); }

    // The pause (std::this_thread::sleep_for unless a test sets a shorter one).
    void SetSleeper(Sleeper sleeper) { m_sleep = std::move(sleeper); }

private:
    // Reports before loop index: false when the task was canceled (finished reported).
    bool ReportLoopStart(size_t index);
    void OptimizeLoop(IPatternLoopPtr const& loop) const;
    void Fail(std::string const& reason);

    PatternListPtr m_patterns;
    PatternLoopListPtr m_loops;
    double m_allowOffset;
    Sleeper m_sleep;
    std::atomic<Outcome> m_outcome{Outcome::NotRun};
};

using PatternLoopOptimizationTaskPtr = boost::shared_ptr<PatternLoopOptimizationTask>;

} // namespace Quorvant
