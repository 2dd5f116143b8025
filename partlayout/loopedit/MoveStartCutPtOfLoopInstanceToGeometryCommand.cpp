/*
 * Moves start-cut points onto one pattern by two routes. Start cuts in m_pMoved have their
 * existing point edited in place, so plain values are saved for them; those in m_pReplaced have
 * whole objects exchanged, so pointers are saved. The constructor records both before anything
 * changes, and Do and UnDo run the same two steps with new or old data.
 */
#include "partlayout/loopedit/MoveStartCutPtOfLoopInstanceToGeometryCommand.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/editor/CutFeatureEditorText.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

PatternLoopStartCutListPtr OrEmpty(PatternLoopStartCutListPtr startCuts)
{
    // A null list becomes an empty one, so the loops can dereference it freely.
    return startCuts ? std::move(startCuts) : boost::make_shared<PatternLoopStartCutList>();
}

} // namespace

MoveStartCutPtOfLoopInstanceToGeometryCommand::MoveStartCutPtOfLoopInstanceToGeometryCommand(
    EditorData editorData, PatternLoopStartCutListPtr movedStartCuts, int64_t patternID,
    const PatternPosition& position, PatternLoopStartCutListPtr replacedStartCuts, IPatternLoopStartCutPtPtr point,
    ILeadInOutPtr leadIn, ILeadInOutPtr leadOut)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::ModifyStartPtName), std::move(editorData)),
      m_pMoved(OrEmpty(std::move(movedStartCuts))), m_newPlace{patternID, position},
      m_pReplaced(OrEmpty(std::move(replacedStartCuts)))
{
    for (const PatternLoopStartCutPtr& startCut : *m_pMoved) {
        // The id and position are copied out because Move later writes into this same point
        // object. Each start cut in this list must already have a point.
        IPatternLoopStartCutPtPtr const present = startCut->GetLoopStartCutPt();
        m_oldPlaces.push_back({present->GetStartPatternID(), present->GetPatternPosition()});
    }
    StartCutObjects const given{std::move(point), std::move(leadIn), std::move(leadOut)};
    for (const PatternLoopStartCutPtr& startCut : *m_pReplaced) {
        m_new.push_back(given.Clone());
        m_old.push_back(StartCutObjects::Of(*startCut));
    }
}

void MoveStartCutPtOfLoopInstanceToGeometryCommand::Do()
{
    // Repeats the one target for each start cut, so three start cuts give three equal places and
    // Move can index them just as it does m_oldPlaces.
    Move(std::vector<Place>(m_pMoved->size(), m_newPlace));
    StartCutObjects::Put(*m_pReplaced, m_new);
}

void MoveStartCutPtOfLoopInstanceToGeometryCommand::UnDo()
{
    Move(m_oldPlaces);
    StartCutObjects::Put(*m_pReplaced, m_old);
}

void MoveStartCutPtOfLoopInstanceToGeometryCommand::Move(const std::vector<Place>& places)
{
    for (size_t i = 0; i < m_pMoved->size(); ++i) {
        const PatternLoopStartCutPtr& startCut = m_pMoved->at(i);
        IPatternLoopStartCutPtPtr const point = startCut->GetLoopStartCutPt();
        point->SetStartPatternID(places[i].patternID);
        point->SetPatternPosition(places[i].position);
        startCut->SetModified(1);
    }
    // Updating after the loop means that all points already have their new places.
    PatternLoopStartCutDataProcessor::UpdateCache(m_pMoved);
}

} // namespace Quorvant
