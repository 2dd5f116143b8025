#pragma once

#include "geometrybase/GeomLoop.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

// A list of loops; copies share the loops.
class GeomLoopList : public std::vector<boost::shared_ptr<GeomLoop>> {
public:
    using std::vector<boost::shared_ptr<GeomLoop>>::vector;

    // The first loop with that id; empty when there is none.
    boost::shared_ptr<GeomLoop> GetGeomLoopByID(std::int64_t id) const;
    // Appends to out every loop that the line crosses (IntersectWithLine with rejectEndTouch
    // set) and that out does not hold yet by id. 1 when some loop was crossed, also when it
    // was already listed.
    int GetIntersectLoop(boost::shared_ptr<Line2D> const& line, boost::shared_ptr<GeomLoopList> const& out,
                         int endCheck) const;
};

} // namespace Quorvant
