/*
 * Swaps an array for its decomposed pieces in the pattern list and the loop list, and swaps it
 * back on undo. Do records what UnDo needs: the pieces, the control pattern if it left with the
 * array, and the control hand-overs. UnDo therefore relies on the Do just before it.
 */
#include "geometryfeature/editor/ExplodeArrayPatternCommand.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/PatternDecomposer.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/PatternEditSteps.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

ExplodeArrayPatternCommand::ExplodeArrayPatternCommand(EditorData editorData, PatternListPtr patterns,
                                                       PatternLoopListPtr loops, IArrayPatternPtr array)
    : CommandBase(GeometryText::TranslateString(GeometryText::ExplodeArrayPatternName), std::move(editorData)),
      m_pPatList(std::move(patterns)), m_pPatLoopList(std::move(loops)), m_pArrayPat(std::move(array)),
      m_pPieces(boost::make_shared<PatternList>())
{
}

void ExplodeArrayPatternCommand::Do()
{
    constexpr double tol = PatternEditSteps::kTolerance;
    // Worked out afresh at every Do. Null means that the control pattern stays in the part, so Do
    // does not remove it and UnDo does not add it a second time.
    m_pCtrlPat = m_pArrayPat->GetControlPat();
    if (PatternEditSteps::ControlSharedInPart(m_pCtrlPat, m_pArrayPat, *m_pPatList))
        m_pCtrlPat.reset();
    m_pPieces = PatternDecomposer::DecomposeGridPat(m_pArrayPat);
    m_pPieces->UpdateCache();
    for (IPatternPtr const& piece : *m_pPieces) {
        m_pPatList->push_back(piece);
        PatternLoopProcessor::AddPatToLoopList(m_pPatLoopList, piece, tol);
    }
    PatternLoopProcessor::UpdateCache(m_pPatLoopList);
    if (m_pCtrlPat)
        m_pPatList->RemovePattern(m_pCtrlPat);
    m_pPatList->RemovePattern(m_pArrayPat);
    m_handOvers = PatternEditSteps::HandOverControls(*m_pPatList, *PatternEditSteps::ListOf(m_pArrayPat));
    PatternLoopProcessor::DelPatFromLoopListEx(m_pPatLoopList, m_pArrayPat, tol);
    PatternEditSteps::MarkModified(m_pPatList, m_pPatLoopList);
    PatternEditSteps::NotifyLists(m_pPatList, m_pPatLoopList);
}

void ExplodeArrayPatternCommand::UnDo()
{
    constexpr double tol = PatternEditSteps::kTolerance;
    for (IPatternPtr const& piece : *m_pPieces) {
        m_pPatList->RemovePattern(piece);
        PatternLoopProcessor::DelPatFromLoopList(m_pPatLoopList, piece, tol);
    }
    PatternLoopProcessor::UpdateCache(m_pPatLoopList);
    // Mirrors Do, which hands the controls over after the array and its control pattern have left:
    // here they are given back before those two return.
    PatternEditSteps::RestoreControls(m_handOvers);
    m_handOvers.clear();
    if (m_pCtrlPat)
        m_pPatList->push_back(m_pCtrlPat);
    m_pPatList->push_back(m_pArrayPat);
    PatternLoopProcessor::AddPatToLoopListEx(m_pPatLoopList, m_pArrayPat, tol);
    PatternEditSteps::MarkModified(m_pPatList, m_pPatLoopList);
    PatternEditSteps::NotifyLists(m_pPatList, m_pPatLoopList);
}

} // namespace Quorvant
