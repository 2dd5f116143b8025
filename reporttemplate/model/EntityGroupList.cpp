/*
 * Finds, adds and removes the groups of a page by linear scans that compare ids, so two objects
 * with one id count as the same group. The list overloads build on the single lookups and pass
 * over null entries.
 */
#include "reporttemplate/model/EntityGroupList.h"

#include <algorithm>

namespace Quorvant {

namespace {

auto HasID(int64_t id)
{
    return [id](const EntityGroupPtr& g) { return g && g->GetID() == id; };
}

} // namespace

EntityGroupPtr EntityGroupList::GetGroupByEntity(const ITplEntityPtr& entity) const
{
    if (!entity)
        return EntityGroupPtr();
    auto it = std::find_if(begin(), end(), [&entity](const EntityGroupPtr& g) { return g && g->IncludeTplEntity(entity); });
    return it == end() ? EntityGroupPtr() : *it;
}

EntityGroupListPtr EntityGroupList::GetGroupByEntity(const TplEntityListPtr& list) const
{
    EntityGroupListPtr found(new EntityGroupList);
    if (!list)
        return found;
    for (const ITplEntityPtr& entity : *list) {
        EntityGroupPtr group = GetGroupByEntity(entity);
        // Several entities may share a group: if two lie in group 5 and a third in group 2, the
        // result is 5, 2.
        if (group && !found->IsGroupExist(group))
            found->push_back(group);
    }
    return found;
}

bool EntityGroupList::IsGroupExist(const EntityGroupPtr& group) const
{
    return group && std::any_of(begin(), end(), HasID(group->GetID()));
}

void EntityGroupList::AddGroup(const EntityGroupListPtr& groups)
{
    if (!groups || groups.get() == this)
        return;
    for (const EntityGroupPtr& group : *groups)
        if (group && !IsGroupExist(group))
            push_back(group);
}

void EntityGroupList::DeleteGroup(const EntityGroupPtr& group)
{
    if (!group)
        return;
    auto it = std::find_if(begin(), end(), HasID(group->GetID()));
    if (it != end())
        erase(it);
}

void EntityGroupList::DeleteGroup(const EntityGroupListPtr& groups)
{
    if (!groups)
        return;
    // Given itself, the list is emptied outright, null entries included; the path below keeps null
    // entries.
    if (groups.get() == this) {
        clear();
        return;
    }
    // The remaining groups keep their order: 1, 2, 3 without 2 leaves 1, 3.
    erase(std::remove_if(begin(), end(), [&groups](const EntityGroupPtr& g) { return g && groups->IsGroupExist(g); }), end());
}

} // namespace Quorvant
