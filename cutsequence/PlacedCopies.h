#pragma once
// The placed contours of a loop's copies (an array loop's every copy, a plain loop's one
// contour) and where they lie: whether a point lies inside one of them is asked only of the
// copies whose boxes hold it. An array spread over a whole plate has a box that holds every
// other loop of the plate; the nesting layers and the tour ask it about each of them.
#include "geometrybase/Point2D.h"
#include "geometrybase/PointBoxGrid.h"
#include "geometrybase/Polygon2D.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace Quorvant {

class PlacedCopies {
public:
    explicit PlacedCopies(std::vector<boost::shared_ptr<Polygon2D>> copies);

    std::vector<boost::shared_ptr<Polygon2D>> const& Copies() const { return m_copies; }
    // Whether p lies inside one of the copies (not on its contour), as asking every copy
    // answers; a null or empty copy holds nothing.
    bool Inside(Point2D const& p) const;

private:
    std::vector<boost::shared_ptr<Polygon2D>> m_copies;
    // The copy of each box of the grid; none where the copies are read one after another
    // (few of them, or a copy with a bound that is no number).
    std::vector<size_t> m_copyOfBox;
    std::unique_ptr<PointBoxGrid> m_grid;
};

} // namespace Quorvant
