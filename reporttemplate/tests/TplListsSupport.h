#pragma once
// Tests of the template model and its commands: entity lists and groups made in one line.
#include "reporttemplate/model/EntityGroupList.h"

#include <initializer_list>

namespace Quorvant::Testing {

inline TplEntityListPtr ListOf(std::initializer_list<ITplEntityPtr> entities)
{
    TplEntityListPtr list(new TplEntityList);
    list->insert(list->end(), entities);
    return list;
}

inline EntityGroupPtr GroupOf(std::initializer_list<ITplEntityPtr> entities)
{
    EntityGroupPtr group(new EntityGroup);
    group->SetTplEntityList(ListOf(entities));
    return group;
}

inline EntityGroupListPtr GroupsOf(std::initializer_list<EntityGroupPtr> groups)
{
    EntityGroupListPtr list(new EntityGroupList);
    list->insert(list->end(), groups);
    return list;
}

} // namespace Quorvant::Testing
