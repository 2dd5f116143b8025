/*
 * Copies, moves, reverses, measures and searches a list of shared lines and arcs. Transform and
 * Reverse work through the pointers, so other lists holding the same curves see the change, while
 * Clone and AppendClones make separate curves. The searches build on each element's own distance
 * and crossing methods.
 */
#include "geometrybase/LineArc2DList.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/ClosestOf.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Point2DList.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

boost::shared_ptr<LineArc2DList> LineArc2DList::Clone() const
{
    boost::shared_ptr<LineArc2DList> list = boost::make_shared<LineArc2DList>();
    for (boost::shared_ptr<ILineArc2D> const& e : *this)
        list->push_back(e->Clone());
    return list;
}

void LineArc2DList::AppendClones(LineArc2DList const& from, Matrix2D const* m)
{
    // The list must not be its own source: push_back may reallocate and would invalidate the
    // iterators of this loop.
    for (boost::shared_ptr<ILineArc2D> const& e : from) {
        boost::shared_ptr<ILineArc2D> copy = e->Clone();
        if (m)
            copy->Transform(*m);
        push_back(std::move(copy));
    }
}

void LineArc2DList::Transform(Matrix2D const& m)
{
    for (boost::shared_ptr<ILineArc2D> const& e : *this)
        e->Transform(m);
}

void LineArc2DList::Reverse()
{
    for (boost::shared_ptr<ILineArc2D> const& e : *this)
        e->Reverse();
    std::reverse(begin(), end());
}

Rect2D LineArc2DList::GetRectBox() const
{
    if (empty())
        return Rect2D();
    // The union starts from the first element's box, because an empty start box would pull in the
    // origin: a lone box from (5, 5) to (6, 6) would grow to reach from (0, 0).
    Rect2D box = front()->GetRectBox();
    for (size_type i = 1; i < size(); ++i)
        box.Unite((*this)[i]->GetRectBox());
    return box;
}

double LineArc2DList::GetTotalLength() const
{
    double total = 0;
    for (boost::shared_ptr<ILineArc2D> const& e : *this) {
        // An element of any other type adds nothing to the total.
        if (e->GetType() == LINE_2D)
            total += boost::static_pointer_cast<Line2D>(e)->GetLength();
        else if (e->GetType() == ARC_2D)
            total += boost::static_pointer_cast<Arc2D>(e)->GetArcLen();
    }
    return total;
}

double LineArc2DList::GetClosestDis(Point2D const& p) const
{
    // The start value is also a ceiling: a larger distance is reported as this number.
    double best = 4294967295.0;
    for (boost::shared_ptr<ILineArc2D> const& e : *this)
        best = std::min(best, e->Distance(p));
    return best;
}

Point2D LineArc2DList::GetClosestPt(Point2D const& p) const
{
    return ClosestOf(*this, p);
}

boost::shared_ptr<LineArc2DList> LineArc2DList::GetLineArcsCloseTo(Point2D const& p, double tol) const
{
    boost::shared_ptr<LineArc2DList> list = boost::make_shared<LineArc2DList>();
    for (boost::shared_ptr<ILineArc2D> const& e : *this)
        if (e->Distance(p) <= tol)
            list->push_back(e);
    return list;
}

boost::shared_ptr<Point2D> LineArc2DList::GetCrossClosestTo(Point2D const& p) const
{
    if (size() < 2)
        return boost::shared_ptr<Point2D>();
    Point2DList crossings;
    // Both loops run over the whole list, so three elements make nine searches and a crossing may
    // be listed more than once. Repeats do no harm, since one nearest point is taken.
    for (boost::shared_ptr<ILineArc2D> const& a : *this) {
        for (boost::shared_ptr<ILineArc2D> const& b : *this) {
            // The result is read without a null check, so GetCrossPt has to return a list even
            // when nothing crosses.
            boost::shared_ptr<Point2DList> pts = a->GetCrossPt(b.get(), 1e-4);
            crossings.insert(crossings.end(), pts->begin(), pts->end());
        }
    }
    if (crossings.empty())
        return boost::shared_ptr<Point2D>();
    return boost::make_shared<Point2D>(crossings.GetPtClosestTo(p));
}

} // namespace Quorvant
