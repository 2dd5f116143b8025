/*
 * Finds the features an edit with spread reaches, walking the sheet's loop instances for
 * micro-joints and the corner sets for corners. Both joint lookups go through CollectJointsAt, and
 * joints and corners alike pass AppendOnce, which compares object addresses, so a feature shared
 * by several copies is listed once.
 */
#include "partlayout/loopedit/LoopFeatureSpread.h"

#include "cutfeature/PatternLoopMicroJoint.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <boost/make_shared.hpp>

#include <set>

namespace Quorvant {

namespace {

// Null items are dropped as well, so the result of a lookup can be passed in untested.
template <class List, class Item>
void AppendOnce(List& list, std::set<typename Item::element_type*>& seen, Item const& item)
{
    if (item && seen.insert(item.get()).second)
        list.push_back(item);
}

void CollectJointsAt(LoopInstanceList const& sheetLoopInsts, int64_t loopID, Point2D const& partPt,
                     MicroJointList& joints, std::set<MicroJoint*>& seen)
{
    for (LoopInstancePtr const& loopInst : sheetLoopInsts) {
        if (!loopInst || loopInst->GetLoopID() != loopID || !loopInst->GetCacheData())
            continue;
        if (PatternLoopMicroJointPtr const set = loopInst->GetCacheData()->GetLoopMicroJoint())
            AppendOnce(joints, seen, set->GetMJAtLoc(partPt));
    }
}

} // namespace

MicroJointListPtr LoopFeatureSpread::SameLocationJoints(LoopInstanceList& sheetLoopInsts,
                                                        std::vector<std::pair<MicroJointPtr, Point2D>> const& picked)
{
    auto joints = boost::make_shared<MicroJointList>();
    // One set serves all picks: picking the same joint on two copies does not list its
    // counterparts twice.
    std::set<MicroJoint*> seen;
    for (auto const& [joint, point] : picked) {
        // Only the point of a pick counts. With copies at (0, 0) and (200, 0), a pick at (230, 10)
        // on the second becomes the part point (30, 10), which is then looked up on both. A point
        // no instance owns adds nothing.
        LoopInstancePtr const owner = sheetLoopInsts.GetInstByMJPt(point);
        if (owner)
            CollectJointsAt(sheetLoopInsts, owner->GetLoopID(), point.InverseTransform(owner->GetTransformMat()),
                            *joints, seen);
    }
    return joints;
}

MicroJointListPtr LoopFeatureSpread::JointsAt(LoopInstanceList const& sheetLoopInsts, int64_t loopID,
                                              Point2D const& partPt)
{
    auto joints = boost::make_shared<MicroJointList>();
    std::set<MicroJoint*> seen;
    CollectJointsAt(sheetLoopInsts, loopID, partPt, *joints, seen);
    return joints;
}

CornerListPtr LoopFeatureSpread::SameCorners(PatternLoopCornerList const& allCorners, CornerList const& picked)
{
    auto corners = boost::make_shared<CornerList>();
    std::set<ICorner*> seen;
    for (ICornerPtr const& corner : picked) {
        if (!corner)
            continue;
        // Each set is asked, and the picked corner comes in through its own set, not by a separate
        // step.
        for (PatternLoopCornerPtr const& set : allCorners)
            if (set)
                AppendOnce(*corners, seen, set->GetCornerByPat(corner->GetFirstPatID(), corner->GetSecondPatID()));
    }
    return corners;
}

} // namespace Quorvant
