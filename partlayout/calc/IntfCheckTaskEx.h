#pragma once
// The sheet-wide lead interference check (PartPmtManager::CheckInterfere) as a background task
// behind the progress dialog. One report before the check (the percent raised by 50, text
// 14791), the check, a pause, and one report after it (finished, text 13383). The task has no
// failure path and does not read the cancel flag: a canceled run still checks everything.
//
// The sheet's start cuts are never written from the worker, since the view may repaint during
// the dialog: the constructor (UI thread) builds the loop instances of every part instance and
// binds each to a clone of its start cut (one clone per start cut, so grid copies keep sharing
// theirs); the worker repairs only the clones; ApplyResults (UI thread, after the run) hands
// every repaired clone's point and leads to the placement's start cut, marked modified, and
// refreshes its cache.
#include "basedata/TaskEx.h"
#include "partlayout/calc/PartPmtManager.h"

#include <chrono>
#include <functional>
#include <vector>

namespace Quorvant {

class IntfCheckTaskEx : public TaskEx {
public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    static constexpr std::chrono::milliseconds FinalPause{1000};
    static constexpr int kCheckingText = 14791; // "Checking the interfere of the part."
    static constexpr int kSucceededText = 13383; // "The Checking task has been executed successfully."

    // UI thread: keeps the three pointers and clones the start cuts the check may write.
    IntfCheckTaskEx(PartPlacementListPtr placements, PartInstanceListPtr instances, ParamConfigPtr config);
    // Shares the three pointers and clones the start cuts afresh; the task part is new.
    IntfCheckTaskEx(const IntfCheckTaskEx& other);
    IntfCheckTaskEx& operator=(const IntfCheckTaskEx&) = delete;
    ~IntfCheckTaskEx() override;

    void Run() override;

    // UI thread, once the run has ended: the repairs into the placements' start cuts. False,
    // with nothing changed, while the worker still runs.
    bool ApplyResults();
    // The start cuts the last ApplyResults wrote.
    size_t AppliedCount() const { return m_applied; }

    PartPlacementListPtr GetPartPlacements() const { return m_placements; }
    PartInstanceListPtr GetPartInstances() const { return m_instances; }
    ParamConfigPtr GetParamConfig() const { return m_config; }

    // The pause (std::this_thread::sleep_for unless a test sets another).
    void SetSleeper(Sleeper sleeper) { m_sleep = std::move(sleeper); }

private:
    struct Entry {
        PatternLoopStartCutPtr original; // the placement's start cut
        PatternLoopStartCutPtr clone;    // the worker's
    };

    void TakeClones();

    PartPlacementListPtr m_placements;
    PartInstanceListPtr m_instances;
    ParamConfigPtr m_config;
    LeadAssignmentRulePtr m_rule;
    LoopInstListMap m_loopInsts;
    std::vector<Entry> m_entries;
    size_t m_applied = 0;
    Sleeper m_sleep;
};

using IntfCheckTaskExPtr = boost::shared_ptr<IntfCheckTaskEx>;

} // namespace Quorvant
