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

} // namespace Quorvant
