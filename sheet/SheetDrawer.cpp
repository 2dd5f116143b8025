/*
 * Paints a sheet's cached lines and its placements onto the viewport in a fixed order, with the
 * unusable regions last so that they lie over the parts. Init hands over the sheet, and DrawSheet
 * passes its cache to one helper for each kind of line. The dashed kinds share DrawDashed, which
 * changes the viewport's state for its own lines and then puts it back.
 */
#include "sheet/SheetDrawer.h"

#include "drawwrapper/GlViewPort.h"
#include "options/QVOptionInfo.h"
#include "partlayout/model/PartPmtDrawer.h"

namespace Quorvant {

SheetDrawer::SheetDrawer(boost::shared_ptr<GlViewPort> viewPort) : LineArc2DDrawer(std::move(viewPort)) {}

void SheetDrawer::Init(SheetPtr sheet, IMaterialSizePtr matSize)
{
    m_sheet = std::move(sheet);
    m_matSize = std::move(matSize);
}

int SheetDrawer::DrawSheet()
{
    if (!m_sheet || !GetDrawer())
        return 1;
    const SheetCachePtr& cache = m_sheet->GetSheetCache();
    const boost::shared_ptr<DisplayParam> display = QVOptionInfo::GetInstance()->GetDisplayParam();
    // A sheet without a cache still shows its placements. The helpers in turn skip a list that is
    // still an empty pointer.
    if (cache) {
        DrawSheetBorder(*cache);
        if (display->GetOverTravelSwitch())
            DrawMachineOverTravel(*cache, *display);
        DrawClamp(*cache, *display);
    }
    if (const PartPlacementListPtr& placements = m_sheet->GetPartPmts())
        PartPmtDrawer(GetDrawer()).DrawPartPlacements(placements.get());
    if (cache)
        DrawUselessRegion(*cache);
    return 1;
}

void SheetDrawer::DrawSheetBorder(const SheetCache& cache)
{
    if (const SheetCache::LinesPtr& lines = cache.GetBorderLines())
        DrawLineArc2Ds(lines.get(), Matrix2D());
}

void SheetDrawer::DrawMachineOverTravel(const SheetCache& cache, const DisplayParam& display)
{
    const COLORREF color = display.GetLimitColor();
    if (const SheetCache::LinesPtr& lines = cache.GetOverTravelLines())
        DrawDashed(*lines, &color);
}

void SheetDrawer::DrawClamp(const SheetCache& cache, const DisplayParam& display)
{
    const COLORREF color = display.GetLimitColor();
    if (const SheetCache::LinesPtr& lines = cache.GetClampLines())
        DrawDashed(*lines, &color);
}

void SheetDrawer::DrawUselessRegion(const SheetCache& cache)
{
    if (const SheetCache::LinesPtr& lines = cache.GetUselessRegionLines())
        DrawDashed(*lines, nullptr);
}

void SheetDrawer::DrawDashed(const LineArc2DList& lines, const COLORREF* color)
{
    GlViewPort& view = *GetDrawer();
    bool on = false;
    int factor = 1;
    unsigned short pattern = 0xFFFF;
    view.GetLineStipple(on, factor, pattern);
    // By OpenGL's stipple rule the factor doubles each bit of 0xCCCC, read from the lowest: four
    // pixels off, then four on.
    view.SetLineStipple(true, DashFactor, DashPattern);
    COLORREF saved = 0;
    // A null colour keeps the current one, as for the unusable regions; the saved colour is then
    // neither read nor put back.
    if (color) {
        view.GetDrawColor(saved);
        view.SetDrawColor(*color);
    }
    DrawLineArc2Ds(&lines, Matrix2D());
    if (color)
        view.SetDrawColor(saved);
    view.SetLineStipple(on, factor, pattern);
}

} // namespace Quorvant
