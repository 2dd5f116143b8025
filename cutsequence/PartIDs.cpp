/*
 * Follows each instance to its placement and part; a null at one step gives a null at the next, so
 * nothing empty is dereferenced.
 */
#include "cutsequence/PartIDs.h"

#include "part/Part.h"
#include "partlayout/model/PartPlacement.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

IntegerListPtr PartIDs::Of(const PartInstanceList& instances)
{
    auto ids = boost::make_shared<IntegerList>();
    for (const PartInstancePtr& instance : instances) {
        const PartPlacementPtr placement = instance ? instance->GetPartPlacement() : PartPlacementPtr();
        const PartPtr part = placement ? placement->GetPart() : PartPtr();
        // Parts 7, 9, 7 give 7, 9.
        if (part && !ids->Include(part->GetID()))
            ids->AddInt(part->GetID());
    }
    return ids;
}

} // namespace Quorvant
