/*
 * Turns cursor positions into the centre, angles, radius and count of an arc array. The base class
 * drives it: StartParameters resets the values after the pick, moves reach the rules through
 * FollowCursor or DragGrip, and TakeClick advances the step. The rules write the members that
 * CopyPositions reads for the preview and MakeArray for the result. Radius comes first, then
 * repeat angle, then count, since each later rule measures from or divides by what the earlier
 * ones set.
 */
#include "geometryfeature/editor/EditArcArrayPatternAction.h"

#include "geometryfeature/ArcArrayPattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kEditArcArrayPatternDraw(DRAW_ARCARRAY, GeometryActionTable::Construct<EditArcArrayPatternAction>());
const GeometryActionTable::GripRow kEditArcArrayPatternGrip(PATTERN_ARCARRAY, GeometryActionTable::Construct<EditArcArrayPatternAction>());

constexpr int kPick = 12330;   // "Select a pattern to replicate on pattern arc."
constexpr int kEditArcArrayPatternRadius = 12331; // "Select radius and start angle"
constexpr int kRepeat = 12332; // "Select the angle between repetitions on the arc."
constexpr int kCount = 12333;  // "Select the number of repetitions."
constexpr double kTwoPi = 2 * M_PI;
} // namespace

EditArcArrayPatternAction::EditArcArrayPatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : EditArrayPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort))
{
    m_iPromptID = kPick;
}

EditArcArrayPatternAction::~EditArcArrayPatternAction() = default;

int EditArcArrayPatternAction::GetActionType() const
{
    return DRAW_ARCARRAY;
}

int EditArcArrayPatternAction::InitialPrompt() const
{
    return kPick;
}

int EditArcArrayPatternAction::StartParameters(Point2D const& base)
{
    m_centre = base;
    // The sweep must restart at 0 because CountRule builds each new value on the previous one.
    m_startAngle = m_radius = m_moveAngle = m_repeatAngle = 0;
    m_count = 1;
    return kEditArcArrayPatternRadius;
}

void EditArcArrayPatternAction::RadiusRule(Point2D const& p)
{
    m_radius = m_centre.DistanceTo(p);
    m_startAngle = PolarAngle(m_centre, p);
}

// Accepts an angle only while the whole array stays under one full turn; otherwise the former one
// stands. With 4 copies, 100 degrees sweeps 300 and is taken, 130 sweeps 390 and is not.
void EditArcArrayPatternAction::RepeatRule(Point2D const& p)
{
    double const a = PolarAngle(m_centre, p) - m_startAngle;
    double const swept = (m_count - 1) * a;
    if (swept > -kTwoPi && swept < kTwoPi)
        m_repeatAngle = a;
}

// Continues from the last sweep, so the sweep can pass half a turn although PolarAngle jumps
// there. With start 0, sweep 170 degrees and the cursor at -170, the difference -340 wraps to 20
// and the sweep becomes 190; at 45 degrees per repetition that is 4 steps, so 5 copies.
bool EditArcArrayPatternAction::CountRule(Point2D const& p)
{
    if (m_repeatAngle == 0)
        return false;
    double d = PolarAngle(m_centre, p) - (m_startAngle + m_moveAngle);
    if (std::fabs(d) > M_PI)
        d += d > 0 ? -kTwoPi : kTwoPi;
    d += m_moveAngle;
    if (d >= kTwoPi)
        d -= kTwoPi;
    else if (d <= -kTwoPi)
        d += kTwoPi;
    int k = 0;
    if (!FloorCount(d / m_repeatAngle, k))
        return false;
    k = std::abs(k);
    // The first copy is not among the k steps, hence k + 1. Sweep and count are written only past
    // this test, so a refused move keeps the last good pair.
    if (k < 1 || k + 1 > kMaxCopies)
        return false;
    m_moveAngle = d;
    m_count = k + 1;
    return true;
}

EditArrayPatternActionBase::Click EditArcArrayPatternAction::TakeClick(int step, Point2D const& p)
{
    switch (step) {
    case 1:
        RadiusRule(p);
        m_iDrawStep = 2;
        m_iPromptID = kRepeat;
        return Click::Next;
    case 2:
        RepeatRule(p);
        m_iDrawStep = 3;
        m_iPromptID = kCount;
        return Click::Next;
    default:
        // The count of the last move stands; the click position is not measured again.
        return Click::Finish;
    }
}

void EditArcArrayPatternAction::FollowCursor(int step, Point2D const& p)
{
    if (step == 1)
        RadiusRule(p);
    else if (step == 2)
        RepeatRule(p);
    else
        CountRule(p);
}

void EditArcArrayPatternAction::DragGrip(Point2D const& p)
{
    switch (m_iGrip) {
    case 1:
        m_centre = p;
        break;
    case 2:
        RadiusRule(p);
        break;
    case 3:
        RepeatRule(p);
        break;
    case 4:
        CountRule(p);
        break;
    default:
        break;
    }
}

IArrayPatternPtr EditArcArrayPatternAction::MakeArray(PatternRelationListPtr relations) const
{
    int const count = static_cast<int>(m_count);
    if (relations)
        return boost::make_shared<ArcArrayPattern>(relations, m_centre, m_radius, m_startAngle, m_repeatAngle, count);
    return boost::make_shared<ArcArrayPattern>(m_centre, m_radius, m_startAngle, m_repeatAngle, count);
}

bool EditArcArrayPatternAction::IsBuildable() const
{
    return m_radius > 0 && m_repeatAngle != 0 && m_count >= 2;
}

std::vector<Point2D> EditArcArrayPatternAction::CopyPositions() const
{
    std::vector<Point2D> places;
    if (m_iGrip == 0 && m_iDrawStep == 0)
        return places;
    // While the repeat angle is being chosen the count is still 1, so two copies are shown to make
    // the angle visible.
    int const n = (m_iGrip == 0 && m_iDrawStep == 2) ? 2 : static_cast<int>(m_count);
    for (int i = 0; i < n; ++i)
        places.push_back(PointAt(m_centre, m_radius, m_startAngle + i * m_repeatAngle));
    return places;
}

void EditArcArrayPatternAction::SetEditPattern(IPatternPtr pattern)
{
    auto array = boost::dynamic_pointer_cast<ArcArrayPattern>(TakeEditPattern(std::move(pattern)));
    if (!array)
        return;
    m_centre = array->GetBasePoint();
    m_startAngle = array->GetStartAngle();
    m_radius = array->GetRadius();
    // Loaded so that dragging the count grip continues from the stored sweep.
    m_moveAngle = array->GetMoveAngle();
    m_repeatAngle = array->GetRepeatAngle();
    m_count = array->GetRepeatNum();
}

void EditArcArrayPatternAction::SetGripPoint(Point2D point)
{
    if (!boost::dynamic_pointer_cast<ArcArrayPattern>(m_pEditPat))
        return;
    // The points here are unused; the row order must match the indices from FindSnapPoint.
    static const GripSpot rows[] = {{Point2D(), 1, ShapeActionText::NewPosition}, {Point2D(), 2, kEditArcArrayPatternRadius},
        {Point2D(), 3, kRepeat}, {Point2D(), 4, kCount}};
    int const index = FindSnapPoint(point);
    if (index >= 0 && index < 4) {
        m_iGrip = rows[index].grip;
        m_iPromptID = rows[index].prompt;
    }
}

} // namespace Quorvant
