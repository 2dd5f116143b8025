#pragma once
// The rapid move into every sequence of a list, as the move-point actions pick from it: per
// sequence id, the points from the last cut point of the sequence before (the start point for
// the first one) through the sequence's trace points to its first cut point. Only the inner
// points of each list are trace points; the first and the last are cut points.
//
// The map is a snapshot of the list: it shares no point list with the sequences.
#include "cutsequence/CutSequenceList.h"
#include "geometrybase/Point2DList.h"

#include <cstdint>
#include <map>

namespace Quorvant {

using TracePtMap = std::map<int64_t, boost::shared_ptr<Point2DList>>;

// In list order; a later sequence with an id already met replaces the earlier entry.
TracePtMap BuildTracePtLists(const CutSequenceListPtr& list, const Point2D& start);

// A point of the paths: its sequence, the point and its index in the sequence's path.
struct TracePtPick {
    int64_t seqID = -1;
    Point2D pt;
    int index = -1;
};

// The path point nearest to the cursor, without distance limit: the paths by ascending
// sequence id, in each the points from firstIndex up to the last but one (a first cut point
// is never picked); a later point wins only when strictly nearer. seqID -1 when the paths
// offer none.
TracePtPick FindNearestTracePt(const TracePtMap& paths, const Point2D& cursor, int firstIndex);

} // namespace Quorvant
