#pragma once
// All pattern loops of one part, in order (saving, drawing and queries keep it); callers use
// the vector's own operations. The boundary loop is the one whose own flag is set. Queries
// read each loop's cache and never recompute it, so whoever changes loops refreshes their
// caches first. Lists that queries answer are new lists over the same loop objects. Copies
// keep the id and share the loops and the observer list; the list notifies nobody itself.
#include "basedata/QvData.h"
#include "basedata/SubjectBase.h"
#include "geometryfeature/IPatternLoop.h"

#include <unordered_set>
#include <vector>

namespace Quorvant {

class LineArc2DList;
class PatternList;
class PatternLoopList;
using PatternLoopListPtr = boost::shared_ptr<PatternLoopList>;

class PatternLoopList : public std::vector<IPatternLoopPtr>, public QvData, public SubjectBase {
public:
    PatternLoopList() = default;
    PatternLoopList(const PatternLoopList&) = default;
    PatternLoopList& operator=(const PatternLoopList&) = default;
    ~PatternLoopList() override;

    // Its own flag or any loop's.
    int IsModified() const override;
    // The largest of its own stamp and every loop's.
    int64_t GetLatestModifyTimeStamp() const override;
    // A new list of every loop's clone, in order (new ids down to the nodes, the same
    // patterns, boundary flags cleared, empty caches): refresh the caches and the boundary
    // loop before any geometric query.
    IDataPtr Clone() const override;

    // Removals that keep the order of the loops that stay.
    // Every loop that is open at 1e-4.
    void DeleteOpenLoops();
    // Every loop with the id.
    void DeleteLoop(int64_t loopID);
    // Every loop with the id of loop.
    void DeleteLoop(IPatternLoopPtr const& loop);

    // Removals that move the last loop into each freed place (the order changes).
    // The first loop with the id of loop.
    void DeleteLoopEx(IPatternLoopPtr const& loop);
    // Every loop with the id of some loop of loops.
    void DeleteLoopList(PatternLoopListPtr const& loops);
    // Every loop whose cached rectangle is at most size wide and at most size high; the
    // patterns of those loops leave patterns too (in one RemovePatternsEx).
    void RemoveTinyLoops(boost::shared_ptr<PatternList> const& patterns, double size);
    void RemoveTinyLoops(double size);

    // The open loops (at 1e-4), in order, that pattern can extend within tol.
    PatternLoopListPtr GetOpenLoopLinkToPat(IPatternPtr const& pattern, double tol) const;

    // Index of the first loop whose boundary flag is set, -1 when none.
    int GetBoundaryLoop() const;
    IPatternLoopPtr GetBoundaryLoopEx() const;
    // Clears every boundary flag, then flags the loop with the largest (strictly positive)
    // cached rectangle, the first of equal ones, when it is closed, no array loop and its
    // rectangle includes every other loop's within 1e-4. Its index, or -1 when the part has
    // no boundary loop (no loop flagged then). Then the containment depths, as below.
    int UpdateBoundaryLoop();
    // Gives every closed loop the number of the others that hold it (0 the outline, 1 a hole,
    // 2 an island in a hole...), judged by a point of the loop clear of the other by 0.001; an
    // array loop's copies lie where its first lies (the loops round its first copy) and hold no
    // other loop. Open loops have their depth cleared (-1: 0 for the boundary loop, 1 otherwise).
    void UpdateContainmentDepths();
    // The same, and the loops that hold another are put in holders.
    void UpdateContainmentDepths(std::unordered_set<IPatternLoop const*>* holders);
    // The same where some shapes have no loop yet: an empty loop pointer stands for the next
    // shape of `shapes` (its cache filled) and is taken as the shape's loop would be (the
    // shape's elements and box). Such a shape's depth, as its loop would answer it, is put in
    // shapeDepths, and whether it holds another loop or shape in shapeHolds, both by its place
    // in `shapes`.
    void UpdateContainmentDepths(std::unordered_set<IPatternLoop const*>* holders, std::vector<IPatternPtr> const& shapes,
                                 std::vector<int>& shapeDepths, std::vector<char>& shapeHolds);

    // Lookups by id take the first match; -1 or empty when none.
    int GetPatLoopIndex(int64_t loopID) const;
    IPatternLoopPtr GetLoopByID(int64_t loopID) const;
    // The first loop with a node on pattern.
    IPatternLoopPtr FindLoopByPat(IPatternPtr const& pattern) const;
    // The loops, in order, whose every node's pattern is (by id) in patterns.
    PatternLoopListPtr GetLoopWithinPats(boost::shared_ptr<PatternList> const& patterns) const;
    PatternLoopListPtr GetPatLoopByType(tagLoopType type) const;
    // The pattern nearest to pt among those of the loops whose cached rectangle contains pt
    // (within 1e-4) and of the loop, outside those, with the nearest rectangle corner; the
    // later pattern wins a tie. Other loops are not looked at. Distance -1 and an empty
    // pattern when no pattern was examined.
    IPatternPtr GetClosestPat(Point2D const& pt, double& distance) const;

    // The union of the loops' cached rectangles. Throws std::out_of_range when empty.
    Rect2D GetRectBox() const;
    // (XMin, YMin) of GetRectBox: the offset of the lower-left corner from the origin.
    // Throws std::out_of_range when empty.
    Vector2D GetVectToOrigin() const;
    // The cached elements of every loop, loop after loop (the cached objects themselves).
    boost::shared_ptr<LineArc2DList> Calculate2DLineArcs() const;
    // The patterns of every loop, loop after loop (the same objects).
    boost::shared_ptr<PatternList> GetPatList() const;
    // The loops, in order, whose cached rectangle rect includes (1e-4).
    PatternLoopListPtr GetPatLoopsInRect(Rect2D const& rect) const;

private:
    // The boundary flag of UpdateBoundaryLoop alone.
    int FlagBoundaryLoop();

    template <typename Pred>
    PatternLoopListPtr Select(Pred pred) const;
    // Walks from the front, moving the last loop into the place of every loop that pred
    // chooses and examining that place again.
    template <typename Pred>
    void RemoveBySwappingLast(Pred pred);
};

} // namespace Quorvant
