/*
 * Places a part's loops on the sheet and measures them there: line and arc copies, distance to a
 * point, a representative point on the part and the box of each closed loop. Geometry comes from
 * the part's CAD data through the placement, and the matrix from GetTransformMat, so nothing
 * computed here is stored in the instance. Shared geometry is cloned before it is transformed. A
 * missing link in the chain from placement to loops gives an empty or default result.
 */
#include "partlayout/model/PartInstance.h"

#include "geometrybase/Poly2DList.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternLoopList.h"
#include "partlayout/model/LayoutLimits.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

constexpr double kArcTolerance = 0.0052;
// The gap passed to IsOpenPath when deciding whether a loop counts as closed.
constexpr double kOpenTolerance = 1e-4;

// The cached lines and arcs of a loop, transformed on a copy.
boost::shared_ptr<LineArc2DList> PlacedCopy(const boost::shared_ptr<LineArc2DList>& items, const Matrix2D& m)
{
    if (!items)
        return boost::make_shared<LineArc2DList>();
    boost::shared_ptr<LineArc2DList> const copy = items->Clone();
    copy->Transform(m);
    return copy;
}

// An empty pointer means the loop has no cache; PlacedCopy turns that into an empty list, while
// DistanceToPt reports no distance.
boost::shared_ptr<LineArc2DList> LoopItems(const IPatternLoop& loop)
{
    PatternLoopCachePtr const cache = loop.GetCacheData();
    return cache ? cache->GetLoopLineArc2Ds() : boost::shared_ptr<LineArc2DList>();
}

// The box of an array loop: its first element and every repeat of it, on the sheet. Empty
// (false) when the loop's first pattern is no array.
bool ArrayLoopRect(const IPatternLoop& loop, const Matrix2D& t, Rect2D& rect)
{
    if (loop.GetLoopNodes()->empty())
        return false;
    IArrayPatternPtr const array = boost::dynamic_pointer_cast<IArrayPattern>(loop.GetPatByNodeIdx(0));
    if (!array)
        return false;
    IPatternPtr const first = array->GetFirstInst();
    if (!first || !first->GetCacheData())
        return false;
    boost::shared_ptr<LineArc2DList> const items = first->GetCacheData()->GetLineArc2DList();
    // Starts from the first element alone, so an array without repeat data still gets a box.
    rect = PlacedCopy(items, t)->GetRectBox();
    if (boost::shared_ptr<RepeatData> const repeats = array->GetRepeatData()) {
        for (const Matrix2D& r : *repeats) {
            // The repeat comes first and the placement second. Matrix products depend on their
            // order, so swapping them would misplace the repeats of a turned part.
            Matrix2D m = r;
            m *= t;
            rect.Unite(PlacedCopy(items, m)->GetRectBox());
        }
    }
    return true;
}

} // namespace

PartInstance::PartInstance(PartPlacementPtr placement) : m_placement(std::move(placement)) {}

PartInstance::~PartInstance() = default;

IDataPtr PartInstance::Clone() const
{
    // The copy shares the placement and takes over row and column; the id is not carried over.
    auto copy = boost::make_shared<PartInstance>(m_placement);
    copy->m_row = m_row;
    copy->m_column = m_column;
    return copy;
}

PatternLoopListPtr PartInstance::Loops() const
{
    if (!m_placement || !m_placement->GetPart() || !m_placement->GetPart()->GetCadData())
        return PatternLoopListPtr();
    return m_placement->GetPart()->GetCadData()->GetPatternLoopList();
}

Matrix2D PartInstance::GetTransformMat() const
{
    if (!m_placement)
        return Matrix2D();
    // Row and column matter for a grid placement only; otherwise the placement's single matrix is
    // used whatever they hold.
    return m_placement->IsGrid() ? m_placement->GetInstMat(m_row, m_column) : m_placement->GetMatrix();
}

boost::shared_ptr<LineArc2DList> PartInstance::Calculate2DLineArcs() const
{
    PatternLoopListPtr const loops = Loops();
    if (!loops)
        return boost::make_shared<LineArc2DList>();
    return PlacedCopy(loops->Calculate2DLineArcs(), GetTransformMat());
}

double PartInstance::DistanceToPt(const Point2D& pt) const
{
    PatternLoopListPtr const loops = Loops();
    if (!loops)
        return kNoDistance;
    IPatternLoopPtr const boundary = loops->GetBoundaryLoopEx();
    // With a boundary loop only the outer outline is measured, so a point at the edge of a hole is
    // still far from the part; without one, all loops count.
    boost::shared_ptr<LineArc2DList> const outline = boundary ? LoopItems(*boundary) : loops->Calculate2DLineArcs();
    if (!outline)
        return kNoDistance;
    // A placement moves and turns its part without scaling it, so the distance on the sheet
    // is the distance of the point taken back into part coordinates; this spares a copy of
    // the outline per measure on every pointer move.
    Matrix2D inverse = GetTransformMat();
    // Inverts the local copy of the matrix; the placement keeps its own.
    inverse.Inverse();
    Point2D local = pt;
    local *= inverse;
    return outline->GetClosestDis(local);
}

bool PartInstance::HasBoundaryLoop() const
{
    PatternLoopListPtr const loops = Loops();
    return loops && loops->GetBoundaryLoop() != -1;
}

bool PartInstance::IsPatternLoopExist(int64_t loopID) const
{
    return m_placement && m_placement->IsPatternLoopExist(loopID);
}

Point2D PartInstance::GetCenterPt() const
{
    PatternLoopListPtr const loops = Loops();
    if (!loops)
        return Point2D();
    Matrix2D const t = GetTransformMat();
    if (loops->GetBoundaryLoop() == -1)
        return Calculate2DLineArcs()->GetRectBox().GetCenterPt();

    // Only closed loops go into the polygon build, so open cuts cannot take part in the choice of
    // outline and holes.
    PatternLoopList closed;
    for (const IPatternLoopPtr& loop : *loops) {
        if (!loop->IsOpenPath(kOpenTolerance))
            closed.push_back(loop);
    }
    boost::shared_ptr<Poly2DList> const polys = PolygonBuilder::BuildPolyListFromLineArc(
        PlacedCopy(closed.Calculate2DLineArcs(), t), kArcTolerance, POLY_FROM_ARC_TANGENT);
    if (polys->empty())
        return Calculate2DLineArcs()->GetRectBox().GetCenterPt();
    // The polygon with the largest area is taken as the outline and all others as holes.
    int const outerIndex = polys->GetMaxAreaPoly();
    const Polygon2D& outer = *polys->at(static_cast<size_t>(outerIndex));
    std::vector<boost::shared_ptr<Polygon2D>> inner;
    for (size_t i = 0; i < polys->size(); ++i) {
        if (static_cast<int>(i) != outerIndex)
            inner.push_back(polys->at(i));
    }

    // The middle of the outline's box is tried first. It may miss the part: in a 100 x 100 plate
    // with a 40 x 40 hole in the middle, (50, 50) lies in the hole.
    Point2D const candidate = outer.GetBoundaryRect().GetCenterPt();
    bool onPart = outer.GetPointPos(candidate) != PT_POLYGON_OUTSIDE;
    for (size_t i = 0; onPart && i < inner.size(); ++i) {
        // Only a point strictly inside a hole is refused; one on the hole's edge still counts as
        // on the part.
        if (inner[i]->GetPointPos(candidate) == PT_POLYGON_INSIDE)
            onPart = false;
    }
    if (onPart)
        return candidate;
    // The first corner of the first hole lies on an edge of the part. For the plate above, that is
    // a corner of the hole, such as (30, 30).
    if (!inner.empty() && !inner.front()->empty())
        return inner.front()->at(0);
    // Without holes, as in an L shape whose box centre lies outside, the leftmost corner is used,
    // which is on the outline.
    return outer.at(static_cast<size_t>(outer.GetLeftPtIndex()));
}

LoopInstanceRects PartInstance::GetAllLoopInstanceRect() const
{
    LoopInstanceRects result;
    PatternLoopListPtr const loops = Loops();
    if (!loops)
        return result;
    Matrix2D const t = GetTransformMat();
    // With no boundary loop, the box of all the geometry stands in for the outer box, open loops
    // included.
    if (loops->GetBoundaryLoop() == -1)
        result.first = Calculate2DLineArcs()->GetRectBox();
    for (const IPatternLoopPtr& loop : *loops) {
        if (loop->IsOpenPath(kOpenTolerance))
            continue;
        Rect2D rect;
        // When ArrayLoopRect fails, the loop falls through and is measured from its own cached
        // lines like any other.
        if (loop->GetLoopType() == LOOP_ARRAY && ArrayLoopRect(*loop, t, rect)) {
            result.second[loop->GetID()] = rect;
            continue;
        }
        rect = PlacedCopy(LoopItems(*loop), t)->GetRectBox();
        // The boundary's box goes to first and the rest to second under their loop ids, so the
        // boundary loop's id is not a key here.
        if (loop->IsBoundaryLoop())
            result.first = rect;
        else
            result.second[loop->GetID()] = rect;
    }
    return result;
}

} // namespace Quorvant
