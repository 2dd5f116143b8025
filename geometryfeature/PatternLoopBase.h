#pragma once
// The common implementation of every loop kind: the node list, the boundary flag, the
// containment depth and the cache. Copies keep the id, the flag and the depth and share the
// node list and the cache. Each loop kind implements its direction and reversal, its tangent,
// its type, its open test and its Clone.
#include "basedata/QvData.h"
#include "geometryfeature/IPatternLoop.h"

namespace Quorvant {

class PatternLoopBase : public QvData, public virtual IPatternLoop {
public:
    // A new empty node list, boundary flag 0, a new empty cache.
    PatternLoopBase();
    PatternLoopBase(const PatternLoopBase& other);
    PatternLoopBase& operator=(const PatternLoopBase& other);
    ~PatternLoopBase() override;

    // Its own flag or the node list's (neither the cache nor the patterns take part).
    int IsModified() const override;

    boost::shared_ptr<PatternList> GetPatternList() const override;
    IPatternPtr GetPatByNodeIdx(int nodeIdx) const override;
    IPatternPtr GetPatByNodeIdx(int nodeIdx, int& follow) const override;
    IPatternPtr GetPatByPatID(int64_t patternID) const override;
    IPatternPtr GetPatByPatID(int64_t patternID, int& follow) const override;
    int GetNodeIdxByPatID(int64_t patternID) const override;
    PatternLoopNodeListPtr GetLoopNodes() const override { return m_nodes; }
    // A point replaces the best only when strictly nearer, so the first met wins a tie.
    void GetClosestCrossPt(Point2D const& pt, double angle, Matrix2D const& mat, Point2D& cross,
                           int& nodeIdx) const override;
    // The first node, then strictly nearer ones; no nodes give (0, 0) and index 0.
    void GetClosestPt(Point2D const& pt, Point2D& closest, int& nodeIdx, Matrix2D const& mat) const override;
    void IsBoundaryLoop(int boundary) override { m_boundary = boundary; }
    int IsBoundaryLoop() const override { return m_boundary; }
    void SetContainmentDepth(int depth) override { m_depth = depth < 0 ? -1 : depth; }
    int GetContainmentDepth() const override { return m_depth >= 0 ? m_depth : (m_boundary ? 0 : 1); }
    bool FromPatList(boost::shared_ptr<PatternList> const& patterns) const override;
    void SetCacheData(PatternLoopCachePtr cache) override { m_cache = std::move(cache); }
    PatternLoopCachePtr GetCacheData() const override { return m_cache; }

protected:
    // Replaces the node list (a new loop over cloned nodes).
    void SetLoopNodes(PatternLoopNodeListPtr nodes) { m_nodes = std::move(nodes); }
    // The loops of one node (a standard shape, an array): the direction is that node's flag,
    // 1 counter-clockwise; reversing toggles it. std::out_of_range without a node.
    tagDirection GetFirstNodeDirection() const;
    void ToggleFirstNode();
    // v turned by +pi/2 (counter-clockwise) or -pi/2, exactly.
    static Vector2D QuarterTurn(Vector2D const& v, bool counterClockwise)
    {
        return counterClockwise ? Vector2D(-v.Y(), v.X()) : Vector2D(v.Y(), -v.X());
    }
    // v scaled to length 1; a zero vector stays the zero vector.
    static Vector2D UnitOrZero(Vector2D const& v);

private:
    PatternLoopNodeListPtr m_nodes;
    int m_boundary = 0;
    int m_depth = -1;
    PatternLoopCachePtr m_cache;
};

} // namespace Quorvant
