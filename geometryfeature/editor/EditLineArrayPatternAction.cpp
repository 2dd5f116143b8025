/*
 * Turns clicks, cursor moves and grip drags into the base point, spacing, angle and count of a
 * line array. TakeClick, FollowCursor and DragGrip all go through SpacingRule and CountRule, which
 * leave the members as they were when a point gives no usable value. The count is measured along
 * the angle in units of the spacing, so the spacing has to be set first. CopyPositions and
 * MakeArray then read the same members, one for the places of the copies and one for the pattern
 * itself.
 */
#include "geometryfeature/editor/EditLineArrayPatternAction.h"

#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kEditLineArrayPatternDraw(DRAW_LINEARRAY, GeometryActionTable::Construct<EditLineArrayPatternAction>());
const GeometryActionTable::GripRow kEditLineArrayPatternGrip(PATTERN_LINEARRAY, GeometryActionTable::Construct<EditLineArrayPatternAction>());

constexpr int kEditLineArrayPatternPick = 12320;    // "Select a pattern to replicate on pattern line."
constexpr int kEditLineArrayPatternSpacing = 12321; // "Select the horizontal and vertical spacing of the line repetitions."
constexpr int kEditLineArrayPatternCount = 12322;   // "Select the number of repetitions."
} // namespace

EditLineArrayPatternAction::EditLineArrayPatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : EditArrayPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort))
{
    m_iPromptID = kEditLineArrayPatternPick;
}

EditLineArrayPatternAction::~EditLineArrayPatternAction() = default;

int EditLineArrayPatternAction::GetActionType() const
{
    return DRAW_LINEARRAY;
}

int EditLineArrayPatternAction::InitialPrompt() const
{
    return kEditLineArrayPatternPick;
}

int EditLineArrayPatternAction::StartParameters(Point2D const& base)
{
    m_basePt = base;
    m_spacing = m_angle = 0;
    // A count of 1 means that no count has been chosen yet: IsBuildable turns it down, while
    // CopyPositions still gives the second copy so that the spacing can be seen.
    m_count = 1;
    return kEditLineArrayPatternSpacing;
}

void EditLineArrayPatternAction::SpacingRule(Point2D const& p)
{
    double const dx = p.X() - m_basePt.X(), dy = p.Y() - m_basePt.Y();
    double const length = std::hypot(dx, dy);
    // A point on the base has no direction, so the last spacing and angle stay.
    if (length == 0 || !std::isfinite(length))
        return;
    m_spacing = length;
    m_angle = std::atan2(dy, dx);
}

bool EditLineArrayPatternAction::CountRule(Point2D const& p)
{
    if (m_spacing == 0)
        return false;
    double rx = 0, ry = 0;
    // Turning the point back by the angle lays the array along +X, so only the distance along the
    // line matters and a sideways offset is ignored. With spacing 10 and a point 34 along, 3.4
    // floors to 3 and the count becomes 4, the copy on the base included.
    MathEx::RotatePoint(m_basePt.X(), m_basePt.Y(), -m_angle, p.X(), p.Y(), rx, ry);
    int k = 0;
    // k below 1 is a point behind the base or nearer than one spacing; the cap is compared with k
    // + 1 because the base copy counts too.
    if (!FloorCount((rx - m_basePt.X()) / m_spacing, k) || k < 1 || k + 1 > kMaxCopies)
        return false;
    m_count = k + 1;
    return true;
}

EditArrayPatternActionBase::Click EditLineArrayPatternAction::TakeClick(int step, Point2D const& p)
{
    if (step == 1) {
        SpacingRule(p);
        m_iDrawStep = 2;
        m_iPromptID = kEditLineArrayPatternCount;
        return Click::Next;
    }
    // A refused click keeps the last valid count.
    return CountRule(p) ? Click::Finish : Click::Refused;
}

void EditLineArrayPatternAction::FollowCursor(int step, Point2D const& p)
{
    if (step == 1)
        SpacingRule(p);
    else
        CountRule(p);
}

void EditLineArrayPatternAction::DragGrip(Point2D const& p)
{
    switch (m_iGrip) {
    case 1:
        m_basePt = p;
        break;
    case 2:
        SpacingRule(p);
        break;
    case 3:
        CountRule(p);
        break;
    default:
        break;
    }
}

IArrayPatternPtr EditLineArrayPatternAction::MakeArray(PatternRelationListPtr relations) const
{
    int const count = static_cast<int>(m_count);
    if (relations)
        return boost::make_shared<LineArrayPattern>(relations, m_basePt, m_spacing, m_angle, count);
    return boost::make_shared<LineArrayPattern>(m_basePt, m_spacing, m_angle, count);
}

bool EditLineArrayPatternAction::IsBuildable() const
{
    return m_spacing > 0 && m_count >= 2;
}

Point2D EditLineArrayPatternAction::CopyAt(int i) const
{
    return PointAt(m_basePt, i * m_spacing, m_angle);
}

std::vector<Point2D> EditLineArrayPatternAction::CopyPositions() const
{
    std::vector<Point2D> places;
    if (m_iGrip == 0 && m_iDrawStep != 1 && m_iDrawStep != 2)
        return places;
    // Copy 0 is listed only while grip 1 drags the base point, as no other grip moves it. A count
    // of 4 gives copies 1 to 3, or 0 to 3 under grip 1.
    int const n = m_count == 1 ? 2 : static_cast<int>(m_count);
    for (int i = m_iGrip == 1 ? 0 : 1; i < n; ++i)
        places.push_back(CopyAt(i));
    return places;
}

void EditLineArrayPatternAction::SetEditPattern(IPatternPtr pattern)
{
    // TakeEditPattern runs for a pattern of any kind; only the parameters are left alone when it
    // is not a line array.
    auto array = boost::dynamic_pointer_cast<LineArrayPattern>(TakeEditPattern(std::move(pattern)));
    if (!array)
        return;
    m_basePt = array->GetBasePoint();
    m_spacing = array->GetSpace();
    m_angle = array->GetAngle();
    m_count = array->GetRepeatNum();
}

void EditLineArrayPatternAction::SetGripPoint(Point2D point)
{
    if (!boost::dynamic_pointer_cast<LineArrayPattern>(m_pEditPat))
        return;
    // The numbers are the ones DragGrip switches on. With a count of 2 the second copy is also the
    // last, so grips 2 and 3 share one place.
    MatchGrip({{m_basePt, 1, ShapeActionText::NewPosition}, {CopyAt(1), 2, kEditLineArrayPatternSpacing},
                  {CopyAt(static_cast<int>(m_count) - 1), 3, kEditLineArrayPatternCount}},
        point);
}

} // namespace Quorvant
