#pragma once
// The rules a configuration has before anything of it is stored: what the loaders give for a
// configuration without rows and what the seeding of a new library writes. Each comes with
// the configuration id as parent id and its flags cleared, except the tool rule, which stays
// modified so that the next save writes it.
//   lead: four leads of kind none with every size 0, corner values 0;
//   pierce: one location per shape 1 to 10 at position 1, inside loops clockwise, outside
//     loops counter-clockwise, positions judged on the loop as drawn;
//   micro-joint: three ranges numbered 1 to 3 of quantity 0 (no joints), every size 0;
//   corner: six settings of type none and value 0, range type k at position k; manual
//     assignment cross corner of value 0 (manual assignment offers no "None");
//   tool: one tool "Default Tool" (kind 0, colour RGB(0, 255, 0), width 0.1, automatic cut
//     offset, no condition values) as the default of both loop kinds, no size rules, no
//     drawing map.
#include "expertlib/CornerAssignmentRule.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/MicroJointAssignmentRule.h"
#include "expertlib/PierceConfigItem.h"
#include "expertlib/ToolAssignmentRule.h"

#include <cstdint>

namespace Quorvant {

class RuleDefaults {
public:
    static constexpr const char* DefaultToolName = "Default Tool";
    static constexpr COLORREF DefaultToolColor = 65280;
    static constexpr double DefaultToolWidth = 0.1;
    static constexpr int MicroJointRangeCount = 3;

    static LeadAssignmentRulePtr LeadRule(int64_t configID);
    static PierceConfigItemPtr PierceRule(int64_t configID);
    static MicroJointAssignmentRulePtr MicroJointRule(int64_t configID);
    static CornerAssignmentRulePtr CornerRule(int64_t configID);
    static ToolAssignmentRulePtr ToolRule(int64_t configID);

    // The pieces: a new default tool; the three micro-joint ranges; the corner setting of a
    // range (type none, value 0).
    static ToolInstancePtr DefaultTool();
    static MicroJointAssignmentRule::RangeList MicroJointRanges();
    static RangeCornerInfoPtr CornerSetting(tagCornerRangeType range);
};

} // namespace Quorvant
