#pragma once
// Test-only: a parameter configuration whose rules give every factory loop all its features,
// for the assignment tests and benchmarks:
//  - tool: "Auto" (cut offset automatic, width 0.2) and "On contour" (cut on the contour,
//    width 0.1); "Auto" is the default of the boundary, and of holes unless holesOnContour;
//  - lead: line leads of length 3 (in) and 2 (out) at 90 degrees, corner lines 3 and 2;
//  - pierce: the default rule (position 1 for every shape);
//  - micro-joint: one range of 1000 x 1000, four joints of width 1 (position type 11);
//  - corner: a cross corner of value 1 in every range.
#include "expertlib/CornerAssignmentRule.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/LeadInOutData.h"
#include "expertlib/MicroJointAssignmentRule.h"
#include "expertlib/ParamConfig.h"
#include "expertlib/RangeCornerInfo.h"
#include "expertlib/RuleDefaults.h"
#include "expertlib/ToolAssignmentRule.h"

#include <boost/make_shared.hpp>

namespace Quorvant::Testing {

class CutRules {
public:
    static constexpr const char* AutoTool = "Auto";
    static constexpr const char* OnContourTool = "On contour";

    static ParamConfigPtr Config(bool holesOnContour = false)
    {
        auto config = boost::make_shared<ParamConfig>("Test");
        config->push_back(ToolRule(holesOnContour));
        config->push_back(LeadRule());
        config->push_back(RuleDefaults::PierceRule(config->GetID()));
        config->push_back(MicroJointRule());
        config->push_back(CornerRule());
        return config;
    }

    static ToolAssignmentRulePtr ToolRule(bool holesOnContour)
    {
        auto tools = boost::make_shared<ToolInstanceList>();
        auto tool = [&](const char* name, double width, CutOffsetType offset) {
            auto t = boost::make_shared<ToolInstance>(name, TOOL_TYPE_DEFAULT, width, RGB(0, 128, 255),
                                                      boost::make_shared<ConditionValueInfoList>(), offset);
            tools->push_back(t);
            return t;
        };
        ToolInstancePtr const automatic = tool(AutoTool, 0.2, CUT_OFFSET_AUTO);
        ToolInstancePtr const onContour = tool(OnContourTool, 0.1, CUT_OFFSET_CUT_ON);
        return boost::make_shared<ToolAssignmentRule>(tools, automatic, boost::make_shared<MapsOfPatternLoopAndTool>(),
                                                      holesOnContour ? onContour : automatic,
                                                      boost::make_shared<MapsOfPatternLoopAndTool>(), DXF_MAP_BY_LAYER,
                                                      boost::make_shared<DxfLayerToolMap>());
    }

    static LeadAssignmentRulePtr LeadRule()
    {
        auto data = [](double length) {
            auto d = boost::make_shared<LeadInOutData>();
            d->SetType(LEAD_LINE);
            d->SetLength(length);
            d->SetAngle(90);
            return d;
        };
        auto rule = boost::make_shared<LeadAssignmentRule>();
        rule->SetInnerLeadInData(data(3));
        rule->SetOuterLeadInData(data(3));
        rule->SetInnerLeadOutData(data(2));
        rule->SetOuterLeadOutData(data(2));
        rule->SetCornerLineLen_leadIn(3);
        rule->SetCornerLineLen_leadOut(2);
        return rule;
    }

    static MicroJointAssignmentRulePtr MicroJointRule()
    {
        auto range = boost::make_shared<MicroJointRange>();
        for (int hole : {0, 1}) {
            auto info = boost::make_shared<MicroJointRangeInfo>();
            info->IsHole(hole);
            info->SetRangeX(1000);
            info->SetRangeY(1000);
            info->SetQuantity(4);
            info->SetMicroJointPositionType(MicroJointPositionType(11));
            info->SetJointWidth(1);
            hole ? range->SetHoleRange(info) : range->SetPerimeterRange(info);
        }
        auto rule = boost::make_shared<MicroJointAssignmentRule>();
        rule->SetRangeList({range});
        return rule;
    }

    static CornerAssignmentRulePtr CornerRule()
    {
        std::vector<RangeCornerInfoPtr> settings;
        for (int r = 0; r < RangeCornerInfo::RangeCount; ++r)
            settings.push_back(boost::make_shared<RangeCornerInfo>(tagCornerRangeType(r), CORNER_CROSS, 1.0));
        auto rule = boost::make_shared<CornerAssignmentRule>();
        rule->SetRangeCornerInfoList(settings);
        return rule;
    }
};

} // namespace Quorvant::Testing
