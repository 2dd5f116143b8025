/*
 * Supplies the rotation for a two-click transform whose selection handling lives in the base
 * classes. From the base point, the reference point and the current point it computes one matrix,
 * and the transform state decides which prompt and which graphics are shown. A ready selection can
 * be handed in at construction, in which case the first prompt asks for the base point.
 */
#include "partlayout/editor/RotatePartPlacementAction.h"

#include "basedata/DataText.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/model/PartPmtDrawer.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {

// Without an editor in the inputs the action gets a null bar pointer.
const PartLayoutActionTable::Row kRotatePartPlacementRow(
    ROTATE_PARTPMT, {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
                         return boost::make_shared<RotatePartPlacementAction>(
                             in.matSize, in.partPmts, in.partInsts, in.intersectPartPmts, in.selectedPartPmts,
                             in.viewPort, in.editor ? in.editor->GetOrCreate_DisDetectDlg() : nullptr);
                     },
                     {}});

// The direction angle of the vector from `from` to `to`; 0 for a zero vector.
double DirectionAngle(const Point2D& from, const Point2D& to)
{
    double const dx = to.X() - from.X();
    double const dy = to.Y() - from.Y();
    return dx == 0 && dy == 0 ? 0.0 : std::atan2(dy, dx);
}

} // namespace

RotatePartPlacementAction::RotatePartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                                     PartInstanceListPtr partInsts,
                                                     PartPlacementListPtr intersectPartPmts,
                                                     PartPlacementListPtr selected,
                                                     boost::shared_ptr<GlViewPort> viewPort,
                                                     IDisDetectBar* disDetectBar)
    : TransformPartPlacementActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts),
                                       std::move(intersectPartPmts), std::move(viewPort), disDetectBar)
{
    SetSelectedPartPmts(std::move(selected));
    // The member is tested after the setter has replaced a null list by an empty one; the argument
    // cannot be used here, as it has been moved from.
    m_iPromptID = m_pSelectedPartPmts->empty() ? SelectPrompt : BasePointPrompt;
}

RotatePartPlacementAction::~RotatePartPlacementAction() = default;

int RotatePartPlacementAction::GetActionType() const
{
    return ROTATE_PARTPMT;
}

void RotatePartPlacementAction::UpdateTransformMat()
{
    // Started afresh on each call, so the turn does not add up over successive pointer moves.
    m_transMat = Matrix2D();
    // With base (0, 0), reference (1, 0) and pointer (0, 2) the angles are pi/2 and 0, so the turn
    // is pi/2. The difference may exceed a half turn: from 170 to -170 degrees it is -340, which
    // ends in the same position as +20.
    m_transMat.RotateBy(m_basePt, DirectionAngle(m_basePt, m_curPt) - DirectionAngle(m_basePt, m_refPt));
}

std::string RotatePartPlacementAction::GetTransformName() const
{
    return DataText::TranslateString(NameText);
}

int RotatePartPlacementAction::GetTransformPromptID() const
{
    // States 0 and 2 both ask for a base point; a state outside 0 to 2 yields -1.
    switch (m_iTransState) {
    case 0:
    case 2:
        return BasePointPrompt;
    case 1:
        return AnglePrompt;
    default:
        return -1;
    }
}

int RotatePartPlacementAction::DrawBeforeFinish()
{
    // While nothing is selected the action is still picking, so the box, the candidates and the
    // aim cursor come from the base class.
    if (m_pSelectedPartPmts->empty())
        return PreSelectPartPlacementAction::DrawBeforeFinish();
    if (!m_pDrawer)
        return 0;
    PartPmtDrawer drawer(m_pDrawer);
    drawer.DrawSelectedPartPlacements(m_pSelectedPartPmts.get());
    if (m_iTransState == 1) {
        COLORREF old = 0;
        m_pDrawer->GetDrawColor(old);
        m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetGuideColor());
        m_pDrawer->DrawLinePoint2D(m_basePt.X(), m_basePt.Y(), m_curPt.X(), m_curPt.Y());
        // Put back before the copies are drawn, so the guide colour does not carry over to them.
        m_pDrawer->SetDrawColor(old);
        drawer.DrawPartPlacements(m_pNewPartPmts.get());
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 0;
}

} // namespace Quorvant
