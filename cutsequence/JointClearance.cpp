#include "cutsequence/JointClearance.h"

#include "cutfeature/MicroJoint.h"
#include "cutfeature/MicroJointManager.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutsequence/MicroJointCutter.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/RectGrid.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopNode.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

// How much more than a kerf a gap keeps off another outline: the strip left is then at
// least this wide.
constexpr double kJointStrip = 0.01;
// Places tried along each line or arc of the loop, fewer on a loop of many (at least two
// each), and the nearest of them tried at most: a joint without a clear place costs no more
// than these, however many lines the loop has.
constexpr int kPlacesPerElement = 64;
constexpr int kPlacesOfALoop = 4096;
constexpr size_t kPlacesTried = 512;

struct Outline {
    int64_t partInst;
    boost::shared_ptr<LineArc2DList> geometry;
    Rect2D box;
};

// The outlines of the sheet, gridded once by their boxes: a gap looks only at the outlines whose
// boxes meet its own, on a sheet of thousands of copies a few.
class OutlineGrid {
public:
    explicit OutlineGrid(std::vector<Outline> outlines) : m_outlines(std::move(outlines)), m_grid(BoxesOf(m_outlines)) {}

    // Whether the test holds for an outline whose box meets the box (the first that holds
    // ends the search).
    template <class Test>
    bool Any(const Rect2D& box, Test&& test)
    {
        m_grid.Meeting(box, m_meeting);
        return std::any_of(m_meeting.begin(), m_meeting.end(), [&](size_t k) { return test(m_outlines[k]); });
    }

private:
    static std::vector<Rect2D> BoxesOf(const std::vector<Outline>& outlines)
    {
        std::vector<Rect2D> boxes;
        boxes.reserve(outlines.size());
        for (const Outline& outline : outlines)
            boxes.push_back(outline.box);
        return boxes;
    }

    std::vector<Outline> m_outlines;
    RectGrid m_grid;
    std::vector<size_t> m_meeting;
};

// The loop instances that share a joint set, with their start points in part coordinates
// (one of each place) and the loop that last kept a gap from being clear, tried first.
struct SharingLoops {
    std::vector<LoopInstancePtr> loops;
    std::vector<Point2D> starts;
    size_t blocker = 0;
};

IPatternPtr PatternOf(const IPatternLoop& loop, const MicroJoint& joint)
{
    const int node = loop.GetNodeIdxByPatID(joint.GetPatternID());
    return node < 0 ? IPatternPtr() : loop.GetPatByNodeIdx(node);
}

// The joint's point in part coordinates; false when its pattern is not in the loop.
bool JointPoint(const IPatternLoop& loop, const MicroJoint& joint, Point2D& at)
{
    const IPatternPtr pattern = PatternOf(loop, joint);
    if (!pattern)
        return false;
    at = joint.GetBMJPt(pattern, Matrix2D());
    return true;
}

// The gap's ends on the sheet, the points along it checked and its box grown by the reach.
struct Gap {
    Point2D points[5];
    Rect2D box;
};

bool GapOf(const MicroJointPtr& joint, const LoopInstancePtr& loop, double reach, Gap& gap)
{
    Point2D a, b;
    if (!MicroJointCutter::GetGapEnds(joint, loop, a, b))
        return false;
    for (int k = 0; k < 5; ++k)
        gap.points[k] = a + (b - a) * (k / 4.0);
    gap.box = Rect2D(std::min(a.X(), b.X()) - reach, std::max(a.X(), b.X()) + reach, std::min(a.Y(), b.Y()) - reach,
                     std::max(a.Y(), b.Y()) + reach);
    return true;
}

// Whether the joint's gap, on every loop instance that shares it, keeps more than the reach
// off the outlines of the other part instances. The loop that blocked the last place is
// checked first: a copy ringed by others blocks every place, and the check ends on it.
bool GapClear(const MicroJointPtr& joint, SharingLoops& sharing, OutlineGrid& outlines, double reach)
{
    const size_t count = sharing.loops.size();
    for (size_t n = 0; n < count; ++n) {
        const size_t k = (sharing.blocker + n) % count;
        const LoopInstancePtr& loop = sharing.loops[k];
        Gap gap;
        const int64_t own = loop->GetPartInstanceID();
        if (!GapOf(joint, loop, reach, gap) || outlines.Any(gap.box, [&](const Outline& outline) {
                return outline.partInst != own && std::any_of(std::begin(gap.points), std::end(gap.points), [&](const Point2D& p) {
                           return outline.geometry->GetClosestDis(p) < reach;
                       });
            })) {
            sharing.blocker = k;
            return false;
        }
    }
    return true;
}

// Whether another outline runs along the joint's whole gap within the reach, parallel to it
// (its distance the same at the gap's ends, middle and quarters, to a hundredth): the edge
// two parts laid for common cutting share, whose joints the common cut leaves uncut on both.
bool AlongSharedEdge(const MicroJointPtr& joint, const SharingLoops& sharing, OutlineGrid& outlines, double reach)
{
    for (const LoopInstancePtr& loop : sharing.loops) {
        Gap gap;
        if (!GapOf(joint, loop, reach, gap))
            continue;
        const int64_t own = loop->GetPartInstanceID();
        if (outlines.Any(gap.box, [&](const Outline& outline) {
                if (outline.partInst == own)
                    return false;
                double lo = std::numeric_limits<double>::infinity(), hi = 0;
                for (const Point2D& p : gap.points) {
                    const double d = outline.geometry->GetClosestDis(p);
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                return hi < reach && hi - lo < kJointStrip;
            }))
            return true;
    }
    return false;
}

// Whether the joint's point lies off the start points of the loops and farther than two of
// its widths from the set's other joints (part coordinates).
bool ApartFromStartAndJoints(const PatternLoopMicroJoint& set, const MicroJointPtr& joint, const Point2D& at,
                             const SharingLoops& sharing)
{
    const double width = joint->GetWidth();
    for (const Point2D& start : sharing.starts)
        if (start.DistanceTo(at) <= width)
            return false;
    for (const MicroJointPtr& other : *set.GetMicroJointList()) {
        Point2D there;
        if (other && other != joint && JointPoint(*set.GetPatternLoop(), *other, there) && there.DistanceTo(at) <= 2 * width)
            return false;
    }
    return true;
}

// The start points of the loops in part coordinates, each place once (to a thousandth).
std::vector<Point2D> StartsInPart(const std::vector<LoopInstancePtr>& loops)
{
    std::vector<Point2D> starts;
    std::set<std::pair<long long, long long>> seen;
    for (const LoopInstancePtr& loop : loops) {
        Matrix2D back = loop->GetTransformMat();
        back.Inverse();
        Point2D start = loop->GetStartCutPt();
        start *= back;
        if (seen.insert({std::llround(start.X() * 1000), std::llround(start.Y() * 1000)}).second)
            starts.push_back(start);
    }
    return starts;
}

// Moves the joint to the nearest place of the loop where its gap is clear; false (the joint
// as it was) when there is none.
bool MoveClear(const PatternLoopMicroJoint& set, const MicroJointPtr& joint, SharingLoops& sharing, OutlineGrid& outlines,
               double reach)
{
    const IPatternLoopPtr loop = set.GetPatternLoop();
    Point2D from;
    if (!loop || !JointPoint(*loop, *joint, from))
        return false;
    std::vector<std::pair<IPatternPtr, boost::shared_ptr<LineArc2DList>>> lines;
    size_t elementCount = 0;
    for (const PatternLoopNodePtr& node : *loop->GetLoopNodes()) {
        const IPatternPtr pattern = node ? node->GetPattern() : IPatternPtr();
        const auto cache = pattern ? pattern->GetCacheData() : nullptr;
        const auto elements = cache ? cache->GetLineArc2DList() : nullptr;
        if (elements) {
            lines.emplace_back(pattern, elements);
            elementCount += elements->size();
        }
    }
    const int perElement =
        static_cast<int>(std::clamp<size_t>(kPlacesOfALoop / std::max<size_t>(elementCount, 1), 2, kPlacesPerElement));
    std::vector<std::pair<double, std::pair<IPatternPtr, Point2D>>> places;
    for (const auto& [pattern, elements] : lines)
        for (const auto& element : *elements)
            for (int i = 1; element && i < perElement; ++i) {
                const Point2D p = element->GetPointByPercent(static_cast<double>(i) / perElement);
                places.push_back({p.DistanceTo(from), {pattern, p}});
            }
    std::stable_sort(places.begin(), places.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    if (places.size() > kPlacesTried)
        places.resize(kPlacesTried);
    const int64_t patternID = joint->GetPatternID();
    const PatternPosition position = joint->GetPatternPosition();
    for (const auto& [distance, place] : places) {
        const auto& [pattern, p] = place;
        if (!MicroJointManager::PatternCanHoldMicroJoint(pattern, p, joint->GetWidth()) ||
            !ApartFromStartAndJoints(set, joint, p, sharing))
            continue;
        PatternPosition second;
        joint->SetPatternID(pattern->GetID());
        joint->SetPatternPosition(pattern->GetPatternPositionByPoint(p, second));
        if (GapClear(joint, sharing, outlines, reach)) {
            joint->SetModified(1);
            return true;
        }
    }
    joint->SetPatternID(patternID);
    joint->SetPatternPosition(position);
    return false;
}

} // namespace

int JointClearance::KeepJointsOffNeighbours(const PartInstanceListPtr& partInsts, bool commonCut)
{
    if (!partInsts || partInsts->size() < 2)
        return 0;
    std::vector<Outline> outlines;
    for (const auto& [id, geometry] : PartPmtManager::CalcOutLoopGeom(partInsts))
        if (geometry && !geometry->empty())
            outlines.push_back({id, geometry, geometry->GetRectBox()});
    OutlineGrid grid(std::move(outlines));
    // The loop instances of each joint set, in sheet order.
    std::vector<PatternLoopMicroJointPtr> sets;
    std::map<const PatternLoopMicroJoint*, std::vector<LoopInstancePtr>> sharing;
    for (const PartInstancePtr& partInst : *partInsts) {
        const LoopInstanceListPtr loops = partInst ? LoopInstManager::GetLoopInstList(partInst) : LoopInstanceListPtr();
        for (const LoopInstancePtr& loop : loops ? *loops : LoopInstanceList()) {
            const LoopInstanceCachePtr cache = loop ? loop->GetCacheData() : LoopInstanceCachePtr();
            const PatternLoopMicroJointPtr set = cache ? cache->GetLoopMicroJoint() : PatternLoopMicroJointPtr();
            if (!set || !set->GetMicroJointList() || set->GetMicroJointList()->empty() || !(PartPmtManager::LoopKerf(*loop) > 0))
                continue;
            auto& shared = sharing[set.get()];
            if (shared.empty())
                sets.push_back(set);
            shared.push_back(loop);
        }
    }
    int moved = 0;
    for (const PatternLoopMicroJointPtr& set : sets) {
        SharingLoops loops{std::move(sharing[set.get()]), {}, 0};
        loops.starts = StartsInPart(loops.loops);
        double kerf = 0;
        for (const LoopInstancePtr& loop : loops.loops)
            kerf = std::max(kerf, PartPmtManager::LoopKerf(*loop));
        const double reach = kerf + kJointStrip;
        for (const MicroJointPtr& joint : *set->GetMicroJointList())
            if (Point2D a, b; joint && MicroJointCutter::GetGapEnds(joint, loops.loops.front(), a, b) &&
                              !GapClear(joint, loops, grid, reach) &&
                              !(commonCut && AlongSharedEdge(joint, loops, grid, reach)) &&
                              MoveClear(*set, joint, loops, grid, reach))
                ++moved;
    }
    return moved;
}

} // namespace Quorvant
