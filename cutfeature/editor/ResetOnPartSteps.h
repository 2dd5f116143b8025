#pragma once
// The steps of the five reset-on-part dialogs, without windows: which loops a reset takes,
// the walk over a CAM data set's features in list order that re-assigns one feature kind from
// a rule, the rules that the lead and start-cut resets load besides the edited one, and the
// save of an edited rule.
//
// Every walk returns the command that records what it changed (the caller files it), so that
// an earlier feature command undone later meets the states it recorded.
//  - corners: loops of type polygon and closed within 0.0001; the list emptied, then assigned;
//  - micro-joints: closed loops; the list emptied, then assigned;
//  - tools, leads and start cuts: every loop.
// As assignment does, the reset corners and leads are then kept off the part's other loops
// (PatternLoopCutFeatureManager::FitCornersOffOtherLoops, FitStartCutOffOtherLoops), the part's
// loops being those of the set's features.
// The lead and start-cut walks pass "cut on the loop line" when the loop tool's name names a
// tool of the tool rule that cuts on the line; a name the rule lacks counts as an offset tool.
//
// A walk may go over several CAM data sets, each with the matrix that places it (a sheet's
// placements): the start cuts are assigned under that matrix, and every set is walked once
// (the first target of a set gives its matrix).
#include "cutfeature/PartCamData.h"
#include "cutfeature/editor/ResetFeaturesOnPartCommand.h"
#include "dbwrapper/DBConnect.h"
#include "expertlib/CornerAssignmentRule.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/MicroJointAssignmentRule.h"
#include "expertlib/PierceConfigItem.h"
#include "expertlib/RuleItemStore.h"
#include "expertlib/ToolAssignmentRule.h"
#include "geometrybase/Matrix2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

class ResetOnPartSteps {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // What a lead or start-cut reset needs of the configuration besides the page's rule.
    struct StartCutRules {
        ToolAssignmentRulePtr tools;
        LeadAssignmentRulePtr lead;
        PierceConfigItemPtr pierce;
    };

    // One CAM data set to walk (held by the caller for the call) and the matrix that places it.
    struct Target {
        const PartCamData* cam = nullptr;
        Matrix2D matrix;
    };
    using Targets = std::vector<Target>;

    static constexpr double OpenTolerance = 0.0001;

    static bool IsClosed(const PatternLoopCutFeature& feature);
    static bool TakesCorners(const PatternLoopCutFeature& feature);
    // True when the named tool of the rule cuts on the loop line; false for a missing one.
    static bool CutsOnLine(const ToolAssignmentRule* tools, const std::string& toolName);

    // The machine's condition types of the configuration (empty when item or machine is missing).
    static ConditionTypeListPtr LoadCondTypes(const DBConnectPtr& expLib, const DBConnectPtr& macLib,
                                              int64_t configID);
    // The tool, lead and pierce rules of the configuration.
    static StartCutRules LoadStartCutRules(const DBConnectPtr& expLib, const DBConnectPtr& macLib, int64_t configID);

    static ResetFeaturesOnPartCommandPtr ResetCorners(const PartCamData& cam, const CornerAssignmentRulePtr& rule,
                                                      const std::string& name, const EditorData& data);
    static ResetFeaturesOnPartCommandPtr ResetMicroJoints(const PartCamData& cam,
                                                          const MicroJointAssignmentRulePtr& rule,
                                                          const std::string& name, const EditorData& data);
    static ResetFeaturesOnPartCommandPtr ResetTools(const PartCamData& cam, const ToolAssignmentRulePtr& rule,
                                                    const std::string& name, const EditorData& data);
    // The leads from the given lead rule and the start points from the given pierce rule.
    static ResetFeaturesOnPartCommandPtr ResetStartCuts(const PartCamData& cam, const StartCutRules& rules,
                                                        const std::string& name, const EditorData& data);

    // The same walks over several sets, tracked on the given command (Finish is the caller's).
    static void ResetCorners(const Targets& targets, const CornerAssignmentRulePtr& rule,
                             ResetFeaturesOnPartCommand& command);
    static void ResetMicroJoints(const Targets& targets, const MicroJointAssignmentRulePtr& rule,
                                 ResetFeaturesOnPartCommand& command);
    static void ResetTools(const Targets& targets, const ToolAssignmentRulePtr& rule,
                           ResetFeaturesOnPartCommand& command);
    static void ResetStartCuts(const Targets& targets, const StartCutRules& rules, ResetFeaturesOnPartCommand& command);

    // The rule with the modify date of its configuration's item, now, in one transaction of
    // the expert library (RuleItemStore::Save); false when it was rolled back.
    static bool SaveRule(const DBConnectPtr& expLib, const CornerAssignmentRulePtr& rule);
    static bool SaveRule(const DBConnectPtr& expLib, const LeadAssignmentRulePtr& rule);
    static bool SaveRule(const DBConnectPtr& expLib, const ToolAssignmentRulePtr& rule);
    static bool SaveRule(const DBConnectPtr& expLib, const MicroJointAssignmentRulePtr& rule);
    static bool SaveRule(const DBConnectPtr& expLib, const PierceConfigItemPtr& rule);
};

} // namespace Quorvant
