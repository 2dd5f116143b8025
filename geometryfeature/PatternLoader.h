#pragma once
// Reads a part's patterns and their relations from the part database into a pattern list:
// the rows of geometry_patternData in the order the database returns them (the order the
// writer saved the list in), then the rows of geometry_patrelation, then every cache.
//
// Each column is read as the kind the format gives it (ids, type codes and counts as
// integers, values as reals); a whole number in a real column reads as that real. What the
// loader cannot use is skipped with a warning in the event log, and loading goes on:
//  - a pattern row of fewer than twelve columns, with an id or type that is not an integer,
//    with a type code it does not know, with a value it uses that is NULL, not a number or
//    not finite, with a count below 1 or with more instances than MaxArrayInstances, or an
//    array whose values place instances past the finite numbers;
//  - a relation row whose holder or target is not in the list, whose kind is not 100 or 101,
//    or which would make an array its own control pattern, directly or through other arrays.
// The fifteen stored kinds are known; a polygon (310) is never stored and its code is skipped
// like any unknown one.
// A failing statement raises the database layer's exception.
#include "dbwrapper/DBConnect.h"
#include "geometryfeature/ArrayPatternBase.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/PatternList.h"

#include <cstdint>

namespace Quorvant {

class PatternLoader {
public:
    // The most instances a stored array may have, and the most segments of a stored ellipse.
    static constexpr int64_t MaxArrayInstances = ArrayPatternBase::MaxInstances;
    static constexpr int64_t MaxSegmentCount = EllipsePattern::MaxSegCount;
    // The task name of the loader's event-log warnings.
    static constexpr const char* LogTaskName = "Pattern loader";

    // Appends the stored patterns after those in list (which take part in the relation
    // lookups), attaches their relations, refreshes every cache and clears the modified
    // flags of the new patterns and of the list.
    static void LoadPatternList(boost::shared_ptr<DBConnect> const& conn, PatternListPtr const& list);

private:
    static void LoadPatRelation(boost::shared_ptr<DBConnect> const& conn, PatternListPtr const& list);
};

} // namespace Quorvant
