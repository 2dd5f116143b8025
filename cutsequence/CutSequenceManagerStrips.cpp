// The strips of automatic sequencing: rows (X) or columns (Y) of the part instances of one
// topology level, taken from the start corner and walked as a serpentine.
#include "cutsequence/CutSequenceManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// Slack on the strip test, so that a part whose edge lies exactly level with the sweep point still
// belongs: for a point at Y 50, a lower edge at 50 passes because 50 > 49.9999.
constexpr double kSweepTol = 0.0001;

// The part's rect from the cache; the part's own when the cache lacks it.
Rect2D StripRectOf(PartInstanceRectMap const& instRects, PartInstancePtr const& part)
{
    auto const found = instRects.find(part->GetID());
    return found != instRects.end() ? found->second.first : part->GetAllLoopInstanceRect().first;
}

Point2D CentreOf(PartInstanceRectMap const& instRects, PartInstancePtr const& part)
{
    return StripRectOf(instRects, part).GetCenterPt();
}

} // namespace

// Flips one bit of the zero-based corner, which gives the other end of the same side. For
// direction X corner 1 becomes (0 ^ 1) + 1 = 2, for Y it becomes (0 ^ 2) + 1 = 3. A second call
// restores the corner, and any other direction leaves it as it is.
tagRectCorner CutSequenceManager::ChgStripStartCorner(tagRectCorner corner, tagXYDirection dir)
{
    // Corners 1..4 as two bits: bit 0 left/right, bit 1 lower/upper.
    if (corner < RECT_LEFT_BOTTOM || corner > RECT_RIGHT_TOP)
        return corner;
    int const bit = dir == XY_DIRECTION_X ? 1 : dir == XY_DIRECTION_Y ? 2 : 0;
    return static_cast<tagRectCorner>(((corner - 1) ^ bit) + 1);
}

// Tests one edge of each part only: from a lower corner in direction X a part is kept when its
// lower edge is not above the point, however far below the point it lies. The list passed in is
// not changed, and a corner or direction outside the known ones gives an empty list.
PartInstanceListPtr CutSequenceManager::GetSweepedParts(PartInstanceListPtr parts, PartInstanceRectMap const& instRects,
                                                        Point2D const& point, tagRectCorner corner, tagXYDirection dir)
{
    auto const out = boost::make_shared<PartInstanceList>();
    bool const lower = corner == RECT_LEFT_BOTTOM || corner == RECT_RIGHT_BOTTOM;
    bool const upper = corner == RECT_LEFT_TOP || corner == RECT_RIGHT_TOP;
    bool const left = corner == RECT_LEFT_BOTTOM || corner == RECT_LEFT_TOP;
    bool const right = corner == RECT_RIGHT_BOTTOM || corner == RECT_RIGHT_TOP;
    for (PartInstancePtr const& part : *parts) {
        Rect2D const r = StripRectOf(instRects, part);
        bool keep = false;
        if (dir == XY_DIRECTION_X)
            keep = (lower && point.Y() > r.GetYMin() - kSweepTol) || (upper && r.GetYMax() + kSweepTol > point.Y());
        else if (dir == XY_DIRECTION_Y)
            keep = (left && point.X() > r.GetXMin() - kSweepTol) || (right && r.GetXMax() + kSweepTol > point.X());
        if (keep)
            out->push_back(part);
    }
    return out;
}

// Both corners must yield a part, since the centres of both are read, so the list may not be
// empty. The corner is switched for the caller too when the other end is nearer, which is what
// turns the walk around; at equal distances it stays.
PartInstancePtr CutSequenceManager::NearerStripEnd(PartInstanceListPtr const& parts, Point2D const& from,
                                                   PartInstanceRectMap const& instRects, Rect2D const& region,
                                                   tagRectCorner& corner, tagXYDirection dir)
{
    tagRectCorner const other = ChgStripStartCorner(corner, dir);
    PartInstancePtr const a = parts->GetClosestPartInstance(region.GetCornerPt(corner), instRects);
    PartInstancePtr const b = parts->GetClosestPartInstance(region.GetCornerPt(other), instRects);
    if (from.DistanceTo(CentreOf(instRects, a)) > from.DistanceTo(CentreOf(instRects, b))) {
        corner = other;
        return b;
    }
    return a;
}

// The start part sets the level of the strip: all remaining parts swept from its centre leave the
// caller's list together, so successive calls work through the level. Null, not an empty list,
// means that nothing is left. With a previous part the corner may change, and the caller needs the
// new value to walk this strip.
PartInstanceListPtr CutSequenceManager::GetStrip(PartInstanceListPtr remaining, PartInstancePtr prevPart,
                                                 PartInstanceRectMap const& instRects, Rect2D const& region,
                                                 tagRectCorner& corner, tagXYDirection dir)
{
    if (remaining->empty())
        return PartInstanceListPtr();
    PartInstancePtr const start =
        prevPart ? NearerStripEnd(remaining, CentreOf(instRects, prevPart), instRects, region, corner, dir)
                 : remaining->GetClosestPartInstance(region.GetCornerPt(corner), instRects);
    PartInstanceListPtr const strip = GetSweepedParts(remaining, instRects, CentreOf(instRects, start), corner, dir);
    remaining->DeletePartInstances(strip);
    return strip;
}

PartInstancePtr CutSequenceManager::GetFstStripPart(PartInstanceListPtr strip, PartInstanceRectMap const& instRects,
                                                    Rect2D const& region, tagRectCorner corner)
{
    PartInstancePtr const first = strip->GetClosestPartInstance(region.GetCornerPt(corner), instRects);
    if (first)
        strip->DeletePartInstanceByID(first->GetID());
    return first;
}

// Takes the part it returns out of the strip, so repeated calls end with null. The current part
// must not be null once two or more parts are left, because the search starts from its centre.
PartInstancePtr CutSequenceManager::GetNextStripPart(PartInstanceListPtr strip, PartInstancePtr current,
                                                     PartInstanceRectMap const& instRects, Rect2D const& region,
                                                     tagRectCorner& corner, tagXYDirection dir)
{
    if (strip->empty())
        return PartInstancePtr();
    if (strip->size() == 1) {
        PartInstancePtr const only = strip->front();
        strip->clear();
        return only;
    }
    Point2D const from = CentreOf(instRects, current);
    PartInstanceListPtr const swept = GetSweepedParts(strip, instRects, from, corner, dir);
    // Parts swept from the current centre come first, with the corner unchanged. Only when there
    // are none does the walk go to the nearer strip end, which may switch the corner for later
    // calls.
    PartInstancePtr const next = !swept->empty() ? swept->GetClosestPartInstance(region.GetCornerPt(corner), instRects)
                                                 : NearerStripEnd(strip, from, instRects, region, corner, dir);
    strip->DeletePartInstanceByID(next->GetID());
    return next;
}

} // namespace Quorvant
