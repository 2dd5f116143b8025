/*
 * Writes a loop's tool, start cut, leads, joint count and corner count into one string, so that
 * two states can be compared as plain text. The feature is read through its getters, part by part,
 * and nothing is kept between calls.
 */
#pragma once
// Test support: everything of a loop's features that storage keeps, as text. Without the ids,
// the features of two parts built alike from the same drawing read the same.
#include "cutfeature/ConditionNodeList.h"
#include "cutfeature/ILeadInOut.h"
#include "cutfeature/IPatternLoopStartCutPt.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutfeature/PatternLoopCorner.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopTool.h"

#include <sstream>
#include <string>

namespace Quorvant::Testing {

// Each part is dereferenced unchecked, so the feature needs a tool, a start cut with its point,
// and both leads.
inline std::string DescribeFeature(PatternLoopCutFeature const& f, bool withIds = true)
{
    std::ostringstream out;
    // The stream's default of six significant digits would print 10.00001 as 10 and hide the
    // difference.
    out.precision(12);
    if (withIds)
        out << "loop " << f.GetPatternLoop()->GetID() << "\n";
    PatternLoopTool const& tool = *f.GetLoopTool();
    out << "tool " << tool.GetToolName() << " " << tool.GetToolWidth() << " " << tool.GetToolColor() << " "
        << tool.GetIsToolDiabled();
    for (ConditionNodePtr const& node : *tool.GetCondNodeList())
        out << " " << node->GetCondTypeID() << "=" << node->GetCondVal();
    out << "\n";
    PatternLoopStartCut const& cut = *f.GetLoopStartCutData();
    IPatternLoopStartCutPtPtr const point = cut.GetLoopStartCutPt();
    out << "start " << point->GetStartCutPtType() << " ";
    if (withIds)
        out << point->GetStartPatternID() << " ";
    out << point->GetPatternPosition().GetIndex() << " " << point->GetPatternPosition().GetPercent() << " side "
        << cut.GetLoopCutSide() << "\n";
    for (ILeadInOutPtr const& lead : {cut.GetLeadIn(), cut.GetLeadOut()}) {
        double size = 0;
        lead->GetFirstGeomInfo(size);
        out << "lead " << lead->GetLeadInOutType() << " " << lead->GetLeadType() << " " << size << "\n";
    }
    // Joints and corners go in as counts, so one that is moved or resized leaves this line as it
    // was.
    out << "joints " << f.GetLoopMicroJoint()->GetMicroJointList()->size() << " corners "
        << f.GetLoopCorner()->GetCornerList()->size() << "\n";
    return out.str();
}

} // namespace Quorvant::Testing
