/*
 * Produces the cut node list that the simulation replays. BuildPath takes the start corner from
 * the material and the rule, then either converts the sequences directly or sets up a
 * GenerateCutNodeTask with a lead rule from LoadLeadRule and has RunTask run it to its end. The
 * node list is read from the task only after the run has succeeded.
 */
#include "cutsequence/SimulationPathBuilder.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/HeadlessProgressSink.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/GenerateCutNodeTask.h"
#include "cutsequence/ICutPathTaskRunner.h"
#include "expertlib/ParamConfigLoader.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

#include <chrono>

namespace Quorvant {

namespace {

// Without an installed runner (a process without windows) the task runs on the headless
// sink, within a bound.
constexpr std::chrono::minutes kHeadlessBound{30};

// Returns the runner's or the sink's result; BuildPath takes anything but 0 as a run without a
// path.
int RunTask(const TaskExPtr& task)
{
    if (auto const runner = CutPathTaskRunner::Current())
        return runner->Run(task, GenerateCutNodeTask::Text(GenerateCutNodeTask::TitleText));
    HeadlessProgressSink sink(task->GetProgressData());
    return sink.RunTask(task, kHeadlessBound);
}

} // namespace

LeadAssignmentRulePtr SimulationPathBuilder::LoadLeadRule(int64_t configId)
{
    auto const connect = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    auto const config = connect ? ParamConfigLoader::LoadParamConfig(connect, configId) : ParamConfigPtr();
    // The cast also gives null when the configuration's lead item is of another type, so the
    // caller has one case to handle for a missing connection, configuration or rule.
    return config ? boost::dynamic_pointer_cast<LeadAssignmentRule>(config->GetItemByType(PARAMCONFIG_ITEM_LEAD))
                  : LeadAssignmentRulePtr();
}

CutNodeListPtr SimulationPathBuilder::BuildPath(const PartLayoutData& layout, const CutSequenceListPtr& sequences,
                                                const ConfigData& config)
{
    auto const* matSize = config.GetMatSize();
    auto const* rule = config.GetSeqConfigItem();
    // Both are needed for the start corner below, so this check has to come first.
    if (!matSize || !rule)
        return {};
    Point2D const start = matSize->GetOuterRect().GetCornerPt(rule->GetStartCorner());
    // This way needs neither the expert library nor a lead rule, so nothing is loaded for it.
    if (!rule->IsSoftwareOffset())
        return CutNodeManager::CutSequences2CutNodes(start, sequences);

    LeadAssignmentRulePtr leadRule = LoadLeadRule(rule->GetParentID());
    if (!leadRule) {
        MessageSink::WriteEventLog("The parameter configuration " + std::to_string(rule->GetParentID()) +
                                   " gives no lead rule; the cutting path of the simulation takes the lead rule in "
                                   "force.");
        leadRule = config.GetLeadConfigItem_FW();
    }
    auto const task = boost::make_shared<GenerateCutNodeTask>(start, layout.GetPartPmts(), layout.GetPartInsts(),
                                                              sequences, rule->IsCheckIntf(), leadRule);
    // Has to be set before the task runs, as the run is what plans the rapid moves.
    task->PlanRapidMovesWith(rule, matSize);
    // The run's result and the task's own failure flag are both checked, so the node list of a
    // failed task is not handed out.
    if (RunTask(task) != 0 || task->HasFailed())
        return {};
    return task->GetCutNodeList();
}

} // namespace Quorvant
