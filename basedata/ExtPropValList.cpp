/*
 * Searches property values by type name and clones the list element by element, with empty entries
 * kept so that positions match.
 */
#include "basedata/ExtPropValList.h"

#include <boost/pointer_cast.hpp>

namespace Quorvant {

ExtPropValPtr ExtPropValList::GetItemByName(const std::string& name) const
{
    for (const ExtPropValPtr& value : *this) {
        if (value && value->GetExtPropType() && value->GetExtPropType()->GetName() == name)
            return value;
    }
    return ExtPropValPtr();
}

IDataPtr ExtPropValList::Clone() const
{
    // Starts from an empty new list, as the copy constructor would keep the id.
    boost::shared_ptr<ExtPropValList> copy(new ExtPropValList);
    for (const ExtPropValPtr& value : *this)
        copy->push_back(value ? boost::dynamic_pointer_cast<ExtPropVal>(value->Clone()) : ExtPropValPtr());
    return copy;
}

} // namespace Quorvant
