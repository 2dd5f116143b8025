#pragma once
// Stateless operations on pattern loops, working in place on the loops and lists given.
//
// Loop caches: a loop's cache (its box and the lines and arcs of all its patterns) is not
// kept up to date by anything else. UpdateCache is enough after the nodes changed;
// UpdateCacheEx refreshes the patterns' own caches first and is needed after their geometry
// changed.
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/LoopGeomInfoList.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PatternPosition.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "utility/IntegerList.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

    // --- Loop offset.
    //
    // Offsets a loop in place by distance: direction 0 outward (the enclosed region grows,
    // for holes too), any other value inward. 1 on success; 0 when refused, with the loop,
    // its nodes, its patterns and the pattern list exactly as they were. A distance that is
    // not positive and finite, an open polygon loop, and a polygon loop holding a pattern
    // other than a line or an arc are refused. Standard and array loops answer their
    // pattern's own offset.
    //
    // A polygon loop keeps its line pattern objects (new end points) and its direction; its
    // arcs become new ArcPattern objects carrying the old IDs, so a holder of an old arc
    // object sees no change, and positions stored on the loop's patterns must be checked
    // again by their owners. Convex corners sharper than about 28.07 degrees get a bevel (a
    // new bridge line) unless their two patterns are listed in cornerPairs (either order),
    // which reaches the sharp point down to about 1.15 degrees. A loop that falls apart
    // keeps only its largest valid piece.
    //
    // This overload also keeps patterns in step: the loop's old patterns leave the list and
    // its new ones are appended at the end, in node order; the list is marked modified.
    static int OffsetPolyLoop(PatternListPtr const& patterns, IPatternLoopPtr const& loop, int direction,
                              double distance);
    static int OffsetPolyLoop(IPatternLoopPtr const& loop, int direction, double distance,
                              std::vector<std::pair<int64_t, int64_t>> const& cornerPairs);

    // The steps of a polygon loop's offset. OffsetPolygonLoop assumes a checked loop (closed,
    // lines and arcs only) and a positive distance; it leaves the loop's cache to the caller.
    static int OffsetPolygonLoop(PolygonPatternLoopPtr const& loop, int direction,
                                 std::vector<std::pair<int64_t, int64_t>> const& cornerPairs, double distance);
    // Working records of a loop: one per node (a cloned node; a copy of the first cached
    // element of its pattern, run along the loop), counter-clockwise whatever the loop's
    // direction (a clockwise loop's records are reversed in node order and element by element).
    static LoopGeomInfoListPtr BuildLoopGeomInfos(PolygonPatternLoopPtr const& loop);
    // Moves the counter-clockwise records by distance and joins neighbours again; a new list,
    // counter-clockwise, without the elements that vanished or became shorter than 1e-4.
    // Empty when two elements are left that cannot be trimmed against each other.
    static LoopGeomInfoListPtr OffsetLoopGeomInfos(PolygonPatternLoopPtr const& loop,
                                                   LoopGeomInfoListPtr const& records, double distance,
                                                   int direction,
                                                   std::vector<std::pair<int64_t, int64_t>> const& cornerPairs);
    // Trims two moved elements to the part between their two crossings (of the elements, else
    // of their extensions); 1 when trimmed, 0 with both unchanged.
    static int TrimTwoLoopGeomInfos(LoopGeomInfoListPtr const& records, double distance);
    // Writes records (in the loop's own direction) into the loop as its new nodes and marks
    // the loop modified; the loop's cache is left to the caller.
    static void ApplyLoopGeomInfos(LoopGeomInfoListPtr const& records, PolygonPatternLoopPtr const& loop);

    // --- Sub-loops of a self-crossing offset loop.
    //
    // The records' curves in record order, shared with the records.
    static LineArc2DListPtr CopyToLineArc2DList(LoopGeomInfoListPtr const& records);
    // Cuts every element where it crosses another one; the pieces, in loop order, as new
    // records sharing the node and the source index of their element. The input records get
    // their position as source index and their cut fractions, and keep their order.
    static LoopGeomInfoListPtr CutLoopGeomInfosAtCrossPts(LoopGeomInfoListPtr const& records);
    // Drops both records of every pair of line pieces with the same two ends (either
    // direction, |dx| + |dy| < 1e-4); arcs are never dropped.
    static void RemoveOverlappedLines(LoopGeomInfoListPtr const& pieces);
    // Chains the pieces into closed sub-loops, turning onto the other element at every
    // crossing; unclosed chains are dropped. Reorders pieces while consuming it.
    static std::vector<LoopGeomInfoListPtr> BuildSubLoops(LoopGeomInfoListPtr const& pieces);

    // --- Loop corners and sample points.
    //
    // Standard and array loops are read through their polygon equivalents (an array through
    // its first instance). A corner is a control point of the loop (a join of two nodes);
    // an element end inside a multi-element pattern is not one.
    //
    // 1 when pt lies at a corner (|dx| + |dy| < 1e-4); pt is then moved onto it exactly. A
    // loop of one node has none.
    static int PtAtLoopCorner(IPatternLoopPtr const& loop, Point2D& pt);
    // The inside angle at the corner pt, in [0, 2pi); pi for a point that is no corner.
    static double GetAngAtLoopCorner(IPatternLoopPtr const& loop, Point2D const& pt);
    // The pattern and position on the other side of the corner pt from (patternID, pos). A
    // polygon loop leaves the outputs unchanged when pt is no corner or patternID is neither
    // of the two patterns meeting there.
    static void GetNextCornerGeomPos(IPatternLoopPtr const& loop, Point2D const& pt, int64_t patternID,
                                     PatternPosition const& pos, int64_t& nextPatternID,
                                     PatternPosition& nextPos);
    // The loop point first met from the compass angle k * pi / 4 (k = 0..7, compared
    // exactly; any other value starts at (0, 0) towards angle 0), from a square around the
    // loop's box (the first instance's for an array loop); the nearest loop point when the
    // ray misses. An array loop answers node index 0.
    static void GetFst8PercentPt(IPatternLoopPtr const& loop, double angle, Point2D& pt, int& nodeIdx);
    // Sixteen such samples a quarter side apart, appended with their node indices to the
    // sample lists, except those that hit a corner (all sixteen for a loop of one element);
    // and the corners at the ends of each hit element, once each, whose inside angle is off
    // pi by more than toleranceDeg degrees and at most 3pi/2 for the boundary loop, at least
    // pi/2 for any other.
    static void Get16PercentPt(IPatternLoopPtr const& loop, boost::shared_ptr<Point2DList> const& samplePts,
                               IntegerListPtr const& sampleNodeIdx, boost::shared_ptr<Point2DList> const& cornerPts,
                               IntegerListPtr const& cornerNodeIdx, double toleranceDeg);
    // Layer name and colour index of the pattern of node 0 ("" and 0 without nodes).
    static std::string GetLayerName_of_loop(IPatternLoopPtr const& loop);
    static int GetColorIndex_of_loop(IPatternLoopPtr const& loop);
};

} // namespace Quorvant
