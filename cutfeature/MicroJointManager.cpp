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

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>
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

namespace {

// The points of a lead, each element sampled at 33 points; false from fn stops the walk.
template <class Fn>
bool EveryLeadPoint(LineArc2DList const* lead, Fn fn)
{
    if (lead)
        for (boost::shared_ptr<ILineArc2D> const& element : *lead) {
            if (!element)
                continue;
            constexpr int steps = 32;
            for (int k = 0; k <= steps; ++k)
                if (!fn(element->GetPointByPercent(static_cast<double>(k) / steps)))
                    return false;
        }
    return true;
}

// How far a lead reaches along the contour from the point where it meets it, on the side
// given by the direction (the lead-in behind the start: the cutting direction reversed; the
// lead-out ahead of the end: the cutting direction), counting the stretch of the lead that
// runs within a kerf of the contour's tangent there, with a kerf more for the kerf's edge.
double LeadReach(LineArc2DList const* lead, Point2D const& at, Vector2D const& away, double kerf)
{
    double reach = 0.0;
    EveryLeadPoint(lead, [&](Point2D const& q) {
        Vector2D const v(at, q);
        if (std::fabs(v.X() * away.Y() - v.Y() * away.X()) < kerf + 0.01)
            reach = std::max(reach, v.DotProduct(away));
        return true;
    });
    return reach + kerf;
}

// The clearance of a start cut's leads in its loop: off the gaps of the loop's joints and, for
// the pierce, off the loop's contour.
class LoopClearance {
public:
    LoopClearance(PatternLoopMicroJoint const& set, int sameDirection, double kerf) : m_kerf(kerf)
    {
        if (set.GetPatternLoop() && set.GetPatternLoop()->GetCacheData())
            m_contour = set.GetPatternLoop()->GetCacheData()->GetLoopLineArc2Ds();
        for (MicroJointPtr const& joint : *set.GetMicroJointList())
            if (boost::shared_ptr<Point2DList> const ends = joint ? set.GetTwoLeadPtsOfMicroJoint(joint, sameDirection)
                                                                  : boost::shared_ptr<Point2DList>();
                ends && ends->size() == 2)
                m_gaps.emplace_back(ends->at(0), ends->at(1));
    }

    // How far the point lies off the loop's contour.
    double PierceOff(Point2D const& p) const
    {
        double off = std::numeric_limits<double>::infinity();
        if (m_contour)
            for (boost::shared_ptr<ILineArc2D> const& element : *m_contour)
                if (element)
                    off = std::min(off, element->Distance(p));
        return off;
    }

    // Whether the cached leads keep half a kerf off every gap and the pierce at least the floor
    // off the contour.
    bool Keeps(PatternLoopStartCutCache const& cache, double pierceFloor) const
    {
        if (PierceOff(cache.GetPiercePt()) < pierceFloor - 1e-6)
            return false;
        auto const clear = [&](Point2D const& q) {
            for (auto const& [a, b] : m_gaps)
                if (Line2D(a, b).Distance(q) < m_kerf / 2)
                    return false;
            return true;
        };
        return EveryLeadPoint(cache.GetLeadInGeom().get(), clear) && EveryLeadPoint(cache.GetLeadOutGeom().get(), clear);
    }

private:
    double m_kerf;
    boost::shared_ptr<LineArc2DList> m_contour;
    std::vector<std::pair<Point2D, Point2D>> m_gaps;
};

// A joint's gap on the start's element, [a, b] in cutting order (the cut stops at a and resumes
// at b); on a full circle b may pass the circle's end (b > length).
struct Gap {
    double a, b;
};

// The gaps of the set's joints on the start's element, in cutting order, those that overlap
// (joints placed closer than their width) made one: a start beside one of them would lie in
// the next, which the cut would pass over. `forward`: the cut runs along the element's own
// direction.
std::vector<Gap> GapsOnElement(PatternLoopMicroJoint const& set, IPattern const& pattern, ILineArc2D const& element,
                               int sameDirection, bool forward, bool circle, double length, double tol)
{
    auto along = [&](double percent) { return (forward ? percent : 1 - percent) * length; };
    std::vector<Gap> gaps;
    for (MicroJointPtr const& joint : *set.GetMicroJointList()) {
        if (!joint || joint->GetPatternID() != pattern.GetID())
            continue;
        boost::shared_ptr<Point2DList> const ends = set.GetTwoLeadPtsOfMicroJoint(joint, sameDirection);
        if (!ends || ends->size() != 2)
            continue;
        double const ta = element.GetPercentByPoint(ends->at(0)), tb = element.GetPercentByPoint(ends->at(1));
        if (ta < 0 || tb < 0)
            continue; // a gap end off the start's element
        double a = along(ta), b = along(tb);
        if (b < a) {
            if (!circle)
                std::swap(a, b);
            else
                b += length; // over the circle's own start
        }
        gaps.push_back({a, b});
    }
    if (gaps.empty())
        return {};
    // Gaps that overlap (joints placed closer than their width) are one gap: a start beside
    // one of them would lie in the next, which the cut would pass over.
    std::sort(gaps.begin(), gaps.end(), [](Gap const& x, Gap const& y) { return x.a < y.a; });
    std::vector<Gap> merged;
    for (Gap const& g : gaps)
        if (!merged.empty() && g.a < merged.back().b + tol)
            merged.back().b = std::max(merged.back().b, g.b);
        else
            merged.push_back(g);
    if (circle && merged.size() > 1 && merged.back().b > length + merged.front().a - tol) {
        merged.front().a = merged.back().a - length;
        merged.front().b = std::max(merged.front().b, merged.back().b - length);
        merged.pop_back();
    }
    return merged;
}

} // namespace

bool MicroJointManager::KeepGapsOffStartCut(PatternLoopMicroJoint const& set, PatternLoopStartCutPtr const& startCut,
                                            double kerf)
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
    if (!(length > tol))
        return false;
    PatternLoopStartCutCache const& cache = *startCut->GetCacheData();
    Point2D const at = cache.GetStartCutPt();
    Vector2D const ahead = PatternLoopStartCutPtProcessor::CalcStartCutVect(startCut.get());
    double const t = element.GetPercentByPoint(at);
    if (t < 0)
        return false;
    int const sameDirection = startCut->SameDirectionWithPatternLoop();
    // Whether the cut runs along the element's own direction: the element's points further
    // along it lie ahead.
    Point2D const further = element.GetPointByPercent(std::min(1.0, t + 0.01));
    Point2D const before = element.GetPointByPercent(std::max(0.0, t - 0.01));
    bool const forward = ahead.DotProduct(Vector2D(before, further)) >= 0;
    // Distances along the element in the cutting direction.
    auto along = [&](double percent) { return (forward ? percent : 1 - percent) * length; };
    std::vector<Gap> const merged = GapsOnElement(set, *pattern, element, sameDirection, forward, circle, length, tol);
    if (merged.empty())
        return false;

    double const overCut = start->GetOverCut();
    // How far the leads reach along the contour: the lead-in behind the start, the lead-out
    // ahead of the end.
    Vector2D const behind(-ahead.X(), -ahead.Y());
    double const reachIn = LeadReach(cache.GetLeadInGeom().get(), at, behind, kerf);
    Point2D const end = startCut->CalculateEndCutPt(0);
    Vector2D const arriving = PatternLoopStartCutPtProcessor::CalcEndCutVect(startCut.get());
    double const reachOut = LeadReach(cache.GetLeadOutGeom().get(), end, arriving, kerf);
    // The stretch from the start that the leads and the over-cut take, [s - reachIn,
    // s + o + reachOut] for a start at s (a negative over-cut counts as none: it would stop
    // the cut short of the start and leave a piece uncut there).
    double const o = std::max(0.0, overCut);
    // A gap of a circle is also met a turn before and a turn after.
    double const turns[3] = {-length, 0.0, length};
    std::span<double const> const shifts = circle ? std::span<double const>(turns) : std::span<double const>(turns + 1, 1);
    auto meets = [&](double s) {
        double const low = s - reachIn, high = s + o + reachOut;
        for (Gap const& g : merged)
            for (double shift : shifts)
                if (g.a + shift < high - tol && low + tol < g.b + shift)
                    return true;
        return false;
    };
    double const here = along(t);
    bool const inGap = [&] {
        for (Gap const& g : merged)
            for (double shift : shifts)
                if (g.a + shift - tol <= here && here <= g.b + shift + tol)
                    return true;
        return false;
    }();
    // A start whose over-cut stops the cut short (as a start moved to a gap's end was once
    // left) is moved as one in the gap.
    bool const shortOfGap = overCut < -tol && meets(here + overCut);
    if (!inGap && !shortOfGap && !meets(here))
        return false;

    // The start moves beside the gap: just past it, with the lead-in on the stretch the cut
    // ends on, or just before it, with the lead-out short of it, whichever lies nearer; the
    // joint is then cut as every other joint of the loop. It stays on its element.
    std::vector<std::pair<double, double>> candidates; // (distance moved, place)
    auto consider = [&](double s) {
        if (circle)
            s = std::fmod(std::fmod(s, length) + length, length);
        else if (s < tol || s > length - tol)
            return;
        if (meets(s))
            return;
        double d = std::fabs(s - here);
        if (circle)
            d = std::min(d, length - d);
        candidates.emplace_back(d, s);
    };
    // Past the gap first, so that of two places as near (a start at the gap's middle, leads
    // reaching as far) the cut begins past it and ends on the stretch up to it.
    for (Gap const& g : merged) {
        consider(g.b + reachIn + tol);
        consider(g.a - o - reachOut - tol);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](auto const& x, auto const& y) {
        return std::llround(x.first * 1e6) < std::llround(y.first * 1e6); // a micrometre's tie is a tie
    });
    if (candidates.empty() && !inGap)
        return false; // the leads reach a gap and the start has no room beside it: left as it is

    // A moved start moves its leads too: in a small loop they may then come near another of the
    // loop's joints or bring the pierce near the loop's contour (a lead fitted to a narrow tip).
    // A place is taken only where the leads keep half a kerf off every joint's gap of the loop
    // and the pierce lies no nearer the contour than it did (or half a kerf off it).
    LoopClearance const clearance(set, sameDirection, kerf);
    double const pierceFloor = std::min(kerf / 2, clearance.PierceOff(cache.GetPiercePt()));
    PatternPosition const was = start->GetPatternPosition();
    PatternPosition second;
    auto placeAt = [&](double s) {
        double const percent = forward ? s / length : 1 - s / length;
        start->SetPatternPosition(pattern->GetPatternPositionByPoint(element.GetPointByPercent(percent), second));
    };
    bool placed = false;
    for (auto const& [d, place] : candidates) {
        placeAt(place);
        if (overCut < 0)
            start->SetOverCut(0);
        PatternLoopStartCutDataProcessor::UpdateCache(startCut);
        if (clearance.Keeps(*startCut->GetCacheData(), pierceFloor)) {
            placed = true;
            break;
        }
        start->SetPatternPosition(was);
        start->SetOverCut(overCut);
    }
    if (!placed) {
        if (!inGap) {
            PatternLoopStartCutDataProcessor::UpdateCache(startCut);
            return false; // no place beside the gap keeps the leads clear: left as it is
        }
        // No room beside the gap: the start goes to the gap's end that the cut reaches first
        // and the cut stops at its other end, so the gap stays uncut (the leads then lie over it).
        Gap const* holding = &merged.front();
        for (Gap const& g : merged)
            for (double shift : shifts)
                if (g.a + shift - tol <= here && here <= g.b + shift + tol)
                    holding = &g;
        placeAt(circle ? std::fmod(holding->b, length) : holding->b);
        start->SetOverCut(-(holding->b - holding->a));
    }
    start->SetModified(1);
    startCut->SetModified(1);
    PatternLoopStartCutDataProcessor::UpdateCache(startCut);
    return true;
}

} // namespace Quorvant
