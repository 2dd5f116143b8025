/*
 * Searches and joins the corner sets of several loops, leaving the point work to each set. Sets
 * are tried in list order, so the first match wins, and a set without a loop is passed over when
 * searching by loop id. Entries must not be null, as they are used untested.
 */
#include "cutfeature/PatternLoopCornerList.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

IDataPtr PatternLoopCornerList::Clone() const
{
    auto copy = boost::make_shared<PatternLoopCornerList>();
    CloneItemsInto(*copy);
    return copy;
}

PatternLoopCornerPtr PatternLoopCornerList::GetLoopCornerByLoop(int64_t loopID) const
{
    for (auto const& set : *this)
        if (set->GetPatternLoop() && set->GetPatternLoop()->GetID() == loopID)
            return set;
    return {};
}

boost::shared_ptr<Point2DList> PatternLoopCornerList::GetAllCornerPt() const
{
    auto pts = boost::make_shared<Point2DList>();
    for (auto const& set : *this) {
        auto const own = set->GetAllCornerPt();
        pts->insert(pts->end(), own->begin(), own->end());
    }
    return pts;
}

IPatternLoopPtr PatternLoopCornerList::GetLoopByCornerPt(Point2D const& pt) const
{
    for (auto const& set : *this)
        if (set->GetAllCornerPt()->IsExist(pt, 0.0001))
            return set->GetPatternLoop();
    return {};
}

std::vector<PatternLoopCorner::CornerPtPair> PatternLoopCornerList::GetAllCornerPtPair() const
{
    std::vector<PatternLoopCorner::CornerPtPair> all;
    for (auto const& set : *this) {
        auto const own = set->GetAllCornerPtPair();
        // GetAllCornerPt appends instead, so for sets A and B it gives A's points first while this
        // gives B's pairs first: the two results cannot be matched by index.
        all.insert(all.begin(), own.begin(), own.end());
    }
    return all;
}

} // namespace Quorvant
