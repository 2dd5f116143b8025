/*
 * Searches, prunes and summarises a group of loop start cuts held by shared pointer. Lookups and
 * deletions go by loop id or item id and skip empty entries, while the collecting methods walk the
 * list once and build a new container whose entry i belongs to item i. Deleting trades order for
 * speed, so an index or a collected list taken earlier no longer matches afterwards. The two
 * checks stop at the first item that disagrees and answer with 1 or 0.
 */
#include "cutfeature/PatternLoopStartCutList.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

IDataPtr PatternLoopStartCutList::Clone() const
{
    boost::shared_ptr<PatternLoopStartCutList> clone = boost::make_shared<PatternLoopStartCutList>();
    CloneItemsInto(*clone);
    return clone;
}

PatternLoopStartCutPtr PatternLoopStartCutList::GetItemByLoopID(int64_t loopID) const
{
    for (const PatternLoopStartCutPtr& item : *this) {
        if (item && item->GetPatternLoop() && item->GetPatternLoop()->GetID() == loopID)
            return item;
    }
    return PatternLoopStartCutPtr();
}

void PatternLoopStartCutList::DeleteByLoopID(int64_t loopID)
{
    for (size_t i = 0; i < size(); ++i) {
        const PatternLoopStartCutPtr& item = (*this)[i];
        if (item && item->GetPatternLoop() && item->GetPatternLoop()->GetID() == loopID) {
            (*this)[i] = back();
            // Where the match is the last item, the slot has just been assigned to itself and this
            // simply drops it.
            pop_back();
            return;
        }
    }
}

void PatternLoopStartCutList::DeleteByIDList(const IntegerListPtr& ids)
{
    if (!ids)
        return;
    size_t i = 0;
    // The index moves on only when nothing was removed. With ids 1, 2, 3 and a list of 1 and 3,
    // slot 0 becomes 3, is tested again and becomes 2, which stays.
    while (i < size()) {
        const PatternLoopStartCutPtr& item = (*this)[i];
        if (item && ids->Include(item->GetID())) {
            (*this)[i] = back();
            pop_back();
            continue;
        }
        ++i;
    }
}

boost::shared_ptr<Point2DList> PatternLoopStartCutList::GetAllStartCutPt() const
{
    auto points = boost::make_shared<Point2DList>();
    for (const PatternLoopStartCutPtr& item : *this)
        points->push_back(item->GetCacheData()->GetStartCutPt());
    return points;
}

boost::shared_ptr<Point2DList> PatternLoopStartCutList::GetAllEndCutPt() const
{
    auto points = boost::make_shared<Point2DList>();
    for (const PatternLoopStartCutPtr& item : *this)
        points->push_back(item->CalculateEndCutPt(0));
    return points;
}

std::vector<std::pair<PatternLoopStartCutPtr, Point2D>> PatternLoopStartCutList::GetAllStaEndPtPair() const
{
    std::vector<std::pair<PatternLoopStartCutPtr, Point2D>> pairs;
    for (const PatternLoopStartCutPtr& item : *this)
        pairs.emplace_back(item, item->GetCacheData()->GetStartCutPt());
    return pairs;
}

LeadInOutListPtr PatternLoopStartCutList::GetLeadList(tagLeadType type) const
{
    auto leads = boost::make_shared<LeadInOutList>();
    if (type != LEAD_TYPE_IN && type != LEAD_TYPE_OUT)
        return leads;
    for (const PatternLoopStartCutPtr& item : *this)
        leads->push_back(item->GetLeadByType(type));
    return leads;
}

int PatternLoopStartCutList::CheckSECutPtType(StartCutPtType kind) const
{
    for (const PatternLoopStartCutPtr& item : *this) {
        // An item without a start-cut point counts as a mismatch, whatever kind is asked for.
        if (!item->GetLoopStartCutPt() || item->GetLoopStartCutPt()->GetStartCutPtType() != kind)
            return 0;
    }
    return 1;
}

int PatternLoopStartCutList::HasSameOverCut(double overCut) const
{
    for (const PatternLoopStartCutPtr& item : *this) {
        IPatternLoopStartCutPtPtr const point = item->GetLoopStartCutPt();
        double value = 0.0;
        if (auto const geometry = boost::dynamic_pointer_cast<GeometryStartCutPt>(point))
            value = geometry->GetOverCut();
        else if (auto const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(point))
            value = corner->GetOverCut();
        else
            continue;
        // Against 0.5, a value of 0.50005 passes and 0.5002 ends the search with 0.
        if (std::fabs(value - overCut) > 0.0001)
            return 0;
    }
    return 1;
}

} // namespace Quorvant
