/*
 * Values are tied to a machine's condition types, and the list offers two ways to move them to
 * other types. ReplaceCondType relinks the value objects in place, so a copied list sharing them
 * sees the change too. RetypeFor builds new value objects and swaps them in, which leaves such
 * copies as they were.
 */
#include "expertlib/ConditionValueInfoList.h"

#include "utility/DebugWarner.h"

namespace Quorvant {

void ConditionValueInfoList::DeleteCondVal(const ConditionValueInfoPtr& value)
{
    // Matching is by id, so a copy of a stored value, which keeps its identity, removes the stored
    // one.
    if (value)
        DeleteItemByID(value->GetID());
}

ConditionValueInfoPtr ConditionValueInfoList::GetItemByCondType(int64_t condTypeID) const
{
    ConditionValueInfoPtr found;
    for (const ConditionValueInfoPtr& value : *this)
        if (value && value->GetCondType() && value->GetCondType()->GetID() == condTypeID)
            found = value;
    return found;
}

boost::shared_ptr<ConditionValueInfoList> ConditionValueInfoList::GetByCategoryType(tagCondCategoryType category) const
{
    boost::shared_ptr<ConditionValueInfoList> list(new ConditionValueInfoList);
    for (const ConditionValueInfoPtr& value : *this)
        if (value && value->GetCondType() && value->GetCondType()->GetCondCategoryType() == category)
            list->push_back(value);
    return list;
}

void ConditionValueInfoList::ReplaceCondType(const ConditionTypeListPtr& oldTypes, const ConditionTypeListPtr& newTypes)
{
    for (const ConditionValueInfoPtr& value : *this) {
        if (!value)
            continue;
        // Only the position links the two lists: a value whose type is at index 2 of oldTypes gets
        // newTypes[2], so both must have the same order.
        const int index = oldTypes ? oldTypes->GetCondTypeIndex(value->GetCondType()) : -1;
        if (index < 0 || !newTypes || static_cast<size_t>(index) >= newTypes->size()) {
            DebugWarner::Warn(UnmatchedTypeWarning);
            continue;
        }
        value->SetCondType((*newTypes)[static_cast<size_t>(index)]);
    }
}

namespace {

// Takes the first match, unlike GetItemByCondType, which takes the last. The id pass runs over the
// whole list first, so a later value with the same type id beats an earlier one with the same
// category and name.
ConditionValueInfoPtr MatchFor(const ConditionValueInfoList& values, const ConditionType& type)
{
    for (const ConditionValueInfoPtr& value : values)
        if (value && value->GetCondType() && value->GetCondType()->GetID() == type.GetID())
            return value;
    for (const ConditionValueInfoPtr& value : values) {
        const ConditionTypePtr own = value ? value->GetCondType() : ConditionTypePtr();
        if (own && own->GetCondCategoryType() == type.GetCondCategoryType() && own->GetCondName() == type.GetCondName())
            return value;
    }
    return ConditionValueInfoPtr();
}

} // namespace

void ConditionValueInfoList::RetypeFor(const ConditionTypeList& machineTypes)
{
    ConditionValueInfoList retyped;
    for (const ConditionTypePtr& type : machineTypes) {
        if (!type)
            continue;
        ConditionValueInfoPtr value(new ConditionValueInfo);
        value->SetCondType(type);
        const ConditionValueInfoPtr match = MatchFor(*this, *type);
        if (!match)
            value->SetCondVal(type->GetDefaultVal());
        else if (match->GetCondType()->GetCondDataType() == type->GetCondDataType())
            value->SetCondVal(match->GetCondVal());
        else {
            // The default goes in first because SetCondValue leaves the value alone for a data
            // type it doesn't know. A float 2.5 moved to a string type arrives as "2.500".
            value->SetCondVal(type->GetDefaultVal());
            value->SetCondValue(match->GetStrValue(0), 0);
        }
        retyped.push_back(value);
    }
    // Replaced only after the loop, since MatchFor searches the old values for every type.
    assign(retyped.begin(), retyped.end());
    SetModified(1);
}

IDataPtr ConditionValueInfoList::Clone() const
{
    boost::shared_ptr<ConditionValueInfoList> list(new ConditionValueInfoList);
    CloneItemsInto(*list);
    return list;
}

} // namespace Quorvant
