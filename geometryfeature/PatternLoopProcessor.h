#pragma once
// Stateless operations on pattern loops, working in place on the loops and lists given.
//
// Loop caches: a loop's cache (its box and the lines and arcs of all its patterns) is not
// kept up to date by anything else. UpdateCache is enough after the nodes changed;
// UpdateCacheEx refreshes the patterns' own caches first and is needed after their geometry
// changed.
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopList.h"

#include <vector>

namespace Quorvant {

class LineArc2DList;
class PatternList;
class PolygonPattern;
class PolygonPatternLoop;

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

    // --- Loop optimisation: runs, line and arc fitting, collinear merging, arcs from equal
    // chords. The _1 forms rewrite a polygon loop's node list, the _2 and _3 forms a
    // polyline's connected element list, in place; the caller rebuilds the pattern list and
    // refreshes the caches afterwards (the loop-list forms do the pattern list themselves).
    // A node runs from its loop-start to its loop-end point (its follow flag applied).
    // Patterns and elements that fitting creates are new objects with new ids; nodes made for
    // them have flag 1. Nodes and elements that are neither lines nor arcs are runs of their
    // own and are carried over unchanged.
    //
    // Line fitting. A run of two merges when the middle vertex lies strictly nearer than
    // offset to the chord; inside longer runs a line merges while (w - u)^2 < offset, where u
    // and w are the unit chords over two nodes at the stretch's start and at the line, and
    // the stretch's first joint is within pi/4 of straight. Note that this direction test
    // compares a length with the dimensionless 2 - 2 cos(theta): an offset of 4 or more
    // passes every direction. Retained nodes keep their pattern, id, layer and colour; only
    // their ends move.
    static void OptimizeToLine_1(boost::shared_ptr<PolygonPatternLoop> const& loop, double offset);
    // The same on elements; a passing run of two becomes a new Line2D. One element: nothing.
    static void OptimizeToLine_2(boost::shared_ptr<PolygonPattern> const& pattern, double offset);
    // Point by point: a line grows while every vertex it replaced lies within offset
    // (inclusive) of it; the vertex list restarts after every retained element.
    static void OptimizeToLine_3(boost::shared_ptr<PolygonPattern> const& pattern, double offset);
    // Every polygon loop of three nodes or more taken whole as one stretch (no runs, any node
    // kind, its last node always kept); the pattern list is rebuilt from the loops' patterns,
    // followed by the control patterns of arrays not already in it.
    static void OptimizeToLine(PatternLoopListPtr const& loops, boost::shared_ptr<PatternList> const& patterns,
                               double offset);

    // Arc fitting. Runs of three lines or more are scanned in windows of three; a circle is
    // fitted through the collected vertices (LineArcProcessor::BuildPts2Arc with midpoints)
    // and extended window by window while its deviation stays within offset (inclusive).
    // A fitted arc with bow below offset and sweep below pi/4 becomes a line; points that
    // close give a full circle. Created patterns take the colour and layer of the last node
    // collected.
    static void OptimizeToArc_1(boost::shared_ptr<PolygonPatternLoop> const& loop, double offset);
    // The same on elements. One element: nothing.
    static void OptimizeToArc_2(boost::shared_ptr<PolygonPattern> const& pattern, double offset);

    // Collinear merging (runs split also where the turning sense reverses): consecutive lines
    // whose atan2 directions differ by at most 1e-4 (a plain difference, so lines on either
    // side of pi never merge) become one new line from the chain head's start to the last
    // line's end, with the chain head's layer and colour. A result of two lines drawn there
    // and back over the same ends keeps only the second.
    static void MergeCoLineNode_1(boost::shared_ptr<PolygonPatternLoop> const& loop);
    static void MergeCoLineNode_2(boost::shared_ptr<PolygonPattern> const& pattern);

    // Arcs from equal chords, over every loop of the list: a stretch whose two-node chords
    // agree in length (lengthTol > |c - c1| / c1) and turn alike (same sign, |a1 - a2| <
    // angleTol) is replaced by one arc (centre from three perpendiculars; sweep in (-pi, pi],
    // so a stretch turning more than half a circle gets the arc on the other side: a square
    // becomes a half circle) or by a line when the perpendiculars do not meet. The replaced
    // patterns leave the pattern list and the created ones (default layer and colour) join it.
    static void OptimizeToArc(PatternLoopListPtr const& loops, boost::shared_ptr<PatternList> const& patterns,
                              double angleTol, double lengthTol);

private:
    friend struct PatternLoopRunsProbe;
    // The runs of a loop's nodes or a polyline's elements, in order: an arc alone; lines
    // while each turns by at most pi/4 (and, with sameTurn, not against the previous turn of
    // the run); never across the first node. Runs share the node and element objects.
    static std::vector<PatternLoopNodeListPtr> SeparateLoop_1(boost::shared_ptr<PolygonPatternLoop> const& loop,
                                                              int sameTurn);
    static std::vector<boost::shared_ptr<LineArc2DList>>
    SeparateLoop_2(boost::shared_ptr<PolygonPattern> const& pattern, int sameTurn);
};

} // namespace Quorvant
