// The remnant-line family of PartPmtManager: the cut line beyond the parts seen from the
// remnant side, and the largest free piece of the sheet on that side.
#include "partlayout/calc/PartPmtManager.h"

#include "geometrybase/NestHelper.h"
#include "geometrybase/PolygonProcessor.h"
#include "materiallib/MatProcessor.h"
#include "part/PartManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <vector>

namespace Quorvant {

namespace {

// Stair points that fall together would give a piece with no usable direction for ParallelTo, so
// pieces of this length or shorter are left out of the cut line.
constexpr double kMinSegment = 1e-4;

// The range test holds only while the four sides have consecutive values from RECT_SIDE_BOTTOM to
// RECT_SIDE_LEFT. Both calculations ask it first, which keeps other values away from the switches
// below, whose fallbacks neither order nor shift points.
bool KnownSide(tagRectSide side)
{
    return side >= RECT_SIDE_BOTTOM && side <= RECT_SIDE_LEFT;
}

// What both calculations cast their rays over: the outlines as obstacles, the box U of the
// parts united with the origin, the sheet's outline and its box S.
struct RayScene {
    boost::shared_ptr<NestPolyInfoList> obstacles = boost::make_shared<NestPolyInfoList>();
    Rect2D used;
    // Null when no outline comes from the material; sheetRect then keeps its default, so callers
    // must test this before casting rays.
    boost::shared_ptr<Polygon2D> sheet;
    Rect2D sheetRect;
};

// The point nearest the remnant side comes first (the side the rays start from).
bool NearerToRemnant(const Point2D& a, const Point2D& b, tagRectSide side)
{
    // The side names where the parts lie, and the remnant is across from it. For RECT_SIDE_BOTTOM
    // it is above, so of (0, 5) and (0, 8) the point (0, 8) comes first.
    switch (side) {
    case RECT_SIDE_BOTTOM:
        return Point2D::Higher(a, b);
    case RECT_SIDE_RIGHT:
        return Point2D::Lefter(a, b) != 0;
    case RECT_SIDE_TOP:
        return Point2D::Lower(a, b);
    case RECT_SIDE_LEFT:
        return Point2D::Righter(a, b);
    }
    return false;
}

// Shifts a point away from the parts by the distance to keep from them. With p = (3, 10) and
// distance 2, RECT_SIDE_BOTTOM gives (3, 12) and RECT_SIDE_RIGHT gives (1, 10).
Point2D TowardsRemnant(const Point2D& p, tagRectSide side, double distance)
{
    switch (side) {
    case RECT_SIDE_BOTTOM:
        return Point2D(p.X(), p.Y() + distance);
    case RECT_SIDE_RIGHT:
        return Point2D(p.X() - distance, p.Y());
    case RECT_SIDE_TOP:
        return Point2D(p.X(), p.Y() - distance);
    case RECT_SIDE_LEFT:
        return Point2D(p.X() + distance, p.Y());
    }
    return p;
}

// The staircase of points of the cut line, beam by beam.
boost::shared_ptr<Point2DList> StairPoints(const RayScene& scene, tagRectSide side, int count, double distance)
{
    // Beam i lies between rays i and i + 1, so count beams use the rays 0 to count, and the rayB
    // of one beam becomes the rayA of the next.
    auto points = boost::make_shared<Point2DList>();
    double const step = NestHelper::GetRayInfo(scene.sheetRect, side, count);
    auto addSheetEdge = [&](const boost::shared_ptr<Line2D>& ray) {
        if (boost::shared_ptr<Point2D> const edge = NestHelper::GetRayTouchPt_to_mat(ray.get(), side, scene.sheet))
            points->push_back(*edge);
    };
    boost::shared_ptr<Point2D> carried;
    boost::shared_ptr<Line2D> rayA = NestHelper::GetRayLine(scene.used, scene.sheetRect, step, side, 0);
    for (int i = 0; i < count; ++i) {
        boost::shared_ptr<Line2D> const rayB = NestHelper::GetRayLine(scene.used, scene.sheetRect, step, side, i + 1);
        // Empty beams ahead of the first part are passed over, but the first empty beam after it
        // closes the staircase at the sheet's edge. With five beams and parts in beams 1, 2 and 4,
        // the line ends at ray 3 and beam 4 is not looked at.
        if (NestHelper::GetPolysWithinBeam(rayA, rayB, side, scene.obstacles)->empty()) {
            if (!points->empty()) {
                addSheetEdge(rayA);
                break;
            }
            rayA = rayB;
            continue;
        }
        // A beam has up to three candidates: the touch inside it and the touches on its two rays.
        // The rays alone could miss a part narrower than the beam.
        std::vector<Point2D> touches;
        if (boost::shared_ptr<Point2D> const beam = NestHelper::GetBeamTouchPt(rayA, rayB, side, scene.obstacles))
            touches.push_back(*beam);
        boost::shared_ptr<Point2D> const touchA =
            i == 0 ? NestHelper::GetRayTouchPt(rayA.get(), side, scene.obstacles) : carried;
        if (touchA)
            touches.push_back(*touchA);
        if (boost::shared_ptr<Point2D> const touchB = NestHelper::GetRayTouchPt(rayB.get(), side, scene.obstacles)) {
            touches.push_back(*touchB);
            carried = touchB;
        }
        if (!touches.empty()) {
            // The front element becomes the touch nearest the remnant, which sets the level of
            // this step. Taking another one would let the cut line run through the part that
            // reaches out furthest.
            std::stable_sort(touches.begin(), touches.end(),
                             [side](const Point2D& a, const Point2D& b) { return NearerToRemnant(a, b, side); });
            // When the parts begin only at a later beam, the line first has to come in from the
            // sheet's edge along rayA. Beam 0 gets no such point.
            if (points->empty() && i > 0)
                addSheetEdge(rayA);
            NestHelper::AddTwoPoint(points, rayA, rayB, side, TowardsRemnant(touches.front(), side, distance));
        }
        rayA = rayB;
    }
    return points;
}

RayScene BuildScene(const boost::shared_ptr<Poly2DList>& outlines, const IMaterialSize* size)
{
    RayScene scene;
    // Starting from a zero box at the origin keeps the origin in the result: a single part from
    // (100, 50) to (300, 200) gives a box from (0, 0) to (300, 200).
    scene.used = Rect2D(0, 0, 0, 0);
    for (const boost::shared_ptr<Polygon2D>& outline : *outlines) {
        Rect2D const box = outline->GetBoundaryRect();
        scene.used.Unite(box);
        scene.obstacles->push_back(boost::make_shared<NestPolyInfo>(outline, box));
    }
    scene.sheet = MatProcessor::BuildOuterPolyFromMat(size);
    if (scene.sheet)
        scene.sheetRect = scene.sheet->GetBoundaryRect();
    return scene;
}

} // namespace

// Collects one outline per part ID, not yet moved to any place on the sheet; GetPartInstOuterPoly
// applies the matrices. Each part in the list gets a non-null entry, because a missing outline or
// one with fewer than three points is replaced by a rectangle.
std::map<int64_t, boost::shared_ptr<Polygon2D>> PartPmtManager::GetPartOuterPolyMap(const PartPlacementList& placements)
{
    std::map<int64_t, boost::shared_ptr<Polygon2D>> outlines;
    for (const auto& [partID, cad] : placements.GetAllPartCadData()) {
        boost::shared_ptr<Polygon2D> outline = cad ? PartManager::GetPartAreaEx(cad).second : boost::shared_ptr<Polygon2D>();
        if (!outline || outline->size() < 3) {
            // No outer polygon: the box of the part's lines and arcs still stops the rays.
            Rect2D const box = cad && cad->GetPatternLoopList() ? cad->GetPatternLoopList()->Calculate2DLineArcs()->GetRectBox()
                                                                : Rect2D();
            outline = boost::make_shared<Polygon2D>(std::initializer_list<Point2D>{
                Point2D(box.GetXMin(), box.GetYMin()), Point2D(box.GetXMax(), box.GetYMin()),
                Point2D(box.GetXMax(), box.GetYMax()), Point2D(box.GetXMin(), box.GetYMax())});
        }
        outlines[partID] = outline;
    }
    return outlines;
}

// Turns the outlines per part into one polygon per instance, so a grid of 2 rows and 3 columns
// gives 6. Placements without a part or without an entry in the map add nothing, and null
// placements give an empty list.
boost::shared_ptr<Poly2DList> PartPmtManager::GetPartInstOuterPoly(const PartPlacementListPtr& placements,
                                                                   std::map<int64_t, boost::shared_ptr<Polygon2D>> outlines)
{
    auto result = boost::make_shared<Poly2DList>();
    if (!placements)
        return result;
    for (const PartPlacementPtr& placement : *placements) {
        auto const found = placement->GetPart() ? outlines.find(placement->GetPart()->GetID()) : outlines.end();
        if (found == outlines.end() || !found->second)
            continue;
        // The outline in the map is shared by all instances of the part, so the matrix must go
        // onto a clone; otherwise the transforms would pile up from one instance to the next.
        auto add = [&](const Matrix2D& m) {
            boost::shared_ptr<Polygon2D> const copy = found->second->Clone();
            copy->Transfer(m);
            result->push_back(copy);
        };
        if (!placement->IsGrid()) {
            add(placement->GetMatrix());
            continue;
        }
        for (int r = 0; r < placement->GetRowCount(); ++r)
            for (int c = 0; c < placement->GetColCount(); ++c)
                add(placement->GetInstMat(r, c));
    }
    return result;
}

// Joins neighbouring stair points into lines. Bad arguments or a missing sheet outline give an
// empty list, not null, unlike CalcUsefulRegion.
boost::shared_ptr<Line2DList> PartPmtManager::CalcRemCutLine(const PartPlacementListPtr& placements,
                                                             const IMaterialSize* size, tagRectSide side, int count,
                                                             double distance)
{
    auto result = boost::make_shared<Line2DList>();
    if (!placements || !size || count <= 0 || !KnownSide(side))
        return result;
    RayScene const scene = BuildScene(GetPartInstOuterPoly(placements, GetPartOuterPolyMap(*placements)), size);
    if (!scene.sheet || scene.sheet->empty())
        return result;
    boost::shared_ptr<Point2DList> const points = StairPoints(scene, side, count, distance);
    // Written as j + 1 < size because size is unsigned: size - 1 would wrap round for an empty
    // list.
    for (size_t j = 0; j + 1 < points->size(); ++j) {
        auto segment = boost::make_shared<Line2D>((*points)[j], (*points)[j + 1]);
        if (segment->GetLength() <= kMinSegment)
            continue;
        // Beams at the same level give pieces in one direction, which are joined by moving the end
        // point: (0, 10), (50, 10), (100, 10) become one line from (0, 10) to (100, 10).
        if (!result->empty() && result->back()->ParallelTo(segment))
            result->back()->SetEndPoint(segment->GetEndPoint());
        else
            result->push_back(segment);
    }
    return result;
}

// Subtracts the region used by the parts from the sheet and returns the piece with the largest
// area. Null means bad arguments, no sheet outline or nothing left over, so callers must test the
// result.
boost::shared_ptr<Polygon2D> PartPmtManager::CalcUsefulRegion(const PartPlacementListPtr& placements,
                                                              const IMaterialSize* size, tagRectSide side, int count)
{
    if (!placements || !size || count <= 0 || !KnownSide(side))
        return boost::shared_ptr<Polygon2D>();
    RayScene const scene = BuildScene(GetPartInstOuterPoly(placements, GetPartOuterPolyMap(*placements)), size);
    if (!scene.sheet || scene.sheet->empty())
        return boost::shared_ptr<Polygon2D>();
    bool split = false;
    boost::shared_ptr<Polygon2D> const used =
        NestHelper::CalcUsedRegion(scene.sheet, scene.obstacles, scene.sheetRect, scene.used, side, count, split);
    Poly2DList pieces;
    for (const Polygon2D& piece : PolygonProcessor::SubtractPolygon(*scene.sheet, used ? *used : Polygon2D()))
        pieces.push_back(boost::make_shared<Polygon2D>(static_cast<const Point2DList&>(piece)));
    // Must come before GetMaxAreaPoly, whose result is used as an index into the list.
    if (pieces.empty())
        return boost::shared_ptr<Polygon2D>();
    return pieces[static_cast<size_t>(pieces.GetMaxAreaPoly())];
}

} // namespace Quorvant
