#pragma once
// Draws patterns on a viewport in the colours of the display options: normal, highlighted
// (under the cursor) and selected. The control pattern of an array is never drawn on its
// own: the array draws it. Every operation leaves the viewport's colour, line width, stipple
// and raster mode as it found them; empty arguments draw nothing.
#include "geometrybase/LineArc2DDrawer.h"

#include <boost/shared_ptr.hpp>

#include <functional>

namespace Quorvant {

class GlViewPort;
class IPattern;
class PatternList;

class PatternDrawer {
public:
    explicit PatternDrawer(boost::shared_ptr<GlViewPort> viewPort);
    PatternDrawer(const PatternDrawer&) = default;
    PatternDrawer& operator=(const PatternDrawer&) = default;

    // Pattern colour, line width 1.
    void DrawPat(boost::shared_ptr<IPattern> pattern);
    // Pattern colour, line width 1: every pattern that next hands out, in that order, until
    // it hands out none. The state is set once for the whole series, so that a preview of
    // many copies is not broken up by a change of state per copy.
    void DrawPatSeries(std::function<boost::shared_ptr<IPattern>()> const& next);
    // Pattern colour, line width 1: the whole list's lines and arcs at once.
    void DrawPatList(boost::shared_ptr<PatternList> patterns);
    // Active colour, line width 2, raster mode copy (2).
    void DrawActivePat(boost::shared_ptr<IPattern> pattern);
    // Selected colour, the line width in force.
    void DrawSelPat(boost::shared_ptr<IPattern> pattern);
    // Selected colour, the line width in force, each pattern in list order.
    void DrawSelPatList(boost::shared_ptr<PatternList> patterns);

private:
    // The pattern's cached lines and arcs in the current state, unless it is a control
    // pattern.
    void DrawPatData(boost::shared_ptr<IPattern> const& pattern);

    LineArc2DDrawer m_drawer;
};

} // namespace Quorvant
