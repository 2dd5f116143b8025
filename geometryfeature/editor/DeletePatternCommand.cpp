/*
 * Removes a set of patterns from the pattern list and the loops, and puts them back on undo.
 * m_handOvers carries the changed control relations from Do to the next UnDo, so the two must
 * alternate. Both end in RefreshLoops, which brings the loop side up to date and notifies.
 */
#include "geometryfeature/editor/DeletePatternCommand.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/PatternEditSteps.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

DeletePatternCommand::DeletePatternCommand(EditorData editorData, PatternListPtr patterns, PatternLoopListPtr loops,
                                           PatternListPtr deleted)
    : CommandBase(GeometryText::TranslateString(GeometryText::DeletePatternName), std::move(editorData)),
      m_pPatList(std::move(patterns)), m_pPatLoopList(std::move(loops)),
      m_pDelPatList(PatternEditSteps::OwnListOnce(deleted))
{
}

void DeletePatternCommand::Do()
{
    IntegerListPtr ids = boost::make_shared<IntegerList>();
    for (IPatternPtr const& p : *m_pDelPatList)
        ids->AddInt(p->GetID());
    m_pPatList->RemovePatternsEx(ids);
    // Runs after the removal, so the part's list it is given no longer holds the deleted arrays as
    // possible new owners.
    m_handOvers = PatternEditSteps::HandOverControls(*m_pPatList, *m_pDelPatList);
    m_pPatList->SetModified(1);
    std::vector<IPatternPtr> inLoops;
    // A control pattern has no loop of its own, as its array's loop stands for it. Of an array
    // deleted with its control pattern, only the array is taken out of the loops.
    for (IPatternPtr const& p : *m_pDelPatList) {
        if (!p->IsControlPat())
            inLoops.push_back(p);
    }
    PatternLoopProcessor::DelPatsFromLoopList(m_pPatLoopList, inLoops, PatternEditSteps::kTolerance);
    RefreshLoops();
}

void DeletePatternCommand::UnDo()
{
    m_pPatList->AddPatterns(m_pDelPatList);
    PatternEditSteps::RestoreControls(m_handOvers);
    m_handOvers.clear();
    m_pPatList->SetModified(1);
    // The test must match the one in Do, so that just the patterns taken out of the loops are
    // linked in again.
    for (IPatternPtr const& p : *m_pDelPatList) {
        if (!p->IsControlPat())
            PatternLoopProcessor::AddPatToLoopList(m_pPatLoopList, p, PatternEditSteps::kTolerance);
    }
    RefreshLoops();
}

void DeletePatternCommand::RefreshLoops()
{
    PatternLoopProcessor::UpdateCache(m_pPatLoopList);
    // After the last pattern has gone there is no loop left to choose a boundary from.
    if (!m_pPatLoopList->empty())
        m_pPatLoopList->UpdateBoundaryLoop();
    m_pPatLoopList->SetModified(1);
    PatternEditSteps::NotifyLists(m_pPatList, m_pPatLoopList);
}

} // namespace Quorvant
