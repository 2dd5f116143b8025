#pragma once

class wxDC;

namespace Quorvant {

class PolyViewModel;

// Paints the inspection picture of a scene on any device context (the dialog's paint DC, a
// memory DC in tests): the background, the zoom rectangle while one is dragged, the white
// axes, the two frames, then lines, rectangles, polygons, points and arcs, each with its
// marks and labels.
class PolyViewPainter {
public:
    static void Paint(wxDC& dc, PolyViewModel const& model);
};

} // namespace Quorvant
