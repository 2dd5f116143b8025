/*
 * Runs the click, move, preview and grip handling that the shape actions share, and leaves the
 * geometry to their virtual methods. A grip number above 0 sends clicks and moves to the grip
 * edit; otherwise the draw step picks the parameter being set. To edit, SetEditPattern must come
 * before SetGripPoint, which needs a stored pattern of the right class and its loaded parameters.
 */
#include "geometryfeature/editor/DrawAndEditPatternActionBase.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"
#include "utility/MathEx.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

DrawAndEditPatternActionBase::DrawAndEditPatternActionBase(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort, Steps steps)
    : GripEditPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort))
    , m_steps(std::move(steps))
{
    // Read from m_steps, because the steps argument has already been moved from.
    m_iPromptID = m_steps.prompts.empty() ? -1 : m_steps.prompts.front();
}

DrawAndEditPatternActionBase::~DrawAndEditPatternActionBase() = default;

int DrawAndEditPatternActionBase::GetActionType() const
{
    return m_steps.actionType;
}

int DrawAndEditPatternActionBase::LButtonDown(double& x, double& y)
{
    Point2D const p(x, y);
    if (m_iGrip > 0) {
        ReleaseGrip(p);
        // The commit comes last, after the shape has had its chance to apply the click.
        CommitGripEdit(MakePattern());
        return 1;
    }
    int const final = FinalStep();
    // With three prompts the steps run 0, 1, 2 and end at 3; a click at 3 counts as step 0 and
    // starts the next shape.
    int const step = m_iDrawStep >= final ? 0 : m_iDrawStep;
    if (!TakeClick(step, p))
        return 0;
    if (step + 1 < final) {
        m_iDrawStep = step + 1;
        m_iPromptID = m_steps.prompts[static_cast<size_t>(m_iDrawStep)];
        return 1;
    }
    IPatternPtr const pattern = MakePattern();
    // Prompt and step are settled before the pattern is added, since adding it ends in selection;
    // no member is touched after that call.
    m_iPromptID = m_steps.prompts.front();
    m_iDrawStep = final;
    AddNewPattern(pattern);
    return 1;
}

int DrawAndEditPatternActionBase::MovePoint(double& x, double& y)
{
    Point2D const p(x, y);
    if (m_iGrip > 0)
        DragGrip(p);
    else if (m_iDrawStep > 0 && m_iDrawStep < FinalStep())
        FollowCursor(m_iDrawStep, p);
    return 1;
}

int DrawAndEditPatternActionBase::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    // The answer of the base is dropped; the caller gets 1 for every key.
    GeometryFeatureActionBase::OnKeyDown(nChar, nRepCnt, nFlags);
    return 1;
}

int DrawAndEditPatternActionBase::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    COLORREF previous = 0;
    m_pDrawer->GetDrawColor(previous);
    m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetPatColor());
    DrawShape();
    bool const late = RestoresColourAfterCursor();
    if (!late)
        m_pDrawer->SetDrawColor(previous);
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    if (late)
        m_pDrawer->SetDrawColor(previous);
    return 1;
}

void DrawAndEditPatternActionBase::SetEditPattern(IPatternPtr pattern)
{
    // A pattern of another class is stored too, but the parameters keep their values and
    // SetGripPoint will ignore it.
    m_pEditPat = std::move(pattern);
    if (m_pEditPat && IsOwnKind(m_pEditPat))
        LoadPattern(m_pEditPat);
}

void DrawAndEditPatternActionBase::SetGripPoint(Point2D point)
{
    if (!m_pEditPat || !IsOwnKind(m_pEditPat))
        return;
    std::vector<GripSpot> const spots = ComputedGrips();
    if (!spots.empty()) {
        for (GripSpot const& spot : spots) {
            if (MathEx::PointEqual(spot.point.X(), spot.point.Y(), point.X(), point.Y())) {
                m_iGrip = spot.row.grip;
                m_iPromptID = spot.row.prompt;
                return;
            }
        }
        // A shape with computed grips does not fall back to snap points.
        return;
    }
    std::vector<GripRow> const rows = SnapGrips();
    int const index = FindSnapPoint(point);
    if (index >= 0 && static_cast<size_t>(index) < rows.size()) {
        m_iGrip = rows[static_cast<size_t>(index)].grip;
        m_iPromptID = rows[static_cast<size_t>(index)].prompt;
    }
}

// Without an override, a press commits what the last DragGrip left, or the loaded values if there
// was no move.
void DrawAndEditPatternActionBase::ReleaseGrip(Point2D const&) {}

std::vector<DrawAndEditPatternActionBase::GripRow> DrawAndEditPatternActionBase::SnapGrips() const
{
    return {};
}

std::vector<DrawAndEditPatternActionBase::GripSpot> DrawAndEditPatternActionBase::ComputedGrips() const
{
    return {};
}

double DrawAndEditPatternActionBase::PolarAngle(Point2D const& c, Point2D const& p)
{
    double const a = std::atan2(p.Y() - c.Y(), p.X() - c.X());
    // atan2 can return -pi for a point straight to the left when the y difference is negative zero
    // or tiny; folding it to pi gives that direction one value.
    return a == -M_PI ? M_PI : a;
}

Point2D DrawAndEditPatternActionBase::PointAt(Point2D const& c, double r, double a)
{
    return Point2D(c.X() + r * std::cos(a), c.Y() + r * std::sin(a));
}

Point2D DrawAndEditPatternActionBase::Turned(Point2D const& c, double angle, Point2D const& p)
{
    double x = 0, y = 0;
    MathEx::RotatePoint(c.X(), c.Y(), angle, p.X(), p.Y(), x, y);
    return Point2D(x, y);
}

double DrawAndEditPatternActionBase::ClampedRatio(double width, double radius)
{
    // Written as a negated comparison so that a radius that is not a number is caught as well. For
    // valid input, 5 over 10 gives 0.5 and 12 over 10 is cut to 1.
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(width))
        return 0.0;
    return std::clamp(width / radius, 0.0, 1.0);
}

} // namespace Quorvant
