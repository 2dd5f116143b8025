/*
 * Builds every default rule from new objects, so that two callers do not share one. The parts are
 * filled and their flags cleared first; then a common last step stamps the configuration id and
 * clears the rule's own flag. The tool rule sets its parent id itself and leaves out that step,
 * because it would clear the flag.
 */
#include "expertlib/RuleDefaults.h"

namespace Quorvant {

namespace {

// Runs after all setters, so that whatever they did to the rule's own flag is undone. It does not
// reach into the parts: their flags are the caller's work.
template <class Rule>
boost::shared_ptr<Rule> Finish(boost::shared_ptr<Rule> rule, int64_t configID)
{
    rule->SetParentID(configID);
    rule->SetModified(0);
    return rule;
}

} // namespace

LeadAssignmentRulePtr RuleDefaults::LeadRule(int64_t configID)
{
    LeadAssignmentRulePtr rule(new LeadAssignmentRule);
    // Visits the four pairs of inner or outer loop and lead-in or lead-out, since each lead has a
    // flag of its own.
    for (bool inner : {true, false})
        for (bool leadIn : {true, false})
            rule->GetLead(inner, leadIn)->SetModified(0);
    return Finish(rule, configID);
}

PierceConfigItemPtr RuleDefaults::PierceRule(int64_t configID)
{
    PierceConfigItemPtr item(new PierceConfigItem);
    for (int shape = PIERCE_SHAPE_ROUND_HOLE; shape <= PIERCE_SHAPE_OUTSIDE_PERIMETER; ++shape) {
        PierceLocationInfoPtr location(
            new PierceLocationInfo(static_cast<tagPIERCE_SHAPETYPE>(shape), PIERCE_POSITION_FIRST));
        // The parent of a location is the pierce item, not the configuration.
        location->SetParentID(item->GetID());
        location->SetModified(0);
        item->GetPierceLocInfoList()->push_back(location);
    }
    item->SetInsideDir(DIRECTION_CW);
    item->SetOutSideDir(DIRECTION_CCW);
    item->SetIs_SetPiercePosBasedOnSheet(0);
    return Finish(item, configID);
}

MicroJointAssignmentRule::RangeList RuleDefaults::MicroJointRanges()
{
    MicroJointAssignmentRule::RangeList ranges;
    for (int number = 1; number <= MicroJointRangeCount; ++number) {
        MicroJointRangePtr range(new MicroJointRange);
        // The numbers are one-based: the range at position 0 has index 1.
        range->SetIndex(number);
        range->GetHoleRange()->SetModified(0);
        range->GetPerimeterRange()->SetModified(0);
        range->SetModified(0);
        ranges.push_back(range);
    }
    return ranges;
}

MicroJointAssignmentRulePtr RuleDefaults::MicroJointRule(int64_t configID)
{
    MicroJointAssignmentRulePtr rule(new MicroJointAssignmentRule);
    rule->SetRangeList(MicroJointRanges());
    return Finish(rule, configID);
}

RangeCornerInfoPtr RuleDefaults::CornerSetting(tagCornerRangeType range)
{
    RangeCornerInfoPtr setting(new RangeCornerInfo(range, CORNER_NONE, 0.0));
    setting->SetModified(0);
    return setting;
}

CornerAssignmentRulePtr RuleDefaults::CornerRule(int64_t configID)
{
    CornerAssignmentRulePtr rule(new CornerAssignmentRule);
    // The rising order puts the setting of range type k at position k.
    for (int range = 0; range < RangeCornerInfo::RangeCount; ++range)
        rule->GetRangeCornerInfoList()->push_back(CornerSetting(static_cast<tagCornerRangeType>(range)));
    rule->SetDflCornerType(CORNER_CROSS);
    rule->SetDflCornerVal(0.0);
    return Finish(rule, configID);
}

ToolInstancePtr RuleDefaults::DefaultTool()
{
    return ToolInstancePtr(new ToolInstance(DefaultToolName, TOOL_TYPE_DEFAULT, DefaultToolWidth, DefaultToolColor,
                                            ConditionValueInfoListPtr(new ConditionValueInfoList), CUT_OFFSET_AUTO));
}

ToolAssignmentRulePtr RuleDefaults::ToolRule(int64_t configID)
{
    // One tool object serves as list entry and as both defaults. A second DefaultTool() call would
    // give a default that is not in the rule's list. The two size-rule lists are separate objects,
    // so that adding to one does not change the other.
    ToolInstancePtr tool = DefaultTool();
    ToolInstanceListPtr tools(new ToolInstanceList);
    tools->push_back(tool);
    ToolAssignmentRulePtr rule(new ToolAssignmentRule(tools, tool, MapsOfPatternLoopAndToolPtr(new MapsOfPatternLoopAndTool),
                                                      tool, MapsOfPatternLoopAndToolPtr(new MapsOfPatternLoopAndTool),
                                                      DXF_MAP_NONE, DxfLayerToolMapPtr(new DxfLayerToolMap)));
    rule->SetParentID(configID);
    // Still modified: the next save of the configuration writes it.
    return rule;
}

} // namespace Quorvant
