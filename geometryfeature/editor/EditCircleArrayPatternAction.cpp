/*
 * Lays copies of the control pattern evenly round a full circle, using one radius step and one
 * count step. The base class calls StartParameters after the pick and then feeds cursor points to
 * RadiusRule and CountRule, by draw step or by grip number. Both write the members from which
 * CopyPositions previews and MakeArray builds. RadiusRule has to come first, because CountRule
 * measures from the start angle it sets.
 */
#include "geometryfeature/editor/EditCircleArrayPatternAction.h"

#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kEditCircleArrayPatternDraw(DRAW_CIRCLEARRAY, GeometryActionTable::Construct<EditCircleArrayPatternAction>());
const GeometryActionTable::GripRow kEditCircleArrayPatternGrip(PATTERN_CIRCLEARRAY, GeometryActionTable::Construct<EditCircleArrayPatternAction>());

constexpr int kPick = 12460;   // "Select a pattern to replicate on pattern circle"
constexpr int kRadius = 12461; // "Select radius and start angle"
constexpr int kCount = 12462;  // "Select the number of repetitions"
constexpr double kTwoPi = 2 * M_PI;
} // namespace

EditCircleArrayPatternAction::EditCircleArrayPatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : EditArrayPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort))
{
    m_iPromptID = kPick;
}

EditCircleArrayPatternAction::~EditCircleArrayPatternAction() = default;

int EditCircleArrayPatternAction::GetActionType() const
{
    return DRAW_CIRCLEARRAY;
}

int EditCircleArrayPatternAction::InitialPrompt() const
{
    return kPick;
}

int EditCircleArrayPatternAction::StartParameters(Point2D const& base)
{
    m_centre = base;
    m_startAngle = m_radius = m_repeatAngle = 0;
    m_count = 1;
    return kRadius;
}

void EditCircleArrayPatternAction::RadiusRule(Point2D const& p)
{
    m_radius = m_centre.DistanceTo(p);
    m_startAngle = PolarAngle(m_centre, p);
}

// Divides a full turn by the angle from the start direction to the cursor. At 100 degrees the
// quotient 3.6 gives 3 copies, 120 degrees apart. An angle of 0, or one so small that the quotient
// passes kMaxCopies, leaves the values as they were.
bool EditCircleArrayPatternAction::CountRule(Point2D const& p)
{
    double const a = PolarAngle(m_centre, p) - m_startAngle;
    if (a == 0)
        return false;
    int k = 0;
    if (!FloorCount(kTwoPi / a, k))
        return false;
    k = std::abs(k);
    if (k < 1 || k > kMaxCopies)
        return false;
    m_count = k;
    // Derived from the whole count and not from the cursor, so that the last gap closes the turn;
    // the sign follows the measured angle.
    m_repeatAngle = a >= 0 ? kTwoPi / k : -kTwoPi / k;
    return true;
}

EditArrayPatternActionBase::Click EditCircleArrayPatternAction::TakeClick(int step, Point2D const& p)
{
    if (step == 1) {
        RadiusRule(p);
        m_iDrawStep = 2;
        m_iPromptID = kCount;
        return Click::Next;
    }
    // A failed rule is not a refusal here: the count of the last good move stays, and IsBuildable
    // judges it.
    CountRule(p);
    return Click::Finish;
}

void EditCircleArrayPatternAction::FollowCursor(int step, Point2D const& p)
{
    if (step == 1)
        RadiusRule(p);
    else
        CountRule(p);
}

void EditCircleArrayPatternAction::DragGrip(Point2D const& p)
{
    switch (m_iGrip) {
    // Only the centre changes, so the ring shifts as a whole; grip 2 also turns it by rewriting
    // the start angle.
    case 1:
        m_centre = p;
        break;
    case 2:
        RadiusRule(p);
        break;
    case 3:
        CountRule(p);
        break;
    default:
        break;
    }
}

IArrayPatternPtr EditCircleArrayPatternAction::MakeArray(PatternRelationListPtr relations) const
{
    // The repeat angle is not passed on, as it is a full turn over the count; SetEditPattern
    // derives it again.
    int const count = static_cast<int>(m_count);
    if (relations)
        return boost::make_shared<CircleArrayPattern>(relations, m_centre, m_radius, m_startAngle, count);
    return boost::make_shared<CircleArrayPattern>(m_centre, m_radius, m_startAngle, count);
}

bool EditCircleArrayPatternAction::IsBuildable() const
{
    // CountRule can yield a single copy: at 200 degrees the quotient 1.8 gives 1, which is refused
    // here.
    return m_radius > 0 && m_count >= 2;
}

std::vector<Point2D> EditCircleArrayPatternAction::CopyPositions() const
{
    std::vector<Point2D> places;
    if (m_iGrip == 0 && m_iDrawStep != 1 && m_iDrawStep != 2)
        return places;
    // The count step previews just the first copy and its neighbour; a grip edit shows the whole
    // ring.
    int const n = (m_iGrip == 0 && m_iDrawStep == 2) ? 2 : static_cast<int>(m_count);
    for (int i = 0; i < n; ++i)
        places.push_back(PointAt(m_centre, m_radius, m_startAngle + i * m_repeatAngle));
    return places;
}

void EditCircleArrayPatternAction::SetEditPattern(IPatternPtr pattern)
{
    auto array = boost::dynamic_pointer_cast<CircleArrayPattern>(TakeEditPattern(std::move(pattern)));
    if (!array)
        return;
    m_centre = array->GetBasePoint();
    m_startAngle = array->GetStartAngle();
    m_radius = array->GetRadius();
    m_count = array->GetRepeatNum();
    // Guards the division; 8 copies give 45 degrees.
    m_repeatAngle = array->GetRepeatNum() > 0 ? kTwoPi / array->GetRepeatNum() : 0;
}

void EditCircleArrayPatternAction::SetGripPoint(Point2D point)
{
    if (!boost::dynamic_pointer_cast<CircleArrayPattern>(m_pEditPat))
        return;
    // With one copy the repeat angle is a full turn and the second place falls on the first; the
    // count grip is listed earlier and so wins.
    MatchGrip({{m_centre, 1, ShapeActionText::NewPosition},
                  {PointAt(m_centre, m_radius, m_startAngle + m_repeatAngle), 3, kCount},
                  {PointAt(m_centre, m_radius, m_startAngle), 2, kRadius}},
        point);
}

} // namespace Quorvant
