#pragma once
// The corner sets of a part by id, for the corner commands: a corner's parent id is the id of
// the set whose list holds it. A corner whose set is not in the map (a list built by another
// editor) has no owner, and the commands pass it over.
#include "cutfeature/CornerList.h"
#include "cutfeature/PatternLoopCornerList.h"

#include <map>

namespace Quorvant {

class CornerOwners {
public:
    explicit CornerOwners(PatternLoopCornerListPtr const& allCorners);

    // The set holding the corner, with a list; null when there is none.
    PatternLoopCornerPtr OwnerOf(ICorner const& corner) const;
    // Removes each corner from its owner's list, marking the owner modified.
    void Remove(CornerListPtr const& corners) const;
    // Appends each corner at the end of its owner's list, marking the owner modified.
    void Append(CornerListPtr const& corners) const;

private:
    std::map<int64_t, PatternLoopCornerPtr> m_owners;
};

} // namespace Quorvant
