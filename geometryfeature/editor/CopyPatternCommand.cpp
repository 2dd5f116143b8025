/*
 * Adds a batch of copies to the pattern list and the loops, or removes the same batch. The loop
 * caches are refreshed once after the last loop change rather than per copy, and before the
 * listeners are notified.
 */
#include "geometryfeature/editor/CopyPatternCommand.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/PatternEditSteps.h"

namespace Quorvant {

// OwnListOnce drops repeats: a list holding a, b and a again leaves a and b once each, so Do
// cannot append the same copy twice.
CopyPatternCommand::CopyPatternCommand(EditorData editorData, PatternListPtr patterns, PatternLoopListPtr loops,
                                       PatternListPtr copies)
    : CommandBase(GeometryText::TranslateString(GeometryText::CopyPatternName), std::move(editorData)),
      m_pPatList(std::move(patterns)), m_pPatLoopList(std::move(loops)),
      m_pNewPatList(PatternEditSteps::OwnListOnce(copies))
{
}

void CopyPatternCommand::Do()
{
    for (IPatternPtr const& copy : *m_pNewPatList) {
        copy->UpdateCache();
        m_pPatList->push_back(copy);
        PatternLoopProcessor::AddPatToLoopList(m_pPatLoopList, copy, PatternEditSteps::kTolerance);
    }
    PatternLoopProcessor::UpdateCache(m_pPatLoopList);
    PatternEditSteps::MarkModified(m_pPatList, m_pPatLoopList);
    PatternEditSteps::NotifyLists(m_pPatList, m_pPatLoopList);
}

void CopyPatternCommand::UnDo()
{
    for (IPatternPtr const& copy : *m_pNewPatList)
        m_pPatList->RemovePattern(copy);
    // The loops lose all copies in one call, unlike in Do, where they are linked one at a time.
    PatternLoopProcessor::DelPatsFromLoopList(m_pPatLoopList, *m_pNewPatList, PatternEditSteps::kTolerance);
    PatternLoopProcessor::UpdateCache(m_pPatLoopList);
    PatternEditSteps::MarkModified(m_pPatList, m_pPatLoopList);
    PatternEditSteps::NotifyLists(m_pPatList, m_pPatLoopList);
}

} // namespace Quorvant
