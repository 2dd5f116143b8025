#include "cutfeature/PatternLoopCutFeatureManager.h"

#include "cutfeature/CornerManager.h"
#include "cutfeature/MicroJointManager.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopToolManager.h"
#include "expertlib/CornerAssignmentRule.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/MicroJointAssignmentRule.h"
#include "expertlib/ParamConfig.h"
#include "expertlib/PierceConfigItem.h"
#include "expertlib/ToolAssignmentRule.h"
#include "utility/CancelPoint.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace Quorvant {

namespace {

constexpr double kClosingTol = 0.0001;

template <class Rule>
boost::shared_ptr<Rule> ItemOf(const ParamConfig* config, ParamConfigItemType type)
{
    return config ? boost::dynamic_pointer_cast<Rule>(config->GetItemByType(type)) : boost::shared_ptr<Rule>();
}

// The five rule items the assignment uses, fetched in the order tool, lead, pierce,
// micro-joint, corner.
struct Rules {
    ToolAssignmentRulePtr tool;
    LeadAssignmentRulePtr lead;
    PierceConfigItemPtr pierce;
    MicroJointAssignmentRulePtr microJoint;
    CornerAssignmentRulePtr corner;

    explicit Rules(const ParamConfig* config)
        : tool(ItemOf<ToolAssignmentRule>(config, PARAMCONFIG_ITEM_TOOL)),
          lead(ItemOf<LeadAssignmentRule>(config, PARAMCONFIG_ITEM_LEAD)),
          pierce(ItemOf<PierceConfigItem>(config, PARAMCONFIG_ITEM_PIERCE)),
          microJoint(ItemOf<MicroJointAssignmentRule>(config, PARAMCONFIG_ITEM_MICROJOINT)),
          corner(ItemOf<CornerAssignmentRule>(config, PARAMCONFIG_ITEM_CORNER))
    {
    }

    // Whether the tool instance of that name cuts on the contour; a name the rule does not
    // hold counts as cutting with an offset.
    bool OnContour(const PatternLoopToolPtr& loopTool) const
    {
        if (!tool || !loopTool || !tool->GetToolInstanceList())
            return false;
        ToolInstancePtr const instance = tool->GetToolInstanceList()->GetToolByName(loopTool->GetToolName());
        return instance && instance->GetCutOffsetType() == CUT_OFFSET_CUT_ON;
    }

    void AssignStartCut(const PatternLoopStartCutPtr& startCut, bool onContour, const Matrix2D& transform) const
    {
        PatternLoopStartCutDataProcessor::AssignLoopStaEndCut(startCut, lead.get(), pierce.get(), onContour,
                                                              transform);
    }
};

bool IsClosed(const IPatternLoop& loop)
{
    return !loop.IsOpenPath(kClosingTol);
}

bool IsPolygon(const IPatternLoop& loop)
{
    return loop.GetLoopType() == LOOP_POLYGON;
}

// Drops the micro-joints off the loop and, for a polygon loop, all corners when it is open or
// those off the loop when it is closed. Missing sets are left missing.
void DropOffLoopJointsAndCorners(const PatternLoopCutFeature& feature, const IPatternLoop& loop)
{
    if (PatternLoopMicroJointPtr const joints = feature.GetLoopMicroJoint())
        MicroJointManager::DeleteInvalidMicroJoints(joints);
    PatternLoopCornerPtr const corners = feature.GetLoopCorner();
    if (!corners || !IsPolygon(loop))
        return;
    if (!IsClosed(loop)) {
        // Marked like a removal by the corner manager, so that savers see the change.
        CornerListPtr const list = corners->GetCornerList();
        if (list && !list->empty()) {
            list->clear();
            list->SetModified(1);
        }
    } else {
        CornerManager::DelInvalidCorner(corners);
    }
}

double ToolWidth(const PatternLoopCutFeature& feature)
{
    return feature.GetLoopTool() ? feature.GetLoopTool()->GetToolWidth() : 0.0;
}

bool HasNoJoints(const PatternLoopMicroJoint& joints)
{
    return !joints.GetMicroJointList() || joints.GetMicroJointList()->empty();
}

bool HasNoCorners(const PatternLoopCorner& corners)
{
    return !corners.GetCornerList() || corners.GetCornerList()->empty();
}

PatternLoopCutFeaturePtr AssignLoopFeature(const IPatternLoopPtr& loop, const Rules& rules, int assignJoints,
                                           int assignCorners, const Matrix2D& transform)
{
    auto feature = boost::make_shared<PatternLoopCutFeature>(loop);
    PatternLoopToolManager::AssignLoopTool(feature->GetLoopTool(), rules.tool);
    rules.AssignStartCut(feature->GetLoopStartCutData(), rules.OnContour(feature->GetLoopTool()), transform);
    if (!loop)
        return feature;
    bool const closed = IsClosed(*loop);
    if (closed && assignJoints) {
        MicroJointManager::AssignMicroJointOnPatternLoop(feature->GetLoopMicroJoint(), rules.microJoint);
        MicroJointManager::KeepGapsOffStartCut(*feature->GetLoopMicroJoint(), feature->GetLoopStartCutData(),
                                                ToolWidth(*feature));
    }
    if (closed && assignCorners && IsPolygon(*loop))
        CornerManager::AssignLoopCorner(feature->GetLoopCorner(), rules.corner, ToolWidth(*feature));
    return feature;
}

// Completes one set: the features it lacks, and joints and corners for empty lists.
void CompleteFeature(const PatternLoopCutFeaturePtr& feature, const Rules& rules, int assignJoints,
                     int assignCorners, const Matrix2D& transform)
{
    IPatternLoopPtr const loop = feature ? feature->GetPatternLoop() : IPatternLoopPtr();
    if (!loop)
        return;
    if (!feature->GetLoopTool()) {
        auto tool = boost::make_shared<PatternLoopTool>(loop);
        feature->SetLoopTool(tool);
        PatternLoopToolManager::AssignLoopTool(tool, rules.tool);
    }
    if (!feature->GetLoopStartCutData()) {
        auto startCut = boost::make_shared<PatternLoopStartCut>(loop);
        feature->SetLoopStartCutData(startCut);
        rules.AssignStartCut(startCut, rules.OnContour(feature->GetLoopTool()), transform);
    }
    // A set stored without a micro-joint or corner set gets an empty one, so that every
    // repaired set holds all four features.
    if (!feature->GetLoopMicroJoint())
        feature->SetLoopMicroJoint(boost::make_shared<PatternLoopMicroJoint>(loop));
    if (!feature->GetLoopCorner())
        feature->SetLoopCorner(boost::make_shared<PatternLoopCorner>(loop));
    bool const closed = IsClosed(*loop);
    if (closed && assignJoints && HasNoJoints(*feature->GetLoopMicroJoint()))
        MicroJointManager::AssignMicroJointOnPatternLoop(feature->GetLoopMicroJoint(), rules.microJoint);
    if (closed)
        MicroJointManager::KeepGapsOffStartCut(*feature->GetLoopMicroJoint(), feature->GetLoopStartCutData(),
                                                ToolWidth(*feature));
    if (closed && assignCorners && IsPolygon(*loop) && HasNoCorners(*feature->GetLoopCorner()))
        CornerManager::AssignLoopCorner(feature->GetLoopCorner(), rules.corner, ToolWidth(*feature));
}

// An unavailable start cut becomes empty; joints off the loop go; a polygon loop's corners go
// when it is open, else those off the loop. The tool is not looked at.
void DelInvalidFeature(const PatternLoopCutFeaturePtr& feature)
{
    IPatternLoopPtr const loop = feature ? feature->GetPatternLoop() : IPatternLoopPtr();
    if (!loop)
        return;
    if (!PatternLoopStartCutDataProcessor::IsAvailable(feature->GetLoopStartCutData()))
        feature->SetLoopStartCutData(PatternLoopStartCutPtr());
    DropOffLoopJointsAndCorners(*feature, *loop);
}

// The leads and cross corners of the features from the first on kept off the part's other
// loops (a face's lead into the face beside it), each loop's assigned on its own before.
void FitLeadsOffOtherLoops(const PatternLoopList& loops, const PatternLoopCutFeatureList& features, size_t first)
{
    std::vector<IPatternLoopPtr> const all(loops.begin(), loops.end());
    for (size_t k = first; k < features.size(); ++k)
        if (features[k]) {
            CancelPoint::Check();
            PatternLoopCutFeatureManager::FitStartCutOffOtherLoops(*features[k], all);
            PatternLoopCutFeatureManager::FitCornersOffOtherLoops(*features[k], all);
        }
}

} // namespace

void PatternLoopCutFeatureManager::FitStartCutOffOtherLoops(const PatternLoopCutFeature& feature,
                                                            const std::vector<IPatternLoopPtr>& loops)
{
    PatternLoopStartCutPtr const cut = feature.GetLoopStartCutData();
    if (!cut || !cut->GetPatternLoop())
        return;
    if (loops.size() >= 2 && !PatternLoopStartCutDataProcessor::FitLeadsOffLoops(cut, loops))
        MessageSink::WriteEventLog("Start cut of loop " + std::to_string(cut->GetPatternLoop()->GetID()) +
                                   ": the leads cross another loop of the part, the loop is cut without leads.");
    // The pierce opens a hole about as wide as the kerf: half of it off every contour, the
    // loop's own across a narrow hole too.
    if (!PatternLoopStartCutDataProcessor::KeepPierceOffContours(cut, loops, ToolWidth(feature) / 2))
        MessageSink::WriteEventLog("Start cut of loop " + std::to_string(cut->GetPatternLoop()->GetID()) +
                                   ": no lead pierces half a kerf off the part's contours.");
}

void PatternLoopCutFeatureManager::FitCornersOffOtherLoops(const PatternLoopCutFeature& feature,
                                                           const std::vector<IPatternLoopPtr>& loops)
{
    // A cross corner whose overshoot reaches another loop goes (an island's corner near the
    // hole around it).
    if (feature.GetLoopCorner())
        CornerManager::DropCrossCornersNearLoops(*feature.GetLoopCorner(), loops, ToolWidth(feature));
}

void PatternLoopCutFeatureManager::AssignFeatures(const PatternLoopList* loops,
                                                  const PatternLoopCutFeatureListPtr& features,
                                                  const ParamConfig* config, int assignJointsAndCorners,
                                                  const Matrix2D& transform)
{
    if (!loops || !features)
        return;
    Rules const rules(config);
    size_t const first = features->size();
    for (IPatternLoopPtr const& loop : *loops) {
        CancelPoint::Check();
        features->push_back(AssignLoopFeature(loop, rules, assignJointsAndCorners, assignJointsAndCorners, transform));
    }
    FitLeadsOffOtherLoops(*loops, *features, first);
}

void PatternLoopCutFeatureManager::ResetLoopFeature(const PatternLoopListPtr& loops,
                                                    const PatternLoopCutFeatureListPtr& features,
                                                    const ParamConfig* config, const Matrix2D& transform)
{
    if (!features)
        return;
    features->clear();
    if (!loops)
        return;
    Rules const rules(config);
    for (IPatternLoopPtr const& loop : *loops)
        features->push_back(AssignLoopFeature(loop, rules, 1, 1, transform));
    FitLeadsOffOtherLoops(*loops, *features, 0);
}

void PatternLoopCutFeatureManager::CheckIntegrity(const PatternLoopList* loops,
                                                  const PatternLoopCutFeatureListPtr& features,
                                                  const ParamConfig* config, int checkExisting, int assignJoints,
                                                  int assignCorners, const Matrix2D& transform)
{
    if (!loops || !features)
        return;
    Rules const rules(config);
    if (checkExisting) {
        for (auto it = features->begin(); it != features->end();) {
            IPatternLoopPtr const loop = *it ? (*it)->GetPatternLoop() : IPatternLoopPtr();
            if (!loop || !loops->GetLoopByID(loop->GetID())) {
                it = features->erase(it); // a plain erase: the list's own flag stays as it was
                continue;
            }
            DelInvalidFeature(*it);
            ++it;
        }
    }
    for (IPatternLoopPtr const& loop : *loops) {
        if (PatternLoopCutFeaturePtr const feature = features->FindByPatternLoop(loop))
            CompleteFeature(feature, rules, assignJoints, assignCorners, transform);
        else
            features->push_back(AssignLoopFeature(loop, rules, assignJoints, assignCorners, transform));
    }
}



void PatternLoopCutFeatureManager::Check4Offset(const PatternLoopCutFeaturePtr& feature)
{
    IPatternLoopPtr const loop = feature ? feature->GetPatternLoop() : IPatternLoopPtr();
    if (!loop)
        return;
    DropOffLoopJointsAndCorners(*feature, *loop);
    PatternLoopStartCutDataProcessor::Check4Offset(feature->GetLoopStartCutData());
}

} // namespace Quorvant
