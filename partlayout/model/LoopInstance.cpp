/*
 * Answers where the start cut, leads, micro joints, corners and contour of one placed loop lie on
 * the sheet. The objects come from the cache in part coordinates, and each result is placed with
 * the part instance's transform, read anew on every call, so it follows a moved part. DistanceTo
 * goes the other way and takes the sheet point back into the part. The cache starts empty and has
 * to be filled from outside before the answers carry meaning.
 */
#include "partlayout/model/LoopInstance.h"

#include "cutfeature/ILeadInOut.h"
#include "geometryfeature/IArrayPattern.h"
#include "partlayout/model/LayoutLimits.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

Point2D PlacedBy(Point2D pt, const Matrix2D& m)
{
    pt *= m;
    return pt;
}

// A missing lead and one of type LEAD_NONE give the same 0.
int HasLead(const ILeadInOutPtr& lead)
{
    return lead && lead->GetLeadInOutType() != LEAD_NONE ? 1 : 0;
}

} // namespace

// The cache object exists from the start, empty, so filling it needs no new one unless
// SetCacheData has put null there.
LoopInstance::LoopInstance() : m_cache(boost::make_shared<LoopInstanceCache>()) {}

LoopInstance::LoopInstance(PartInstancePtr instance)
    : m_instance(std::move(instance)), m_cache(boost::make_shared<LoopInstanceCache>())
{
}

LoopInstance::~LoopInstance() = default;

// The constructor takes over the part instance, so only the loop id is left to copy. The part
// instance itself is shared, not cloned.
IDataPtr LoopInstance::Clone() const
{
    auto copy = boost::make_shared<LoopInstance>(m_instance);
    copy->m_loopID = m_loopID;
    return copy;
}

Matrix2D LoopInstance::GetTransformMat() const
{
    return m_instance ? m_instance->GetTransformMat() : Matrix2D();
}

Point2D LoopInstance::GetStartCutPt() const
{
    PatternLoopStartCutPtr const cut = CachedStartCut();
    if (!cut || !cut->GetCacheData())
        return Point2D();
    return PlacedBy(cut->GetCacheData()->GetStartCutPt(), GetTransformMat());
}

// Calculated by the start cut on each call, so unlike GetStartCutPt it does not need the cut's
// cache data.
Point2D LoopInstance::GetEndCutPt(int lastInstance) const
{
    PatternLoopStartCutPtr const cut = CachedStartCut();
    if (!cut)
        return Point2D();
    return PlacedBy(cut->CalculateEndCutPt(lastInstance), GetTransformMat());
}

int LoopInstance::EnableLeadIn() const
{
    PatternLoopStartCutPtr const cut = CachedStartCut();
    return cut ? HasLead(cut->GetLeadIn()) : 0;
}

int LoopInstance::EnableLeadOut() const
{
    PatternLoopStartCutPtr const cut = CachedStartCut();
    return cut ? HasLead(cut->GetLeadOut()) : 0;
}

boost::shared_ptr<Point2DList> LoopInstance::GetAllMJPt() const
{
    return PlacedPoints(m_cache ? m_cache->GetLoopMicroJoint() : PatternLoopMicroJointPtr(),
                        [](const PatternLoopMicroJoint& joints) { return joints.GetAllMJPt(); });
}

std::vector<std::pair<MicroJointPtr, Point2D>> LoopInstance::GetAllMJPtPair() const
{
    return PlacedPairs<MicroJointPtr>(m_cache ? m_cache->GetLoopMicroJoint() : PatternLoopMicroJointPtr(),
                                      [](const PatternLoopMicroJoint& joints) { return joints.GetAllMJPtPair(); });
}

boost::shared_ptr<Point2DList> LoopInstance::GetAllCornerPt() const
{
    return PlacedPoints(m_cache ? m_cache->GetLoopCorner() : PatternLoopCornerPtr(),
                        [](const PatternLoopCorner& corners) { return corners.GetAllCornerPt(); });
}

std::vector<std::pair<ICornerPtr, Point2D>> LoopInstance::GetAllCornerPtPair() const
{
    return PlacedPairs<ICornerPtr>(m_cache ? m_cache->GetLoopCorner() : PatternLoopCornerPtr(),
                                   [](const PatternLoopCorner& corners) { return corners.GetAllCornerPtPair(); });
}

// Defined here and not in the header, so only the calls in this source file can instantiate it;
// the same holds for PlacedPairs.
template <typename Features, typename Get>
boost::shared_ptr<Point2DList> LoopInstance::PlacedPoints(const Features& features, Get get) const
{
    if (!features)
        return boost::make_shared<Point2DList>();
    boost::shared_ptr<Point2DList> const points = get(*features);
    // Places the list in place, so get has to hand out a list of its own on each call; a shared
    // one would be moved again every time.
    points->Transform(GetTransformMat());
    return points;
}

template <typename Item, typename Features, typename Get>
std::vector<std::pair<Item, Point2D>> LoopInstance::PlacedPairs(const Features& features, Get get) const
{
    std::vector<std::pair<Item, Point2D>> pairs;
    if (!features)
        return pairs;
    // Taken once for all pairs. Only the points are placed; the joint or corner in each pair is
    // the object that get delivered.
    Matrix2D const t = GetTransformMat();
    for (const auto& pair : get(*features))
        pairs.emplace_back(pair.first, PlacedBy(pair.second, t));
    return pairs;
}

double LoopInstance::DistanceTo(const Point2D& pt) const
{
    IPatternLoopPtr const loop = CachedLoop();
    if (!loop || !loop->GetCacheData() || !loop->GetCacheData()->GetLoopLineArc2Ds())
        return kNoDistance;
    // The placement moves and turns the part without scaling it: the distance of the point
    // taken back into part coordinates is the distance on the sheet, without a copy of the
    // loop per measure (the hover of the loop actions measures on every pointer move).
    Matrix2D inverse = GetTransformMat();
    // With a part shifted by (100, 50), the sheet point (103, 54) becomes (3, 4) in the part and
    // is measured against the unplaced contour there.
    inverse.Inverse();
    Point2D local = pt;
    local *= inverse;
    return loop->GetCacheData()->GetLoopLineArc2Ds()->GetClosestDis(local);
}

Point2D LoopInstance::GetClosestPt(const Point2D& pt) const
{
    IPatternLoopPtr const loop = CachedLoop();
    if (!loop || loop->GetLoopNodes()->empty())
        return Point2D();
    Matrix2D const t = GetTransformMat();
    // An array loop answers with the first instance of its first node's pattern, so the point lies
    // on that instance even when pt is nearer to another. DistanceTo measures against all cached
    // elements, so its value need not belong to this point.
    if (loop->GetLoopType() == LOOP_ARRAY) {
        IArrayPatternPtr const array = boost::dynamic_pointer_cast<IArrayPattern>(loop->GetPatByNodeIdx(0));
        IPatternPtr const first = array ? array->GetFirstInst() : IPatternPtr();
        return first ? first->GetClosestPt(pt, t) : Point2D();
    }
    Point2D closest;
    int node = -1;
    // The transform goes along with the sheet point, so the result needs no placing afterwards.
    // The node index is required by the call and not used here.
    loop->GetClosestPt(pt, closest, node, t);
    return closest;
}

} // namespace Quorvant
