#include "cutsequence/JointClearance.h"

#include "cutfeature/MicroJoint.h"
#include "cutfeature/MicroJointManager.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutsequence/MicroJointCutter.h"
#include "geometrybase/Arc2D.h"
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
    // Whether each loop is its part instance's boundary loop, the one common cutting takes.
    std::vector<bool> boundary;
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

// The gap on the sheet: its ends, the points along it checked (on its contour, the arc where
// the joint sits on one) and its box grown by the reach.
struct Gap {
    Point2D a, b;
    Point2D points[5];
    Rect2D box;
    // The arc the gap lies on (centre and radius on the sheet); radius 0 on a line.
    Point2D centre;
    double radius = 0;

    // The point a share t of the way from a to b along the contour.
    Point2D At(double t) const
    {
        const Point2D p = a + (b - a) * t;
        if (radius <= 0)
            return p;
        const double dx = p.X() - centre.X(), dy = p.Y() - centre.Y(), d = std::hypot(dx, dy);
        return d > 0 ? Point2D(centre.X() + dx * radius / d, centre.Y() + dy * radius / d) : p;
    }
};

bool GapOf(const MicroJointPtr& joint, const LoopInstancePtr& loop, double reach, Gap& gap)
{
    if (!MicroJointCutter::GetGapEnds(joint, loop, gap.a, gap.b))
        return false;
    gap.radius = 0;
    const IPatternLoopPtr patternLoop = loop->CachedLoop();
    const IPatternPtr pattern = patternLoop ? PatternOf(*patternLoop, *joint) : IPatternPtr();
    const auto cache = pattern ? pattern->GetCacheData() : nullptr;
    const auto elements = cache ? cache->GetLineArc2DList() : nullptr;
    const int index = joint->GetPatternPosition().GetIndex();
    if (elements && index >= 0 && index < static_cast<int>(elements->size()))
        if (const auto arc = boost::dynamic_pointer_cast<Arc2D>((*elements)[static_cast<size_t>(index)])) {
            const auto placed = boost::static_pointer_cast<Arc2D>(arc->Clone());
            placed->Transform(loop->GetTransformMat());
            gap.centre = placed->GetCenterPoint();
            gap.radius = placed->GetRadius();
        }
    for (int k = 0; k < 5; ++k)
        gap.points[k] = gap.At(k / 4.0);
    const Point2D& a = gap.a;
    const Point2D& b = gap.b;
    gap.box = Rect2D(std::min(a.X(), b.X()) - reach, std::max(a.X(), b.X()) + reach, std::min(a.Y(), b.Y()) - reach,
                     std::max(a.Y(), b.Y()) + reach);
    // The arc's bulge between the ends.
    for (const Point2D& p : gap.points)
        gap.box = Rect2D(std::min(gap.box.GetXMin(), p.X() - reach), std::max(gap.box.GetXMax(), p.X() + reach),
                         std::min(gap.box.GetYMin(), p.Y() - reach), std::max(gap.box.GetYMax(), p.Y() + reach));
    return true;
}

// Whether the outline comes within the reach of the gap anywhere along it, not only at the
// points checked: a neighbour's corner between two of them takes the strip out all the same.
// Each piece between two points is clear once its nearer end lies further than the reach plus
// half its length; otherwise it is halved, down to a thousandth.
bool NearGap(const LineArc2DList& outline, const Gap& gap, double reach)
{
    struct Piece {
        double t0, t1, d0, d1;
    };
    std::vector<Piece> pieces;
    double d[5];
    for (int k = 0; k < 5; ++k) {
        d[k] = outline.GetClosestDis(gap.points[k]);
        if (d[k] < reach)
            return true;
    }
    for (int k = 0; k < 4; ++k)
        pieces.push_back({k / 4.0, (k + 1) / 4.0, d[k], d[k + 1]});
    while (!pieces.empty()) {
        const Piece piece = pieces.back();
        pieces.pop_back();
        // The piece's length along the contour, a little over its chord on an arc.
        const double length = gap.At(piece.t0).DistanceTo(gap.At(piece.t1)) * 1.01;
        if (std::min(piece.d0, piece.d1) - length / 2 >= reach || length < 0.001)
            continue;
        const double t = (piece.t0 + piece.t1) / 2;
        const double dm = outline.GetClosestDis(gap.At(t));
        if (dm < reach)
            return true;
        pieces.push_back({piece.t0, t, piece.d0, dm});
        pieces.push_back({t, piece.t1, dm, piece.d1});
    }
    return false;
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
                return outline.partInst != own && NearGap(*outline.geometry, gap, reach);
            })) {
            sharing.blocker = k;
            return false;
        }
    }
    return true;
}

// Whether another outline runs along the joint's whole gap within the reach, parallel to it
// (its distance the same at the gap's ends, middle and quarters on the contour, to a
// hundredth): the edge two parts laid for common cutting share, whose joints the common cut
// leaves uncut on both. Only a boundary loop shares its edges (the common cut takes one
// outline a part instance); an arc beside a line is no shared edge, however flat.
bool AlongSharedEdge(const MicroJointPtr& joint, const SharingLoops& sharing, OutlineGrid& outlines, double reach)
{
    for (size_t k = 0; k < sharing.loops.size(); ++k) {
        const LoopInstancePtr& loop = sharing.loops[k];
        Gap gap;
        if (!sharing.boundary[k] || !GapOf(joint, loop, reach, gap))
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
    std::map<int64_t, LoopInstancePtr> boundaries;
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
        if (const LoopInstancePtr outer = partInst ? LoopInstManager::GetOuterLoopInst(partInst) : LoopInstancePtr())
            boundaries[outer->GetPartInstanceID()] = outer;
    }
    int moved = 0;
    for (const PatternLoopMicroJointPtr& set : sets) {
        SharingLoops loops{std::move(sharing[set.get()]), {}, 0, {}};
        loops.starts = StartsInPart(loops.loops);
        double kerf = 0;
        for (const LoopInstancePtr& loop : loops.loops) {
            const auto outer = boundaries.find(loop->GetPartInstanceID());
            loops.boundary.push_back(outer != boundaries.end() && outer->second->SameLoopAs(*loop));
            kerf = std::max(kerf, PartPmtManager::LoopKerf(*loop));
        }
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
