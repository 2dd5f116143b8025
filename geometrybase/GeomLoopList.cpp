/*
 * Looks loops up by id and gathers the ones a line crosses, telling loops apart by id and not by
 * pointer.
 */
#include "geometrybase/GeomLoopList.h"

#include "geometrybase/Line2D.h"

namespace Quorvant {

boost::shared_ptr<GeomLoop> GeomLoopList::GetGeomLoopByID(std::int64_t id) const
{
    for (boost::shared_ptr<GeomLoop> const& loop : *this)
        if (loop->GetID() == id)
            return loop;
    return boost::shared_ptr<GeomLoop>();
}

int GeomLoopList::GetIntersectLoop(boost::shared_ptr<Line2D> const& line, boost::shared_ptr<GeomLoopList> const& out,
                                   int endCheck) const
{
    int crossed = 0;
    for (boost::shared_ptr<GeomLoop> const& loop : *this) {
        if (!loop->IntersectWithLine(line, endCheck, 1))
            continue;
        crossed = 1;
        // Copies of a loop keep its id, so a copy counts as listed; out may already hold loops
        // from earlier calls.
        if (!out->GetGeomLoopByID(loop->GetID()))
            out->push_back(loop);
    }
    return crossed;
}

} // namespace Quorvant
