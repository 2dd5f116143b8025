/*
 * Runs assignment rules again over the features of one or more parts and records the changes in a
 * command. Walk visits the features of each distinct part and calls a step, which tracks an
 * object, resets it by its rule and, except for tools, fits the result to its surroundings. The
 * versions over targets leave the command open, so several resets can share it before the caller
 * calls Finish; the single-part versions go through OnePart, which finishes it. The rules are
 * loaded and saved through the expert library connection.
 */
#include "cutfeature/editor/ResetOnPartSteps.h"

#include "cutfeature/CornerList.h"
#include "cutfeature/CornerManager.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/MicroJointList.h"
#include "cutfeature/MicroJointManager.h"
#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/PatternLoopCutFeatureManager.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopToolManager.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "machinelib/MacItemLoader.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

namespace {

// Each feature of each set (once per set, in target order), with the set's matrix and the
// loops of the set's part (those its features are on).
template <class Step>
void Walk(const ResetOnPartSteps::Targets& targets, ResetFeaturesOnPartCommand& command, Step step)
{
    // Holds the sets already done. A set listed twice is reset once, under the matrix of its first
    // target: with (P, M1), (P, M2), (Q, M1) the steps run for P under M1 and for Q under M1.
    std::vector<const PartCamData*> walked;
    for (const ResetOnPartSteps::Target& target : targets) {
        if (!target.cam || std::find(walked.begin(), walked.end(), target.cam) != walked.end())
            continue;
        walked.push_back(target.cam);
        const PatternLoopCutFeatureListPtr features = target.cam->GetLoopFeatureList();
        if (!features)
            continue;
        // All loops are gathered before the first step runs, so the first feature already sees the
        // loops after it. The feature's own loop is in the list too.
        std::vector<IPatternLoopPtr> loops;
        for (const PatternLoopCutFeaturePtr& feature : *features)
            if (feature && feature->GetPatternLoop())
                loops.push_back(feature->GetPatternLoop());
        for (const PatternLoopCutFeaturePtr& feature : *features)
            if (feature && feature->GetPatternLoop())
                step(*feature, target.matrix, loops, command);
    }
}

using PartLoops = std::vector<IPatternLoopPtr>;

// One set under no matrix, as one finished command.
template <class Rule, class Reset>
ResetFeaturesOnPartCommandPtr OnePart(const PartCamData& cam, const Rule& rule, const std::string& name,
                                      const EditorData& data, Reset reset)
{
    auto command = boost::make_shared<ResetFeaturesOnPartCommand>(name, data);
    // The target holds a bare pointer to cam and lives just for this call; the command keeps the
    // feature objects, not the part.
    const ResetOnPartSteps::Targets targets{{&cam, Matrix2D()}};
    reset(targets, rule, *command);
    // After the reset, as Finish takes the states that a redo writes back.
    command->Finish();
    return command;
}

template <class Rule, class Write>
bool Save(const ResetOnPartSteps::DBConnectPtr& expLib, const boost::shared_ptr<Rule>& rule, Write write)
{
    if (!rule || !expLib)
        return false;
    // The writer uses the connection handed to it by the store, not the captured expLib, and its
    // result is what the store gets back.
    return RuleItemStore::Save(expLib, *rule, [&](const ResetOnPartSteps::DBConnectPtr& conn) {
        return write(conn, rule, 0);
    });
}

} // namespace

bool ResetOnPartSteps::IsClosed(const PatternLoopCutFeature& feature)
{
    const IPatternLoopPtr loop = feature.GetPatternLoop();
    // Without a loop the answer is false, the same as for an open path.
    return loop && !loop->IsOpenPath(OpenTolerance);
}

bool ResetOnPartSteps::TakesCorners(const PatternLoopCutFeature& feature)
{
    // IsClosed comes first because it also rules out a null loop, which the second half
    // dereferences.
    return IsClosed(feature) && feature.GetPatternLoop()->GetLoopType() == LOOP_POLYGON;
}

bool ResetOnPartSteps::CutsOnLine(const ToolAssignmentRule* tools, const std::string& toolName)
{
    if (!tools || !tools->GetToolInstanceList())
        return false;
    const ToolInstancePtr tool = tools->GetToolInstanceList()->GetToolByName(toolName);
    // A tool name the rule does not hold counts as not cutting on the line.
    return tool && tool->GetCutOffsetType() == CUT_OFFSET_CUT_ON;
}

ConditionTypeListPtr ResetOnPartSteps::LoadCondTypes(const DBConnectPtr& expLib, const DBConnectPtr& macLib,
                                                     int64_t configID)
{
    if (!expLib || !macLib)
        return boost::make_shared<ConditionTypeList>();
    // The configuration leads to its expert library item, the item to a machine, and the machine
    // to its conditions, which come from the other database.
    const int64_t item = ParamConfigLoader::GetExpLibItemID(expLib, configID);
    const int64_t machine = ExpLibItemLoader::GetMacIDByExpLibItem(expLib, item);
    ConditionTypeListPtr types = MacItemLoader::LoadMacConds(macLib, machine);
    // A null result becomes an empty list, as for missing connections above.
    return types ? types : boost::make_shared<ConditionTypeList>();
}

ResetOnPartSteps::StartCutRules ResetOnPartSteps::LoadStartCutRules(const DBConnectPtr& expLib,
                                                                    const DBConnectPtr& macLib, int64_t configID)
{
    StartCutRules rules;
    if (!expLib)
        return rules;
    // The condition types are loaded first since the tool rule is loaded with them; without macLib
    // that list is empty and the rules are still loaded.
    rules.tools = ConfigItemLoader::LoadToolAssignConfigItem(expLib, configID, LoadCondTypes(expLib, macLib, configID));
    rules.lead = ConfigItemLoader::LoadLeadAssignmentRule(expLib, configID);
    rules.pierce = ConfigItemLoader::LoadPierceSetting(expLib, configID);
    return rules;
}

void ResetOnPartSteps::ResetCorners(const Targets& targets, const CornerAssignmentRulePtr& rule,
                                    ResetFeaturesOnPartCommand& command)
{
    Walk(targets, command,
         [&](PatternLoopCutFeature& feature, const Matrix2D&, const PartLoops& loops, ResetFeaturesOnPartCommand& cmd) {
             const PatternLoopCornerPtr corners = feature.GetLoopCorner();
             if (!corners || !corners->GetCornerList() || !TakesCorners(feature))
                 return;
             // Before the clear, otherwise the state kept for undo would be an empty list.
             cmd.Track(corners);
             corners->GetCornerList()->clear();
             // The width is taken from the tool as it is now; a loop without a tool counts as
             // width 0.
             CornerManager::AssignLoopCorner(corners, rule,
                                             feature.GetLoopTool() ? feature.GetLoopTool()->GetToolWidth() : 0.0);
             // Off the part's other loops, as the assignment of a part leaves them.
             PatternLoopCutFeatureManager::FitCornersOffOtherLoops(feature, loops);
         });
}

void ResetOnPartSteps::ResetMicroJoints(const Targets& targets, const MicroJointAssignmentRulePtr& rule,
                                        ResetFeaturesOnPartCommand& command)
{
    Walk(targets, command, [&](PatternLoopCutFeature& feature, const Matrix2D&, const PartLoops& loops,
                               ResetFeaturesOnPartCommand& cmd) {
        const PatternLoopMicroJointPtr joints = feature.GetLoopMicroJoint();
        // Loops that fail this keep their joints and are not tracked, so undo does not touch them.
        if (!joints || !joints->GetMicroJointList() || !IsClosed(feature))
            return;
        cmd.Track(joints);
        joints->GetMicroJointList()->clear();
        MicroJointManager::AssignMicroJointOnPatternLoop(joints, rule);
        // A new joint over the start (the rule often puts both at the same side of a loop):
        // the start moves beside its gap and its leads off the part's other loops, as the
        // assignment of a part leaves them.
        // The command takes the start cut only when it moves (tried on a copy first).
        const PatternLoopStartCutPtr startCut = feature.GetLoopStartCutData();
        const PatternLoopToolPtr tool = feature.GetLoopTool();
        const double kerf = tool ? tool->GetToolWidth() : 0.0;
        // The test below can move the start cut it is given, so it first gets a clone. With no
        // start cut, or a clone of another type, trial is null and the start is left alone.
        auto const trial = startCut ? boost::dynamic_pointer_cast<PatternLoopStartCut>(startCut->Clone()) : nullptr;
        if (trial) {
            PatternLoopStartCutDataProcessor::UpdateCache(trial);
            if (MicroJointManager::KeepGapsOffStartCut(*joints, trial, kerf)) {
                // Tracked before the point is swapped: the saved state holds on to the old point
                // object, so moving the fresh copy leaves the saved one as it was.
                cmd.Track(startCut);
                // The start point moves in place: the command keeps the one before.
                if (auto const point = boost::dynamic_pointer_cast<GeometryStartCutPt>(startCut->GetLoopStartCutPt()))
                    startCut->SetLoopStartCutPt(boost::make_shared<GeometryStartCutPt>(*point));
                // Repeats on the real start cut what the trial showed to be needed; the trial is
                // then dropped.
                MicroJointManager::KeepGapsOffStartCut(*joints, startCut, kerf);
                PatternLoopCutFeatureManager::FitStartCutOffOtherLoops(feature, loops);
            }
        }
    });
}

void ResetOnPartSteps::ResetTools(const Targets& targets, const ToolAssignmentRulePtr& rule,
                                  ResetFeaturesOnPartCommand& command)
{
    Walk(targets, command, [&](PatternLoopCutFeature& feature, const Matrix2D&, const PartLoops&,
                               ResetFeaturesOnPartCommand& cmd) {
        const PatternLoopToolPtr tool = feature.GetLoopTool();
        if (!tool)
            return;
        cmd.Track(tool);
        PatternLoopToolManager::AssignLoopTool(tool, rule);
    });
}

void ResetOnPartSteps::ResetStartCuts(const Targets& targets, const StartCutRules& rules,
                                      ResetFeaturesOnPartCommand& command)
{
    auto const step = [&](PatternLoopCutFeature& feature, const Matrix2D& matrix, const PartLoops& loops,
                          ResetFeaturesOnPartCommand& cmd) {
        const PatternLoopStartCutPtr startCut = feature.GetLoopStartCutData();
        if (!startCut)
            return;
        const PatternLoopToolPtr tool = feature.GetLoopTool();
        // Decided by the name of the loop's present tool, so tools have to be reset first when
        // both are to change.
        const bool onLine = tool && CutsOnLine(rules.tools.get(), tool->GetToolName());
        cmd.Track(startCut);
        // This is the one reset step that uses the target's matrix; a part reset through OnePart
        // passes a default one.
        PatternLoopStartCutDataProcessor::AssignLoopStaEndCut(startCut, rules.lead.get(), rules.pierce.get(), onLine,
                                                              matrix);
        // Off the gaps of the loop's joints and the leads off the part's other loops, as the
        // assignment of a part leaves them.
        if (feature.GetLoopMicroJoint() && IsClosed(feature))
            MicroJointManager::KeepGapsOffStartCut(*feature.GetLoopMicroJoint(), startCut, tool ? tool->GetToolWidth() : 0.0);
        // Comes last because the step before may have moved the start, and with it the leads that
        // are fitted here. It runs for open loops as well.
        PatternLoopCutFeatureManager::FitStartCutOffOtherLoops(feature, loops);
    };
    Walk(targets, command, step);
}

ResetFeaturesOnPartCommandPtr ResetOnPartSteps::ResetCorners(const PartCamData& cam,
                                                             const CornerAssignmentRulePtr& rule,
                                                             const std::string& name, const EditorData& data)
{
    // The lambda is needed because ResetCorners is overloaded and its bare name could not be
    // deduced as a template argument; three arguments pick the version over targets.
    return OnePart(cam, rule, name, data, [](auto const& t, auto const& r, auto& c) { ResetCorners(t, r, c); });
}

ResetFeaturesOnPartCommandPtr ResetOnPartSteps::ResetMicroJoints(const PartCamData& cam,
                                                                 const MicroJointAssignmentRulePtr& rule,
                                                                 const std::string& name, const EditorData& data)
{
    return OnePart(cam, rule, name, data, [](auto const& t, auto const& r, auto& c) { ResetMicroJoints(t, r, c); });
}

ResetFeaturesOnPartCommandPtr ResetOnPartSteps::ResetTools(const PartCamData& cam, const ToolAssignmentRulePtr& rule,
                                                           const std::string& name, const EditorData& data)
{
    return OnePart(cam, rule, name, data, [](auto const& t, auto const& r, auto& c) { ResetTools(t, r, c); });
}

ResetFeaturesOnPartCommandPtr ResetOnPartSteps::ResetStartCuts(const PartCamData& cam, const StartCutRules& rules,
                                                               const std::string& name, const EditorData& data)
{
    return OnePart(cam, rules, name, data, [](auto const& t, auto const& r, auto& c) { ResetStartCuts(t, r, c); });
}

bool ResetOnPartSteps::SaveRule(const DBConnectPtr& expLib, const CornerAssignmentRulePtr& rule)
{
    // The overload is chosen by the pointer type of the rule, and Save returns false for a null
    // rule or connection before the writer is reached.
    return Save(expLib, rule, &ConfigItemWriter::SaveCornerConfigItem);
}

bool ResetOnPartSteps::SaveRule(const DBConnectPtr& expLib, const LeadAssignmentRulePtr& rule)
{
    return Save(expLib, rule, &ConfigItemWriter::SaveLeadSetting);
}

bool ResetOnPartSteps::SaveRule(const DBConnectPtr& expLib, const ToolAssignmentRulePtr& rule)
{
    return Save(expLib, rule, &ConfigItemWriter::SaveToolAssignConfigItem);
}

bool ResetOnPartSteps::SaveRule(const DBConnectPtr& expLib, const MicroJointAssignmentRulePtr& rule)
{
    return Save(expLib, rule, &ConfigItemWriter::SaveMicroJointConfigItem);
}

bool ResetOnPartSteps::SaveRule(const DBConnectPtr& expLib, const PierceConfigItemPtr& rule)
{
    return Save(expLib, rule, &ConfigItemWriter::SavePierceConfigItem);
}

} // namespace Quorvant
