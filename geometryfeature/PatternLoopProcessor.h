#pragma once
// Stateless operations on pattern loops, working in place on the loops and lists given.
//
// Loop caches: a loop's cache (its box and the lines and arcs of all its patterns) is not
// kept up to date by anything else. UpdateCache is enough after the nodes changed;
// UpdateCacheEx refreshes the patterns' own caches first and is needed after their geometry
// changed.
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopList.h"

namespace Quorvant {

class PatternLoopProcessor {
public:
    PatternLoopProcessor() = delete;

    // Refills the loop's own cache object from its patterns' caches as they are: the box of
    // every pattern's cached box (all zero without nodes) and the patterns' cached elements,
    // the last node's first, each pattern's in its own order and direction (the follow flags
    // are not applied; the directed path comes from the nodes).
    static void UpdateCache(IPatternLoopPtr const& loop);
    static void UpdateCache(PatternLoopListPtr const& loops);
    // As UpdateCache after refreshing every pattern's cache: an array's control pattern
    // first, then the array.
    static void UpdateCacheEx(IPatternLoopPtr const& loop);
    static void UpdateCacheEx(PatternLoopListPtr const& loops);
};

} // namespace Quorvant
