#pragma once
// Turns one compound pattern into the simple patterns that make it up: a standard shape into
// its lines and arcs, an array into the patterns of all its copies. The input is not changed;
// the results are new lists of new patterns (except an array's own first instance), whose
// caches are not computed.
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternList.h"

#include <string>

namespace Quorvant {

class PatternDecomposer {
public:
    PatternDecomposer() = delete;

    // Task name of the event-log warning for an array that repeats itself.
    static constexpr char const* LogTaskName = "Pattern decomposition";

    // One new line pattern per line of the cached expansion longer than 0.0001, one new arc
    // pattern per arc (centre, the start vector's length and angle, the sweep), in the
    // expansion's order. A line or an arc gives a copy of itself; a pattern without a cache
    // gives an empty list.
    static PatternListPtr DecomposeStdPat(IPattern const& pattern);
    // The first copy (the array's first instance, or, when the control pattern is itself an
    // array, that array decomposed and moved by the first-instance matrix), then one clone of
    // it per repeat matrix, moved by that matrix. An array met again while it is being
    // decomposed (one that repeats itself, directly or through other arrays) adds nothing
    // there and writes a warning to the event log.
    static PatternListPtr DecomposeGridPat(IArrayPatternPtr const& array);
};

} // namespace Quorvant
