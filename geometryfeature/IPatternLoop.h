#pragma once
// One contour of a part: an ordered chain of patterns (polygon loop), one standard shape, or
// one array. IData is the virtual base. Geometric queries read the loop's cache and never
// recompute it; whoever changes the nodes refreshes it.
//
// Node indexes passed in must lie inside the node list: a violation throws std::out_of_range.
#include "basedata/IData.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/Matrix2D.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/LoopType.h"
#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/PatternLoopNodeList.h"

namespace Quorvant {

class IPatternLoop;
class PatternList;
using IPatternLoopPtr = boost::shared_ptr<IPatternLoop>;

class IPatternLoop : public virtual IData {
public:
    ~IPatternLoop() override = default;

    // A new list over the nodes' pattern objects, in node order.
    virtual boost::shared_ptr<PatternList> GetPatternList() const = 0;
    virtual IPatternPtr GetPatByNodeIdx(int nodeIdx) const = 0;
    virtual IPatternPtr GetPatByNodeIdx(int nodeIdx, int& follow) const = 0;
    // The pattern of the first node holding that id, or empty (follow then untouched).
    virtual IPatternPtr GetPatByPatID(int64_t patternID) const = 0;
    virtual IPatternPtr GetPatByPatID(int64_t patternID, int& follow) const = 0;
    virtual int GetNodeIdxByPatID(int64_t patternID) const = 0;
    // The node list itself (shared).
    virtual PatternLoopNodeListPtr GetLoopNodes() const = 0;
    // 0 clockwise, 1 counter-clockwise.
    virtual tagDirection GetDirection() const = 0;
    virtual void ReverseDirection() = 0;
    // The unit tangent of the loop, in loop direction, at pos on the pattern.
    virtual Vector2D GetDirectionOnPt(int64_t patternID, PatternPosition const& pos) const = 0;
    // The crossing of the ray from pt at angle nearest to pt, and its node index; a miss
    // leaves cross untouched and nodeIdx -1.
    virtual void GetClosestCrossPt(Point2D const& pt, double angle, Matrix2D const& mat, Point2D& cross,
                                   int& nodeIdx) const = 0;
    // The point of the loop nearest to pt under mat, and its node index.
    virtual void GetClosestPt(Point2D const& pt, Point2D& closest, int& nodeIdx, Matrix2D const& mat) const = 0;
    virtual tagLoopType GetLoopType() const = 0;
    // Sets the boundary flag.
    virtual void IsBoundaryLoop(int boundary) = 0;
    virtual int IsBoundaryLoop() const = 0;
    // How many closed loops of the part lie around this one: 0 the outline, 1 a hole, 2 an
    // island in a hole, 3 a hole in that island... -1 clears it; a loop whose depth was never
    // worked out (PatternLoopList::UpdateBoundaryLoop works it out) answers 0 when it is the
    // boundary loop and 1 otherwise.
    virtual void SetContainmentDepth(int depth) = 0;
    virtual int GetContainmentDepth() const = 0;
    // Whether the loop's material lies inside it (an even depth: the outline, an island), so
    // that its kerf, its leads and its scrap lie outside; a hole (odd depth) has them inside.
    bool IsMaterialInside() const { return GetContainmentDepth() % 2 == 0; }
    virtual int IsOpenPath(double tol) const = 0;
    // True when every node's pattern id occurs in patterns (a loop without nodes: true).
    virtual bool FromPatList(boost::shared_ptr<PatternList> const& patterns) const = 0;
    virtual void SetCacheData(PatternLoopCachePtr cache) = 0;
    // The cache object itself (shared).
    virtual PatternLoopCachePtr GetCacheData() const = 0;

protected:
    IPatternLoop() = default;
    IPatternLoop(const IPatternLoop&) = default;
    IPatternLoop& operator=(const IPatternLoop&) { return *this; }
};

} // namespace Quorvant
