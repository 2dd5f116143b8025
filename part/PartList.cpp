/*
 * Finds a part by its id with a linear scan that skips empty entries.
 */
#include "part/PartList.h"

namespace Quorvant {

PartPtr PartList::GetPartByID(int64_t id) const
{
    for (PartPtr const& part : *this) {
        if (part && part->GetID() == id)
            return part;
    }
    return PartPtr();
}

} // namespace Quorvant
