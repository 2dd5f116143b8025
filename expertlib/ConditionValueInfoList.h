#pragma once
// The condition values of one tool, in stored order. IsModified is the list's own flag. A
// copy shares the values; Clone gives a new list (new id) of clones of every value.
#include "expertlib/ConditionValueInfo.h"
#include "machinelib/CondCategoryType.h"
#include "machinelib/ConditionTypeList.h"
#include "machinelib/DataObjectList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class ConditionValueInfoList : public DataObjectList<ConditionValueInfo> {
public:
    // The warning code of a value that ReplaceCondType cannot relink.
    static constexpr int UnmatchedTypeWarning = 47132;

    ConditionValueInfoList() = default;
    ConditionValueInfoList(const ConditionValueInfoList& other) = default;
    ConditionValueInfoList& operator=(const ConditionValueInfoList& other) = default;
    ~ConditionValueInfoList() override = default;

    // GetItemByID (the first value with that id) comes from the base.
    // Removes the first value with the same id as the given one.
    void DeleteCondVal(const ConditionValueInfoPtr& value);
    // The value whose type has that data id; the last of several; empty when none.
    ConditionValueInfoPtr GetItemByCondType(int64_t condTypeID) const;
    // A new list (new id) sharing, in order, the values whose type has the category.
    boost::shared_ptr<ConditionValueInfoList> GetByCategoryType(tagCondCategoryType category) const;
    // After the machine's types were rebuilt: links every value to the type of newTypes at the
    // position its type has in oldTypes, keeping the value. A value whose type is not in
    // oldTypes, or whose position is past the end of newTypes (which the caller never
    // allows), keeps its type and is reported with DebugWarner (code UnmatchedTypeWarning).
    void ReplaceCondType(const ConditionTypeListPtr& oldTypes, const ConditionTypeListPtr& newTypes);
    // When the tool comes to another machine: the list becomes one value per type of the
    // machine, in the types' order. A type takes the value of the same type, or else of a
    // type of the same category and name (a value of another data type is read from its
    // stored text); any other type gets its default value. Values of types the machine does
    // not have are dropped. New values get new ids; the list is marked modified.
    void RetypeFor(const ConditionTypeList& machineTypes);

    IDataPtr Clone() const override;
};

using ConditionValueInfoListPtr = boost::shared_ptr<ConditionValueInfoList>;

} // namespace Quorvant
