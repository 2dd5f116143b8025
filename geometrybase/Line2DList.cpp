/*
 * Joins, moves and turns round lists of shared lines. Pointers are passed on, not lines, so
 * Transform and Reverse show in every list that holds the same line.
 */
#include "geometrybase/Line2DList.h"

#include <algorithm>

namespace Quorvant {

void Line2DList::AddLines(boost::shared_ptr<Line2DList> const& other)
{
    if (!other)
        return;
    Line2DList const lines(*other); // other may be this list
    insert(end(), lines.begin(), lines.end());
}

void Line2DList::InsertLines(boost::shared_ptr<Line2DList> const& other)
{
    if (!other)
        return;
    // Copied first, as in AddLines: a vector's insert must not read from its own range.
    Line2DList const lines(*other);
    insert(begin(), lines.begin(), lines.end());
}

void Line2DList::Transform(Matrix2D const& m)
{
    for (boost::shared_ptr<Line2D> const& line : *this)
        line->Transform(m);
}

void Line2DList::Reverse()
{
    for (boost::shared_ptr<Line2D> const& line : *this)
        line->Reverse();
    std::reverse(begin(), end());
}

} // namespace Quorvant
