/*
 * Draws loops from their cached boxes and line data, choosing the detail by size on screen. The
 * styled methods check their arguments, open a DrawStateSaver, set colour, width and mode, and
 * leave the geometry to DrawLoopData, which sets no style of its own. A caller that uses
 * DrawLoopData directly therefore gets whatever state the viewport is in. Marking open ends takes
 * a separate path that needs the loop's end points, not its cache.
 */
#include "geometryfeature/editor/PatternLoopDrawer.h"

#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "geometryfeature/editor/DrawStateSaver.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/Arc2D.h"
#include "options/QVOptionInfo.h"
#include "utility/MathEx.h"

namespace Quorvant {

namespace {

// The drawer's measures of the visible area and of a box on screen.
class Measure : public LineArc2DDrawer {
public:
    using LineArc2DDrawer::LineArc2DDrawer;
    using LineArc2DDrawer::GetClientAreaRect;
    using LineArc2DDrawer::RectWToD;
};

constexpr COLORREF kOpenEndColor = 255; // pure red
constexpr double kOpenTolerance = 1e-4;

} // namespace

PatternLoopDrawer::PatternLoopDrawer(boost::shared_ptr<GlViewPort> viewPort) : m_drawer(std::move(viewPort)) {}

void PatternLoopDrawer::DrawPatternLoop(boost::shared_ptr<IPatternLoop> loop, Matrix2D mat)
{
    DrawNormalStatusLoop(std::move(loop), QVOptionInfo::GetInstance()->GetDisplayParam()->GetPatColor(), mat);
}

void PatternLoopDrawer::DrawPatternLoopList(boost::shared_ptr<PatternLoopList> loops, Matrix2D mat)
{
    const auto vp = m_drawer.GetDrawer();
    if (!vp || !loops)
        return;
    // The saver must be created before the first setter, as it puts the state back when it leaves
    // scope. One saver serves the whole list, so the style is set once, not per loop.
    DrawStateSaver keep(vp);
    vp->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetPatColor());
    vp->SetLineWidth(1);
    for (IPatternLoopPtr const& loop : *loops)
        DrawLoopData(loop, mat);
}

void PatternLoopDrawer::DrawActiveLoop(boost::shared_ptr<IPatternLoop> loop, COLORREF color, Matrix2D mat)
{
    const auto vp = m_drawer.GetDrawer();
    if (!vp || !loop)
        return;
    DrawStateSaver keep(vp);
    vp->SetDrawColor(color);
    vp->SetROP(ROP_COPY);
    vp->SetLineWidth(2);
    DrawLoopData(loop, mat);
}

void PatternLoopDrawer::DrawNormalStatusLoop(boost::shared_ptr<IPatternLoop> loop, COLORREF color, Matrix2D mat)
{
    const auto vp = m_drawer.GetDrawer();
    if (!vp || !loop)
        return;
    DrawStateSaver keep(vp);
    vp->SetDrawColor(color);
    vp->SetLineWidth(1);
    DrawLoopData(loop, mat);
}

void PatternLoopDrawer::DrawSelectedLoop(boost::shared_ptr<IPatternLoop> loop, COLORREF color, Matrix2D mat)
{
    const auto vp = m_drawer.GetDrawer();
    if (!vp || !loop)
        return;
    DrawStateSaver keep(vp);
    vp->SetDrawColor(color);
    // Each bit of 0xCCCC covers two pixels, which gives dashes of four pixels and gaps of four.
    // Under exclusive or, drawing the same loop a second time erases it.
    vp->SetLineStipple(true, 2, 0xCCCC);
    vp->SetROP(ROP_XOR);
    vp->SetLineWidth(1);
    DrawLoopData(loop, mat);
}

void PatternLoopDrawer::DrawLoopData(boost::shared_ptr<IPatternLoop> loop, Matrix2D mat)
{
    if (!loop || !m_drawer.GetDrawer())
        return;
    const PatternLoopCachePtr cache = loop->GetCacheData();
    if (!cache)
        return;
    const Measure measure(m_drawer.GetDrawer());
    Rect2D box = cache->GetLoopRect();
    box.Transform(mat);
    // The box is already placed by mat here, so it can be compared with the visible area; loops
    // outside it cost no line drawing.
    if (!(box & measure.GetClientAreaRect()))
        return;

    const Rect2D onScreen = measure.RectWToD(box);
    const double width = onScreen.GetWidth();
    const double height = onScreen.GetHeight();
    const Matrix2D identity;
    // Both sides must be small: 2 x 5 pixels gives the circle, but 2 x 40 is drawn in full, so a
    // long thin loop keeps its shape.
    if (width <= 3 && height <= 3) {
        m_drawer.DrawPoint(box.GetCenterPt(), identity);
    } else if (width <= 6 && height <= 6) {
        // The centre and radius come from the placed box, hence the identity matrix: passing mat
        // would apply the placement twice. The full drawing below starts from unplaced lines and
        // does need it.
        const Arc2D circle(box.GetCenterPt(), box.GetWidth() / 2, 0, 2 * MathEx::PI);
        m_drawer.DrawArc(&circle, identity);
    } else {
        m_drawer.DrawLineArc2Ds(cache->GetLoopLineArc2Ds().get(), mat);
    }
}

void PatternLoopDrawer::FlagOpenPatternLoops(boost::shared_ptr<PatternLoopList> loops)
{
    const auto vp = m_drawer.GetDrawer();
    if (!vp || !loops)
        return;
    DrawStateSaver keep(vp);
    vp->SetDrawColor(kOpenEndColor);
    vp->SetLineWidth(1);
    for (IPatternLoopPtr const& loop : *loops) {
        if (!loop || !loop->IsOpenPath(kOpenTolerance))
            continue;
        // Only a chain of patterns can be open; the standard-shape and array loops never are.
        const auto chain = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop);
        if (!chain)
            continue;
        const Point2D start = chain->GetStartPt();
        const Point2D end = chain->GetEndPt();
        // The quarter-pi turn makes an X of the upright cross. No placement matrix is applied, so
        // the marks sit at the loop's own coordinates.
        vp->DrawCrossPoint2DEx(start.X(), start.Y(), 13, MathEx::PI / 4);
        vp->DrawCrossPoint2DEx(end.X(), end.Y(), 13, MathEx::PI / 4);
    }
}

} // namespace Quorvant
