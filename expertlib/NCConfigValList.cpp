/*
 * Looks up, relinks and clones the values of a list; lookups and relinking skip empty entries.
 */
#include "expertlib/NCConfigValList.h"

#include "machinelib/ClonePart.h"
#include "utility/DebugWarner.h"

namespace Quorvant {

NCConfigValPtr NCConfigValList::GetNCConfigValByID(int64_t id) const
{
    NCConfigValPtr found;
    // There is no early exit: with matches at positions 1 and 4, the one at 4 overwrites the first
    // and is returned.
    for (const NCConfigValPtr& value : *this) {
        if (value && value->GetID() == id)
            found = value;
    }
    return found;
}

NCConfigValPtr NCConfigValList::GetNCConfigValByUniqueID(int64_t uniqueID) const
{
    NCConfigValPtr found;
    for (const NCConfigValPtr& value : *this) {
        if (value && value->GetNCConfigType() && value->GetNCConfigType()->GetUniqueID() == uniqueID)
            found = value;
    }
    return found;
}

void NCConfigValList::ReplaceNCConfigType(const NCConfigTypeListPtr& oldTypes, const NCConfigTypeListPtr& newTypes)
{
    for (const NCConfigValPtr& value : *this) {
        if (!value)
            continue;
        // Position is the only link between the lists, so both need the same order: a type at old
        // index 2 becomes newTypes[2]. Without an old list the index is -1.
        const int index = oldTypes ? oldTypes->GetIndex(value->GetNCConfigType()) : -1;
        if (index < 0 || !newTypes || static_cast<size_t>(index) >= newTypes->size()) {
            DebugWarner::Warn(UnmatchedTypeWarning);
            continue;
        }
        // SetNCConfigType would reset the value here.
        value->SetNCConfigTypeEx((*newTypes)[static_cast<size_t>(index)]);
    }
}

IDataPtr NCConfigValList::Clone() const
{
    boost::shared_ptr<NCConfigValList> list(new NCConfigValList);
    for (const NCConfigValPtr& value : *this)
        list->push_back(ClonePart(value));
    return list;
}

} // namespace Quorvant
