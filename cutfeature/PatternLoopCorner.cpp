/*
 * Ties corners, which name their two patterns only by id, to a loop that can turn those ids into
 * points. GetAllCornerPtPair does that work; GetAllCornerPt and GetCornerAtLoc build on it, so
 * points are worked out afresh on each call and follow changes to the loop. The list pointer may
 * be null and then counts as no corners, but its entries must not be null, since the walks use
 * them untested.
 */
#include "cutfeature/PatternLoopCorner.h"

#include "geometryfeature/PolygonPatternLoop.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

PatternLoopCorner::PatternLoopCorner(IPatternLoopPtr loop)
    : m_loop(std::move(loop)), m_corners(boost::make_shared<CornerList>())
{
}

int PatternLoopCorner::IsModified() const
{
    // The qualified call reads only the list's own flag; the corners are asked one by one below.
    if (QvData::IsModified() || (m_corners && m_corners->QvData::IsModified()))
        return 1;
    if (m_corners)
        for (auto const& corner : *m_corners)
            if (corner->IsModified())
                return 1;
    return 0;
}

int64_t PatternLoopCorner::GetLatestModifyTimeStamp() const
{
    int64_t stamp = QvData::GetLatestModifyTimeStamp();
    if (m_corners) {
        stamp = std::max(stamp, m_corners->GetLatestModifyTimeStamp());
        for (auto const& corner : *m_corners)
            stamp = std::max(stamp, corner->GetLatestModifyTimeStamp());
    }
    return stamp;
}

IDataPtr PatternLoopCorner::Clone() const
{
    auto copy = boost::make_shared<PatternLoopCorner>(m_loop);
    if (m_corners) {
        copy->m_corners = boost::dynamic_pointer_cast<CornerList>(m_corners->Clone());
        // The cloned corners must name the clone as parent, whose id is new, and not the set they
        // were cloned from.
        for (auto const& corner : *copy->m_corners)
            corner->SetParentID(copy->GetID());
    }
    return copy;
}

std::vector<PatternLoopCorner::CornerPtPair> PatternLoopCorner::GetAllCornerPtPair() const
{
    std::vector<CornerPtPair> pairs;
    // Only a polygon loop can give the crossing point of two patterns, so any other loop, or none,
    // yields no pairs. GetAllCornerPats needs no points and still answers then.
    auto const loop = boost::dynamic_pointer_cast<PolygonPatternLoop>(m_loop);
    if (!loop || !m_corners)
        return pairs;
    for (auto const& corner : *m_corners)
        pairs.emplace_back(corner, loop->GetPatCrossPt(corner->GetFirstPatID(), corner->GetSecondPatID()));
    return pairs;
}

boost::shared_ptr<Point2DList> PatternLoopCorner::GetAllCornerPt() const
{
    auto pts = boost::make_shared<Point2DList>();
    for (auto const& pair : GetAllCornerPtPair())
        pts->push_back(pair.second);
    return pts;
}

std::vector<std::pair<int64_t, int64_t>> PatternLoopCorner::GetAllCornerPats() const
{
    std::vector<std::pair<int64_t, int64_t>> pats;
    if (m_corners)
        for (auto const& corner : *m_corners)
            pats.emplace_back(corner->GetFirstPatID(), corner->GetSecondPatID());
    return pats;
}

ICornerPtr PatternLoopCorner::GetCornerAtLoc(Point2D const& pt) const
{
    // The tolerance is on the sum, not the distance: a point off by 0.00006 in both X and Y gives
    // 0.00012 and does not match, though each difference alone would. The first match in list
    // order wins.
    for (auto const& pair : GetAllCornerPtPair())
        if (std::fabs(pair.second.X() - pt.X()) + std::fabs(pair.second.Y() - pt.Y()) < 0.0001)
            return pair.first;
    return {};
}

ICornerPtr PatternLoopCorner::GetCornerByPat(int64_t patternID1, int64_t patternID2) const
{
    // The corner of the two in this order first: in a loop of two patterns the other corner
    // joins the same two the other way round.
    ICornerPtr swapped;
    if (m_corners)
        for (auto const& corner : *m_corners) {
            int64_t const a = corner->GetFirstPatID(), b = corner->GetSecondPatID();
            if (a == patternID1 && b == patternID2)
                return corner;
            // Only remembered, as an exact match may still follow: with corners (7, 9) and (9, 7),
            // asking for (9, 7) notes the first here and returns the second.
            if (!swapped && a == patternID2 && b == patternID1)
                swapped = corner;
        }
    return swapped;
}

LineArc2DListPtr PatternLoopCorner::GetLineArc2DList(int sameDirection) const
{
    auto all = boost::make_shared<LineArc2DList>();
    if (m_corners)
        for (auto const& corner : *m_corners) {
            LineArc2DListPtr const path = corner->GetLineArc2DList(m_loop, sameDirection);
            all->insert(all->end(), path->begin(), path->end());
        }
    return all;
}

} // namespace Quorvant
