/*
 * Prepares both states of a start-cut move when it is built, so that Do and UnDo only have to
 * install one prepared vector or the other, matched to the start cuts by index.
 */
#include "partlayout/loopedit/MoveStartCutPtOfLoopInstanceToCornerCommand.h"

#include "cutfeature/editor/CutFeatureEditorText.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

MoveStartCutPtOfLoopInstanceToCornerCommand::MoveStartCutPtOfLoopInstanceToCornerCommand(
    EditorData editorData, PatternLoopStartCutListPtr startCuts, IPatternLoopStartCutPtPtr point, ILeadInOutPtr leadIn,
    ILeadInOutPtr leadOut)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::ModifyStartPtName), std::move(editorData)),
      m_pStartCuts(startCuts ? std::move(startCuts) : boost::make_shared<PatternLoopStartCutList>())
{
    StartCutObjects const given{std::move(point), std::move(leadIn), std::move(leadOut)};
    for (const PatternLoopStartCutPtr& startCut : *m_pStartCuts) {
        // Cloning per start cut keeps a later change to one point or lead from reaching the
        // others. The point and both leads must be non-null once the list has an entry.
        m_new.push_back(given.Clone());
        m_old.push_back(StartCutObjects::Of(*startCut));
    }
}

} // namespace Quorvant
