#pragma once
// Clean-up of a part's patterns and of polylines while a part is built from a drawing:
// removing debris, merging duplicate and touching patterns, deleting polylines that lie on
// others, moving the geometry to the origin. Stateless; every operation works in place.
// Removals keep the order of what stays.
//
// Boxes, lengths and element counts come from the patterns' caches, which the caller keeps up
// to date. The pairwise comparisons visit only pairs whose boxes meet along x (a sort and
// sweep), which are the only pairs that can match. Merging reads the geometry itself and
// compares only patterns whose reach boxes meet (a grid), with the result of comparing every
// pair.
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PolygonPattern.h"
#include "utility/IntegerList.h"

#include <cstdint>
#include <vector>

namespace Quorvant {

class PatternProcessor {
public:
    PatternProcessor() = delete;

    // Code of the internal-error warning for a polyline without elements.
    static constexpr int EmptyPolylineWarning = 87094;

    // Whether the pattern's cached box is at most size wide and at most size high.
    static bool IsTinyPattern(IPattern const& p, double size);
    // Removes every entry whose cached box is at most size wide and at most size high.
    static void RemoveTinyPatterns(PatternListPtr const& patterns, double size);
    static void RemoveTinyPatterns(std::vector<PolygonPatternPtr>& polylines, double size);
    // Each pattern, in list order, absorbs every later pattern of its type that duplicates it
    // or that it merges with (lines within tol, arcs of one circle); the ids of the absorbed
    // patterns are appended to removedIDs in the order they go.
    static void MergePattern(PatternListPtr const& patterns, double tol, std::vector<int64_t>& removedIDs);
    // Moves the patterns so that their box starts at (0, 0); control patterns are left to
    // their arrays. An empty list, or one whose box starts there already, is left alone (its
    // caches stand): false, where nothing was moved.
    static bool AdjustOriginToLB(PatternListPtr const& patterns);
    // True when the two polylines lie on each other: boxes and total lengths within 0.0001,
    // equal element counts, and a's first element found in b in either direction. An empty
    // element list warns (EmptyPolylineWarning) and gives false.
    static bool TwoPolygonPatOverlapped(PolygonPattern const& a, PolygonPattern const& b);
    // Removes the later polylines of each group that lie on each other; the first stays.
    static void DeleteOverlappedPolygonPats(std::vector<PolygonPatternPtr>& polylines);
    // True when a lies on b: b's box includes a's, b has at least as many elements and is
    // strictly longer, and each element's start and middle (and the last end) lie within
    // tol of b.
    static bool PolygonPat1_isPartOf_polygonPat2(PolygonPattern const& a, PolygonPattern const& b, double tol);
    // Removes every polyline that lies on another one.
    static void DeleteOverlappedPolygonPatsEx(std::vector<PolygonPatternPtr>& polylines, double tol);
    // Removes every pattern whose type code is listed.
    static void Explode(PatternListPtr const& patterns, IntegerListPtr const& typeCodes);
    // Removes from the pattern list the tiny patterns (as RemoveTinyPatterns) of the open
    // loops (IsOpenPath(0.0001)); the loops stay as they are.
    static void RemoveTinyPatInOpenLoops(PatternListPtr const& patterns, PatternLoopListPtr const& loops,
                                         double size);
    // A debugging hook: reads the end points of the line and arc patterns, with no effect.
    static void PrintLineArcPatPt(PatternListPtr const& patterns);
    // Shows the patterns in the installed geometry visualiser (nothing without one): for
    // each, its chord from start to end (a line or an arc) or a zero segment at the origin,
    // in 255 with its index as label.
    static void DisplayLineArcPatPt(PatternListPtr const& patterns);
};

} // namespace Quorvant
