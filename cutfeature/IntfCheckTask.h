#pragma once
// The background task that fits the leads of every loop of one CAM data set into the part:
// the leads of the outline and of every island into half its box, each hole's leads into the
// hole (start-cut processing's CheckOuterLoopIntf and CheckInnerLoopIntf, tolerance 0.0001).
// Open loops are counted and reported but not checked.
//
// The part's own start cuts are never touched from the worker: the constructor (on the UI
// thread) clones the start cut of every set, with a cache of its own, and the worker checks
// only those clones. Once the run has ended, finished or canceled, ApplyResults (on the UI
// thread again) copies the point, the leads and the modified mark of every checked clone into
// the part's start cut and refreshes its cache there. Loops the worker did not reach, open
// loops and sets without a start cut are left as they are.
//
// Progress, each report one message to the progress window sent while the progress mutex is
// held: before set i (0-based) text 13381 with i + 1, the percent left as it was; after the
// last set 100 % and 13382; one second later the finished flag and 13383, or, when the leads
// of some loops could not be fitted, 13385 with their number (each such loop also gets an
// event-log warning). A cancel is seen before a set starts: finished and 13384, and nothing
// after. An empty list goes straight to the pause and the end.
#include "basedata/TaskEx.h"
#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/PatternLoopStartCut.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Quorvant {

class IntfCheckTask : public TaskEx {
public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    // The pause between the last loop's report and the final report.
    static constexpr std::chrono::milliseconds FinalPause{1000};
    // The check's tolerance (lengths for the boundary loop, areas for holes).
    static constexpr double Tolerance = 0.0001;

    // UI thread: keeps the list and clones the start cut of each of its sets.
    explicit IntfCheckTask(PatternLoopCutFeatureListPtr features);
    // Shares the list and clones its start cuts afresh (UI thread). The task part is new:
    // a worker thread and its progress data belong to one task.
    IntfCheckTask(const IntfCheckTask& other);
    IntfCheckTask& operator=(const IntfCheckTask&) = delete;
    ~IntfCheckTask() override;

    void Run() override;

    // UI thread, once the run has ended: the checked clones into the part's start cuts, each
    // cache refreshed. False, with nothing changed, while the worker is still checking.
    bool ApplyResults();

    PatternLoopCutFeatureListPtr GetFeatureList() const { return m_features; }
    // The clone that the worker checks for set index (empty for a set without a start cut);
    // read it only once the run has ended.
    PatternLoopStartCutPtr GetCheckedStartCut(size_t index) const;
    // The ids of the loops whose leads the last run could not fit, in list order.
    std::vector<int64_t> GetUnresolvedLoopIDs() const;

    // The pause (std::this_thread::sleep_for unless a test sets another).
    void SetSleeper(Sleeper sleeper) { m_sleep = std::move(sleeper); }

private:
    struct Entry {
        PatternLoopCutFeaturePtr set;
        PatternLoopStartCutPtr original; // the part's start cut
        PatternLoopStartCutPtr clone;    // the worker's
        bool checked = false;
    };

    void TakeClones();
    // Reports before set index: false when the task was canceled (finished reported).
    bool ReportLoopStart(size_t index);
    // Checks one set's clone; false when its leads could not be fitted.
    static bool CheckEntry(Entry& entry);
    void ReportEnd();

    PatternLoopCutFeatureListPtr m_features;
    std::vector<Entry> m_entries;
    Sleeper m_sleep;
    mutable std::mutex m_unresolvedLock;
    std::vector<int64_t> m_unresolved;
};

using IntfCheckTaskPtr = boost::shared_ptr<IntfCheckTask>;

} // namespace Quorvant
