/*
 * Do and UnDo are one operation, Trade, with the slots passed in opposite order. Trade reshapes
 * the live patterns and leaves clones of their former shapes for the way back, so the two calls
 * must alternate, starting with Do.
 */
#include "geometryfeature/editor/TransformPatternCommand.h"

#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/PatternEditSteps.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

TransformPatternCommand::TransformPatternCommand(EditorData editorData, std::string name, PatternLoopListPtr loops,
                                                 PatternListPtr copies, PatternListPtr live)
    : CommandBase(std::move(name), std::move(editorData)), m_pPatLoopList(std::move(loops)),
      m_pNewPatList(PatternEditSteps::OwnList(copies)), m_pOldPatList(PatternEditSteps::OwnList(live))
{
}

void TransformPatternCommand::Do()
{
    Trade(m_pOldPatList, m_pNewPatList);
}

void TransformPatternCommand::UnDo()
{
    Trade(m_pNewPatList, m_pOldPatList);
}

void TransformPatternCommand::Trade(PatternListPtr& liveSlot, PatternListPtr& shapeSlot)
{
    // Keeps the live list reachable once liveSlot is overwritten. With old = L and new = C, Do
    // ends with old = clones of L and new = L, which is what UnDo expects.
    PatternListPtr const live = liveSlot;
    PatternListPtr const before = boost::make_shared<PatternList>();
    // The clones must be taken before UpdateFrom overwrites the shapes.
    for (IPatternPtr const& p : *live)
        before->push_back(PatternEditSteps::ClonePattern(p));
    // With unequal lengths the surplus patterns keep their shape.
    size_t const n = std::min(live->size(), shapeSlot->size());
    for (size_t i = 0; i < n; ++i)
        (*live)[i]->UpdateFrom((*shapeSlot)[i]);
    live->UpdateCache();
    shapeSlot = live;
    liveSlot = before;
    PatternLoopProcessor::ChangePatInLoopList(m_pPatLoopList, PatternEditSteps::OwnList(live));
    m_pPatLoopList->SetModified(1);
    // Each moved pattern is marked too, so that a save that looks at the patterns sees it.
    for (IPatternPtr const& p : *live)
        p->SetModified(1);
    // Observers are told last, when every pattern is reshaped and the loops are re-linked.
    m_pPatLoopList->NotifyAllObserver(-1);
    for (IPatternPtr const& p : *live)
        p->NotifyAllObserver(-1);
}

} // namespace Quorvant
