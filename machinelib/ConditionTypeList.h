#pragma once
// A machine's condition types in insertion order: the order of the grid rows, of the stored
// rows and of every position-based lookup. Its modified flag is the one the pages set.
#include "machinelib/ConditionType.h"
#include "machinelib/DataObjectList.h"

namespace Quorvant {

class ConditionTypeList : public DataObjectList<ConditionType> {
public:
    ConditionTypeList() = default;
    ConditionTypeList(const ConditionTypeList& other) = default;
    ConditionTypeList& operator=(const ConditionTypeList& other) = default;
    ~ConditionTypeList() override = default;

    // The position of the first type with the argument's id; -1 when none.
    int GetCondTypeIndex(const ConditionTypePtr& type) const { return IndexOf(type); }
    // A new list (new id) sharing the types of the category, in list order.
    boost::shared_ptr<ConditionTypeList> GetCondTypeList(tagCondCategoryType category) const;
    // A new list (new id) of clones of every type, in order.
    IDataPtr Clone() const override;
};

using ConditionTypeListPtr = boost::shared_ptr<ConditionTypeList>;

} // namespace Quorvant
