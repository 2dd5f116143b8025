/*
 * Runs the click and move cycle shared by the array actions and leaves the geometry to virtual
 * methods. In drawing, MovePoint finds the hovered pattern, LButtonDown makes it the control
 * pattern, and later input goes to FollowCursor and TakeClick until Finish builds the array and
 * runs the command. In grip editing, TakeEditPattern has to store the pattern first; then moves go
 * to DragGrip and a click commits. A grip number above 0 selects grip editing, otherwise
 * m_iDrawStep decides.
 */
#include "geometryfeature/editor/EditArrayPatternActionBase.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometrybase/Matrix2D.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/editor/AddArrayPatternCommand.h"
#include "geometryfeature/editor/PatternDrawer.h"
#include "uilib/CommandManager.h"
#include "utility/MathEx.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {
constexpr int kNotStandard = 12440; // "Please select a standard pattern."
} // namespace

EditArrayPatternActionBase::EditArrayPatternActionBase() = default;

EditArrayPatternActionBase::EditArrayPatternActionBase(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : GripEditPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort))
{
}

EditArrayPatternActionBase::~EditArrayPatternActionBase() = default;

int EditArrayPatternActionBase::LButtonDown(double& x, double& y)
{
    Point2D const p(x, y);
    if (m_iGrip > 0) {
        // The click position is not used: the parameters come from the last DragGrip, and a
        // refusal leaves the grip active for another try.
        if (!m_pEditPat || !IsBuildable())
            return 0;
        CommitGripEdit(MakeArray(m_pEditPat->GetPatRelationList()));
        return 1;
    }
    if (m_iDrawStep == 0) {
        // The pick relies on the hover left by the last MovePoint, not on the click position.
        if (!m_pHoverPat || !m_pHoverPat->IsStdPat()) {
            MessageRequest box;
            box.text = GeometryText::TranslateString(kNotStandard);
            box.caption = GeometryText::TranslateString(GeometryText::ProductTitle);
            box.icon = MessageIcon::Warning;
            MessageSink::Post(box);
            return 0;
        }
        m_pControlPat = m_pHoverPat;
        m_pHoverPat.reset();
        m_iDrawStep = 1;
        m_iPromptID = StartParameters(m_pControlPat->GetBasePoint());
        return 1;
    }
    switch (TakeClick(m_iDrawStep, p)) {
    case Click::Refused:
        return 0;
    case Click::Next:
        return 1;
    case Click::Finish:
        // A refusal keeps step and parameters, so the user can move and click again.
        if (!IsBuildable())
            return 0;
        Finish();
        return 1;
    }
    return 1;
}

void EditArrayPatternActionBase::Finish()
{
    // The empty pointer makes MakeArray use the constructor without relations; a grip edit passes
    // the old array's list instead.
    IArrayPatternPtr const array = MakeArray({});
    auto command = boost::make_shared<AddArrayPatternCommand>(GetEditorData(), m_pPatList, m_pPatternLoopList, array,
        m_pControlPat);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    m_pControlPat.reset();
    m_iDrawStep = 0;
    m_iPromptID = InitialPrompt();
    SwitchToSelectAction(IPatternPtr(array));
}

int EditArrayPatternActionBase::MovePoint(double& x, double& y)
{
    Point2D const p(x, y);
    if (m_iGrip > 0)
        DragGrip(p);
    else if (m_iDrawStep == 0)
        m_pHoverPat = m_pPatList ? m_pPatList->GetPatternClosestTo(p, 1) : IPatternPtr();
    else
        FollowCursor(m_iDrawStep, p);
    return 1;
}

int EditArrayPatternActionBase::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    PatternDrawer drawer(m_pDrawer);
    if (m_iDrawStep == 0 && m_iGrip == 0 && m_pHoverPat)
        drawer.DrawActivePat(m_pHoverPat);
    if (m_pControlPat)
        CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    else
        CursorDrawer::DrawRectSelCursor(m_pDrawer);
    if (!m_pControlPat)
        return 1;
    std::vector<Point2D> const places = CopyPositions();
    if (places.empty())
        return 1;
    // One clone per repaint, moved on from copy to copy, and the drawing state set once for
    // all copies.
    IPatternPtr copy = boost::dynamic_pointer_cast<IPattern>(m_pControlPat->Clone());
    if (!copy)
        return 1;
    copy->SetBeControlPat(IPatternPtr());
    Point2D at = m_pControlPat->GetBasePoint();
    size_t next = 0;
    drawer.DrawPatSeries([&]() -> IPatternPtr {
        if (next == places.size())
            return IPatternPtr();
        Point2D const& place = places[next++];
        Matrix2D move;
        // The clone already sits at the previous place, so the shift starts there: with the base
        // at 0 and places 10 and 20, both shifts are 10. As it is one object throughout, each copy
        // must be drawn before the next is requested.
        move.SetTransfer(Vector2D(at, place));
        copy->Transform(move);
        copy->UpdateCache();
        at = place;
        return copy;
    });
    return 1;
}

void EditArrayPatternActionBase::UpdateForUndoRedo()
{
    if (m_iGrip > 0) {
        GripEditPatternActionBase::UpdateForUndoRedo();
        return;
    }
    // The old parameters need no reset here, because StartParameters sets them at the next pick.
    if (m_pControlPat && m_pPatList && !m_pPatList->GetPatternFromID(m_pControlPat->GetID())) {
        m_pControlPat.reset();
        m_iDrawStep = 0;
        m_iPromptID = InitialPrompt();
    }
}

IArrayPatternPtr EditArrayPatternActionBase::TakeEditPattern(IPatternPtr pattern)
{
    // Stored even when it is no array, so derived classes test the type again before using it.
    m_pEditPat = std::move(pattern);
    IArrayPatternPtr array = boost::dynamic_pointer_cast<IArrayPattern>(m_pEditPat);
    if (array)
        m_pControlPat = array->GetControlPat();
    return array;
}

void EditArrayPatternActionBase::MatchGrip(std::vector<GripSpot> const& spots, Point2D const& point)
{
    // The first match wins, so callers list the preferred grip first where points can coincide.
    for (GripSpot const& spot : spots) {
        if (MathEx::PointEqual(spot.point.X(), spot.point.Y(), point.X(), point.Y())) {
            m_iGrip = spot.grip;
            m_iPromptID = spot.prompt;
            return;
        }
    }
}

bool EditArrayPatternActionBase::FloorCount(double q, int& k)
{
    // Tested before the cast, because converting a double that does not fit an int is undefined.
    if (!std::isfinite(q) || std::fabs(q) > kMaxCopies)
        return false;
    // Floor rounds toward minus infinity: 2.9 becomes 2, but -2.1 becomes -3.
    k = static_cast<int>(std::floor(q));
    return true;
}

double EditArrayPatternActionBase::PolarAngle(Point2D const& c, Point2D const& p)
{
    // The result runs from -pi to pi and jumps at the negative x axis, so the difference of two
    // such angles can approach a full turn. Coinciding points give 0.
    return std::atan2(p.Y() - c.Y(), p.X() - c.X());
}

Point2D EditArrayPatternActionBase::PointAt(Point2D const& c, double r, double a)
{
    return Point2D(c.X() + r * std::cos(a), c.Y() + r * std::sin(a));
}

} // namespace Quorvant
