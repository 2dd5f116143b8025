/*
 * Paints the state of a feature pick in a fixed order: the drag window, the hovered mark, the
 * selected marks and last the cursor, each in its own display colour.
 */
#include "cutfeature/editor/FeaturePicker.h"

#include "geometryfeature/editor/DrawStateSaver.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"

namespace Quorvant {

namespace {

constexpr double kMarkPixels = 10.0;

} // namespace

// The two corners may come in any order and are read only while dragging; a null view port draws
// nothing.
void FeaturePickDrawing::Draw(boost::shared_ptr<GlViewPort> const& viewPort, bool dragging, Point2D const& first,
                              Point2D const& second, std::optional<Point2D> const& hovered,
                              std::vector<Point2D> const& selected)
{
    if (!viewPort)
        return;
    DrawStateSaver keep(viewPort);
    boost::shared_ptr<DisplayParam> const display = QVOptionInfo::GetInstance()->GetDisplayParam();
    if (dragging) {
        viewPort->SetDrawColor(display->GetPatColor());
        {
            // The inner saver limits the dashing to the window outline.
            DrawStateSaver stipple(viewPort);
            viewPort->SetLineStipple(true, 2, 0xCCCC);
            viewPort->DrawRect(first.X(), first.Y(), second.X(), second.Y());
        }
    }
    if (hovered) {
        viewPort->SetDrawColor(display->GetActivePatColor());
        viewPort->DrawRectPoint2D(hovered->X(), hovered->Y(), kMarkPixels, 1);
    }
    // Comes after the hovered mark and at the same size, so a hovered point that is also selected
    // is painted last in the selection colour.
    viewPort->SetDrawColor(display->GetSelectPatColor());
    for (Point2D const& p : selected)
        viewPort->DrawRectPoint2D(p.X(), p.Y(), kMarkPixels, 1);
    viewPort->SetDrawColor(display->GetCursorColor());
    CursorDrawer::DrawAimSelCursor(viewPort);
}

} // namespace Quorvant
