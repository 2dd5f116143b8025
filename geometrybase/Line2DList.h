#pragma once

#include "geometrybase/Line2D.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

// A list of lines only. Copies share the lines: a line in two lists is one object.
class Line2DList : public std::vector<boost::shared_ptr<Line2D>> {
public:
    using std::vector<boost::shared_ptr<Line2D>>::vector;

    // Appends the lines of other (shared).
    void AddLines(boost::shared_ptr<Line2DList> const& other);
    // Inserts the lines of other at the front, in their order (shared).
    void InsertLines(boost::shared_ptr<Line2DList> const& other);
    void Transform(Matrix2D const& m);
    // Reverses every line and then their order, so a chain keeps running end to start.
    void Reverse();
};

} // namespace Quorvant
