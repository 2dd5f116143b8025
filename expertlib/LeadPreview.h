#pragma once
// The picture of a lead-in and lead-out pair on the lead rule page: a 100 x 100 world square
// (y upwards) with a black frame (1,1)-(99,99) and a black loop edge (10,10)-(90,10), both of
// width 1; the leads start at (50, 10). The longer lead is drawn 40 long and the other in
// proportion: with Lin the lead-in length and Rout the lead-out's reference size (its arc
// radius for an arc lead-out, else its length), Sin = 40 when Lin >= Rout, else Lin x 40 / Rout,
// and Sout the same the other way round. The lead-in is drawn in light red, the lead-out in
// blue, both of width 3; the lead-out starts shifted along the edge by its over-cut
// (x0 = 50 + over-cut x Sout / Rout). Angles of the leads are degrees.
//
// Nothing of the leads is drawn until both are given. A lead whose drawn size, arc radius or
// reference size is below MinSize is not drawn, and with Rout below it the lead-out is not
// shifted, so no primitive ever holds a value that is not finite.
#include "drawwrapper/GlSurface.h"
#include "drawwrapper/GlViewPort.h"
#include "expertlib/LeadInOutData.h"
#include "expertlib/PreviewPrimitive.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class LeadPreview {
public:
    static constexpr double WorldSize = 100.0;
    static constexpr double DrawnLength = 40.0;
    static constexpr double MinSize = 1e-9;
    static constexpr double StartX = 50.0;
    static constexpr double EdgeY = 10.0;
    static constexpr int LeadWidth = 3;
    static constexpr COLORREF LeadOutColour = 0xFF0000; // RGB(0, 0, 255)
    static constexpr COLORREF FrameColour = 0x000000;
    static constexpr COLORREF Background = 0xFFFFFF;

    struct Sizes {
        double in = 0.0;
        double out = 0.0;
    };

    // The drawn sizes Sin and Sout of the pair (0 for a missing lead).
    static Sizes DrawnSizes(const LeadInOutData* leadIn, const LeadInOutData* leadOut);
    // The frame and the edge, then the lead-in's and the lead-out's elements.
    static std::vector<PreviewPrimitive> Primitives(const LeadInOutDataPtr& leadIn, const LeadInOutDataPtr& leadOut);

    // Binds the viewport to the surface (zoom limits 1e-5 and 10000), white background, the
    // 100-unit square over the client width.
    static bool InitViewPort(GlViewPort& viewPort, boost::shared_ptr<GlSurface> surface, int width, int height);
    // Clears, draws the primitives and swaps. False when the viewport cannot be bound.
    static bool Paint(GlViewPort& viewPort, const LeadInOutDataPtr& leadIn, const LeadInOutDataPtr& leadOut);
};

} // namespace Quorvant
