/*
 * Builds, filters and copies the condition nodes of a loop tool. CreateCondNodeList turns
 * condition values into nodes that hold a type id and a text; the lookups later match nodes by
 * that id. A node does not store its category, so GetByCategoryType joins the id against a type
 * list to learn it. Null entries are skipped by the loops here.
 */
#include "cutfeature/ConditionNodeList.h"

#include "utility/DataHelper.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

int64_t ConditionNodeList::GetLatestModifyTimeStamp() const
{
    int64_t latest = QvData::GetLatestModifyTimeStamp();
    for (const ConditionNodePtr& node : *this) {
        // A null entry has no stamp; with no nodes the list's own stamp is the result.
        if (node)
            latest = std::max(latest, node->GetLatestModifyTimeStamp());
    }
    return latest;
}

IDataPtr ConditionNodeList::Clone() const
{
    boost::shared_ptr<ConditionNodeList> clone = boost::make_shared<ConditionNodeList>();
    CloneItemsInto(*clone);
    return clone;
}

ConditionNodePtr ConditionNodeList::GetByCondTypeID(int64_t condTypeID) const
{
    for (const ConditionNodePtr& node : *this) {
        if (node && node->GetCondTypeID() == condTypeID)
            return node;
    }
    return ConditionNodePtr();
}

boost::shared_ptr<ConditionNodeList> ConditionNodeList::GetByCategoryType(const ConditionTypeListPtr& types,
                                                                          tagCondCategoryType category) const
{
    boost::shared_ptr<ConditionNodeList> result = boost::make_shared<ConditionNodeList>();
    // Without types no category can be found, so the result is an empty list, not null.
    if (!types)
        return result;
    for (const ConditionNodePtr& node : *this) {
        if (!node)
            continue;
        ConditionTypePtr const type = types->GetItemByID(node->GetCondTypeID());
        // The node itself is shared, so an edit through the result also shows in this list.
        if (type && type->GetCondCategoryType() == category)
            result->push_back(node);
    }
    return result;
}

void ConditionNodeList::RemoveCondNode(const ConditionNodePtr& node)
{
    // The match is by id, so the given pointer need not be the stored object.
    if (node)
        DeleteItemByID(node->GetID());
}

boost::shared_ptr<ConditionNodeList> ConditionNodeList::CreateCondNodeList(const ConditionValueInfoListPtr& values)
{
    boost::shared_ptr<ConditionNodeList> list = boost::make_shared<ConditionNodeList>();
    if (!values)
        return list;
    for (const ConditionValueInfoPtr& value : *values) {
        if (!value)
            continue;
        ConditionTypePtr const type = value->GetCondType();
        // A value without a type has nothing to name; it has no condition on the loop.
        if (!type)
            continue;
        // The data type of the condition type selects the text form: a float 2.5 is stored as
        // 2.500.
        list->push_back(boost::make_shared<ConditionNode>(
            type->GetID(), DataHelper::ConvertVarToStr(value->GetCondVal(), type->GetCondDataType())));
    }
    return list;
}

} // namespace Quorvant
