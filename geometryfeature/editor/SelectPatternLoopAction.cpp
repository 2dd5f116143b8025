/*
 * Displays the loop handed in through SelectLoop. The mouse handlers report 1 and leave the state
 * alone, and the cancel key ends the display by naming a successor in m_pNextAction.
 * DrawBeforeFinish paints the loop first and the cursor over it, borrowing the viewport's colour
 * and raster mode in between.
 */
#include "geometryfeature/editor/SelectPatternLoopAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometrybase/Matrix2D.h"
#include "options/QVOptionInfo.h"
#include "uilib/DummyAction.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

SelectPatternLoopAction::SelectPatternLoopAction(PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort)
    : GeometryFeatureActionBase(PatternListPtr(), std::move(loops), std::move(viewPort))
    , m_pLoopDrawer(boost::make_shared<PatternLoopDrawer>(m_pDrawer))
{
    m_iDrawAssistor = 0;
}

SelectPatternLoopAction::~SelectPatternLoopAction() = default;

int SelectPatternLoopAction::GetActionType() const
{
    return kActionType;
}

int SelectPatternLoopAction::LButtonDown(double&, double&)
{
    return 1;
}

int SelectPatternLoopAction::LButtonUp(double&, double&)
{
    return 1;
}

int SelectPatternLoopAction::MovePoint(double&, double&)
{
    return 1;
}

int SelectPatternLoopAction::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    if (ValInputMgr::GetInstance()->IsInputCancel(nChar))
        m_pNextAction = boost::make_shared<DummyAction>(m_pDrawer);
    return 1;
}

int SelectPatternLoopAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    COLORREF colour = 0;
    // Each getter tells whether it knows the current value; only a known value is put back, so the
    // initial 0 and ROP_NORMAL never reach the viewport as if they had been read from it.
    const bool knownColour = m_pDrawer->GetDrawColor(colour);
    tagRopMode rop = ROP_NORMAL;
    const bool knownRop = m_pDrawer->GetROP(rop);
    if (m_pPatLoop) {
        m_pDrawer->SetROP(ROP_COPY);
        m_pDrawer->SetLineWidth(2);
        m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetSelectPatColor());
        m_pLoopDrawer->DrawPatternLoop(m_pPatLoop, Matrix2D());
        m_pDrawer->SetLineWidth(1);
    }
    if (knownRop)
        m_pDrawer->SetROP(rop);
    if (knownColour)
        m_pDrawer->SetDrawColor(colour);
    // Drawn after the restore, so the cursor does not inherit the selection colour or ROP_COPY.
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

void SelectPatternLoopAction::SelectLoop(IPatternLoopPtr loop)
{
    // The loop is shared, not copied; an empty pointer leaves just the cursor.
    m_pPatLoop = std::move(loop);
}

} // namespace Quorvant
