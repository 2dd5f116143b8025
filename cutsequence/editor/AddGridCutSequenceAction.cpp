/*
 * Turns a click or a dragged window into one grid-cut command. Cursor moves keep two picks of
 * which at most one is set: the nearest placement while the button is up, the window's placements
 * while it is held. The release ignores its own coordinates, gathers the instances of the pick the
 * last move left, and builds only when its checks pass. The state number ties the handlers
 * together and also decides what is drawn.
 */
#include "cutsequence/editor/AddGridCutSequenceAction.h"

#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutsequence/GridCutSequenceManager.h"
#include "cutsequence/SequenceWarning.h"
#include "cutsequence/editor/AddGridCutSequenceCommand.h"
#include "cutsequence/editor/DrawPenGuard.h"
#include "cutsequence/editor/SeqActionType.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

namespace {

// Falls back to 0.0 when the placement, its cam data, the boundary feature or the tool is absent,
// so a grid can still be built without a known width.
double BoundaryToolWidth(const PartInstance& instance)
{
    PartPlacementPtr const placement = instance.GetPartPlacement();
    PartCamDataPtr const cam = placement ? placement->GetCamData() : PartCamDataPtr();
    PatternLoopCutFeaturePtr const boundary = cam ? cam->GetBoundaryLoopFeature() : PatternLoopCutFeaturePtr();
    return boundary && boundary->GetLoopTool() ? boundary->GetLoopTool()->GetToolWidth() : 0.0;
}

} // namespace

AddGridCutSequenceAction::AddGridCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                   ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort)),
      m_pWindowPmts(boost::make_shared<PartPlacementList>())
{
    m_iPromptID = PromptText;
}

AddGridCutSequenceAction::~AddGridCutSequenceAction() = default;

int AddGridCutSequenceAction::GetActionType() const
{
    return ADD_GRID_CUT_SEQUENCE;
}

// The corners come in drag order, so they are sorted here: a drag from (100, 50) to (20, 80) gives
// x 20 to 100 and y 50 to 80.
Rect2D AddGridCutSequenceAction::Window() const
{
    return Rect2D(std::min(m_corner1.X(), m_corner2.X()), std::max(m_corner1.X(), m_corner2.X()),
                  std::min(m_corner1.Y(), m_corner2.Y()), std::max(m_corner1.Y(), m_corner2.Y()));
}

int AddGridCutSequenceAction::LButtonDown(double& x, double& y)
{
    // A second press during a drag must not move the first corner.
    if (m_iState == 1)
        return 1;
    m_iState = 1;
    m_corner1 = m_corner2 = Point2D(x, y);
    return 1;
}

int AddGridCutSequenceAction::MovePoint(double& x, double& y)
{
    PartPlacementListPtr const placements = m_pPartLayoutData->GetPartPmts();
    if (m_iState == 1) {
        m_corner2 = Point2D(x, y);
        m_pWindowPmts = placements->GetPartPlacementInRect(Window());
        // PickedInstances falls back to the active placement when the window list is empty, so a
        // leftover here would turn an empty window into a pick.
        m_pActivePmt.reset();
    } else {
        m_pActivePmt = placements->GetPartPlacementClosestTo(Point2D(x, y));
        m_pWindowPmts = boost::make_shared<PartPlacementList>();
    }
    return 1;
}

int AddGridCutSequenceAction::LButtonUp(double&, double&)
{
    if (m_iState != 1)
        return 1;
    // Set before the checks, so that a refused release also ends the drag and the next press is
    // accepted.
    m_iState = 2;
    PartInstanceListPtr const instances = PickedInstances();
    if (!instances)
        return 1;
    if (!m_pCutSequences->GetCutSequencesByPartInstances(instances)->empty()) {
        SequenceWarning::Show(SequencedText);
        return 1;
    }
    // This check comes last because it needs a non-empty set of instances of one part, which
    // PickedInstances has ensured.
    if (!GridCutSequenceManager::CheckPartInsts_4_gridSeq(m_pConfigData.get(), m_pDrawer.get(), instances))
        return 1;
    BuildGrid(instances);
    return 1;
}

PartInstanceListPtr AddGridCutSequenceAction::PickedInstances() const
{
    PartInstanceListPtr const all = m_pPartLayoutData->GetPartInsts();
    auto instances = boost::make_shared<PartInstanceList>();
    if (!m_pWindowPmts->empty()) {
        // Counts different parts, not placements: three placements of one part pass, two
        // placements of two parts are refused.
        if (m_pWindowPmts->GetPartIDList()->size() > 1) {
            SequenceWarning::Show(SeveralPartsText);
            return PartInstanceListPtr();
        }
        for (PartPlacementPtr const& placement : *m_pWindowPmts) {
            // One placement can stand for several instances, and all of them go into the grid.
            PartInstanceListPtr const copies = all->GetPartInstanceByPartPlacement(placement);
            instances->insert(instances->end(), copies->begin(), copies->end());
        }
    } else if (m_pActivePmt) {
        PartInstanceListPtr const copies = all->GetPartInstanceByPartPlacement(m_pActivePmt);
        instances->insert(instances->end(), copies->begin(), copies->end());
    }
    // Also reached when a placement was picked but has no instances; the list returned below is
    // therefore never empty, which BuildGrid relies on when it takes the front.
    if (instances->empty()) {
        SequenceWarning::Show(NoPartText);
        return PartInstanceListPtr();
    }
    return instances;
}

void AddGridCutSequenceAction::BuildGrid(const PartInstanceListPtr& instances)
{
    // Must be worked out before Do, while the list does not yet end in the new grid.
    tagRectCorner const corner =
        GridCutSequenceManager::CalcStartCornerOfGridSeq(m_pCutSequences, m_pConfigData.get(), instances);
    auto const command = boost::make_shared<AddGridCutSequenceCommand>(GetEditorData(), m_pCutSequences, m_pConfigData,
                                                                       m_pPartLayoutData->GetPartInsts(), instances,
                                                                       corner, BoundaryToolWidth(*instances->front()));
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    RefreshCutNodes();
}

int AddGridCutSequenceAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    {
        // The inner block ends the guard's life before the cursor is drawn.
        DrawPenGuard const pen(m_pDrawer);
        PartPmtDrawer placements(m_pDrawer);
        if (m_iState == 1) {
            bool on = false;
            int factor = 1;
            unsigned short pattern = 0xFFFF;
            // Read first so that the same values can be put back after the rectangle; the
            // highlights are then drawn without the window's dashes.
            m_pDrawer->GetLineStipple(on, factor, pattern);
            m_pDrawer->SetLineStipple(true, WindowStippleFactor, WindowStipplePattern);
            m_pDrawer->DrawRect(m_corner1.X(), m_corner1.Y(), m_corner2.X(), m_corner2.Y());
            m_pDrawer->SetLineStipple(on, factor, pattern);
            for (PartPlacementPtr const& placement : *m_pWindowPmts)
                placements.DrawActivePartPlacement(placement.get());
        } else if (m_pActivePmt) {
            placements.DrawActivePartPlacement(m_pActivePmt.get());
        }
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
