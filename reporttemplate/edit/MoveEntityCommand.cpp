/*
 * Moves entities by swapping rectangles, so one routine serves both directions: each run stores
 * the places it overwrites, and the next run puts them back.
 */
#include "reporttemplate/edit/MoveEntityCommand.h"

#include "reporttemplate/edit/RptCmdNames.h"
#include "utility/DebugWarner.h"

#include <algorithm>

namespace Quorvant {

namespace {
// The internal-error code of a move given fewer targets than moved entities.
constexpr int kFewerTargetsCode = 1729101;
} // namespace

MoveEntityCommand::MoveEntityCommand(ViewKey view, TplEntityListPtr entities, TplEntityListPtr moved,
                                     const TplEntityListPtr& targets)
    : RptCmdBase(view, RptCmdNames::MoveEntity)
    , m_entityList(std::move(entities))
    , m_movedEntities(std::move(moved))
{
    for (const ITplEntityPtr& target : *targets)
        m_rects.push_back(target->GetEntityRect());
    if (m_rects.size() < m_movedEntities->size())
        DebugWarner::Warn(kFewerTargetsCode);
}

void MoveEntityCommand::Exchange()
{
    // Surplus targets are ignored: with 2 entities and 3 targets, paired is 2, and the third
    // rectangle is dropped at the first swap.
    const size_t paired = std::min(m_rects.size(), m_movedEntities->size());
    std::vector<QvRect> current;
    current.reserve(paired);
    for (size_t i = 0; i < paired; ++i) {
        const ITplEntityPtr& entity = (*m_movedEntities)[i];
        // The old rectangle has to be read before the next call replaces it, or there would be
        // nothing to return to.
        current.push_back(entity->GetEntityRect());
        entity->SetEntityRect(m_rects[i]);
    }
    m_rects = std::move(current);
    m_entityList->SetModified(1);
}

} // namespace Quorvant
