#include "cutsequence/JointClearance.h"

#include "cutfeature/MicroJoint.h"
#include "cutfeature/MicroJointManager.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutfeature/PatternLoopTool.h"
#include "cutsequence/MicroJointCutter.h"
#include "geometrybase/LineArc2DList.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopNode.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

// How much more than a kerf a gap keeps off another outline: the strip left is then at
// least this wide.
constexpr double kJointStrip = 0.01;
// Places tried along each line or arc of the loop.
constexpr int kPlacesPerElement = 64;

struct Outline {
    int64_t partInst;
    boost::shared_ptr<LineArc2DList> geometry;
    Rect2D box;
};

// The outlines by the cells of a square grid their boxes cover, so that a gap reads only the
// outlines whose boxes may meet its own (a sheet of thousands of instances reads a few). A box
// over more cells than kMaxCells (a frame round the sheet's small parts, a box not finite) is
// read by every gap.
class OutlineCells {
public:
    explicit OutlineCells(const std::vector<Outline>& outlines) : m_outlines(outlines), m_seen(outlines.size(), 0)
    {
        double sides = 0;
        for (const Outline& o : outlines)
            if (std::isfinite(o.box.GetWidth()) && std::isfinite(o.box.GetHeight()))
                sides += std::max(o.box.GetWidth(), o.box.GetHeight());
        m_cell = outlines.empty() ? 1.0 : std::max(sides / static_cast<double>(outlines.size()), 1e-3);
        for (size_t i = 0; i < outlines.size(); ++i)
            if (!Cover(outlines[i].box, [&](const Key& key) { m_cells[key].push_back(i); }))
                m_wide.push_back(i);
    }

    // The outlines whose boxes meet the box, each once.
    const std::vector<const Outline*>& Meeting(const Rect2D& box)
    {
        ++m_stamp;
        m_found.clear();
        const auto take = [&](size_t i) {
            if (m_seen[i] != m_stamp && (m_outlines[i].box & box)) {
                m_seen[i] = m_stamp;
                m_found.push_back(&m_outlines[i]);
            }
        };
        for (size_t i : m_wide)
            take(i);
        const bool covered = Cover(box, [&](const Key& key) {
            if (const auto at = m_cells.find(key); at != m_cells.end())
                for (size_t i : at->second)
                    take(i);
        });
        if (!covered)
            for (size_t i = 0; i < m_outlines.size(); ++i)
                take(i);
        return m_found;
    }

private:
    using Key = std::pair<int64_t, int64_t>;
    static constexpr double kMaxCells = 4096;

    // Visits the cells the box covers; false, visiting none, when they are too many.
    template <class Visit>
    bool Cover(const Rect2D& box, const Visit& visit) const
    {
        const double x0 = std::floor(box.GetXMin() / m_cell), x1 = std::floor(box.GetXMax() / m_cell);
        const double y0 = std::floor(box.GetYMin() / m_cell), y1 = std::floor(box.GetYMax() / m_cell);
        if (!((x1 - x0 + 1) * (y1 - y0 + 1) <= kMaxCells) || !(std::fabs(x0) < 1e15) || !(std::fabs(y0) < 1e15))
            return false;
        for (auto x = static_cast<int64_t>(x0); x <= static_cast<int64_t>(x1); ++x)
            for (auto y = static_cast<int64_t>(y0); y <= static_cast<int64_t>(y1); ++y)
                visit(Key(x, y));
        return true;
    }

    const std::vector<Outline>& m_outlines;
    double m_cell = 1.0;
    std::map<Key, std::vector<size_t>> m_cells;
    std::vector<size_t> m_wide;
    std::vector<unsigned> m_seen;
    unsigned m_stamp = 0;
    std::vector<const Outline*> m_found;
};

// The box of the gap from a to b grown by the reach.
Rect2D GapBox(const Point2D& a, const Point2D& b, double reach)
{
    return Rect2D(std::min(a.X(), b.X()) - reach, std::max(a.X(), b.X()) + reach, std::min(a.Y(), b.Y()) - reach,
                  std::max(a.Y(), b.Y()) + reach);
}

double KerfOf(const LoopInstance& loop)
{
    const LoopInstanceCachePtr cache = loop.GetCacheData();
    const PatternLoopToolPtr tool = cache ? cache->GetLoopTool() : PatternLoopToolPtr();
    return tool && !tool->GetIsToolDiabled() ? tool->GetToolWidth() : 0.0;
}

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

// The gap's ends, middle and quarters.
std::array<Point2D, 5> GapSamples(const Point2D& a, const Point2D& b)
{
    return {a, a + (b - a) * 0.25, a + (b - a) * 0.5, a + (b - a) * 0.75, b};
}

// Whether the joint's gap, on every loop instance that shares it, keeps more than the reach
// off the outlines of the other part instances.
bool GapClear(const MicroJointPtr& joint, const std::vector<LoopInstancePtr>& loops, OutlineCells& outlines,
              double reach)
{
    for (const LoopInstancePtr& loop : loops) {
        Point2D a, b;
        if (!MicroJointCutter::GetGapEnds(joint, loop, a, b))
            return false;
        const std::array<Point2D, 5> points = GapSamples(a, b);
        for (const Outline* outline : outlines.Meeting(GapBox(a, b, reach))) {
            if (outline->partInst == loop->GetPartInstanceID())
                continue;
            for (const Point2D& p : points)
                if (outline->geometry->GetClosestDis(p) < reach)
                    return false;
        }
    }
    return true;
}

// Whether another outline runs along the joint's whole gap within the reach, parallel to it
// (its distance the same at the gap's ends, middle and quarters, to a hundredth): the edge
// two parts laid for common cutting share, whose joints the common cut leaves uncut on both.
bool AlongSharedEdge(const MicroJointPtr& joint, const std::vector<LoopInstancePtr>& loops, OutlineCells& outlines,
                     double reach)
{
    for (const LoopInstancePtr& loop : loops) {
        Point2D a, b;
        if (!MicroJointCutter::GetGapEnds(joint, loop, a, b))
            continue;
        const std::array<Point2D, 5> points = GapSamples(a, b);
        // An outline within the reach of the gap's ends meets the gap's box grown by it.
        for (const Outline* outline : outlines.Meeting(GapBox(a, b, reach))) {
            if (outline->partInst == loop->GetPartInstanceID())
                continue;
            double lo = std::numeric_limits<double>::infinity(), hi = 0;
            for (const Point2D& p : points) {
                const double d = outline->geometry->GetClosestDis(p);
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
            if (hi < reach && hi - lo < kJointStrip)
                return true;
        }
    }
    return false;
}

// Whether the joint's point lies off the start points of the loops and farther than two of
// its widths from the set's other joints (part coordinates).
bool ApartFromStartAndJoints(const PatternLoopMicroJoint& set, const MicroJointPtr& joint, const Point2D& at,
                             const std::vector<LoopInstancePtr>& loops)
{
    const double width = joint->GetWidth();
    for (const LoopInstancePtr& loop : loops) {
        Matrix2D back = loop->GetTransformMat();
        back.Inverse();
        Point2D start = loop->GetStartCutPt();
        start *= back;
        if (start.DistanceTo(at) <= width)
            return false;
    }
    for (const MicroJointPtr& other : *set.GetMicroJointList()) {
        Point2D there;
        if (other && other != joint && JointPoint(*set.GetPatternLoop(), *other, there) && there.DistanceTo(at) <= 2 * width)
            return false;
    }
    return true;
}

// Moves the joint to the nearest place of the loop where its gap is clear; false (the joint
// as it was) when there is none.
bool MoveClear(const PatternLoopMicroJoint& set, const MicroJointPtr& joint, const std::vector<LoopInstancePtr>& loops,
               OutlineCells& outlines, double reach)
{
    const IPatternLoopPtr loop = set.GetPatternLoop();
    Point2D from;
    if (!loop || !JointPoint(*loop, *joint, from))
        return false;
    std::vector<std::pair<double, std::pair<IPatternPtr, Point2D>>> places;
    for (const PatternLoopNodePtr& node : *loop->GetLoopNodes()) {
        const IPatternPtr pattern = node ? node->GetPattern() : IPatternPtr();
        const auto cache = pattern ? pattern->GetCacheData() : nullptr;
        const auto elements = cache ? cache->GetLineArc2DList() : nullptr;
        if (!elements)
            continue;
        for (const auto& element : *elements)
            for (int i = 1; element && i < kPlacesPerElement; ++i) {
                const Point2D p = element->GetPointByPercent(static_cast<double>(i) / kPlacesPerElement);
                places.push_back({p.DistanceTo(from), {pattern, p}});
            }
    }
    std::stable_sort(places.begin(), places.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    const int64_t patternID = joint->GetPatternID();
    const PatternPosition position = joint->GetPatternPosition();
    for (const auto& [distance, place] : places) {
        const auto& [pattern, p] = place;
        if (!MicroJointManager::PatternCanHoldMicroJoint(pattern, p, joint->GetWidth()) ||
            !ApartFromStartAndJoints(set, joint, p, loops))
            continue;
        PatternPosition second;
        joint->SetPatternID(pattern->GetID());
        joint->SetPatternPosition(pattern->GetPatternPositionByPoint(p, second));
        if (GapClear(joint, loops, outlines, reach)) {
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
    // The loop instances of each joint set, in sheet order.
    std::vector<PatternLoopMicroJointPtr> sets;
    std::map<const PatternLoopMicroJoint*, std::vector<LoopInstancePtr>> sharing;
    for (const PartInstancePtr& partInst : *partInsts) {
        const LoopInstanceListPtr loops = partInst ? LoopInstManager::GetLoopInstList(partInst) : LoopInstanceListPtr();
        for (const LoopInstancePtr& loop : loops ? *loops : LoopInstanceList()) {
            const LoopInstanceCachePtr cache = loop ? loop->GetCacheData() : LoopInstanceCachePtr();
            const PatternLoopMicroJointPtr set = cache ? cache->GetLoopMicroJoint() : PatternLoopMicroJointPtr();
            if (!set || !set->GetMicroJointList() || set->GetMicroJointList()->empty() || !(KerfOf(*loop) > 0))
                continue;
            auto& shared = sharing[set.get()];
            if (shared.empty())
                sets.push_back(set);
            shared.push_back(loop);
        }
    }
    OutlineCells cells(outlines);
    int moved = 0;
    for (const PatternLoopMicroJointPtr& set : sets) {
        const std::vector<LoopInstancePtr>& loops = sharing[set.get()];
        double kerf = 0;
        for (const LoopInstancePtr& loop : loops)
            kerf = std::max(kerf, KerfOf(*loop));
        const double reach = kerf + kJointStrip;
        for (const MicroJointPtr& joint : *set->GetMicroJointList())
            if (Point2D a, b; joint && MicroJointCutter::GetGapEnds(joint, loops.front(), a, b) &&
                              !GapClear(joint, loops, cells, reach) &&
                              !(commonCut && AlongSharedEdge(joint, loops, cells, reach)) &&
                              MoveClear(*set, joint, loops, cells, reach))
                ++moved;
    }
    return moved;
}

} // namespace Quorvant
