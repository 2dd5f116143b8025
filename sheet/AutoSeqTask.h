#pragma once
// The background task that sequences every part instance of one sheet anew: it loads the
// rules of the sheet's parameter configuration and its material size, computes the instances'
// rectangles, topology and outer loops, builds the offset copies of the placements and has the
// sequence manager append the new sequences to the sheet's list. The task neither saves the
// sheet nor marks it modified: its caller does.
//
// Progress: 0 % "Load data from Expert Library...", +33.333333333333336 "Calculate the
// topology...", +33.333333333333336 "Assign sequence...", 100 % "All Part Instances have been
// assigned sequence.", a pause of one second, then the finished flag with "The Auto-Sequence
// task has been executed successfully.". The canceled flag is never read.
//
// Library data the task cannot do without (the configuration, its lead and sequencing rules,
// the material size, the parts' files for the offset copies) is checked: a miss gives the
// debug warning WarnMissingData and an event-log error naming what is missing, and the run
// ends as a canceled one (finished, "The task has been canceled."), the sheet untouched.
//
// The run reads the libraries through connections of its own (SheetTaskRun). The sheet's
// layout is changed on the worker (start cuts, cut directions): the caller keeps it from being
// read elsewhere until the run has ended, as the modal progress dialog does.
#include "basedata/TaskEx.h"
#include "dbwrapper/DBConnect.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ParamConfig.h"
#include "materiallib/IMaterialSize.h"
#include "sheet/Sheet.h"

#include <chrono>
#include <functional>

namespace Quorvant {

class AutoSeqTask : public TaskEx {
public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    // The pause between the 100 % report and the finishing report.
    static constexpr std::chrono::milliseconds FinalPause{1000};
    // The percent each of the two middle reports adds.
    static constexpr double StepPercent = 33.333333333333336;
    static constexpr const char* WarnMissingData = "61081";
    static constexpr const char* LogTaskName = "Automatic sequencing";

    // What a run needs from the libraries; missing names the first object not found (empty
    // when all were).
    struct Inputs {
        ParamConfigPtr config;
        LeadAssignmentRulePtr leadRule;
        CutSequenceGenerationRulePtr seqRule;
        IMaterialSizePtr size;
        std::string missing;
    };
    // Loads the sheet's configuration, its lead and sequencing rules, and its material size.
    static Inputs LoadInputs(const Sheet& sheet, const boost::shared_ptr<DBConnect>& expLib,
                             const boost::shared_ptr<DBConnect>& matLib);
    // The warning and event-log error of a missing object.
    static void ReportMissing(const std::string& what);

    explicit AutoSeqTask(SheetPtr sheet);
    // Copies share the sheet and the sleeper; the task part is new (a worker and its progress
    // data belong to one task).
    AutoSeqTask(const AutoSeqTask& other);
    AutoSeqTask& operator=(const AutoSeqTask& other);
    ~AutoSeqTask() override;

    void Run() override;

    const SheetPtr& GetSheet() const { return m_sheet; }
    // The pause (std::this_thread::sleep_for unless a test sets another).
    void SetSleeper(Sleeper sleeper) { m_sleep = std::move(sleeper); }

private:
    // The canceled ending after a miss.
    void EndMissing(const std::string& what);

    SheetPtr m_sheet;
    Sleeper m_sleep;
};

using AutoSeqTaskPtr = boost::shared_ptr<AutoSeqTask>;

} // namespace Quorvant
