#pragma once
// Stateless operations on pattern loops, working in place on the loops and lists given.
//
// Loop caches: a loop's cache (its box and the lines and arcs of all its patterns) is not
// kept up to date by anything else. UpdateCache is enough after the nodes changed;
// UpdateCacheEx refreshes the patterns' own caches first and is needed after their geometry
// changed.
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/LoopGeomInfoList.h"
#include "geometryfeature/LoopOffsetRecord.h"
#include "geometryfeature/LoopTopItemList.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PatternPosition.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "utility/IntegerList.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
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
    // first, then the array (the loop of one pattern letting go of that pattern's list first).
    static void UpdateCacheEx(IPatternLoopPtr const& loop);
    static void UpdateCacheEx(PatternLoopListPtr const& loops);

    // --- Closing and clamping open loops.
    // Only line and arc nodes are moved; other nodes stay as they are and are passed over.
    // The caches are stale afterwards.

    // Task name and text of the event-log warning for a one-node closed loop that is no arc.
    static constexpr char const* ClampLogTaskName = "Clamp the polygon loop";
    static constexpr char const* ClampLogContent = "Debug warning 1 in ClampClosePolyLoop function. This is not a serious error; you can go on.";

    // Makes every joint exact: each node starts where the line or arc node before it ends
    // (in loop direction); when the loop is closed within tol (not IsOpenPath(tol)) the last
    // node also ends on the loop's start. Loops of fewer than two nodes are left alone.
    static void ClampPolygonLoop(PolygonPatternLoopPtr const& loop, double tol);
    // ClampPolygonLoop on the loop whose nodes would be patterns[0 .. n) with the flags follow.
    static void ClampPatternChain(IPatternPtr const* patterns, int const* follow, std::size_t n, double tol);
    // As ClampPolygonLoop for a loop known to be closed (no open test). A loop of one arc
    // becomes a whole turn (2pi) unless its sweep lies within 1e-4 of 2pi; one node of any
    // other kind writes a warning to the event log and changes nothing.
    static void ClampClosePolyLoop(PolygonPatternLoopPtr const& loop);
    // Splits each open polygon loop (IsOpenPath(tol)) at the first node whose end meets the
    // start of an earlier node (Point2D::operator==, the earliest such node): the loop keeps
    // the closed part and its id, the nodes before and after it become new loops appended at
    // the end of the list (not examined in this call, caches not computed).
    static void FindCloseInOpenLoop(PatternLoopListPtr const& loops, double tol);
    // Debug texts, one line per node: its start and end in loop direction with "Follow" or
    // "NotFollow"; and the gap from each node's end to the next node's start (the last to the
    // first). They change nothing and show nothing.
    static std::string PrintPolyLoopPt(PolygonPatternLoopPtr const& loop);
    static std::string PrintPolyLoopGap(PolygonPatternLoopPtr const& loop);
    // Shows the runs of a loop in the installed geometry visualiser (nothing without one):
    // every line and arc of every run, even runs in 255 (red), odd ones in 0 (black); a
    // node's elements are its pattern's cached ones.
    static void DisplayLoopSegment(std::vector<PatternLoopNodeListPtr> const& runs);
    static void DisplayLoopSegment(std::vector<LineArc2DListPtr> const& runs);

    // --- Loop maintenance on pattern edits.
    // The open test is always IsOpenPath(0.0001); tol serves the joining and rebuilding. The
    // plain forms leave the loop caches stale; the Ex forms and ChangePatInLoopList refresh
    // the loop caches and the boundary loop.

    // Rotates the node list so that the node of pattern comes first (the same node objects);
    // nothing happens when it is first already or not in the loop.
    static void AdjustPatternToHead(IPatternLoopPtr const& loop, IPattern const& pattern);
    // A standard shape or an array gets a loop of its own (node flag 1) at the end. Another
    // pattern extends the one open loop it touches (PolygonPatternLoop::AddPattern); touching
    // none or several, it and the patterns of the touched loops are chained anew
    // (PatternLoopBuilder::BuildPolygonPatternLoops) in place of those loops, at the end.
    static void AddPatToLoopList(PatternLoopListPtr const& loops, IPatternPtr const& pattern, double tol);
    static void AddPatToLoopListEx(PatternLoopListPtr const& loops, IPatternPtr const& pattern, double tol);
    // A standard shape's or array's loop is deleted. A closed polygon loop opens where the
    // pattern was, starting with the pattern after it; an open loop loses an end pattern, or
    // is split by chaining the rest anew (appended at the end) when the pattern lies inside
    // it. A loop left without patterns is deleted; a pattern no loop holds changes nothing.
    static void DelPatFromLoopList(PatternLoopListPtr const& loops, IPatternPtr const& pattern, double tol);
    static void DelPatFromLoopListEx(PatternLoopListPtr const& loops, IPatternPtr const& pattern, double tol);
    // DelPatFromLoopList for each pattern in turn, with the same loops in the same order as the
    // result, but each pattern's loop found through one id map and the deleted loops dropped
    // in one pass at the end (a part's scan per pattern otherwise).
    static void DelPatsFromLoopList(PatternLoopListPtr const& loops, std::vector<IPatternPtr> const& patterns,
                                    double tol);
    // Repairs the loops after the listed patterns changed: closed loops made only of changed
    // patterns keep their nodes (their patterns leave the given list, which is shortened);
    // every other changed pattern is taken out and put back at tolerance 0.0001.
    static void ChangePatInLoopList(PatternLoopListPtr const& loops, PatternListPtr const& changed);
    // Drops the nodes of polygon loops whose pattern's cached box is at most size wide and
    // high. Emptied loops stay in the list. The pattern list becomes the patterns of the
    // loops, in loop order, followed by the arrays' control patterns (each pattern once):
    // patterns no loop holds leave it.
    static void RemoveTinyLoopNode(PatternLoopListPtr const& loops, PatternListPtr const& patterns, double size);
    // The same drop, recording the ids of the loops that lost nodes; no pattern list changes.
    static void RemoveTinyLoopNode(PatternLoopListPtr const& loops, double size, std::set<int64_t>& changedLoopIDs);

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
    // which reaches the sharp point down to about 1.15 degrees. A convex corner whose two
    // patterns are listed in bevelPairs gets the bevel whatever its angle (a mitre there would
    // bring the kerf onto something beside the corner). A loop that falls apart keeps only its
    // largest valid piece.
    //
    // This overload also keeps patterns in step: the loop's old patterns leave the list and
    // its new ones are appended at the end, in node order; the list is marked modified.
    static int OffsetPolyLoop(PatternListPtr const& patterns, IPatternLoopPtr const& loop, int direction,
                              double distance);
    static int OffsetPolyLoop(IPatternLoopPtr const& loop, int direction, double distance,
                              std::vector<std::pair<int64_t, int64_t>> const& cornerPairs,
                              std::vector<std::pair<int64_t, int64_t>> const& bevelPairs = {});

    // The steps of a polygon loop's offset. OffsetPolygonLoop assumes a checked loop (closed,
    // lines and arcs only) and a positive distance; it leaves the loop's cache to the caller,
    // and with patternCaches false the caches of the loop's new patterns too.
    static int OffsetPolygonLoop(PolygonPatternLoopPtr const& loop, int direction,
                                 std::vector<std::pair<int64_t, int64_t>> const& cornerPairs, double distance,
                                 bool patternCaches = true,
                                 std::vector<std::pair<int64_t, int64_t>> const& bevelPairs = {});
    // Working records of a loop: one per node (the node itself; a copy in curves of the first
    // cached element of its pattern, run along the loop), counter-clockwise whatever the
    // loop's direction (a clockwise loop's records are reversed in node order and element by
    // element). The loop's nodes and patterns are read, never changed.
    static LoopOffsetRecords BuildLoopGeomInfos(PolygonPatternLoopPtr const& loop, LoopOffsetCurves& curves);
    // The same, given the loop's direction (loop->GetDirection()).
    static LoopOffsetRecords BuildLoopGeomInfos(PolygonPatternLoopPtr const& loop, LoopOffsetCurves& curves,
                                                tagDirection loopDir);
    // Moves the counter-clockwise records by distance and joins neighbours again (bridge
    // lines are added to curves); the records left, counter-clockwise, without the elements
    // that vanished or became shorter than 1e-4. Empty when two elements are left that
    // cannot be trimmed against each other.
    static LoopOffsetRecords OffsetLoopGeomInfos(PolygonPatternLoopPtr const& loop, LoopOffsetRecords records,
                                                 LoopOffsetCurves& curves, double distance, int direction,
                                                 std::vector<std::pair<int64_t, int64_t>> const& cornerPairs,
                                                 std::vector<std::pair<int64_t, int64_t>> const& bevelPairs);
    // Trims two moved elements to the part between their two crossings (of the elements, else
    // of their extensions); 1 when trimmed, 0 with both unchanged.
    static int TrimTwoLoopGeomInfos(LoopOffsetRecords const& records, double distance);
    // Writes records (in the loop's own direction) into the loop as its new nodes and marks
    // the loop modified: each record's node is taken as a new node (a new id) on the same
    // pattern with the same flag, a bridge gets a new line pattern and node. The loop's cache
    // is left to the caller, and with patternCaches false the caches of the patterns written
    // too.
    static void ApplyLoopGeomInfos(LoopOffsetRecords const& records, PolygonPatternLoopPtr const& loop,
                                   bool patternCaches = true);
    // The same, given the loop's direction (loop->GetDirection()).
    static void ApplyLoopGeomInfos(LoopOffsetRecords const& records, PolygonPatternLoopPtr const& loop,
                                   bool patternCaches, tagDirection loopDir);

    // --- Sub-loops of a self-crossing offset loop.
    //
    // The records' curves in record order, shared with the records.
    static LineArc2DListPtr CopyToLineArc2DList(LoopGeomInfoListPtr const& records);
    // Cuts every element where it crosses another one; the pieces, in loop order, as new
    // records sharing the node and the source index of their element. The input records get
    // their position as source index and their cut fractions, and keep their order.
    static LoopGeomInfoListPtr CutLoopGeomInfosAtCrossPts(LoopGeomInfoListPtr const& records);
    // Drops both records of every pair of line pieces with the same two ends in opposite
    // directions (|dx| + |dy| < 1e-4); arcs and pieces on top of each other in the same
    // direction are never dropped.
    static void RemoveOverlappedLines(LoopGeomInfoListPtr const& pieces);
    // Chains the pieces into closed sub-loops, turning onto the other element at every
    // crossing and, where two line pieces lie on top of each other in the same direction,
    // each copy taking the other's predecessor in list order; unclosed chains are dropped.
    // Reorders pieces while consuming it.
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
    // The same for a caller that has the loop's GetDirection() at hand: a polygon loop then
    // does not compute it again (standard and array loops are read as before).
    static double GetAngAtLoopCorner(IPatternLoopPtr const& loop, Point2D const& pt, tagDirection direction);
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
    // pi by more than toleranceDeg degrees and at most 3pi/2 for a loop whose material lies
    // inside it (the outline, an island), at least pi/2 for a hole.
    static void Get16PercentPt(IPatternLoopPtr const& loop, boost::shared_ptr<Point2DList> const& samplePts,
                               IntegerListPtr const& sampleNodeIdx, boost::shared_ptr<Point2DList> const& cornerPts,
                               IntegerListPtr const& cornerNodeIdx, double toleranceDeg);
    // Layer name and colour index of the pattern of node 0 ("" and 0 without nodes).
    static std::string GetLayerName_of_loop(IPatternLoopPtr const& loop);
    static int GetColorIndex_of_loop(IPatternLoopPtr const& loop);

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

    // --- Loop comparison and overlap.
    // Everything reads the loops' caches as they are. Lengths and angles agree within 1e-4
    // (absolute difference), points when |dx| + |dy| < 1e-4. Closed loops are compared as the
    // first counter-clockwise polygon of their cached lines and arcs (arcs as chords within
    // 0.0052); a loop that yields no polygon is neither the same shape nor an overlap.

    // The quick duplicate test: cached rectangles (each side within 1e-4), total lengths and
    // element counts agree. Where the elements lie is not compared.
    static bool TwoLoopsOverlapped(IPatternLoop const& a, IPatternLoop const& b);
    // Deletes the later loop of every pair that passes the quick test and lies on the other:
    // closed loops confirmed by TwoCloseLoops_totallyOverlapped with the identity, open ones
    // by their directed paths matching one way or the other. Of a group of duplicates the one
    // earliest in the list survives. Pairs whose rectangles lie apart are never compared.
    static void DeleteOverlappedLoops(PatternLoopListPtr const& loops);
    // Appends to matrices every rigid motion (a translation, then a rotation; never a mirror)
    // that carries a onto b, one per starting vertex whose inner angles all agree; true when
    // matrices is not empty. Two single-circle loops of equal radius give the translation
    // between the centres and set circleFlag, which is never cleared.
    static bool TwoCloseLoops_sameShape(IPatternLoop const& a, IPatternLoop const& b,
                                        std::vector<Matrix2D>& matrices, bool& circleFlag);
    // True when a's cached geometry moved by m lies on b's (any starting vertex, same count
    // and perimeter). A loop without a polygon is reported with the debug warning.
    static bool TwoCloseLoops_totallyOverlapped(IPatternLoop const& a, IPatternLoop const& b, Matrix2D const& m);
    // True when a's directed path moved by m runs over b's element by element, the same way:
    // lines with equal ends, arcs with equal ends and centres. No shift, no reversal.
    static bool TwoOpenLoops_totallyOverlapped(PolygonPatternLoop const& a, PolygonPatternLoop const& b,
                                               Matrix2D const& m);

    // --- Loop topology.
    // The containment tree of a loop list: each loop hangs below the closed loop that
    // directly contains it (rectangles within 1e-4, then the first polygons of the cached
    // geometry, arcs replaced by chords within 0.0052 and counter-clockwise arcs by tangent
    // points); open loops (IsOpenPath(0.0001)) never have children. The caches must be
    // current.
    static LoopTopItemListPtr CalcLoopTopStruct(PatternLoopList const& loops);
    // True when the tree describes more than one part: no or several top items, or a loop
    // inside a hole (a grandchild).
    static bool NeedToSeperate(LoopTopItemList const& tree);

private:
    friend struct PatternLoopTopologyProbe;
    // Places node in level or below it: the absorbing pass, then the descending pass into
    // the first closed container. An item is never taken into itself, so adding an item
    // that is already at the level leaves one entry.
    static void AddLoopToTop(LoopTopItemListPtr const& level, LoopTopItemPtr const& node);
    struct TopologyContext;
    static void AddLoopToTop(LoopTopItemListPtr const& level, LoopTopItemPtr const& node, TopologyContext& context);
    // --- End of loop topology.
public:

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
