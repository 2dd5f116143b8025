/*
 * Derives the grid of a fly-cut sequence from its holes and from that the points where cutting
 * starts and ends. Build_FlyCutGrid finds a corner hole, two perpendicular directions and the hole
 * count along each; the other grid methods take that result and work out the corner holes, the
 * start hole and the directions leading away from it. Nothing is cached: GetFirstCutPt and
 * GetLastCutPt build the grid anew from the holes. Hole indices mean the same position in the hole
 * list, the geometry loops and the centres. Loops of four elements are handled as rectangles and
 * loops of one as circles.
 */
#include "cutsequence/FlyCutSequence.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/Point2DList.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <numbers>

namespace Quorvant {

namespace {

// Positions within this tolerance count as the same hole; it also bounds the dot product in the
// test for a perpendicular direction.
constexpr double kSame = 1e-4;
// The running minimum of the nearest searches starts here.
constexpr double kFar = 4294967295.0;
const Vector2D kNoDirection(0.0, 0.0);

using Corners = std::vector<std::pair<int, Point2D>>;

bool IsNone(const Vector2D& v)
{
    return v.X() == 0.0 && v.Y() == 0.0;
}

Rect2D BoxOf(const boost::shared_ptr<GeomLoop>& loop)
{
    return loop && loop->GetLineArc2Ds() ? loop->GetLineArc2Ds()->GetRectBox() : Rect2D();
}

size_t ElementCount(const boost::shared_ptr<GeomLoop>& loop)
{
    return loop && loop->GetLineArc2Ds() ? loop->GetLineArc2Ds()->size() : 0;
}

// The centre of every hole's box, in hole order.
std::vector<Point2D> Centres(const FlyCutGrid& grid)
{
    // One entry per loop, even for an empty one, so that an index into the centres is also a hole
    // index.
    std::vector<Point2D> centres;
    if (grid.geomLoops)
        for (const boost::shared_ptr<GeomLoop>& loop : *grid.geomLoops)
            centres.push_back(BoxOf(loop).GetCenterPt());
    return centres;
}

// The first hole at the position; -1 when none.
int HoleAt(const std::vector<Point2D>& centres, const Point2D& p)
{
    for (size_t i = 0; i < centres.size(); ++i)
        if (centres[i].IsEqual(p, kSame))
            return static_cast<int>(i);
    return -1;
}

// How many holes stand in line from c0 by steps of e, c0 included.
int CountAlong(const std::vector<Point2D>& centres, const Point2D& c0, const Vector2D& e)
{
    // The step must not be zero, or c0 would be found again each time and the loop would never
    // end; NearestTo ensures this by passing over holes at c0. Centres at 0, 10, 20 and 40 with a
    // step of 10 count 3, as the gap at 30 ends the row.
    int count = 1;
    while (HoleAt(centres, c0 + e * count) != -1)
        ++count;
    return count;
}

// The nearest hole to c0 other than at c0 that the filter accepts; -1 when none.
template <class Accept>
int NearestTo(const std::vector<Point2D>& centres, const Point2D& c0, Accept accept)
{
    double best = kFar;
    int found = -1;
    for (size_t i = 0; i < centres.size(); ++i) {
        // The filter gets the vector from c0 to the candidate, so it can judge direction as well
        // as distance.
        if (centres[i].IsEqual(c0, kSame) || !accept(Vector2D(c0, centres[i])))
            continue;
        const double d = c0.DistanceTo(centres[i]);
        if (d < best) {
            best = d;
            found = static_cast<int>(i);
        }
    }
    return found;
}

// The entry nearest to p, the first of equally near ones; entries.end() when empty.
Corners::iterator NearestEntry(Corners& entries, const Point2D& p)
{
    double best = kFar;
    auto found = entries.end();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const double d = p.DistanceTo(it->second);
        if (d < best) {
            best = d;
            found = it;
        }
    }
    return found;
}

Vector2D UnitTowards(const Point2D& from, const Point2D& to)
{
    Vector2D v(from, to);
    // Coincident points have no direction, and normalising would divide by a length near zero.
    if (v.Length() < 1e-12)
        return kNoDirection;
    v.Normalize();
    return v;
}

// The angle between the direction and the axis, folded into [0, pi/2].
double FoldedAngle(const Vector2D& d, const Vector2D& axis)
{
    // Only the line of the direction matters, not which way it points: 170 degrees from the axis
    // counts as 10.
    const double a = std::fabs(d.AngleTo(axis));
    return a > std::numbers::pi / 2 ? std::numbers::pi - a : a;
}

} // namespace

FlyCutSequence::FlyCutSequence(LoopInstanceListPtr holes, tagRectCorner startCorner, bool verticalCut,
                               double maxTurningRadius)
    : m_holes(std::move(holes)), m_startCorner(startCorner), m_verticalCut(verticalCut),
      m_maxTurningRadius(maxTurningRadius)
{
}

IDataPtr FlyCutSequence::Clone() const
{
    LoopInstanceListPtr holes;
    if (m_holes) {
        holes = boost::make_shared<LoopInstanceList>();
        // Each hole is cloned too, and empty entries stay in place so that the hole indices carry
        // over to the copy.
        for (const LoopInstancePtr& hole : *m_holes)
            holes->push_back(hole ? boost::dynamic_pointer_cast<LoopInstance>(hole->Clone()) : LoopInstancePtr());
    }
    return boost::make_shared<FlyCutSequence>(holes, m_startCorner, m_verticalCut, m_maxTurningRadius);
}

int FlyCutSequence::LoopHasBeenCut(const LoopInstance* l) const
{
    return l && m_holes && m_holes->IncludeLoopInst(l) ? 1 : 0;
}

// Only the first hole is asked for its part instance. The result is a list of at most one entry,
// never an empty pointer.
PartInstanceListPtr FlyCutSequence::GetPartInsts() const
{
    auto parts = boost::make_shared<PartInstanceList>();
    if (m_holes && !m_holes->empty() && m_holes->front() && m_holes->front()->GetPartInstance())
        parts->push_back(m_holes->front()->GetPartInstance());
    return parts;
}

// Example used below: five columns 10 apart and three rows 15 apart, with the lowest left hole at
// (0, 0). The nearest hole is (10, 0), giving a count of 5, and the nearest one at a right angle
// is (0, 15), giving a count of 3.
FlyCutGrid FlyCutSequence::Build_FlyCutGrid() const
{
    FlyCutGrid grid;
    grid.geomLoops = boost::make_shared<GeomLoopList>();
    if (m_holes)
        for (const LoopInstancePtr& hole : *m_holes)
            grid.geomLoops->push_back(LoopInstManager::LoopInst_2_GeomLoop(hole.get()));
    const std::vector<Point2D> centres = Centres(grid);
    if (centres.empty())
        return grid;
    const Point2DList points(centres.begin(), centres.end());
    grid.cornerHoleIdx = points.GetLowLefterPtIdx();
    if (grid.cornerHoleIdx < 0)
        return grid;
    const Point2D c0 = centres[static_cast<size_t>(grid.cornerHoleIdx)];

    grid.firstDirHoleIdx = NearestTo(centres, c0, [](const Vector2D&) { return true; });
    if (grid.firstDirHoleIdx < 0)
        return grid;
    const Vector2D e1(c0, centres[static_cast<size_t>(grid.firstDirHoleIdx)]);
    grid.firstDirHoleCount = CountAlong(centres, c0, e1);

    // The dot product isn't divided by the lengths, so the limit is stricter for longer vectors:
    // (10, 0) and (0.001, 15) give 0.01 and are not taken as perpendicular.
    grid.secondDirHoleIdx =
        NearestTo(centres, c0, [&](const Vector2D& w) { return std::fabs(w.DotProduct(e1)) <= kSame; });
    if (grid.secondDirHoleIdx >= 0)
        grid.secondDirHoleCount =
            CountAlong(centres, c0, Vector2D(c0, centres[static_cast<size_t>(grid.secondDirHoleIdx)]));
    return grid;
}

std::vector<std::pair<int, Point2D>> FlyCutSequence::GetFourHoles_on_corner(const FlyCutGrid& grid) const
{
    Corners corners;
    const std::vector<Point2D> centres = Centres(grid);
    if (grid.cornerHoleIdx < 0 || static_cast<size_t>(grid.cornerHoleIdx) >= centres.size())
        return corners;
    const Point2D c0 = centres[static_cast<size_t>(grid.cornerHoleIdx)];
    corners.emplace_back(grid.cornerHoleIdx, c0);
    // Adds a corner only where a hole really stands, so a grid with a gap at the far corner yields
    // three entries.
    auto add = [&](const Point2D& p) {
        if (const int hole = HoleAt(centres, p); hole != -1)
            corners.emplace_back(hole, p);
    };
    // A direction that was not found adds no corner (it would name the corner hole again).
    const bool first = grid.firstDirHoleIdx >= 0, second = grid.secondDirHoleIdx >= 0;
    const Vector2D e1 = first ? Vector2D(c0, centres[static_cast<size_t>(grid.firstDirHoleIdx)]) : kNoDirection;
    const Vector2D e2 = second ? Vector2D(c0, centres[static_cast<size_t>(grid.secondDirHoleIdx)]) : kNoDirection;
    // One step fewer than the count, as the count includes the corner hole. In the example this
    // gives (40, 0) and (0, 30), and (40, 30) for the corner opposite.
    const Point2D p1 = c0 + e1 * (grid.firstDirHoleCount - 1);
    const Point2D p2 = c0 + e2 * (grid.secondDirHoleCount - 1);
    if (first)
        add(p1);
    if (second) {
        add(p2);
        if (first)
            add(p1 + e2 * (grid.secondDirHoleCount - 1));
    }
    return corners;
}

int FlyCutSequence::GetStartCut_hole(const FlyCutGrid& grid) const
{
    Corners corners = GetFourHoles_on_corner(grid);
    if (corners.empty())
        return -1;
    // Begins with the box of a real hole so that a default rectangle can't affect the union. The
    // start corner is then a corner of the area covered by the corner holes, and the hole whose
    // centre is nearest to it is chosen.
    Rect2D box = BoxOf(grid.geomLoops->at(static_cast<size_t>(corners.front().first)));
    for (const auto& [hole, pt] : corners)
        box.Unite(BoxOf(grid.geomLoops->at(static_cast<size_t>(hole))));
    const auto nearest = NearestEntry(corners, box.GetCornerPt(m_startCorner));
    return nearest == corners.end() ? -1 : nearest->first;
}

int FlyCutSequence::GetEndCut_hole(const FlyCutGrid& grid) const
{
    const int start = GetStartCut_hole(grid);
    // An end hole is given only when the first hole has four elements.
    if (start < 0 || ElementCount(grid.geomLoops->front()) != 4)
        return -1;
    const Point2D c = Centres(grid)[static_cast<size_t>(start)];
    double farthest = 0.0;
    int found = -1;
    for (const auto& [hole, pt] : GetFourHoles_on_corner(grid)) {
        const double d = c.DistanceTo(pt);
        // The start hole lies at distance 0 and so is never picked; a single hole gives -1. From
        // (0, 0) the example picks (40, 30) at distance 50.
        if (d > farthest) {
            farthest = d;
            found = hole;
        }
    }
    return found;
}

std::pair<Vector2D, Vector2D> FlyCutSequence::GetTwoDirection_from_cornerHole(const FlyCutGrid& grid, int hole) const
{
    const std::vector<Point2D> centres = Centres(grid);
    if (hole < 0 || static_cast<size_t>(hole) >= centres.size())
        return {kNoDirection, kNoDirection};
    const Point2D c = centres[static_cast<size_t>(hole)];
    Corners corners = GetFourHoles_on_corner(grid);
    for (auto it = corners.begin(); it != corners.end(); ++it)
        if (it->second.IsEqual(c, kSame)) {
            // The hole itself has to go first, or it would be the nearest entry and yield no
            // direction.
            corners.erase(it);
            break;
        }
    Vector2D d[2] = {kNoDirection, kNoDirection};
    // In a full rectangle the diagonal corner is farther away than the two along the sides, so the
    // two nearest give the side directions. The shorter side comes first: from (0, 0) the example
    // yields (0, 1) towards (0, 30), then (1, 0) towards (40, 0). This order is independent of the
    // grid's first and second direction.
    for (Vector2D& direction : d) {
        const auto nearest = NearestEntry(corners, c);
        if (nearest == corners.end())
            break;
        direction = UnitTowards(c, nearest->second);
        corners.erase(nearest);
    }
    return {d[0], d[1]};
}

FlyCutSequence::HoleInfo FlyCutSequence::GetHoleInfo_byDir(const FlyCutGrid& grid, const Vector2D& dir) const
{
    // Holds the hole count, then the hole size and the spacing of centres along dir. All stay 0
    // when neither grid direction is parallel to dir.
    HoleInfo info{0, {0.0, 0.0}};
    const std::vector<Point2D> centres = Centres(grid);
    if (grid.cornerHoleIdx < 0 || centres.empty())
        return info;
    // The first hole stands for all of them, so the sizes hold only for a grid of equal holes.
    const boost::shared_ptr<GeomLoop>& first = grid.geomLoops->front();
    // The first hole's extent along dir: a side of a rectangle, the radius of a circle.
    auto sizeAlong = [&]() {
        double size = 0.0;
        const size_t count = ElementCount(first);
        if (count == 4) {
            // Two adjacent sides are enough, since the other two of a rectangle repeat their
            // lengths.
            for (size_t i = 0; i < 2; ++i) {
                const boost::shared_ptr<ILineArc2D>& element = first->GetLineArc2Ds()->at(i);
                if (element && element->GetType() == LINE_2D &&
                    Vector2D(element->GetStartPoint(), element->GetEndPoint()).ParallelToA(dir))
                    size = element->GetStartPoint().DistanceTo(element->GetEndPoint());
            }
        } else if (count == 1) {
            if (const auto arc = boost::dynamic_pointer_cast<Arc2D>(first->GetLineArc2Ds()->front()))
                size = arc->GetRadius();
        }
        return size;
    };
    const Point2D c0 = centres[static_cast<size_t>(grid.cornerHoleIdx)];
    const std::pair<int, int> directions[] = {{grid.firstDirHoleIdx, grid.firstDirHoleCount},
                                              {grid.secondDirHoleIdx, grid.secondDirHoleCount}};
    // The second direction overrides the first.
    for (const auto& [hole, count] : directions) {
        if (hole < 0)
            continue;
        const Vector2D offset(c0, centres[static_cast<size_t>(hole)]);
        if (offset.ParallelToA(dir))
            info = {count, {sizeAlong(), offset.Length()}};
    }
    return info;
}

std::pair<Vector2D, Vector2D> FlyCutSequence::GetDirection_U_and_Snake(const FlyCutGrid& grid) const
{
    const auto [d1, d2] = GetTwoDirection_from_cornerHole(grid, GetStartCut_hole(grid));
    const Vector2D axis = m_verticalCut ? Vector2D(0.0, 1.0) : Vector2D(1.0, 0.0);
    // Puts the direction closer to the cut axis first and the other one second. For a horizontal
    // cut the example's (0, 1) and (1, 0) come back as (1, 0) and (0, 1). Both must be real
    // directions; the callers here return early when one is missing.
    if (FoldedAngle(d2, axis) > FoldedAngle(d1, axis))
        return {d1, d2};
    return {d2, d1};
}

Point2D FlyCutSequence::GetFirstCutPt() const
{
    const FlyCutGrid grid = Build_FlyCutGrid();
    const int start = GetStartCut_hole(grid);
    if (start < 0)
        return Point2D();
    const Point2D c = Centres(grid)[static_cast<size_t>(start)];
    const auto [d1, d2] = GetTwoDirection_from_cornerHole(grid, start);
    if (IsNone(d1) || IsNone(d2))
        return c; // not a grid of two directions
    switch (ElementCount(grid.geomLoops->at(static_cast<size_t>(start)))) {
    case 4:
        // Moves half a side back along both directions, to the corner of the hole that faces away
        // from the grid. A hole 4 wide and 6 high at (0, 0) gives (-2, -3).
        return c + d1 * (-GetHoleInfo_byDir(grid, d1).second.first / 2) +
               d2 * (-GetHoleInfo_byDir(grid, d2).second.first / 2);
    case 1: {
        const Vector2D w = GetDirection_U_and_Snake(grid).second;
        // The size is the radius here, the same for either direction, so the point lies on the
        // circle on the side away from the grid: radius 2 and w = (0, 1) give (0, -2).
        return c + w * (-GetHoleInfo_byDir(grid, d2).second.first);
    }
    default:
        return c;
    }
}

Point2D FlyCutSequence::GetLastCutPt() const
{
    // The start hole and the directions below are found the same way as in GetFirstCutPt, so the
    // offsets fit this point. Without a usable grid the last point equals the first.
    const Point2D p = GetFirstCutPt();
    const FlyCutGrid grid = Build_FlyCutGrid();
    const int start = GetStartCut_hole(grid);
    if (start < 0)
        return p;
    const auto [d1, d2] = GetTwoDirection_from_cornerHole(grid, start);
    if (IsNone(d1) || IsNone(d2))
        return p;
    switch (ElementCount(grid.geomLoops->at(static_cast<size_t>(start)))) {
    case 4: {
        const HoleInfo i1 = GetHoleInfo_byDir(grid, d1), i2 = GetHoleInfo_byDir(grid, d2);
        // Spans the whole grid from corner to corner. With holes 4 by 6 the example adds 2 * 15 +
        // 6 = 36 upwards and 4 * 10 + 4 = 44 to the right, so (-2, -3) becomes (42, 33), the outer
        // corner of the hole at (40, 30).
        return p + d1 * ((i1.first - 1) * i1.second.second + i1.second.first) +
               d2 * ((i2.first - 1) * i2.second.second + i2.second.first);
    }
    case 1: {
        const auto [u, w] = GetDirection_U_and_Snake(grid);
        const HoleInfo iw = GetHoleInfo_byDir(grid, w);
        const int m = iw.first;
        // An even count along w ends in line with the start, on the far side of the last circle:
        // four rows 15 apart with radius 2 lead from (0, -2) to (0, 47).
        if (m % 2 == 0)
            return p + w * ((m - 1) * iw.second.second + 2 * iw.second.first);
        const HoleInfo iu = GetHoleInfo_byDir(grid, u);
        // An odd count ends at the other end along u, on the near side of the circle: three rows
        // and five columns lead from (0, -2) to (40, 28), just below the centre (40, 30).
        return p + w * ((m - 1) * iw.second.second) + u * ((iu.first - 1) * iu.second.second);
    }
    default:
        return p;
    }
}

} // namespace Quorvant
