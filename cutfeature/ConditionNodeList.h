#pragma once
// The machine conditions of one loop tool, in the order of the tool's condition values.
// IsModified: the list's own flag or any node's; the stamp is the largest of the list's and
// its nodes'. Copies share the nodes; Clone gives a new list of clones.
#include "cutfeature/ConditionNode.h"
#include "expertlib/ConditionValueInfoList.h"
#include "machinelib/CondCategoryType.h"
#include "machinelib/ConditionTypeList.h"
#include "expertlib/TrackedList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class ConditionNodeList : public TrackedList<ConditionNode> {
public:
    ConditionNodeList() = default;
    ConditionNodeList(const ConditionNodeList& other) = default;
    ConditionNodeList& operator=(const ConditionNodeList& other) = default;
    ~ConditionNodeList() override = default;

    int64_t GetLatestModifyTimeStamp() const override;
    IDataPtr Clone() const override;

    // GetItemByID (the first node with that id) comes from the base.
    // The first node of that condition type id; empty when none.
    ConditionNodePtr GetByCondTypeID(int64_t condTypeID) const;
    // A new list (new id) sharing, in order, the nodes whose type is in types and has the
    // category; nodes of types missing from types are skipped.
    boost::shared_ptr<ConditionNodeList> GetByCategoryType(const ConditionTypeListPtr& types,
                                                           tagCondCategoryType category) const;
    // Removes the first node with the id of the given one; nothing when there is none.
    void RemoveCondNode(const ConditionNodePtr& node);

    // One node per value, in order: the value's type id and its stored text.
    static boost::shared_ptr<ConditionNodeList> CreateCondNodeList(const ConditionValueInfoListPtr& values);
};

using ConditionNodeListPtr = boost::shared_ptr<ConditionNodeList>;

} // namespace Quorvant
