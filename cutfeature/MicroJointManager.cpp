#include "cutfeature/MicroJointManager.h"

#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopStartCutPtProcessor.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternCache.h"
#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/PatternLoopNode.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

namespace Quorvant {

MicroJointPtr MicroJointManager::BuildMicroJoint(PatternLoopMicroJoint const* set, int nodeIndex, Point2D const& pt,
                                                 double width, MicroJointAssignmentRule const* rule)
{
    IPatternLoopPtr const loop = set->GetPatternLoop();
    IPatternPtr const pattern = loop->GetPatByNodeIdx(nodeIndex);
    PatternPosition second;
    auto joint = boost::make_shared<MicroJoint>(pattern->GetID(), pattern->GetPatternPositionByPoint(pt, second), width);
    joint->SetParentID(set->GetID());
    joint->EnableLeadIn(rule->IsLeadIn());
    joint->SetLeadInLen(rule->GetLeadInLen());
    joint->SetLeadInAng(rule->GetLeadInAng());
    joint->EnableLeadOut(rule->IsLeadOut());
    joint->SetLeadOutLen(rule->GetLeadOutLen());
    joint->SetLeadOutAng(rule->GetLeadOutAng());
    if (loop->IsOpenPath(0.0001)) {
        joint->EnableLeadIn(0);
        joint->EnableLeadOut(0);
    }
    return joint;
}

int MicroJointManager::PatternCanHoldMicroJoint(IPatternPtr const& pattern, Point2D const& pt, double width)
{
    if (!pattern || !pattern->GetCacheData() || !pattern->GetCacheData()->GetLineArc2DList())
        return 0;
    PatternPosition second;
    PatternPosition const pos = pattern->GetPatternPositionByPoint(pt, second);
    auto const elements = pattern->GetCacheData()->GetLineArc2DList();
    if (pos.GetIndex() < 0 || pos.GetIndex() >= static_cast<int>(elements->size()))
        return 0;
    auto const element = (*elements)[static_cast<size_t>(pos.GetIndex())];
    double const w = width;
    if (auto const line = boost::dynamic_pointer_cast<Line2D>(element)) {
        return line->GetLength() > 2 * w && line->GetStartSegment(pos.GetPercent())->GetLength() > w / 2 &&
                       line->GetEndSegment(pos.GetPercent())->GetLength() > w / 2
                   ? 1
                   : 0;
    }
    if (auto const arc = boost::dynamic_pointer_cast<Arc2D>(element)) {
        double const r = arc->GetRadius();
        if (!(std::fabs(arc->GetSweepAngle()) * r > 2 * w) || !(r > w))
            return 0;
        Vector2D t(arc->GetCenterPoint(), pt);
        t = t / t.Length();
        t.Rotate(MathEx::PI / 2);
        Vector2D const n = t.Orthogonal();
        for (Point2D const& end : {pt + t * (-w / 2), pt + t * (w / 2)}) {
            Line2D const normal(end + n * r, end + n * (-r));
            if (arc->GetCrossPt(&normal, 0.0001)->empty())
                return 0;
        }
        return 1;
    }
    return 0;
}

int MicroJointManager::CanChangeMicroJointWidth(IPatternLoopPtr const& loop, MicroJointPtr const& joint, double width)
{
    IPatternPtr const pattern = loop ? loop->GetPatByPatID(joint->GetPatternID()) : IPatternPtr();
    if (!pattern)
        return 0;
    return PatternCanHoldMicroJoint(pattern, pattern->GetPointByPatPos(joint->GetPatternPosition()), width);
}

int MicroJointManager::CanChangeMicroJointWidth(PatternLoopMicroJointListPtr const& sets,
                                                MicroJointListPtr const& joints, double width)
{
    for (auto const& joint : *joints) {
        PatternLoopMicroJointPtr const set = sets ? sets->GetItemByID(joint->GetParentID()) : PatternLoopMicroJointPtr();
        if (!set || !CanChangeMicroJointWidth(set->GetPatternLoop(), joint, width))
            return 0;
    }
    return 1;
}

void MicroJointManager::AssignMicroJointOnPatternLoop(PatternLoopMicroJointPtr const& set,
                                                      MicroJointAssignmentRulePtr const& rule)
{
    if (!set || !rule)
        return;
    for (auto const& range : *rule->GetRangeList()) {
        int stop = 0;
        if (AssignMicroJointInfo(set, rule, range, stop) || stop)
            return;
    }
}

int MicroJointManager::AssignMicroJointInfo(PatternLoopMicroJointPtr const& set,
                                            MicroJointAssignmentRulePtr const& rule, MicroJointRangePtr const& range,
                                            int& stop)
{
    IPatternLoopPtr const loop = set->GetPatternLoop();
    bool const outer = loop->IsBoundaryLoop() != 0;
    Rect2D box = loop->GetCacheData()->GetLoopRect();
    if (loop->GetLoopType() == LOOP_ARRAY) {
        auto const array = boost::dynamic_pointer_cast<IArrayPattern>(loop->GetPatByNodeIdx(0));
        IPatternPtr const first = array ? array->GetFirstInst() : IPatternPtr();
        if (first && first->GetCacheData())
            box = first->GetCacheData()->GetRect();
    }
    MicroJointRangeInfoPtr const info = outer ? range->GetPerimeterRange() : range->GetHoleRange();
    if (!info || !box.InRange(info->GetRangeX(), info->GetRangeY())) {
        stop = 0;
        return 0;
    }
    if (info->GetQuantity() == 0) {
        stop = 1;
        return 0;
    }
    Matrix2D const identity;
    for (double const angle : info->GetAngles()) {
        Point2D sidePoint;
        tagRectSide const side = box.GetPosInfoByAngle(angle, sidePoint);
        double const direction = side == RECT_SIDE_LEFT     ? 0.0
                                 : side == RECT_SIDE_BOTTOM ? MathEx::PI / 2
                                 : side == RECT_SIDE_RIGHT  ? MathEx::PI
                                                            : 3 * MathEx::PI / 2;
        Point2D cross;
        int nodeIndex = -1;
        loop->GetClosestCrossPt(sidePoint, direction, identity, cross, nodeIndex);
        if (nodeIndex == -1 ||
            !PatternCanHoldMicroJoint(loop->GetPatByNodeIdx(nodeIndex), cross, info->GetJointWidth()))
            continue;
        set->GetMicroJointList()->push_back(
            BuildMicroJoint(set.get(), nodeIndex, cross, info->GetJointWidth(), rule.get()));
    }
    return 1;
}

int MicroJointManager::DeleteInvalidMicroJoints(PatternLoopMicroJointPtr const& set)
{
    IPatternLoopPtr const loop = set->GetPatternLoop();
    MicroJointListPtr const joints = set->GetMicroJointList();
    int removed = 0;
    for (auto it = joints->begin(); it != joints->end();) {
        if (loop->GetNodeIdxByPatID((*it)->GetPatternID()) == -1) {
            it = joints->erase(it);
            removed = 1;
        } else {
            ++it;
        }
    }
    if (removed)
        joints->SetModified(1);
    return removed;
}

bool MicroJointManager::KeepGapsOffStartCut(PatternLoopMicroJoint const& set, PatternLoopStartCutPtr const& startCut)
{
    constexpr double tol = 0.0001;
    auto const start = startCut ? boost::dynamic_pointer_cast<GeometryStartCutPt>(startCut->GetLoopStartCutPt())
                                : boost::shared_ptr<GeometryStartCutPt>();
    IPatternLoopPtr const loop = set.GetPatternLoop();
    if (!start || !loop || !set.GetMicroJointList() || !startCut->GetCacheData())
        return false;
    IPatternPtr const pattern = loop->GetPatByPatID(start->GetStartPatternID());
    if (!pattern || !pattern->GetCacheData() || !pattern->GetCacheData()->GetLineArc2DList())
        return false;
    LineArc2DList const& elements = *pattern->GetCacheData()->GetLineArc2DList();
    size_t const index = static_cast<size_t>(start->GetPatternPosition().GetIndex());
    if (index >= elements.size() || !elements[index])
        return false;
    ILineArc2D const& element = *elements[index];
    bool const arc = element.GetType() == ARC_2D;
    bool const circle = arc && static_cast<Arc2D const&>(element).IsCircle();
    double const length =
        arc ? static_cast<Arc2D const&>(element).GetArcLen() : static_cast<Line2D const&>(element).GetLength();
    Point2D const at = startCut->GetCacheData()->GetStartCutPt();
    Vector2D const ahead = PatternLoopStartCutPtProcessor::CalcStartCutVect(startCut.get());
    double const t = element.GetPercentByPoint(at);
    int const sameDirection = startCut->SameDirectionWithPatternLoop();
    // The gaps of the joints on the start's element, as distances along it, with their ends.
    struct Gap {
        double low, high;
        Point2D atLow, atHigh;
    };
    std::vector<Gap> gaps;
    for (MicroJointPtr const& joint : *set.GetMicroJointList()) {
        if (!joint || joint->GetPatternID() != pattern->GetID())
            continue;
        boost::shared_ptr<Point2DList> const ends = set.GetTwoLeadPtsOfMicroJoint(joint, sameDirection);
        if (!ends || ends->size() != 2 || t < 0)
            continue;
        double const ta = element.GetPercentByPoint(ends->at(0)), tb = element.GetPercentByPoint(ends->at(1));
        if (ta < 0 || tb < 0)
            continue; // a gap end off the start's element
        gaps.push_back(ta <= tb ? Gap{ta * length, tb * length, ends->at(0), ends->at(1)}
                                : Gap{tb * length, ta * length, ends->at(1), ends->at(0)});
    }
    double const here = t * length;
    for (Gap const& gap : gaps) {
        // On a full circle a gap can run over the circle's own start: it is the rest of the turn.
        bool const overSeam = circle && gap.high - gap.low > length / 2;
        bool const inGap = overSeam ? (here < gap.low - tol || here > gap.high + tol)
                                    : (gap.low < here - tol && here + tol < gap.high);
        if (!inGap)
            continue; // the start lies outside the gap, or on one of its ends
        // The gap end the cut reaches first from the start.
        bool const lowFirst = ahead.DotProduct(Vector2D(gap.atLow.X() - at.X(), gap.atLow.Y() - at.Y())) > 0;
        double uncut = overSeam ? length - (gap.high - gap.low) : gap.high - gap.low;
        Point2D far = lowFirst ? gap.atLow : gap.atHigh;
        if (!overSeam) {
            // Gaps that overlap this one (joints placed closer than their width) are one gap: a
            // start at this gap's end would lie in the next one, which the cut would pass over.
            double low = gap.low, high = gap.high;
            for (bool grown = true; grown;) {
                grown = false;
                for (Gap const& other : gaps)
                    if (other.high - other.low <= length / 2 && other.low < high - tol && low + tol < other.high &&
                        (other.low < low - tol || other.high > high + tol)) {
                        if (other.low < low - tol) {
                            low = other.low;
                            if (lowFirst)
                                far = other.atLow;
                        }
                        if (other.high > high + tol) {
                            high = other.high;
                            if (!lowFirst)
                                far = other.atHigh;
                        }
                        grown = true;
                    }
            }
            uncut = high - low;
        }
        PatternPosition second;
        start->SetPatternPosition(pattern->GetPatternPositionByPoint(far, second));
        start->SetOverCut(-uncut);
        start->SetModified(1);
        startCut->SetModified(1);
        PatternLoopStartCutDataProcessor::UpdateCache(startCut);
        return true;
    }
    return false;
}

} // namespace Quorvant
