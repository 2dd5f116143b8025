/*
 * Builds a map of corner sets once, then finds each corner's set by parent id to take corners out
 * or put them back. Sets added to the part after construction are not found.
 */
#include "cutfeature/editor/CornerOwners.h"

namespace Quorvant {

CornerOwners::CornerOwners(PatternLoopCornerListPtr const& allCorners)
{
    // Null sets are skipped, and if two sets share an id the first one stays.
    if (allCorners)
        for (PatternLoopCornerPtr const& set : *allCorners)
            if (set)
                m_owners.emplace(set->GetID(), set);
}

PatternLoopCornerPtr CornerOwners::OwnerOf(ICorner const& corner) const
{
    auto const found = m_owners.find(corner.GetParentID());
    // A set without a corner list counts as no owner, which lets Remove and Append use the list
    // unchecked.
    if (found == m_owners.end() || !found->second->GetCornerList())
        return {};
    return found->second;
}

void CornerOwners::Remove(CornerListPtr const& corners) const
{
    if (!corners)
        return;
    for (ICornerPtr const& corner : *corners)
        if (corner)
            if (PatternLoopCornerPtr const owner = OwnerOf(*corner)) {
                owner->GetCornerList()->RemoveCorner(corner);
                owner->SetModified(true);
            }
}

void CornerOwners::Append(CornerListPtr const& corners) const
{
    if (!corners)
        return;
    for (ICornerPtr const& corner : *corners)
        if (corner)
            if (PatternLoopCornerPtr const owner = OwnerOf(*corner)) {
                owner->GetCornerList()->push_back(corner);
                owner->SetModified(true);
            }
}

} // namespace Quorvant
