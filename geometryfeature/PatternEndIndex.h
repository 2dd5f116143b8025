#pragma once
// The end points of a set of patterns in a hash grid (EndPointGrid), for loop building: which
// patterns may have an end within the tolerance of a point. The cells around a point that can
// hold an end within the tolerance of it (four, or nine near a cell's middle) hold every such
// end (and others that the caller's exact test rejects). Patterns are named by their slot, the position they had in the vectors the
// index was built from; ends that are no finite point are left out, as they never lie within
// a tolerance of anything.
#include "geometrybase/EndPointGrid.h"
#include "geometrybase/Point2D.h"
#include "geometryfeature/IPattern.h"

#include <vector>

namespace Quorvant {

class PatternEndIndex {
public:
    // starts[i] and ends[i] are the start and end point of the pattern of slot i (the caller
    // finds them once and keeps them for its own tests).
    PatternEndIndex(std::vector<Point2D> const& starts, std::vector<Point2D> const& ends, double tol);

    // Takes the slot out of the index (placed patterns are no candidates any more).
    void Remove(std::size_t slot);
    // Appends to out, in no order, the slots with an end in the cells around p that can hold
    // an end within the tolerance; a slot may be listed twice.
    void Near(Point2D const& p, std::vector<std::size_t>& out) const;

private:
    EndPointGrid m_grid;
};

} // namespace Quorvant
