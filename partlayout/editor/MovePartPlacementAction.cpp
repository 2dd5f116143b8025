/*
 * Supplies the carrying base class with what is particular to a move: the clone to carry, the
 * obstacles, the command and the guide line. The selected placements stay untouched while the
 * clone is carried, and MakeCommand brings the two together.
 */
#include "partlayout/editor/MovePartPlacementAction.h"

#include "basedata/DataText.h"
#include "drawwrapper/GlViewPort.h"
#include "options/QVOptionInfo.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/TransformPartPlacementCommand.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

const PartLayoutActionTable::Row kMovePartPlacementRow(MOVE_PARTPMT, CarryPartPlacementActionBase::RowOf<MovePartPlacementAction>());

} // namespace

MovePartPlacementAction::MovePartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                                 PartInstanceListPtr partInsts, PartPlacementListPtr intersectPartPmts,
                                                 PartPlacementListPtr selected, boost::shared_ptr<GlViewPort> viewPort,
                                                 IDisDetectBar* disDetectBar)
    : CarryPartPlacementActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts),
                                   std::move(intersectPartPmts), std::move(selected), std::move(viewPort),
                                   disDetectBar)
{
    // Called here and not left to the base constructor, during which virtual calls would not yet
    // reach the overrides of this class.
    Begin();
}

MovePartPlacementAction::~MovePartPlacementAction() = default;

int MovePartPlacementAction::GetActionType() const
{
    return MOVE_PARTPMT;
}

PartPlacementListPtr MovePartPlacementAction::BuildCarried() const
{
    // Recorded together with the clone, before anything moves; a box from (0, 0) to (100, 50)
    // gives (50, 25). The member is mutable because this method is const.
    m_startPt = m_pSelectedPartPmts->GetRectBox().GetCenterPt();
    return boost::dynamic_pointer_cast<PartPlacementList>(m_pSelectedPartPmts->Clone());
}

PartInstanceListPtr MovePartPlacementAction::BuildObstacles() const
{
    // Without this exclusion the carried parts would meet their own old positions as obstacles.
    return InstancesNotOf(*m_pPartInsts, *m_pSelectedPartPmts);
}

boost::shared_ptr<ICommand> MovePartPlacementAction::MakeCommand() const
{
    PartPlacementList const selected(*m_pSelectedPartPmts);
    return boost::make_shared<TransformPartPlacementCommand>(DataText::TranslateString(NameText), GetEditorData(),
                                                             m_pPartPmts, selected, *m_pMovPartPmts);
}

void MovePartPlacementAction::DrawGuide()
{
    // The former colour is read first and put back at the end, so that later drawing is not
    // affected by the guide colour.
    COLORREF old = 0;
    m_pDrawer->GetDrawColor(old);
    m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetGuideColor());
    m_pDrawer->DrawLinePoint2D(m_startPt.X(), m_startPt.Y(), m_basePt.X(), m_basePt.Y());
    m_pDrawer->SetDrawColor(old);
}

} // namespace Quorvant
