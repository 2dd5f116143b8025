#pragma once
// The start corner of a sequence that cuts a block (a grid of parts or of holes): the corner of
// the block nearest a reference point.
#include "cutsequence/ConfigData.h"
#include "geometrybase/RectTypes.h"
#include "geometrybase/Rect2D.h"

#include <vector>

namespace Quorvant {

class SequenceCorner {
public:
    SequenceCorner() = delete;
    // The corner of the sheet's outer rect that the rule names.
    static Point2D SheetCorner(ConfigData const& config);
    // Of the block's corners lower left, lower right, upper right, upper left the one nearest
    // the point, the later one on equal distances.
    static tagRectCorner NearestCorner(Rect2D const& block, Point2D const& reference);
    // The first rect united with each further one; the empty rect for none.
    static Rect2D Unite(std::vector<Rect2D> const& rects);
};

} // namespace Quorvant
