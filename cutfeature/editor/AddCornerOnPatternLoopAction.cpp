/*
 * Lets the user add corners to polygon loops by clicking near their control points. MovePoint
 * stores the loop and the corner point under the cursor, LButtonDown works from that stored pair,
 * and AddCorner builds the corner and wraps it in an undoable command. DrawBeforeFinish marks the
 * same stored point, so what is marked is what a click will use.
 */
#include "cutfeature/editor/AddCornerOnPatternLoopAction.h"

#include "cutfeature/editor/AddCornerOnPatternLoopCommand.h"
#include "cutfeature/editor/CornerAddCheck.h"
#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/CutFeatureWarning.h"
#include "cutfeature/editor/ICornerPanel.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "geometryfeature/editor/DrawStateSaver.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "uilib/CommandManager.h"
#include "uilib/ValInputMgr.h"
#include "utility/ColorSelector.h"

#include <boost/make_shared.hpp>


namespace Quorvant {

namespace {

constexpr double kMarkPixels = 10.0;

// Ties ADD_CORNER to a factory that hands on the four inputs this action takes. Making the row
// builds no action; that happens when the lambda is called.
const CutFeatureActionTable::Row kAddCornerOnPatternLoopRow(ADD_CORNER,
                                      [](CutFeatureActionInputs const& in) -> CutFeatureActionTable::ActionPtr {
                                          return boost::make_shared<AddCornerOnPatternLoopAction>(
                                              in.patterns, in.loops, in.features, in.viewPort);
                                      });

// Looked up anew on each call, not kept. The result is null when there is no current corner panel
// or it does not implement ICornerPanel, so callers must test it.
ICornerPanel* Panel()
{
    return dynamic_cast<ICornerPanel*>(CutFeaturePanelLink::Current(CutFeaturePanelKind::Corner));
}

} // namespace

AddCornerOnPatternLoopAction::AddCornerOnPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                                           PatternLoopCutFeatureListPtr features,
                                                           boost::shared_ptr<GlViewPort> viewPort)
    : CutFeatureEditBase(std::move(patterns), std::move(loops), std::move(features), std::move(viewPort))
{
    m_iPromptID = CutFeatureEditorText::SelectCornerPoint;
}

int AddCornerOnPatternLoopAction::GetActionType() const
{
    return ADD_CORNER;
}

int AddCornerOnPatternLoopAction::MovePoint(double& x, double& y)
{
    if (!m_pPatList || m_pPatList->empty() || !m_pPatLoopList)
        return 1;
    Point2D const cursor(x, y);
    IPatternPtr const pattern = m_pPatList->GetPatternClosestTo(cursor, 1);
    m_pActiveLoop = pattern ? m_pPatLoopList->FindLoopByPat(pattern) : IPatternLoopPtr();
    auto const polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(m_pActiveLoop);
    // The cast gives access to the control points, and the type test also turns away a loop of
    // that class with another type. Loop and point are cleared together so that a click cannot use
    // a corner left from an earlier loop.
    if (!polygon || m_pActiveLoop->GetLoopType() != LOOP_POLYGON) {
        m_pActiveLoop.reset();
        m_cornerPt.reset();
        return 1;
    }
    boost::shared_ptr<Point2DList> const points = polygon->GetCtrlPtList(1);
    // No distance limit is given, so a control point far from the cursor can still be the chosen
    // one.
    if (points && !points->empty())
        m_cornerPt = points->GetPtClosestTo(cursor);
    else
        m_cornerPt.reset();
    return 1;
}

// The click's own coordinates are ignored; MovePoint must have run first to set the corner point
// and its loop.
int AddCornerOnPatternLoopAction::LButtonDown(double&, double&)
{
    if (!m_cornerPt || !m_pActiveLoop) {
        CutFeatureWarning::Show(CutFeatureEditorText::SelectCornerPoint);
        return 1;
    }
    AddCorner();
    return 1;
}

void AddCornerOnPatternLoopAction::AddCorner()
{
    PatternLoopCutFeaturePtr const feature = m_pLoopFeatureList ? m_pLoopFeatureList->FindByPatternLoop(m_pActiveLoop)
                                                                : PatternLoopCutFeaturePtr();
    PatternLoopCornerPtr const loopCorners = feature ? feature->GetLoopCorner() : PatternLoopCornerPtr();
    if (!loopCorners || !loopCorners->GetCornerList())
        return; // a loop without features is passed over
    // Receives the id of the text to show when Build returns no corner.
    int refusal = 0;
    ICornerPtr const corner = CornerAddCheck::Build(
        *loopCorners, m_pActiveLoop, *m_cornerPt,
        [](tagCornerType& type, double& value) {
            ICornerPanel* const panel = Panel();
            if (!panel)
                CutFeaturePanelLink::WarnMissing(CutFeaturePanelKind::Corner); // no kind or value to add
            // Both outputs are filled even without a panel, with type 0 and value 0.0, so Build
            // does not read unset variables.
            type = panel ? panel->GetCornerType() : static_cast<tagCornerType>(0);
            value = panel ? panel->GetCornerVal() : 0.0;
        },
        refusal);
    if (!corner) {
        CutFeatureWarning::Show(refusal);
        return;
    }
    // The command is run here first and then handed to the manager, which makes the addition
    // undoable. A refused corner returns earlier and leaves no entry to undo.
    auto command = boost::make_shared<AddCornerOnPatternLoopCommand>(GetEditorData(), loopCorners, corner);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
}

int AddCornerOnPatternLoopAction::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    // Cancel only hides the panel. The stored loop and point stay, so a further click can still
    // add a corner.
    if (ValInputMgr::GetInstance()->IsInputCancel(nChar))
        if (ICornerPanel* const panel = Panel())
            panel->ShowBar(false, false);
    return 1;
}

int AddCornerOnPatternLoopAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    if (m_cornerPt) {
        // Scoped to this block, so that the colour set for the mark does not carry over to the
        // cross cursor drawn after it.
        DrawStateSaver keep(m_pDrawer);
        m_pDrawer->SetDrawColor(ColorSelector::GetColor(COLOR_LIGHT_RED));
        m_pDrawer->DrawRectPoint2D(m_cornerPt->X(), m_cornerPt->Y(), kMarkPixels, 1);
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
