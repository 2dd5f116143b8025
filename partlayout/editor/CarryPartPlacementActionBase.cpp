/*
 * Runs an edit in two phases told apart by IsCarrying: until both the selection and the carried
 * list hold placements, mouse input and drawing go to the pre-selection; afterwards they act on
 * the carried placements. StartCarry makes the switch, called from Begin for a selection handed
 * over or from LButtonUp after a pick. The deriving class supplies the carried list, the obstacles
 * and the command through virtual methods, so it has to call Begin itself.
 */
#include "partlayout/editor/CarryPartPlacementActionBase.h"

#include "geometrybase/CursorDrawer.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "uilib/ICommand.h"

namespace Quorvant {

CarryPartPlacementActionBase::CarryPartPlacementActionBase(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                                           PartInstanceListPtr partInsts,
                                                           PartPlacementListPtr intersectPartPmts,
                                                           PartPlacementListPtr selected,
                                                           boost::shared_ptr<GlViewPort> viewPort,
                                                           IDisDetectBar* disDetectBar)
    : PreSelectPartPlacementAction(std::move(matSize), std::move(partPmts), std::move(partInsts),
                                   std::move(intersectPartPmts), std::move(viewPort), disDetectBar)
{
    SetSelectedPartPmts(std::move(selected));
    SetDisDetectBar(disDetectBar);
}

CarryPartPlacementActionBase::~CarryPartPlacementActionBase() = default;

// Not called from this class's own constructor, because it needs the deriving class's overrides
// (SelectPrompt, BuildCarried and others), which virtual calls cannot reach while this base is
// still being constructed.
void CarryPartPlacementActionBase::Begin()
{
    if (m_pSelectedPartPmts->empty())
        m_iPromptID = SelectPrompt();
    else
        StartCarry();
}

void CarryPartPlacementActionBase::StartCarry()
{
    m_pMovPartPmts = BuildCarried();
    StartCarrying(PartLayoutActionBase::m_pMatSize, BuildObstacles(), m_pDisDetectDlg);
    m_iPromptID = CarryPrompt();
}

int CarryPartPlacementActionBase::LButtonDown(double& x, double& y)
{
    if (!IsCarrying())
        return PreSelectPartPlacementAction::LButtonDown(x, y);
    // The click's x and y are not used here; the placements go down where earlier moves and turns
    // left them.
    CommitPlacementEdit(MakeCommand(), SendsThirdNotice());
    SendMessage2EnterPartPlacementSelectAction(PlacedAfterwards());
    return 1;
}

int CarryPartPlacementActionBase::LButtonUp(double& x, double& y)
{
    if (IsCarrying())
        return 1;
    PreSelectPartPlacementAction::LButtonUp(x, y);
    // The release that completes a pick starts the carrying, so placing takes a further press.
    if (!m_pSelectedPartPmts->empty())
        StartCarry();
    return 1;
}

int CarryPartPlacementActionBase::MovePoint(double& x, double& y)
{
    if (!IsCarrying())
        return PreSelectPartPlacementAction::MovePoint(x, y);
    MovePartsToPt(Point2D(x, y));
    return 1;
}

int CarryPartPlacementActionBase::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    if (IsCarrying())
        RotateOnKey(nChar);
    return PreSelectPartPlacementAction::OnKeyDown(nChar, nRepCnt, nFlags);
}

int CarryPartPlacementActionBase::DrawBeforeFinish()
{
    if (!IsCarrying())
        return PreSelectPartPlacementAction::DrawBeforeFinish();
    if (!m_pDrawer)
        return 0;
    PartPmtDrawer drawer(m_pDrawer);
    drawer.DrawSelectedPartPlacements(m_pSelectedPartPmts.get());
    DrawGuide();
    DrawMovPartPmts(drawer);
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 0;
}

} // namespace Quorvant
