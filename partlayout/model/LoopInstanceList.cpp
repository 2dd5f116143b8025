/*
 * Finds loop instances by various keys and joins their points into flat lists. Searches walk from
 * the front, so the first match wins; those that return an element give an empty pointer when
 * nothing fits. One lookup reads the loop held in an element's cache, while others compare the ids
 * the element itself reports. Deletes swap the last element into the gap, so a position or an
 * assumed order must not be kept across a delete.
 */
#include "partlayout/model/LoopInstanceList.h"

#include "partlayout/model/LayoutListOps.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

constexpr double kPointTolerance = 1e-4;

template <typename Pair, typename Get>
std::vector<Pair> Joined(const LoopInstanceList& list, Get get)
{
    std::vector<Pair> all;
    for (const LoopInstancePtr& li : list) {
        // The getter's result is held in a local so that begin and end come from the same vector;
        // calling it once for each would pair iterators of two different temporaries.
        auto const some = get(*li);
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

boost::shared_ptr<Point2DList> JoinedPoints(const LoopInstanceList& list,
                                            boost::shared_ptr<Point2DList> (LoopInstance::*get)() const)
{
    auto points = boost::make_shared<Point2DList>();
    for (const LoopInstancePtr& li : list) {
        // The returned list is dereferenced unchecked, so a getter passed in here must give a
        // list, an empty one when it has no points.
        boost::shared_ptr<Point2DList> const some = ((*li).*get)();
        points->insert(points->end(), some->begin(), some->end());
    }
    return points;
}

} // namespace

LoopInstancePtr LoopInstanceList::GetLoopInst(int64_t loopID)
{
    for (const LoopInstancePtr& li : *this) {
        // An element whose cache was not filled cannot be found here, though
        // GetLoopInstances_ByPatternLoop may still find it, since that compares GetLoopID instead.
        IPatternLoopPtr const loop = li->CachedLoop();
        if (loop && loop->GetID() == loopID)
            return li;
    }
    return LoopInstancePtr();
}

LoopInstancePtr LoopInstanceList::GetLoopInstByID(int64_t id)
{
    int const index = LayoutListOps::IndexOfID(*this, id);
    return index < 0 ? LoopInstancePtr() : at(static_cast<size_t>(index));
}

LoopInstanceListPtr LoopInstanceList::GetLoopInstance_ByPartInstance(int64_t partInstanceID) const
{
    auto found = boost::make_shared<LoopInstanceList>();
    for (const LoopInstancePtr& li : *this) {
        if (li->GetPartInstanceID() == partInstanceID) {
            found->push_back(li);
            // Stopping at the first hit keeps the result to one element even when the part
            // instance has several loops in the list.
            break;
        }
    }
    return found;
}

LoopInstancePtr LoopInstanceList::GetLoopInstance_ByPartInstanceAndPatternLoop(int64_t partInstanceID,
                                                                               int64_t loopID) const
{
    for (const LoopInstancePtr& li : *this) {
        if (li->GetPartInstanceID() == partInstanceID && li->GetLoopID() == loopID)
            return li;
    }
    return LoopInstancePtr();
}

LoopInstanceListPtr LoopInstanceList::GetLoopInstances_ByPatternLoop(int64_t loopID) const
{
    auto found = boost::make_shared<LoopInstanceList>();
    for (const LoopInstancePtr& li : *this) {
        if (li->GetLoopID() == loopID)
            found->push_back(li);
    }
    return found;
}

int LoopInstanceList::IncludeLoopInst(const LoopInstance* loopInst, int& index) const
{
    // Set before the null check, so a null argument and a failed search both leave the list size
    // in index; in a list of 3, that is 3, one past the last valid position.
    index = static_cast<int>(size());
    if (!loopInst)
        return 0;
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i]->SameLoopAs(*loopInst)) {
            index = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}

int LoopInstanceList::IncludeLoopInst(const LoopInstance* loopInst) const
{
    int index = 0;
    return IncludeLoopInst(loopInst, index);
}

LoopInstancePtr LoopInstanceList::GetInstByMJPt(Point2D pt)
{
    for (const LoopInstancePtr& li : *this) {
        if (li->GetAllMJPt()->IsExist(pt, kPointTolerance))
            return li;
    }
    return LoopInstancePtr();
}

boost::shared_ptr<Point2DList> LoopInstanceList::GetAllStartCutPt()
{
    auto points = boost::make_shared<Point2DList>();
    // Adds one point per element, so point i belongs to element i. The micro-joint and corner
    // lists have no such pairing, because an element may add several points or none.
    for (const LoopInstancePtr& li : *this)
        points->push_back(li->GetStartCutPt());
    return points;
}

std::vector<std::pair<PatternLoopStartCutPtr, Point2D>> LoopInstanceList::GetAllStaEndPtPair()
{
    std::vector<std::pair<PatternLoopStartCutPtr, Point2D>> pairs;
    for (const LoopInstancePtr& li : *this)
        pairs.emplace_back(li->CachedStartCut(), li->GetStartCutPt());
    return pairs;
}

boost::shared_ptr<Point2DList> LoopInstanceList::GetAllEndCutPt(int lastInstance)
{
    auto points = boost::make_shared<Point2DList>();
    for (const LoopInstancePtr& li : *this)
        points->push_back(li->GetEndCutPt(lastInstance));
    return points;
}

boost::shared_ptr<Point2DList> LoopInstanceList::GetAllMJPt()
{
    return JoinedPoints(*this, &LoopInstance::GetAllMJPt);
}

std::vector<std::pair<MicroJointPtr, Point2D>> LoopInstanceList::GetAllMJPtPair()
{
    return Joined<std::pair<MicroJointPtr, Point2D>>(*this, [](const LoopInstance& li) { return li.GetAllMJPtPair(); });
}

boost::shared_ptr<Point2DList> LoopInstanceList::GetAllCornerPt()
{
    return JoinedPoints(*this, &LoopInstance::GetAllCornerPt);
}

std::vector<std::pair<ICornerPtr, Point2D>> LoopInstanceList::GetAllCornerPtPair()
{
    return Joined<std::pair<ICornerPtr, Point2D>>(*this, [](const LoopInstance& li) { return li.GetAllCornerPtPair(); });
}

int LoopInstanceList::DeleteLoopInst(LoopInstancePtr loopInst)
{
    // A null argument gives the same answer as no match. Compare the result with the size before
    // the call: deleting the last of 3 elements returns 2, which is also the size afterwards.
    if (!loopInst)
        return static_cast<int>(size());
    return static_cast<int>(LayoutListOps::RemoveFirstBySwappingLast(
        *this, [&](const LoopInstancePtr& li) { return li->SameLoopAs(*loopInst); }));
}

void LoopInstanceList::DeleteLoopInsts(LoopInstanceListPtr loopInsts)
{
    if (!loopInsts)
        return;
    // Survivors can change order: taking A out of A, B, C, D moves D to the front. Each element
    // tested is compared with the given entries until one matches, so the cost grows with the
    // product of both sizes.
    LayoutListOps::RemoveBySwappingLast(*this, [&](const LoopInstancePtr& li) {
        for (const LoopInstancePtr& other : *loopInsts) {
            if (li->SameLoopAs(*other))
                return true;
        }
        return false;
    });
}

} // namespace Quorvant
