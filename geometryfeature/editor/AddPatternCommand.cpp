/*
 * Puts one pattern into the pattern list and the loop list, and takes it out of both. The command
 * holds the pattern in between, so a redo inserts the same object again. Listeners are notified
 * last, when both lists agree.
 */
#include "geometryfeature/editor/AddPatternCommand.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/PatternEditSteps.h"

namespace Quorvant {

AddPatternCommand::AddPatternCommand(EditorData editorData, PatternListPtr patterns, PatternLoopListPtr loops,
                                     IPatternPtr pattern)
    : CommandBase(GeometryText::TranslateString(GeometryText::AddPatternName), std::move(editorData)),
      m_pPatList(std::move(patterns)), m_pPatLoopList(std::move(loops)), m_pPattern(std::move(pattern))
{
}

void AddPatternCommand::Do()
{
    // The cache is refreshed before the pattern enters either list, so linking it into the loops
    // starts from current geometry.
    m_pPattern->UpdateCache();
    m_pPatList->push_back(m_pPattern);
    m_pPatList->SetModified(1);
    PatternLoopProcessor::AddPatToLoopListEx(m_pPatLoopList, m_pPattern, PatternEditSteps::kTolerance);
    m_pPatLoopList->SetModified(1);
    PatternEditSteps::NotifyLists(m_pPatList, m_pPatLoopList);
}

void AddPatternCommand::UnDo()
{
    m_pPatList->RemovePattern(m_pPattern);
    m_pPatList->SetModified(1);
    PatternLoopProcessor::DelPatFromLoopListEx(m_pPatLoopList, m_pPattern, PatternEditSteps::kTolerance);
    m_pPatLoopList->SetModified(1);
    PatternEditSteps::NotifyLists(m_pPatList, m_pPatLoopList);
}

} // namespace Quorvant
