#pragma once
// The loop of patterns joined end to end (loop type 0): lines, arcs and polylines of the
// part's pattern list, closed when the last end meets the first start, open otherwise.
//
// A node's start point is where the loop enters its pattern (the pattern's start with flag 1,
// its end with flag 0). Connection k of a closed loop is where node k-1 (n-1 for k = 0) ends
// and node k starts; connection k of an open loop lies between node k and node k+1. Two
// points touch when |dx| + |dy| < tol. Editing the nodes sets no modified flag and refreshes
// no cache.
//
// Operations that read node 0 or the last node need a node; an empty loop, like an index
// that names no node or connection, raises std::out_of_range. Only IsOpenPath answers an
// empty loop (0), so walks over loop lists survive it.
#include "geometryfeature/PatternLoopBase.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class PolygonPattern;

class PolygonPatternLoop : public PatternLoopBase, public boost::enable_shared_from_this<PolygonPatternLoop> {
public:
    // An empty loop.
    PolygonPatternLoop();
    PolygonPatternLoop(const PolygonPatternLoop& other);
    PolygonPatternLoop& operator=(const PolygonPatternLoop& other);
    ~PolygonPatternLoop() override;

    // A new loop (new id, boundary flag 0, empty cache) over clones of the nodes: new node
    // ids, the same pattern objects and flags.
    IDataPtr Clone() const override;
    tagLoopType GetLoopType() const override { return LOOP_POLYGON; }

    // --- Node editing. Each returns 1.
    int AppendPattern(IPatternPtr pattern, int follow);
    int InsertPattern(IPatternPtr pattern, int follow);
    // Joins the pattern at the end it touches within tol, tested in this order: its start at
    // the loop start (inserted, flag 0), its end at the loop start (inserted, 1), its start at
    // the loop end (appended, 1), its end at the loop end (appended, 0). 0 when it touches
    // neither end. A pattern touching both ends joins at the start.
    int AddPattern(IPatternPtr const& pattern, double tol);
    // Removes the first node holding a pattern of that id.
    void RemovePattern(IPatternPtr const& pattern);
    // Reverses the node order and toggles every flag: the same contour run the other way.
    void ReverseDirection() override;

    // --- Ends.
    Point2D GetStartPt() const;
    Point2D GetEndPt() const;
    // 1 when start and end lie farther apart than tol + 1e-9; 0 for an empty loop.
    int IsOpenPath(double tol) const override;
    // 1 when an end of the pattern touches an end of the loop within tol.
    int CanLinkWithPat(IPatternPtr const& pattern, double tol) const;
    // 1 when the pattern's id is that of node 0's or the last node's pattern.
    int PatAtOpenLoopEnd(IPatternPtr const& pattern) const;

    // --- Walking the loop.
    // The pattern of the node after pattern's node; after the last node a closed loop goes on
    // with node 0 and an open one (IsOpenPath(1e-4)) gives empty. Empty for a pattern that is
    // not in the loop.
    IPatternPtr GetNextPat(IPatternPtr const& pattern) const;
    // Where the two patterns meet: the first one's start when it touches an end of the
    // second, overridden by its end when that touches one; where both touch (a loop of two
    // patterns) the end of the first as the loop runs it. (0, 0) when they do not touch.
    Point2D GetPatCrossPt(int64_t patternID1, int64_t patternID2) const;
    // The whole loop as a new list of lines and arcs in loop order (copies of each pattern's
    // cached elements, reversed for flag 0); open and closed loops alike.
    LineArc2DListPtr GetPath_of_openLoop() const;

    // --- Connections.
    // One point per node, node k's start point, for open and closed loops and either value
    // of the argument.
    boost::shared_ptr<Point2DList> GetCtrlPtList(int forCorners) const;
    // The index of the first control point within 1e-4 of pt (|dx| + |dy|), -1 when none is:
    // GetCtrlPtList(0)->GetPtIndex(pt) without building the list.
    int GetCtrlPtIndex(Point2D const& pt) const;
    // Control point k, node k's start point; std::out_of_range when there is no node k.
    Point2D GetCtrlPt(int k) const;
    // The ids of the patterns before and after connection k; always 1.
    int GetTwoPatAtConPt(int k, int64_t& patternID1, int64_t& patternID2) const;
    // The geometry on either side of the control point at pt: the first cached element of each
    // of the two patterns, turned to run in loop direction. pt must be a control point.
    LineArc2DListPtr GetTwoGeomAtConPt(Point2D const& pt) const;
    // A new polyline of the loop's lines and arcs in loop direction (other kinds are left
    // out) with node 0's colour and layer; its cache is not computed.
    boost::shared_ptr<PolygonPattern> Convert2PolygonPattern() const;
    // Convert2PolygonPattern of the loop whose nodes would be patterns[0 .. n) with the flags
    // follow.
    static boost::shared_ptr<PolygonPattern> PolygonPatternOfChain(IPatternPtr const* patterns, int const* follow,
                                                                  std::size_t n);

    // --- Direction and angles.
    // The orientation at the left-most control point, after refining the loop where the
    // control polygon could mislead. An open loop answers as if closed by its chord.
    // Computed on every call.
    tagDirection GetDirection() const override;
    // The unit tangent in loop direction at pos on the pattern of that id: a line's vector,
    // an arc's radius at pos turned a quarter. The zero vector for a pattern that is neither
    // a line nor an arc, one not in the loop, or a zero tangent.
    Vector2D GetDirectionOnPt(int64_t patternID, PatternPosition const& pos) const override;
    // In [0, 2pi): the angle inside the loop between the patterns of node k-1 (n-1 for k = 0)
    // and node k, pi where the loop runs straight on. pi when either is neither a line nor an
    // arc.
    double GetTwoPatInsideAng(int k) const;
    // The same for a caller that has the loop's GetDirection() at hand.
    double GetTwoPatInsideAng(int k, tagDirection direction) const;
    // In [0, 2pi): the angle on the left of the loop direction between node k-1 (n-1 for
    // k = 0) and node k; pi as above.
    double GetTwoPatLeftAng(int k) const;
    // True for a loop of exactly two nodes whose second element runs back over its first.
    bool IsTwoOverlappedLineArc2Ds() const;

private:
    tagDirection GetDirection(int depth) const;
    // GetTwoPatInsideAng with the direction given, or computed when null.
    double InsideAng(int k, tagDirection const* direction) const;
    // Temporary refined loops for GetDirection: new line and arc patterns that belong to no
    // list; untouched nodes are shared with this loop. Nodes of other kinds are left out.
    boost::shared_ptr<PolygonPatternLoop> SplitAllNodes() const;
    boost::shared_ptr<PolygonPatternLoop> SplitArcNodes() const;
    boost::shared_ptr<PolygonPatternLoop> SplitOneArcGeom_of_twoAdjacentGeoms(int64_t arcPatternID) const;
    boost::shared_ptr<PolygonPatternLoop> SplitArcs(int64_t onlyID) const;
    // The nodes before and after connection k as for a closed loop.
    std::pair<PatternLoopNodePtr, PatternLoopNodePtr> ClosedPairAt(int k) const;
};

using PolygonPatternLoopPtr = boost::shared_ptr<PolygonPatternLoop>;

} // namespace Quorvant
