/*
 * Writes new states into existing placement objects and takes them back, with one routine serving
 * both directions. Do and UnDo pass it the same two lists in opposite roles, and each run
 * exchanges what the lists hold, so the calls must alternate, beginning with Do.
 */
#include "partlayout/editor/TransformPartPlacementCommand.h"

#include "partlayout/model/LayoutListOps.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

TransformPartPlacementCommand::TransformPartPlacementCommand(std::string name, EditorData editorData,
                                                             PartPlacementListPtr partPmts,
                                                             const PartPlacementList& oldPartPmts,
                                                             const PartPlacementList& newPartPmts)
    : CommandBase(std::move(name), std::move(editorData)), m_pPartPmts(std::move(partPmts)),
      m_pOldPartPmts(boost::make_shared<PartPlacementList>()), m_pNewPartPmts(boost::make_shared<PartPlacementList>())
{
    if (oldPartPmts.size() != newPartPmts.size()) {
        m_refused = true;
        DebugWarner::Warn(LengthMismatchCode);
        return;
    }
    // A state is kept only when its placement was appended, which keeps the indices aligned: ids
    // 7, 7, 9 with states a, b, c leave 7 with a and 9 with c.
    for (size_t i = 0; i < oldPartPmts.size(); ++i)
        if (LayoutListOps::AppendOnceByID(*m_pOldPartPmts, oldPartPmts[i]))
            m_pNewPartPmts->push_back(newPartPmts[i]);
}

TransformPartPlacementCommand::~TransformPartPlacementCommand() = default;

void TransformPartPlacementCommand::Swap(PartPlacementListPtr& targets, PartPlacementListPtr& states)
{
    if (m_refused)
        return;
    // The present states are cloned before the first write, because UpdateFrom overwrites them in
    // place.
    auto overwritten = boost::make_shared<PartPlacementList>();
    for (PartPlacementPtr const& target : *targets) {
        PartPlacementPtr copy;
        target->CopyTo(copy);
        overwritten->push_back(copy);
    }
    for (size_t i = 0; i < targets->size(); ++i) {
        targets->at(i)->UpdateFrom(states->at(i));
        targets->at(i)->SetModified(1);
    }
    // The sheet's objects now go in the list of states, the overwritten states in the other.
    states.swap(targets);
    // Both parameters refer to members, so after Do m_pNewPartPmts holds the sheet's objects and
    // m_pOldPartPmts the clones, just what UnDo passes as targets and states.
    targets = overwritten;
    // Observers are told only after all placements are written, so none of them sees a
    // half-changed set.
    for (PartPlacementPtr const& changed : *states)
        changed->NotifyAllObserver(-1);
}

void TransformPartPlacementCommand::Do()
{
    Swap(m_pOldPartPmts, m_pNewPartPmts);
}

void TransformPartPlacementCommand::UnDo()
{
    Swap(m_pNewPartPmts, m_pOldPartPmts);
}

} // namespace Quorvant
