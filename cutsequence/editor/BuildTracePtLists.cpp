/*
 * Builds the path into each sequence of a list and finds the path point nearest to a cursor. The
 * last cut point of one sequence is carried over as the first point of the next path, so the order
 * of the list shapes the result.
 */
#include "cutsequence/editor/BuildTracePtLists.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

TracePtMap BuildTracePtLists(const CutSequenceListPtr& list, const Point2D& start)
{
    TracePtMap lists;
    if (!list)
        return lists;
    Point2D previous = start;
    for (ICutSequencePtr const& seq : *list) {
        auto points = boost::make_shared<Point2DList>();
        points->push_back(previous);
        if (boost::shared_ptr<Point2DList> const trace = seq->GetTracePts())
            points->insert(points->end(), trace->begin(), trace->end());
        points->push_back(seq->GetFirstCutPt());
        lists[seq->GetID()] = points;
        previous = seq->GetLastCutPt();
    }
    return lists;
}

TracePtPick FindNearestTracePt(const TracePtMap& paths, const Point2D& cursor, int firstIndex)
{
    TracePtPick pick;
    double best = -1.0;
    for (auto const& [id, points] : paths) {
        // With 4 points and firstIndex 1, indices 1 and 2 are tested; a path of 2 points offers
        // none.
        for (int i = firstIndex; i + 1 < static_cast<int>(points->size()); ++i) {
            Point2D const& pt = points->at_with_safe_index(i);
            double const distance = pt.DistanceTo(cursor);
            if (best < 0.0 || distance < best) {
                best = distance;
                pick = {id, pt, i};
            }
        }
    }
    return pick;
}

} // namespace Quorvant
