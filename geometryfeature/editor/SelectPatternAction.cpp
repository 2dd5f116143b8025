/*
 * Runs plain selection: picking patterns, starting a grip edit, deleting, and keeping the property
 * pane in step. A button down first looks for a grip of a selected pattern and, failing that,
 * starts a pick that button up finishes. CheckGrip leaves its hit in m_pGripPt and m_pGripPat,
 * which StartGripEdit and the drawing read, so the two are set and cleared together. The pane is
 * given the shared selection pointer, not a copy of the list.
 */
#include "geometryfeature/editor/SelectPatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometrybase/Point2DList.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/editor/DeletePatternCommand.h"
#include "geometryfeature/editor/EditorText.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/IGripEditPatternAction.h"
#include "geometryfeature/editor/IPatternPropertyPane.h"
#include "geometryfeature/editor/PatternEditSteps.h"
#include "geometryfeature/editor/SelectionDrawing.h"
#include "geometryfeature/editor/SnapPtDrawer.h"
#include "options/QVOptionInfo.h"
#include "uilib/CommandManager.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {
namespace {

// Nothing below refers to this object again; constructing it is its whole use, pairing EDIT_SELECT
// with a factory for this action.
const GeometryActionTable::EditRow kSelectRow(EDIT_SELECT,
    GeometryActionTable::ConstructWithoutPreselection<SelectPatternAction>());

// Membership goes by id, not by pointer. A null pattern counts as absent, so UpdateForUndoRedo
// drops null entries as well.
bool InList(PatternList const& list, IPatternPtr const& pattern)
{
    return pattern && list.GetPatternFromID(pattern->GetID());
}

} // namespace

SelectPatternAction::SelectPatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : GeometryFeatureActionBase(std::move(patterns), std::move(loops), std::move(viewPort))
    , m_pSelPats(boost::make_shared<PatternList>())
{
    m_iDrawAssistor = 0;
    m_iPromptID = EditorText::SelectGeometry;
}

SelectPatternAction::~SelectPatternAction() = default;

int SelectPatternAction::GetActionType() const
{
    return kActionType;
}

IPatternPtr SelectPatternAction::NearestTo(Point2D const& pt) const
{
    if (!m_pPatternLoopList)
        return {};
    // The call needs this variable, but its value is not read afterwards.
    double distance = -1;
    return m_pPatternLoopList->GetClosestPat(pt, distance);
}

bool SelectPatternAction::CheckGrip(double x, double y)
{
    // Clearing first means that a miss also forgets the previous grip, so its highlight goes when
    // the cursor leaves it.
    m_pGripPt.reset();
    m_pGripPat.reset();
    if (!m_pDrawer)
        return false;
    double capture = kCapturePixels;
    // DToW converts the pixel radius in place to the units of x and y, so the capture area keeps
    // its size on screen at any zoom.
    m_pDrawer->DToW(capture);
    for (IPatternPtr const& pattern : *m_pSelPats) {
        Point2DList points;
        pattern->GetSnapPoints(points);
        for (Point2D const& p : points) {
            // The first point within reach wins, not the closest, so the order of the selection
            // decides between overlapping grips. With a capture of 5, an offset of (3, 3) hits at
            // about 4.24, while (3, 4) is exactly 5 and misses.
            if (std::hypot(p.X() - x, p.Y() - y) < capture) {
                m_pGripPt = boost::make_shared<Point2D>(p);
                m_pGripPat = pattern;
                return true;
            }
        }
    }
    return false;
}

// Call this only after CheckGrip returned true, since both grip members are dereferenced
// unchecked. If the pattern type has no row, or its action takes no grip, this action stays in
// charge.
void SelectPatternAction::StartGripEdit()
{
    // The pattern that owns the grip is edited, not the one nearest the cursor: where shapes
    // touch, the nearest one may be another shape, whose action would not know the grip.
    GeometryActionTable::Create const* row = GeometryActionTable::FindGripRow(m_pGripPat->GetPatternType());
    if (!row)
        return;
    boost::shared_ptr<IAction> action = (*row)(m_pPatList, m_pPatternLoopList, m_pDrawer);
    auto grip = boost::dynamic_pointer_cast<IGripEditPatternAction>(action);
    if (!grip)
        return;
    // Named only once the cast has succeeded. Both pointers share one object, so the pattern and
    // grip set below reach the successor.
    m_pNextAction = action;
    grip->SetEditPattern(m_pGripPat);
    grip->SetGripPoint(*m_pGripPt);
}

int SelectPatternAction::LButtonDown(double& x, double& y)
{
    // The grip is looked up again at the click position instead of relying on the last move. A hit
    // ends the handling even when StartGripEdit finds no action, so no rectangle starts on a grip.
    if (!m_pSelPats->empty() && CheckGrip(x, y)) {
        StartGripEdit();
        return 1;
    }
    if (m_picker.State() == 0 || m_picker.State() == 2) {
        m_picker.Begin(x, y);
        m_iPromptID = EditorText::SelectOtherCorner;
    }
    return 1;
}

int SelectPatternAction::LButtonUp(double& x, double& y)
{
    if (m_picker.State() != 1)
        return 1;
    const bool found = m_pPatList
        && m_picker.Release(x, y, *m_pPatList, [this](Point2D const& p) { return NearestTo(p); },
            ValInputMgr::GetInstance()->IsInputCtrl() != 0, *m_pSelPats);
    // Release would have ended state 1, but it is skipped without a pattern list; left open, the
    // rectangle would go on following the cursor.
    if (!m_pPatList)
        m_picker.SetState(0);
    m_iPromptID = EditorText::SelectGeometry;
    // A miss leaves the selection as it was, so the pane has nothing new to show.
    if (found)
        FillPane();
    return 1;
}

int SelectPatternAction::LButtonDBClk(double& x, double& y)
{
    // A double click picks nothing itself. State 2 closes a drag begun by its presses, so the
    // button up that follows falls through LButtonUp without a second pick.
    m_picker.SetState(2);
    m_picker.SetCorners(x, y);
    m_iPromptID = EditorText::SelectGeometry;
    FillPane();
    return 1;
}

int SelectPatternAction::MovePoint(double& x, double& y)
{
    m_pActivePat = NearestTo(Point2D(x, y));
    m_picker.Track(x, y);
    if (!m_pSelPats->empty())
        CheckGrip(x, y);
    return 1;
}

int SelectPatternAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    GeometryFeatureActionBase::OnKeyDown(nChar, nRepCnt, nFlags);
    if (ValInputMgr::GetInstance()->IsInputDel(nChar) && !m_pSelPats->empty())
        DeleteSelection();
    return 1;
}

void SelectPatternAction::DeleteSelection()
{
    if (!m_pPatList || !m_pPatternLoopList)
        return;
    PatternListPtr const deleted = PatternEditSteps::WithUnsharedControls(*m_pSelPats, *m_pPatList);
    auto command = boost::make_shared<DeletePatternCommand>(GetEditorData(), m_pPatList, m_pPatternLoopList, deleted);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    m_pSelPats->clear();
    // Nothing deleted stays highlighted or grippable.
    if (m_pActivePat && !InList(*m_pPatList, m_pActivePat))
        m_pActivePat.reset();
    m_pGripPt.reset();
    m_pGripPat.reset();
    PatternPaneLink::Current()->ShowPane(false, false, false);
}

int SelectPatternAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    SelectionDrawing::DrawPicking(m_pDrawer, m_picker, m_pActivePat, m_pSelPats);
    SnapPtDrawer snaps(m_pDrawer);
    snaps.DrawPatListCtrlPt(m_pSelPats);
    if (m_pGripPt)
        snaps.DrawSnapPt(m_pGripPt, QVOptionInfo::GetInstance()->GetDisplayParam()->GetActivePatColor());
    SelectionDrawing::DrawCursor(m_pDrawer, &CursorDrawer::DrawAimSelCursor);
    return 1;
}

void SelectPatternAction::UpdateForUndoRedo()
{
    PatternPaneLink::Current()->ShowPane(false, false, true);
    if (!m_pPatList)
        return;
    if (m_pActivePat && !InList(*m_pPatList, m_pActivePat))
        m_pActivePat.reset();
    if (m_pGripPat && !InList(*m_pPatList, m_pGripPat)) {
        m_pGripPat.reset();
        m_pGripPt.reset();
    }
    std::erase_if(*m_pSelPats, [this](IPatternPtr const& p) { return !InList(*m_pPatList, p); });
}

void SelectPatternAction::SelectPats(int show, PatternListPtr patterns)
{
    m_pSelPats = patterns ? std::move(patterns) : boost::make_shared<PatternList>();
    m_picker.SetState(2);
    const std::shared_ptr<IPatternPropertyPane> pane = PatternPaneLink::Current();
    if (show && !pane->IsPaneVisible())
        pane->ShowPane(true, false, true);
    if (pane->IsPaneVisible())
        pane->DisplayPatProp(m_pPatternLoopList, m_pSelPats);
}

void SelectPatternAction::FillPane()
{
    PatternPaneLink::Current()->DisplayPatProp(m_pPatternLoopList, m_pSelPats);
}

} // namespace Quorvant
