/*
 * Finds, gathers and prunes the feature sets of a part's loops. Lookups go by loop id, so another
 * loop object with the same id finds the same set. The gathered lists are built anew on each call
 * but hold the sets' own features: editing a feature through one changes the set, while adding or
 * removing entries does not. Null sets and sets without a loop are skipped by the lookups and
 * dropped by DelUselessLoopFeature.
 */
#include "cutfeature/PatternLoopCutFeatureList.h"

#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

int PatternLoopCutFeatureList::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    for (auto const& set : *this)
        if (set && set->IsModified())
            return 1;
    return 0;
}

int64_t PatternLoopCutFeatureList::GetLatestModifyTimeStamp() const
{
    int64_t stamp = QvData::GetLatestModifyTimeStamp();
    for (auto const& set : *this)
        if (set)
            stamp = std::max(stamp, set->GetLatestModifyTimeStamp());
    return stamp;
}

IDataPtr PatternLoopCutFeatureList::Clone() const
{
    auto copy = boost::make_shared<PatternLoopCutFeatureList>();
    CloneItemsInto(*copy);
    return copy;
}

PatternLoopCutFeaturePtr PatternLoopCutFeatureList::FindByPatternLoop(const IPatternLoopPtr& loop) const
{
    return loop ? FindByPatternLoopID(loop->GetID()) : PatternLoopCutFeaturePtr();
}

PatternLoopCutFeaturePtr PatternLoopCutFeatureList::FindByPatternLoopID(int64_t loopID) const
{
    for (auto const& set : *this)
        if (set && set->GetPatternLoop() && set->GetPatternLoop()->GetID() == loopID)
            return set;
    return {};
}

PatternLoopCutFeaturePtr PatternLoopCutFeatureList::GetBoundaryLoopFeature() const
{
    // The first boundary loop in list order is taken; a list without one, an empty list included,
    // warns and gives an empty pointer.
    for (auto const& set : *this)
        if (set && set->GetPatternLoop() && set->GetPatternLoop()->IsBoundaryLoop())
            return set;
    DebugWarner::Warn("54876");
    return {};
}

namespace {

// Appends the non-empty feature that get picks from every set, in list order.
template <class List, class Get>
void Gather(const PatternLoopCutFeatureList& sets, List& target, Get get)
{
    // Skipping empty features shifts positions: if the second of three sets has no start cut, the
    // gathered list has two entries and its second belongs to the third set. Match entries to sets
    // by loop, not by index.
    for (auto const& set : sets)
        if (set)
            if (auto feature = get(*set))
                target.push_back(feature);
}

} // namespace

PatternLoopToolListPtr PatternLoopCutFeatureList::GetLoopToolList() const
{
    auto list = boost::make_shared<PatternLoopToolList>();
    Gather(*this, *list, [](const PatternLoopCutFeature& set) { return set.GetLoopTool(); });
    return list;
}

PatternLoopStartCutListPtr PatternLoopCutFeatureList::GetLoopStartCutDataList() const
{
    auto list = boost::make_shared<PatternLoopStartCutList>();
    Gather(*this, *list, [](const PatternLoopCutFeature& set) { return set.GetLoopStartCutData(); });
    return list;
}

PatternLoopMicroJointListPtr PatternLoopCutFeatureList::GetLoopMicroJointList() const
{
    auto list = boost::make_shared<PatternLoopMicroJointList>();
    Gather(*this, *list, [](const PatternLoopCutFeature& set) { return set.GetLoopMicroJoint(); });
    return list;
}

PatternLoopCornerListPtr PatternLoopCutFeatureList::GetLoopCornerList() const
{
    auto list = boost::make_shared<PatternLoopCornerList>();
    Gather(*this, *list, [](const PatternLoopCutFeature& set) { return set.GetLoopCorner(); });
    return list;
}

void PatternLoopCutFeatureList::DelUselessLoopFeature(const PatternLoopListPtr& loops)
{
    // The step is left out of the loop head because erase already returns the next entry; stepping
    // again would skip it.
    for (auto it = begin(); it != end();) {
        auto const& loop = *it ? (*it)->GetPatternLoop() : IPatternLoopPtr();
        // A null loop list matches nothing, so passing one empties the whole feature list.
        if (!loop || !loops || !loops->GetLoopByID(loop->GetID())) {
            it = erase(it);
            // A removed set can no longer report a change through IsModified, so the list must
            // carry the flag itself. It is set only when something was erased.
            SetModified(1);
        } else {
            ++it;
        }
    }
}

} // namespace Quorvant
