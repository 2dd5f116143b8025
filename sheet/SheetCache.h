#pragma once
// The geometry a sheet keeps for drawing: the border of its material size, the unusable
// regions of that size, and the machine's over-travel and clamp rectangles, as lines. The
// first three are empty pointers until SheetProcessor::UpdateSheetCache fills them; the clamp
// list starts as an empty list, so that a machine without a valid clamp leaves it empty.
#include "geometrybase/LineArc2DList.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace Quorvant {

class SheetCache {
public:
    using LinesPtr = boost::shared_ptr<LineArc2DList>;

    SheetCache() : m_clampLines(boost::make_shared<LineArc2DList>()) {}

    const LinesPtr& GetBorderLines() const { return m_borderLines; }
    void SetBorderLines(LinesPtr lines) { m_borderLines = std::move(lines); }
    const LinesPtr& GetUselessRegionLines() const { return m_uselessRegionLines; }
    void SetUselessRegionLines(LinesPtr lines) { m_uselessRegionLines = std::move(lines); }
    const LinesPtr& GetOverTravelLines() const { return m_overTravelLines; }
    void SetOverTravelLines(LinesPtr lines) { m_overTravelLines = std::move(lines); }
    const LinesPtr& GetClampLines() const { return m_clampLines; }
    void SetClampLines(LinesPtr lines) { m_clampLines = std::move(lines); }

private:
    LinesPtr m_borderLines;
    LinesPtr m_uselessRegionLines;
    LinesPtr m_overTravelLines;
    LinesPtr m_clampLines;
};

using SheetCachePtr = boost::shared_ptr<SheetCache>;

} // namespace Quorvant
