#pragma once
// Turns the part instances of a common-cut group into classified edge loops: the outer loop of
// each part instance in sheet coordinates and the group's cut direction, its stretches shared
// with a neighbour split into partner common edges, the edges met by the walk around the
// group's outside made outer edges, the rest scrap edges. Every edge of the result is uncut.
#include "cutsequence/EdgeLoopList.h"
#include "partlayout/model/PartInstanceList.h"

#include <map>

namespace Quorvant {

class GeomLoop;
class LoopInstance;

// The edges on the outside of a group, the loop holding each (by edge id), and whether the walk
// came back to its start edge within its bound.
struct OuterEdgeWalk {
    EdgeListPtr edges;
    std::map<int64_t, EdgeLoopPtr> loops;
    bool closed = false;
};

class EdgeLoopBuilder {
public:
    static constexpr const char* LogTaskName = "Common cut";

    // One loop per part instance that has a closed outer loop (others are left out with an
    // event-log warning), the loop nearest to the group's lower left corner first.
    static EdgeLoopListPtr BuildEdgeLoopList(int cutDir, double toolWidth, const PartInstanceListPtr& partInsts);
    // The outer loop instance's lines and arcs in sheet coordinates chained into one loop (the
    // first the chaining gives); empty without geometry or when they do not close.
    static boost::shared_ptr<GeomLoop> OuterGeomLoop(const LoopInstance* outer);
    // One scrap edge per line or arc of the loop, in its order.
    static EdgeLoopPtr BuildEdgeLoop(const GeomLoop& geomLoop);
    // Splits the stretches that a and b share within tol into partner common edges.
    static void FindComEdges(const EdgeLoopPtr& a, const EdgeLoopPtr& b, double tol);
    // Splits e of a and the first edge of b that coincides with it; 1 when e had a remainder
    // and its position in a must be examined again.
    static int SplitComStretch(const EdgeLoopPtr& a, const IEdgePtr& e, const EdgeLoopPtr& b, double tol);
    // The walk around the group's outside from edge s of loop l, at most maxSteps steps.
    static OuterEdgeWalk CollectOuterEdges(const EdgeLoopPtr& l, const IEdgePtr& s, size_t maxSteps);
};

} // namespace Quorvant
