/*
 * Works out rectangle corners and block rectangles. A block's parts are first united into one
 * rectangle, whose corner nearest a reference point can then be chosen.
 */
#include "cutsequence/SequenceCorner.h"

#include "expertlib/CutSequenceGenerationRule.h"
#include "geometrybase/Point2DList.h"
#include "materiallib/IMaterialSize.h"

namespace Quorvant {

Point2D SequenceCorner::SheetCorner(ConfigData const& config)
{
    CutSequenceGenerationRule const* const rule = config.GetSeqConfigItem();
    IMaterialSize const* const mat = config.GetMatSize();
    if (!mat)
        return Point2D();
    // Without a rule the corner falls back to the lower left one; without a material size the
    // origin-style default point was already returned above.
    return mat->GetOuterRect().GetCornerPt(rule ? rule->GetStartCorner() : RECT_LEFT_BOTTOM);
}

tagRectCorner SequenceCorner::NearestCorner(Rect2D const& block, Point2D const& reference)
{
    static constexpr tagRectCorner byIndex[] = {RECT_LEFT_BOTTOM, RECT_RIGHT_BOTTOM, RECT_RIGHT_TOP, RECT_LEFT_TOP};
    // The index is a position in the corner list, so byIndex has to keep that list's order; a
    // negative index is read as 0, the lower left corner.
    int const i = block.GetAllCornerPoint()->GetPtIdxClosestTo(reference);
    return byIndex[i < 0 ? 0 : i];
}

Rect2D SequenceCorner::Unite(std::vector<Rect2D> const& rects)
{
    if (rects.empty())
        return Rect2D();
    Rect2D block = rects.front();
    for (size_t i = 1; i < rects.size(); ++i)
        block.Unite(rects[i]);
    return block;
}

} // namespace Quorvant
