/*
 * Works out the straight cuts for a block of equal rectangles from the part list and a few
 * settings, keeping no results between calls. The part size and the united block box give the
 * column and row counts, and those give the middle lines of the gaps. The first cut point seeds
 * the nearest-end search that orders and directs these lines. The end of the last line is in turn
 * where the outline begins, so a change to the first point or to the search also moves the
 * outline.
 */
#include "cutsequence/GridCutSequence.h"

#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <boost/make_shared.hpp>

#include <array>

namespace Quorvant {

namespace {

constexpr double kTolerance = 1e-4;
// The running minimum of the nearest-end search starts here.
constexpr double kFar = 4294967295.0;

// How many parts of size `part` fit in `extent` with `step` from one to the next. The
// tolerance grows with every part counted, so that small gaps that add up still count.
int CountAlong(double extent, double part, double step)
{
    // Without a positive step, s would not grow towards extent and the loop below could run on
    // without end.
    if (!(step > 0.0))
        return 0;
    int n = 0;
    double s = 0.0;
    do {
        // With extent 34, part 10 and step 12 the far edges are 10, 22 and 34. The third is
        // compared with 34.0002, as n is 2 by then, and so counts; s then reaches 36 and the loop
        // ends.
        if (extent + n * kTolerance > part + s)
            ++n;
        s += step;
    } while (s + kTolerance <= extent);
    return n;
}

struct Segment {
    Point2D start, end;
};

// Cuts the segments from the current point, each time the one with the nearest end first
// (the earlier segment on a tie, and its start before its end), and moves the point along.
void CutNearestFirst(std::vector<Segment> group, Point2D& current, std::vector<Line2D>& lines)
{
    while (!group.empty()) {
        // If no distance is below kFar, taken stays 0 and the first segment is cut from its start,
        // so the group still shrinks by one in each round.
        double best = kFar;
        size_t taken = 0;
        bool fromStart = true;
        for (size_t i = 0; i < group.size(); ++i) {
            const double d1 = current.DistanceTo(group[i].start);
            if (d1 < best) {
                best = d1;
                taken = i;
                fromStart = true;
            }
            const double d2 = current.DistanceTo(group[i].end);
            if (d2 < best) {
                best = d2;
                taken = i;
                fromStart = false;
            }
        }
        // This refers into the group, so nothing may use it after the erase below.
        const Segment& s = group[taken];
        const Point2D from = fromStart ? s.start : s.end;
        const Point2D to = fromStart ? s.end : s.start;
        lines.emplace_back(from, to);
        // Standing at the far end makes parallel lines alternate in direction: after going up at x
        // = 11, the nearest end of the line at x = 23 is its top, so that one is cut downwards.
        current = to;
        group.erase(group.begin() + static_cast<std::ptrdiff_t>(taken));
    }
}

} // namespace

IDataPtr GridCutSequence::Clone() const
{
    // The id is not copied here, so a caller that needs the same one sets it afterwards, as
    // ProcessOffset does. SetPartInsts on either object swaps only its own pointer, but a change
    // inside the shared list shows in both.
    auto copy = boost::make_shared<GridCutSequence>();
    copy->m_partInsts = m_partInsts;
    copy->m_startCorner = m_startCorner;
    copy->m_verticalFirst = m_verticalFirst;
    copy->m_ccwOuter = m_ccwOuter;
    copy->m_beamWidth = m_beamWidth;
    return copy;
}

bool GridCutSequence::IncludePartInst(const PartInstancePtr& partInst) const
{
    return partInst && m_partInsts && m_partInsts->GetPartInstanceByID(partInst->GetID());
}

bool GridCutSequence::GetPartSize(double& width, double& height) const
{
    // Only the front instance is measured, on the premise that the parts are equal in size. The
    // outputs keep their values on false, so callers test the result first.
    if (!m_partInsts || m_partInsts->empty())
        return false;
    const LoopInstancePtr outer = LoopInstManager::GetOuterLoopInst(m_partInsts->front());
    if (!outer || !outer->GetCacheData())
        return false;
    const Rect2D& box = outer->GetCacheData()->GetOuterRect();
    width = box.GetXMax() - box.GetXMin();
    height = box.GetYMax() - box.GetYMin();
    return true;
}

bool GridCutSequence::CalcOuterRect_of_partInsts(Rect2D& block) const
{
    if (!m_partInsts || m_partInsts->empty())
        return false;
    bool first = true;
    for (const auto& [id, rects] : m_partInsts->GetAllLoopInstanceRect()) {
        // The first box replaces what the caller passed in; uniting with that would stretch the
        // block to include it.
        if (first)
            block = rects.first;
        else
            block.Unite(rects.first);
        first = false;
    }
    return true;
}

bool GridCutSequence::StartCornerOf(const Rect2D& block, Point2D& corner) const
{
    if (m_startCorner < RECT_LEFT_BOTTOM || m_startCorner > RECT_RIGHT_TOP)
        return false;
    corner = block.GetCornerPt(m_startCorner);
    return true;
}

std::pair<int, int> GridCutSequence::GetColumnRowNum() const
{
    double w = 0.0, h = 0.0;
    Rect2D block;
    if (!GetPartSize(w, h) || !CalcOuterRect_of_partInsts(block))
        return {0, 0};
    // A row of n parts takes n * w + (n - 1) * beam, hence the step of part plus beam.
    return {CountAlong(block.GetXMax() - block.GetXMin(), w, w + m_beamWidth),
            CountAlong(block.GetYMax() - block.GetYMin(), h, h + m_beamWidth)};
}

Point2D GridCutSequence::GetFirstCutPt() const
{
    double w = 0.0, h = 0.0;
    Rect2D block;
    Point2D pt;
    if (!GetPartSize(w, h) || !CalcOuterRect_of_partInsts(block) || !StartCornerOf(block, pt))
        return Point2D();
    const auto [columns, rows] = GetColumnRowNum();
    const double b = m_beamWidth * 0.5;
    // The point moves along x when vertical lines come first and exist, or when horizontal ones
    // would come first but there are none. This must match the order in GetInnerCutLines, or the
    // search there would start away from a line end.
    const bool alongX = m_verticalFirst ? columns > 1 : !(rows > 1);
    const bool left = m_startCorner == RECT_LEFT_BOTTOM || m_startCorner == RECT_LEFT_TOP;
    const bool bottom = m_startCorner == RECT_LEFT_BOTTOM || m_startCorner == RECT_RIGHT_BOTTOM;
    // The offset leads from the corner to the middle of the nearest gap. For a block from 0 to 34
    // with w = 10 and beam 2, that is x = 11 from the left and 34 - 11 = 23 from the right.
    if (alongX)
        return Point2D(pt.X() + (left ? w + b : -(w + b)), pt.Y());
    return Point2D(pt.X(), pt.Y() + (bottom ? h + b : -(h + b)));
}

std::vector<Line2D> GridCutSequence::GetInnerCutLines() const
{
    std::vector<Line2D> lines;
    double w = 0.0, h = 0.0;
    Rect2D block;
    if (!GetPartSize(w, h) || !CalcOuterRect_of_partInsts(block))
        return lines;
    const auto [columns, rows] = GetColumnRowNum();
    const double b = m_beamWidth * 0.5;
    std::vector<Segment> vertical, horizontal;
    for (int i = 1; i < columns; ++i) {
        // Gap i follows column i, and its middle is half a beam past the part edge: 11 for i = 1
        // and 11 + 12 = 23 for i = 2 in the same block.
        const double x = block.GetXMin() + w + b + (i - 1) * (w + m_beamWidth);
        vertical.push_back({Point2D(x, block.GetYMin()), Point2D(x, block.GetYMax())});
    }
    for (int j = 1; j < rows; ++j) {
        const double y = block.GetYMin() + h + b + (j - 1) * (h + m_beamWidth);
        horizontal.push_back({Point2D(block.GetXMin(), y), Point2D(block.GetXMax(), y)});
    }
    // The point is carried through both calls, so the second direction starts at the line end
    // nearest to where the first one stopped. An empty group leaves it unchanged.
    Point2D current = GetFirstCutPt();
    CutNearestFirst(m_verticalFirst ? vertical : horizontal, current, lines);
    CutNearestFirst(m_verticalFirst ? horizontal : vertical, current, lines);
    return lines;
}

Point2D GridCutSequence::GetLastCutPt() const
{
    const std::vector<Line2D> lines = GetInnerCutLines();
    // Inner lines run from edge to edge of the block, so this end lies on a side, which
    // GetOuterCutLines needs to find where to begin.
    if (!lines.empty())
        return lines.back().GetEndPoint();
    Rect2D block;
    Point2D corner;
    if (!CalcOuterRect_of_partInsts(block) || !StartCornerOf(block, corner))
        return Point2D();
    return corner;
}

std::vector<Line2D> GridCutSequence::GetOuterCutLines() const
{
    std::vector<Line2D> lines;
    Rect2D block;
    if (!CalcOuterRect_of_partInsts(block))
        return lines;
    const Point2D lb = block.GetCornerPt(RECT_LEFT_BOTTOM), rb = block.GetCornerPt(RECT_RIGHT_BOTTOM);
    const Point2D lt = block.GetCornerPt(RECT_LEFT_TOP), rt = block.GetCornerPt(RECT_RIGHT_TOP);
    // In both directions each side ends where the next one starts and the last closes on the
    // first, so the walk can begin at any side and wrap round.
    const std::array<Line2D, 4> sides = m_ccwOuter
                                            ? std::array<Line2D, 4>{Line2D(lb, rb), Line2D(rb, rt), Line2D(rt, lt), Line2D(lt, lb)}
                                            : std::array<Line2D, 4>{Line2D(lb, lt), Line2D(lt, rt), Line2D(rt, rb), Line2D(rb, lb)};
    const Point2D p = GetLastCutPt();
    size_t e = 0;
    // A corner lies on two sides, and the lower index wins. If no side is near enough, e stays 0.
    for (size_t i = 0; i < sides.size(); ++i)
        if (sides[i].Distance(p) < kTolerance) {
            e = i;
            break;
        }
    // The two pieces of side e on either side of p; one of length 0 (p at a corner) is left out.
    auto piece = [&](const Point2D& from, const Point2D& to) {
        if (!from.IsEqual(to, kTolerance))
            lines.emplace_back(from, to);
    };
    // Counter-clockwise on a block 34 by 22 with p at (23, 0), e is 0: the cut goes to (34, 0),
    // along the right, top and left sides, then from (0, 0) back to (23, 0), five lines in all.
    // With p at a corner there are four.
    piece(p, sides[e].GetEndPoint());
    for (size_t i = e + 1; i < sides.size(); ++i)
        lines.push_back(sides[i]);
    for (size_t i = 0; i < e; ++i)
        lines.push_back(sides[i]);
    piece(sides[e].GetStartPoint(), p);
    return lines;
}

int GridCutSequence::LoopHasBeenCut(const LoopInstance* l) const
{
    return l && GetLoopInstList()->IncludeLoopInst(l) ? 1 : 0;
}

LoopInstanceListPtr GridCutSequence::GetLoopInstList() const
{
    auto loops = boost::make_shared<LoopInstanceList>();
    // A part without an outer loop is passed over, so positions here need not match those in the
    // part list.
    if (m_partInsts)
        for (const PartInstancePtr& partInst : *m_partInsts)
            if (LoopInstancePtr outer = LoopInstManager::GetOuterLoopInst(partInst))
                loops->push_back(std::move(outer));
    return loops;
}

} // namespace Quorvant
