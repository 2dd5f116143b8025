/*
 * Clones a corner list, removes corners by id and compares their kinds.
 */
#include "cutfeature/CornerList.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

IDataPtr CornerList::Clone() const
{
    auto copy = boost::make_shared<CornerList>();
    CloneItemsInto(*copy);
    return copy;
}

void CornerList::RemoveCorner(ICornerPtr const& corner)
{
    if (!corner)
        return;
    size_t const before = size();
    DeleteItemByID(corner->GetID());
    // The size shows whether an id matched, so a miss leaves the flag alone.
    if (size() != before)
        SetModified(1);
}

int CornerList::SameCornerType() const
{
    // An empty list never enters the loop, so front() is not called on it.
    for (auto const& corner : *this)
        if (corner->GetCornerType() != front()->GetCornerType())
            return 0;
    return 1;
}

} // namespace Quorvant
