/*
 * Collects the selection that a derived action works on. Button down starts a gesture in m_picker,
 * moves drag its second corner and look up the active pattern, and button up lets the picker merge
 * its finds into m_pSelPats. The prompt changes along with these steps, and drawing reads the same
 * members.
 */
#include "geometryfeature/editor/PreSelectPatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/editor/EditorText.h"
#include "geometryfeature/editor/SelectionDrawing.h"
#include "options/QVOptionInfo.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

PreSelectPatternAction::PreSelectPatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : GeometryFeatureActionBase(std::move(patterns), std::move(loops), std::move(viewPort))
    , m_pSelPats(boost::make_shared<PatternList>())
{
    m_iPromptID = EditorText::SelectGeometry;
}

PreSelectPatternAction::~PreSelectPatternAction() = default;

IPatternPtr PreSelectPatternAction::NearestTo(Point2D const& pt) const
{
    return m_pPatList ? m_pPatList->GetPatternClosestTo(pt, 1) : IPatternPtr();
}

int PreSelectPatternAction::LButtonDown(double& x, double& y)
{
    // A drag under way (state 1) is not restarted by another button down.
    if (m_picker.State() == 0 || m_picker.State() == 2) {
        m_picker.Begin(x, y);
        m_iPromptID = EditorText::SelectOtherCorner;
    }
    return 1;
}

int PreSelectPatternAction::LButtonUp(double& x, double& y)
{
    if (m_picker.State() != 1 || !m_pPatList)
        return 1;
    m_picker.Release(x, y, *m_pPatList, [this](Point2D const& p) { return NearestTo(p); },
        ValInputMgr::GetInstance()->IsInputCtrl() != 0, *m_pSelPats);
    // The prompt depends on the whole selection, not on the result of Release: a rectangle that
    // catches nothing still gives GeometrySelected when earlier picks remain.
    m_iPromptID = m_pSelPats->empty() ? EditorText::NothingSelected : EditorText::GeometrySelected;
    return 1;
}

int PreSelectPatternAction::MovePoint(double& x, double& y)
{
    m_pActivePat = NearestTo(Point2D(x, y));
    m_picker.Track(x, y);
    return 1;
}

int PreSelectPatternAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    GeometryFeatureActionBase::OnKeyDown(nChar, nRepCnt, nFlags);
    ValInputMgr* keys = ValInputMgr::GetInstance();
    // AppendMissing filters by id, so pressing Ctrl+A again adds nothing.
    if (m_pPatList && keys->IsInputCtrl() && keys->IsInputA(nChar))
        PatternPicker::AppendMissing(*m_pSelPats, *m_pPatList);
    return 1;
}

int PreSelectPatternAction::DrawBeforeFinish()
{
    SelectionDrawing::DrawPicking(m_pDrawer, m_picker, m_pActivePat, m_pSelPats);
    SelectionDrawing::DrawCursor(m_pDrawer, &CursorDrawer::DrawRectSelCursor);
    return 1;
}

} // namespace Quorvant
