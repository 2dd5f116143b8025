#pragma once
// A machine's NC configuration types in insertion order (see ConditionTypeList).
#include "machinelib/DataObjectList.h"
#include "machinelib/NCConfigType.h"

namespace Quorvant {

class NCConfigTypeList : public DataObjectList<NCConfigType> {
public:
    NCConfigTypeList() = default;
    NCConfigTypeList(const NCConfigTypeList& other) = default;
    NCConfigTypeList& operator=(const NCConfigTypeList& other) = default;
    ~NCConfigTypeList() override = default;

    // The position of the first type with the argument's id; -1 when none.
    int GetIndex(const NCConfigTypePtr& type) const { return IndexOf(type); }
    // A new list (new id) of clones of every type, in order.
    IDataPtr Clone() const override;
};

using NCConfigTypeListPtr = boost::shared_ptr<NCConfigTypeList>;

} // namespace Quorvant
