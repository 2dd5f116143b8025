/*
 * Clones the list with its items, so editing a cloned type leaves the source's untouched.
 */
#include "machinelib/NCConfigTypeList.h"

namespace Quorvant {

IDataPtr NCConfigTypeList::Clone() const
{
    auto list = boost::shared_ptr<NCConfigTypeList>(new NCConfigTypeList);
    CloneItemsInto(*list);
    return list;
}

} // namespace Quorvant
