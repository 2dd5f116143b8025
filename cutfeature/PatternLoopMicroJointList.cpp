/*
 * Searches the sets front to back and joins their joint points into flat lists. The loop lookup by
 * point builds on the set lookup by point, so both settle on the same set.
 */
#include "cutfeature/PatternLoopMicroJointList.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

IDataPtr PatternLoopMicroJointList::Clone() const
{
    auto copy = boost::make_shared<PatternLoopMicroJointList>();
    CloneItemsInto(*copy);
    return copy;
}

PatternLoopMicroJointPtr PatternLoopMicroJointList::GetLoopMJByLoop(int64_t loopID) const
{
    // A set without a loop is passed over; when two sets share a loop, the first wins.
    for (auto const& set : *this)
        if (set->GetPatternLoop() && set->GetPatternLoop()->GetID() == loopID)
            return set;
    return {};
}

PatternLoopMicroJointPtr PatternLoopMicroJointList::GetLoopMJByMJPt(Point2D const& pt) const
{
    for (auto const& set : *this)
        if (set->GetAllMJPt()->IsExist(pt, 0.0001))
            return set;
    return {};
}

IPatternLoopPtr PatternLoopMicroJointList::GetLoopByBMJPt(Point2D const& pt) const
{
    // Empty both when no set has a joint there and when the set found has no loop.
    PatternLoopMicroJointPtr const set = GetLoopMJByMJPt(pt);
    return set ? set->GetPatternLoop() : IPatternLoopPtr();
}

boost::shared_ptr<Point2DList> PatternLoopMicroJointList::GetAllMJPt() const
{
    auto pts = boost::make_shared<Point2DList>();
    for (auto const& set : *this) {
        // Held in a local so that begin and end come from one list that outlives the insert.
        auto const own = set->GetAllMJPt();
        pts->insert(pts->end(), own->begin(), own->end());
    }
    return pts;
}

std::vector<PatternLoopMicroJoint::JointPtPair> PatternLoopMicroJointList::GetAllMJPtPair() const
{
    std::vector<PatternLoopMicroJoint::JointPtPair> all;
    for (auto const& set : *this) {
        auto const own = set->GetAllMJPtPair();
        all.insert(all.end(), own.begin(), own.end());
    }
    return all;
}

} // namespace Quorvant
