#pragma once
// Draws one sheet on an OpenGL viewport from what its cache holds: the border of the
// material, the machine's over-travel limits (when the display options switch them on) and
// clamps, the placements, and last the unusable regions of the material. It computes no
// geometry: after a change of layout, size or machine the sheet's cache is refreshed first
// (SheetProcessor::UpdateSheetCache).
//
// Limits, clamps and unusable regions are dashed (factor 2, pattern 0xCCCC); limits and
// clamps take the limit colour of the display options, read at every draw. The border takes
// the viewport's colour and style as it finds them, the unusable regions the colour the
// placement drawer leaves. Every step leaves the viewport's stipple state as it found it.
//
// Copies share the viewport, the sheet and the material size.
#include "geometrybase/LineArc2DDrawer.h"
#include "materiallib/IMaterialSize.h"
#include "sheet/Sheet.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class DisplayParam;

class SheetDrawer : public LineArc2DDrawer {
public:
    static constexpr int DashFactor = 2;
    static constexpr unsigned short DashPattern = 0xCCCC;

    explicit SheetDrawer(boost::shared_ptr<GlViewPort> viewPort);
    SheetDrawer(const SheetDrawer&) = default;
    SheetDrawer& operator=(const SheetDrawer&) = default;
    virtual ~SheetDrawer() = default;

    // The sheet to draw and its material size (kept for the drawer's users; the drawing reads
    // only the sheet's cache). Called before the first draw and whenever another sheet shows.
    void Init(SheetPtr sheet, IMaterialSizePtr matSize);
    const SheetPtr& GetSheet() const { return m_sheet; }
    const IMaterialSizePtr& GetMatSize() const { return m_matSize; }

    // Draws the sheet; 1. Nothing is drawn before Init.
    virtual int DrawSheet();

private:
    void DrawSheetBorder(const SheetCache& cache);
    void DrawMachineOverTravel(const SheetCache& cache, const DisplayParam& display);
    void DrawClamp(const SheetCache& cache, const DisplayParam& display);
    void DrawUselessRegion(const SheetCache& cache);
    // The lines dashed under the identity, in the colour when one is given, the viewport's
    // stipple state (and colour) put back after.
    void DrawDashed(const LineArc2DList& lines, const COLORREF* color);

    SheetPtr m_sheet;
    IMaterialSizePtr m_matSize;
};

} // namespace Quorvant
