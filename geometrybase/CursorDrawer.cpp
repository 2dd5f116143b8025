/*
 * Draws four mouse cursors through one shared frame, DrawAtCursor, which looks after the
 * viewport's state and passes the mouse's world position to a lambda holding the shape. The arrow
 * is built vertex by vertex, its pixel offsets applied in device coordinates. The other shapes
 * hand a centre and a size to the viewport's own cross and square calls.
 */
#include "geometrybase/CursorDrawer.h"

#include "drawwrapper/GlViewPort.h"

#include <array>
#include <utility>

namespace Quorvant {

namespace {

// Reads the colour and width, sets width 1, draws at the world position of the mouse and
// puts both back.
template <class Draw>
void DrawAtCursor(GlViewPort* viewPort, Draw&& draw)
{
    if (viewPort == nullptr)
        return;
    COLORREF color = 0;
    const bool haveColor = viewPort->GetDrawColor(color);
    const int width = viewPort->GetLineWidth();
    viewPort->SetLineWidth(1);
    double x = 0.0;
    double y = 0.0;
    viewPort->GetCursorPos(x, y);
    draw(*viewPort, x, y);
    // Without a successful read, color may hold just its initial 0, and setting that would replace
    // the caller's colour.
    if (haveColor)
        viewPort->SetDrawColor(color);
    viewPort->SetLineWidth(width);
}

// The arrow's vertices in pixels from the tip, y downwards.
constexpr std::array<std::pair<double, double>, 7> kArrow = {{
    {0.0, 0.0},
    {0.0, 30.0},
    {6.467, 27.321},
    {10.557, 37.196},
    {18.836, 33.767},
    {14.746, 23.892},
    {21.213, 21.213},
}};

} // namespace

void CursorDrawer::DrawDefaultCursor(boost::shared_ptr<GlViewPort> viewPort)
{
    DrawAtCursor(viewPort.get(), [](GlViewPort& vp, double x, double y) {
        double px = x;
        double py = y;
        // The arrow's offsets are in pixels, so the tip must be in device coordinates before they
        // are added. The call converts in place, hence the copies of x and y.
        vp.WToD(px, py);
        std::array<std::pair<double, double>, kArrow.size()> world;
        for (size_t i = 0; i < kArrow.size(); ++i) {
            double wx = px + kArrow[i].first;
            double wy = py + kArrow[i].second;
            // Back to world coordinates, the space the mouse position came in, before the outline
            // is drawn.
            vp.DToW(wx, wy);
            world[i] = {wx, wy};
        }
        for (size_t i = 0; i < world.size(); ++i) {
            const auto& a = world[i];
            // The modulo closes the outline: for i = 6 the next vertex is 7 % 7 = 0, the tip.
            const auto& b = world[(i + 1) % world.size()];
            vp.DrawLinePoint2D(a.first, a.second, b.first, b.second);
        }
    });
}

void CursorDrawer::DrawAimSelCursor(boost::shared_ptr<GlViewPort> viewPort)
{
    DrawAtCursor(viewPort.get(), [](GlViewPort& vp, double x, double y) {
        // Cross and square share the mouse position as their centre, so the arms reach out well
        // beyond the box.
        vp.DrawCrossPoint2D(x, y, 40, 0);
        vp.DrawRectPoint2D(x, y, 5, 0);
    });
}

void CursorDrawer::DrawRectSelCursor(boost::shared_ptr<GlViewPort> viewPort)
{
    DrawAtCursor(viewPort.get(), [](GlViewPort& vp, double x, double y) { vp.DrawRectPoint2D(x, y, 10, 0); });
}

void CursorDrawer::DrawCrossLineCursor(boost::shared_ptr<GlViewPort> viewPort)
{
    DrawAtCursor(viewPort.get(), [](GlViewPort& vp, double x, double y) { vp.DrawCrossPoint2D(x, y, 40, 0); });
}

} // namespace Quorvant
