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

} // namespace Quorvant
