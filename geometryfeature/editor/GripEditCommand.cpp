/*
 * Runs do and undo through the same exchange, called with its two slots swapped, so each run
 * leaves the members ready for the opposite one.
 */
#include "geometryfeature/editor/GripEditCommand.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/PatternEditSteps.h"

namespace Quorvant {

GripEditCommand::GripEditCommand(EditorData editorData, IPatternPtr shape, PatternLoopListPtr loops, IPatternPtr live)
    : CommandBase(GeometryText::TranslateString(GeometryText::GripEditName), std::move(editorData)),
      m_pOtherPat(std::move(shape)), m_pPatLoopList(std::move(loops)), m_pLivePat(std::move(live))
{
}

void GripEditCommand::Do()
{
    Trade(m_pLivePat, m_pOtherPat);
}

void GripEditCommand::UnDo()
{
    Trade(m_pOtherPat, m_pLivePat);
}

void GripEditCommand::Trade(IPatternPtr& liveSlot, IPatternPtr& shapeSlot)
{
    IPatternPtr const live = liveSlot;
    // The clone must be taken before UpdateFrom overwrites the shape. With shape A live and B
    // waiting, Do leaves B in the live object and a clone of A in m_pLivePat; UnDo then writes A
    // back and keeps a clone of B.
    IPatternPtr const before = PatternEditSteps::ClonePattern(live);
    live->UpdateFrom(shapeSlot);
    live->UpdateCache();
    live->SetModified(1);
    shapeSlot = live;
    PatternLoopProcessor::ChangePatInLoopList(m_pPatLoopList, PatternEditSteps::ListOf(live));
    liveSlot = before;
    // Observers are told last, once shape, loops and slots agree.
    live->NotifyAllObserver(-1);
    m_pPatLoopList->NotifyAllObserver(-1);
}

} // namespace Quorvant
