/*
 * Lets tests run the strip steps of the sequence manager one at a time by passing their arguments
 * straight through. Strip picks parts from the remaining ones, First and Next walk along a strip,
 * and the caller carries the corner from step to step.
 */
#pragma once
// Test access to the private strip steps of CutSequenceManager (one definition for every test).
#include "cutsequence/CutSequenceManager.h"

namespace Quorvant {

struct CutSequenceManagerProbe {
    using M = CutSequenceManager;

    // The corner is a non-const reference here and in Next, so the step may change it; pass a
    // variable, since an enum constant does not bind. First and Swept take a copy.
    static PartInstanceListPtr Strip(PartInstanceListPtr remaining, PartInstancePtr prev, PartInstanceRectMap const& rects,
                                     Rect2D const& region, tagRectCorner& corner, tagXYDirection dir)
    {
        return M::GetStrip(remaining, prev, rects, region, corner, dir);
    }
    static PartInstancePtr First(PartInstanceListPtr strip, PartInstanceRectMap const& rects, Rect2D const& region,
                                 tagRectCorner corner)
    {
        return M::GetFstStripPart(strip, rects, region, corner);
    }
    static PartInstancePtr Next(PartInstanceListPtr strip, PartInstancePtr current, PartInstanceRectMap const& rects,
                                Rect2D const& region, tagRectCorner& corner, tagXYDirection dir)
    {
        return M::GetNextStripPart(strip, current, rects, region, corner, dir);
    }
    static PartInstanceListPtr Swept(PartInstanceListPtr parts, PartInstanceRectMap const& rects, Point2D const& pt,
                                     tagRectCorner corner, tagXYDirection dir)
    {
        return M::GetSweepedParts(parts, rects, pt, corner, dir);
    }
    static tagRectCorner OtherEnd(tagRectCorner corner, tagXYDirection dir) { return M::ChgStripStartCorner(corner, dir); }
};

} // namespace Quorvant
