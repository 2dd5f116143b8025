/*
 * Builds a rounded rectangle from a centre, a size and a corner radius, as loose arcs and lines.
 * Clicks advance m_iDrawStep, and SizeFrom and RadiusFrom turn a point into dimensions for both
 * the click and the mouse move. Pieces then derives the geometry from the centre, the extents and
 * a given radius, and it serves the preview as well as the final shape. The size must be set
 * before the radius, because the radius is limited by it.
 */
#include "geometryfeature/editor/DrawExplodedRoundCornerPatternAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/PatternFiling.h"
#include "options/QVOptionInfo.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kDrawExplodedRoundCornerPatternDraw(DRAW_EXPLODED_ROUNDCORNER,
    GeometryActionTable::Construct<DrawExplodedRoundCornerPatternAction>());

constexpr int kCentre = 12350; // "Select center point of rounded corner lines"
constexpr int kSize = 12351;   // "Select length and width of rounded corner lines"
constexpr int kRadius = 12352; // "Select corner radius of rounded corner lines"

// Pieces no longer than this are left out.
constexpr double kMinPiece = 0.0001;

// The point at angle a, in radians, on the circle of radius r around c.
Point2D On(Point2D const& c, double r, double a)
{
    return Point2D(c.X() + r * std::cos(a), c.Y() + r * std::sin(a));
}
} // namespace

DrawExplodedRoundCornerPatternAction::DrawExplodedRoundCornerPatternAction(PatternListPtr patterns,
    PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort)
    : GeometryFeatureActionBase(std::move(patterns), std::move(loops), std::move(viewPort))
{
    m_iPromptID = kCentre;
}

DrawExplodedRoundCornerPatternAction::~DrawExplodedRoundCornerPatternAction() = default;

int DrawExplodedRoundCornerPatternAction::GetActionType() const
{
    return DRAW_EXPLODED_ROUNDCORNER;
}

// Absolute offsets let the user click any of the four corners. With the centre at (10,10), a click
// at (13,8) gives length 6 and width 4.
void DrawExplodedRoundCornerPatternAction::SizeFrom(Point2D const& p)
{
    m_length = 2 * std::fabs(p.X() - m_centre.X());
    m_width = 2 * std::fabs(p.Y() - m_centre.Y());
}

// The cap keeps opposite corner arcs from overlapping. With length 6 and width 4 it is 2, so a
// click 5 away from the centre still gives radius 2.
void DrawExplodedRoundCornerPatternAction::RadiusFrom(Point2D const& p)
{
    m_radius = std::min(std::min(m_length, m_width) / 2, m_centre.DistanceTo(p));
}

std::vector<DrawExplodedRoundCornerPatternAction::Piece> DrawExplodedRoundCornerPatternAction::Pieces(double r) const
{
    // Offsets of the arc centres from the middle; they stay non-negative as long as r is at most
    // half the smaller extent. Length 6, width 4 and r 1 give 2 and 1.
    double const a = m_length / 2 - r, b = m_width / 2 - r;
    double const cx = m_centre.X(), cy = m_centre.Y();
    Point2D const centres[4] = {Point2D(cx + a, cy + b), Point2D(cx - a, cy + b), Point2D(cx - a, cy - b),
        Point2D(cx + a, cy - b)};
    // Each arc covers a quarter turn from its start angle, so its end angle points the same way as
    // the next arc's start. The order must match that of the centres.
    double const starts[4] = {0, M_PI / 2, M_PI, -M_PI / 2};
    std::vector<Piece> pieces;
    if (r > kMinPiece) {
        for (int i = 0; i < 4; ++i)
            pieces.push_back({true, centres[i], Point2D(), r, starts[i]});
    }
    for (int i = 0; i < 4; ++i) {
        // A side runs from the end of one arc to the start of the next. With length 6, width 4, r
        // 1 and the centre at the origin, the first goes from (2,2) to (-2,2). At r 2 the left
        // side would start and end at (-3,0), so it is dropped.
        int const next = (i + 1) % 4;
        Point2D const from = On(centres[i], r, starts[i] + M_PI / 2);
        Point2D const to = On(centres[next], r, starts[next]);
        if (from.DistanceTo(to) > kMinPiece)
            pieces.push_back({false, from, to, 0, 0});
    }
    return pieces;
}

int DrawExplodedRoundCornerPatternAction::LButtonDown(double& x, double& y)
{
    Point2D const p(x, y);
    switch (m_iDrawStep) {
    case 1:
        SizeFrom(p);
        // A refused size is zeroed, so the preview shows no outline until the mouse moves again.
        // The step stays at 1 and the centre is kept.
        if (m_length <= kMinPiece || m_width <= kMinPiece) {
            m_length = m_width = 0;
            return 0;
        }
        m_iDrawStep = 2;
        m_iPromptID = kRadius;
        return 1;
    case 2: {
        // No radius is refused: a click on the centre gives 0, which leaves four plain lines.
        RadiusFrom(p);
        m_iDrawStep = 3;
        m_iPromptID = kCentre;
        // Collects the pieces for the selection while each one is filed on its own, so the switch
        // to selecting must wait until the loop is done.
        auto made = boost::make_shared<PatternList>();
        for (Piece const& piece : Pieces(m_radius)) {
            IPatternPtr pattern;
            if (piece.arc)
                pattern = boost::make_shared<ArcPattern>(piece.a, piece.r, piece.start, M_PI / 2);
            else
                pattern = boost::make_shared<LinePattern>(piece.a, piece.b);
            made->push_back(pattern);
            PatternFiling::AddAndFile(GetEditorData(), m_pPatList, m_pPatternLoopList, pattern);
        }
        SwitchToSelectAction(made);
        return 1;
    }
    default:
        m_iDrawStep = 1;
        m_iPromptID = kSize;
        m_centre = p;
        // Clears the dimensions of the last shape; otherwise a repaint before the next mouse move
        // would draw its size around the new centre.
        m_length = m_width = m_radius = 0;
        return 1;
    }
}

int DrawExplodedRoundCornerPatternAction::MovePoint(double& x, double& y)
{
    Point2D const p(x, y);
    if (m_iDrawStep == 1)
        SizeFrom(p);
    else if (m_iDrawStep == 2)
        RadiusFrom(p);
    return 1;
}

int DrawExplodedRoundCornerPatternAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    COLORREF previous = 0;
    m_pDrawer->GetDrawColor(previous);
    m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetPatColor());
    // In step 2 the radius is still 0 until the mouse moves, so the outline begins as the plain
    // rectangle there too.
    if (m_iDrawStep == 1 || m_iDrawStep == 2) {
        // In step 1 the outline is the plain rectangle.
        for (Piece const& piece : Pieces(m_iDrawStep == 1 ? 0.0 : m_radius)) {
            if (piece.arc)
                m_pDrawer->DrawArc2D(piece.a.X(), piece.a.Y(), piece.r, piece.start, M_PI / 2);
            else
                m_pDrawer->DrawLinePoint2D(piece.a.X(), piece.a.Y(), piece.b.X(), piece.b.Y());
        }
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    m_pDrawer->SetDrawColor(previous);
    return 1;
}

} // namespace Quorvant
