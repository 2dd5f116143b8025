/*
 * Searches, filters and edits an ordered list of shared entities. Each lookup by id goes through
 * SameID, so empty slots are passed over and two different objects with equal ids count as the
 * same entity. IsEntityExist and both forms of DeleteEntity rest on GetEntityIndex. The filters
 * return lists that hold the same entity objects, so a change made through a result shows in this
 * list too.
 */
#include "reporttemplate/model/TplEntityList.h"

#include <algorithm>

namespace Quorvant {

namespace {

bool SameID(const ITplEntityPtr& a, int64_t id)
{
    return a && a->GetID() == id;
}

} // namespace

int TplEntityList::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    return std::any_of(begin(), end(), [](const ITplEntityPtr& e) { return e && e->IsModified(); }) ? 1 : 0;
}

IDataPtr TplEntityList::Clone() const
{
    TplEntityListPtr copy(new TplEntityList);
    // An empty slot is copied as an empty slot, so an index names the same place in both lists.
    for (const ITplEntityPtr& entity : *this)
        copy->push_back(entity ? boost::dynamic_pointer_cast<ITplEntity>(entity->Clone()) : ITplEntityPtr());
    return copy;
}

ITplEntityPtr TplEntityList::GetEntityByID(int64_t id) const
{
    auto it = std::find_if(begin(), end(), [id](const ITplEntityPtr& e) { return SameID(e, id); });
    return it == end() ? ITplEntityPtr() : *it;
}

bool TplEntityList::IsEntityExist(const ITplEntityPtr& entity) const
{
    return GetEntityIndex(entity) >= 0;
}

int TplEntityList::GetEntityIndex(const ITplEntityPtr& entity) const
{
    if (!entity)
        return -1;
    const int64_t id = entity->GetID();
    auto it = std::find_if(begin(), end(), [id](const ITplEntityPtr& e) { return SameID(e, id); });
    return it == end() ? -1 : static_cast<int>(it - begin());
}

TplEntityListPtr TplEntityList::GetEntityByType(tagEntityType type) const
{
    TplEntityListPtr found(new TplEntityList);
    std::copy_if(begin(), end(), std::back_inserter(*found),
        [type](const ITplEntityPtr& e) { return e && e->GetType() == type; });
    return found;
}

TplEntityListPtr TplEntityList::GetEntityInRect(const QvRect& rect) const
{
    TplEntityListPtr found(new TplEntityList);
    std::copy_if(begin(), end(), std::back_inserter(*found),
        [&rect](const ITplEntityPtr& e) { return e && e->IsIntersect(rect); });
    return found;
}

void TplEntityList::GetLeftTopPt(double& x, double& y) const
{
    x = 0;
    y = 0;
    // The first entity sets both values outright. A minimum started from 0, 0 would stay 0 for
    // entities at positive positions; lefts of 50 and 30 give 40, then 20.
    bool first = true;
    for (const ITplEntityPtr& entity : *this) {
        if (!entity)
            continue;
        const QvRect rect = entity->GetEntityRect();
        const double left = double(rect.left) - 10;
        const double top = double(rect.top) - 10;
        x = first ? left : std::min(x, left);
        y = first ? top : std::min(y, top);
        first = false;
    }
}

void TplEntityList::OffesetEntity(double dx, double dy)
{
    // An offset below one pixel moves nothing: 0.9 and -0.9 both become 0.
    const int ix = static_cast<int>(dx);
    const int iy = static_cast<int>(dy);
    for (const ITplEntityPtr& entity : *this) {
        if (!entity)
            continue;
        QvRect rect = entity->GetEntityRect();
        rect.Offset(ix, iy);
        entity->SetEntityRect(rect);
    }
}

void TplEntityList::AddEntity(const TplEntityListPtr& list)
{
    if (!list || list.get() == this)
        return;
    // Each push is seen by the next check, so an id repeated in the other list is added once.
    for (const ITplEntityPtr& entity : *list)
        if (entity && !IsEntityExist(entity))
            push_back(entity);
}

void TplEntityList::DeleteEntity(const ITplEntityPtr& entity)
{
    const int index = GetEntityIndex(entity);
    if (index >= 0)
        erase(begin() + index);
}

void TplEntityList::DeleteEntity(const TplEntityListPtr& list)
{
    if (!list)
        return;
    // Taken apart because the lookup below would otherwise search the very list that remove_if is
    // shifting. This path drops empty slots as well; the general one keeps them.
    if (list.get() == this) {
        clear();
        return;
    }
    erase(std::remove_if(begin(), end(), [&list](const ITplEntityPtr& e) { return e && list->IsEntityExist(e); }), end());
}

} // namespace Quorvant
