#pragma once
// The groups of a page; an entity belongs to at most one of them. Groups are matched by id.
#include "reporttemplate/model/EntityGroup.h"
#include <vector>

namespace Quorvant {

class EntityGroupList;
using EntityGroupListPtr = boost::shared_ptr<EntityGroupList>;

class EntityGroupList : public std::vector<EntityGroupPtr>, public QvData {
public:
    EntityGroupList() = default;

    // The group holding the entity, or none.
    EntityGroupPtr GetGroupByEntity(const ITplEntityPtr& entity) const;
    // Every group holding one of the entities, once each, in the order the entities meet them.
    EntityGroupListPtr GetGroupByEntity(const TplEntityListPtr& list) const;
    bool IsGroupExist(const EntityGroupPtr& group) const;
    // Appends the other list's groups that this one does not hold yet.
    void AddGroup(const EntityGroupListPtr& groups);
    // Removes the first group with the same id.
    void DeleteGroup(const EntityGroupPtr& group);
    // Removes every group whose id the other list holds.
    void DeleteGroup(const EntityGroupListPtr& groups);
};

} // namespace Quorvant
