/*
 * Tests membership in a group and computes its bounding rectangle, treating a missing entity list
 * as an empty one.
 */
#include "reporttemplate/model/EntityGroup.h"

#include <algorithm>

namespace Quorvant {

bool EntityGroup::IncludeTplEntity(const ITplEntityPtr& entity) const
{
    return m_entities && m_entities->IsEntityExist(entity);
}

QvRect EntityGroup::GetGroupRect() const
{
    QvRect result;
    if (!m_entities)
        return result;
    bool first = true;
    for (const ITplEntityPtr& entity : *m_entities) {
        if (!entity)
            continue;
        const QvRect rect = entity->GetEntityRect();
        if (first) {
            // Starting from the default rectangle would draw its sides into the union. Spans 10 to
            // 30 and 5 to 20 give 5 to 30.
            result = rect;
            first = false;
            continue;
        }
        result.left = std::min(result.left, rect.left);
        result.top = std::min(result.top, rect.top);
        result.right = std::max(result.right, rect.right);
        result.bottom = std::max(result.bottom, rect.bottom);
    }
    return result;
}

} // namespace Quorvant
