/*
 * Turns a finished drawing or grip edit into an undoable command and watches for an undo or redo
 * that removes the edited pattern. Both finishing paths run the command first, then file it, then
 * name selection as the successor. m_iGrip separates the two modes: above 0 a grip is being
 * dragged, otherwise a new shape is being drawn.
 */
#include "geometryfeature/editor/GripEditPatternActionBase.h"

#include "geometrybase/Point2DList.h"
#include "geometryfeature/editor/AddPatternCommand.h"
#include "geometryfeature/editor/GripEditCommand.h"
#include "geometryfeature/editor/SelectPatternAction.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

GripEditPatternActionBase::GripEditPatternActionBase() = default;

GripEditPatternActionBase::GripEditPatternActionBase(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : GeometryFeatureActionBase(std::move(patterns), std::move(loops), std::move(viewPort))
{
}

GripEditPatternActionBase::~GripEditPatternActionBase() = default;

void GripEditPatternActionBase::UpdateForUndoRedo()
{
    if (m_iGrip <= 0 || !m_pEditPat || !m_pPatList)
        return;
    if (!m_pPatList->GetPatternFromID(m_pEditPat->GetID()))
        m_pNextAction = boost::make_shared<SelectPatternAction>(m_pPatList, m_pPatternLoopList, m_pDrawer);
}

void GripEditPatternActionBase::AddNewPattern(IPatternPtr pattern)
{
    auto command = boost::make_shared<AddPatternCommand>(GetEditorData(), m_pPatList, m_pPatternLoopList, pattern);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    SwitchToSelectAction(std::move(pattern));
}

void GripEditPatternActionBase::CommitGripEdit(IPatternPtr shape)
{
    if (!m_pEditPat)
        return;
    auto command = boost::make_shared<GripEditCommand>(GetEditorData(), std::move(shape), m_pPatternLoopList, m_pEditPat);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    // The command exchanges its own copies of the pointers, so m_pEditPat still names the part's
    // pattern, now with the new shape.
    SwitchToSelectAction(m_pEditPat);
}

int GripEditPatternActionBase::FindSnapPoint(Point2D const& point) const
{
    if (!m_pEditPat)
        return -1;
    Point2DList snaps;
    m_pEditPat->GetSnapPoints(snaps);
    for (size_t i = 0; i < snaps.size(); ++i) {
        // The first match wins. Differences of 0.00003 and 0.00004 add up to 0.00007 and match;
        // 0.00008 in both directions gives 0.00016 and does not.
        if (snaps[i].IsEqual(point, 1e-4))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace Quorvant
