/*
 * Exchanges one standard shape for the pieces it decomposes into, in the pattern list and the loop
 * list together. Do keeps the pieces it made in m_pPieces, and UnDo takes out those same pieces
 * before the shape returns. The command holds the shape throughout, which keeps it alive while it
 * is in neither list.
 */
#include "geometryfeature/editor/ExplodeStdPatternCommand.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/PatternDecomposer.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/PatternEditSteps.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

ExplodeStdPatternCommand::ExplodeStdPatternCommand(EditorData editorData, PatternListPtr patterns,
                                                   PatternLoopListPtr loops, IPatternPtr pattern)
    : CommandBase(GeometryText::TranslateString(GeometryText::ExplodeStdPatternName), std::move(editorData)),
      m_pPatList(std::move(patterns)), m_pPatLoopList(std::move(loops)), m_pStdPat(std::move(pattern)),
      m_pPieces(boost::make_shared<PatternList>())
{
}

void ExplodeStdPatternCommand::Do()
{
    constexpr double tol = PatternEditSteps::kTolerance;
    // The shape and its loop leave first, so the pieces, which follow the same outline, are not
    // joined into loops while the old one is still there.
    m_pPatList->RemovePattern(m_pStdPat);
    PatternLoopProcessor::DelPatFromLoopListEx(m_pPatLoopList, m_pStdPat, tol);
    m_pPieces = PatternDecomposer::DecomposeStdPat(*m_pStdPat);
    m_pPieces->UpdateCache();
    for (IPatternPtr const& piece : *m_pPieces) {
        m_pPatList->push_back(piece);
        PatternLoopProcessor::AddPatToLoopList(m_pPatLoopList, piece, tol);
    }
    PatternLoopProcessor::UpdateCache(m_pPatLoopList);
    PatternEditSteps::MarkModified(m_pPatList, m_pPatLoopList);
    PatternEditSteps::NotifyLists(m_pPatList, m_pPatLoopList);
}

void ExplodeStdPatternCommand::UnDo()
{
    constexpr double tol = PatternEditSteps::kTolerance;
    // For the same reason the pieces go before the shape comes back. The loops are removed with
    // the tolerance they were added with.
    for (IPatternPtr const& piece : *m_pPieces) {
        m_pPatList->RemovePattern(piece);
        PatternLoopProcessor::DelPatFromLoopList(m_pPatLoopList, piece, tol);
    }
    PatternLoopProcessor::UpdateCache(m_pPatLoopList);
    m_pPatList->push_back(m_pStdPat);
    PatternLoopProcessor::AddPatToLoopListEx(m_pPatLoopList, m_pStdPat, tol);
    PatternEditSteps::MarkModified(m_pPatList, m_pPatLoopList);
    PatternEditSteps::NotifyLists(m_pPatList, m_pPatLoopList);
}

} // namespace Quorvant
