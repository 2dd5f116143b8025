/*
 * Adds an array to the part and takes it out again by editing two shared lists in step, the
 * pattern list and the loop list. Do exchanges the control pattern's loop for the array's and UnDo
 * exchanges them back. Both notify only when the two lists agree again and carry their modified
 * marks.
 */
#include "geometryfeature/editor/AddArrayPatternCommand.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/PatternEditSteps.h"

namespace Quorvant {

AddArrayPatternCommand::AddArrayPatternCommand(EditorData editorData, PatternListPtr patterns,
                                               PatternLoopListPtr loops, IArrayPatternPtr array, IPatternPtr control)
    : CommandBase(GeometryText::TranslateString(GeometryText::ArrayPatternName), std::move(editorData)),
      m_pPatList(std::move(patterns)), m_pPatLoopList(std::move(loops)), m_pArrayPat(std::move(array)),
      m_pCtrlPat(std::move(control))
{
}

void AddArrayPatternCommand::Do()
{
    constexpr double tol = PatternEditSteps::kTolerance;
    // Set before UpdateCache, so that the cache refresh already sees the pattern the array
    // repeats.
    m_pArrayPat->SetControlPat(m_pCtrlPat);
    m_pArrayPat->UpdateCache();
    m_pPatList->push_back(m_pArrayPat);
    PatternLoopProcessor::AddPatToLoopListEx(m_pPatLoopList, m_pArrayPat, tol);
    m_pCtrlPat->SetBeControlPat(m_pArrayPat);
    PatternLoopProcessor::DelPatFromLoopListEx(m_pPatLoopList, m_pCtrlPat, tol);
    // Patterns came and went: the part must be saved again, also after an undo.
    PatternEditSteps::MarkModified(m_pPatList, m_pPatLoopList);
    PatternEditSteps::NotifyLists(m_pPatList, m_pPatLoopList);
}

void AddArrayPatternCommand::UnDo()
{
    constexpr double tol = PatternEditSteps::kTolerance;
    m_pPatList->RemovePattern(m_pArrayPat);
    PatternLoopProcessor::DelPatFromLoopListEx(m_pPatLoopList, m_pArrayPat, tol);
    // The empty pointer clears the mark that Do set on the control pattern. Only this side of the
    // link is cut, since the array needs its own side again for a redo.
    m_pCtrlPat->SetBeControlPat(IPatternPtr());
    PatternLoopProcessor::AddPatToLoopListEx(m_pPatLoopList, m_pCtrlPat, tol);
    PatternEditSteps::MarkModified(m_pPatList, m_pPatLoopList);
    PatternEditSteps::NotifyLists(m_pPatList, m_pPatLoopList);
}

} // namespace Quorvant
