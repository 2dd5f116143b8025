#pragma once
// All patterns of one part, in drawing order, with the lookups that editors, builders and the
// cutting side need. Callers use the vector's own operations directly. Lookups that answer a
// list give a new PatternList (new id) over the same pattern objects; lookups by id take the
// first match (ids need not be unique). Copies keep the id and share the patterns and the
// observer list. Nothing here refreshes caches, notifies observers or changes flags.
//
// The nearest-pattern, snap-point and window lookups go through a spatial index of the list
// (PatternListIndex) while the list and its patterns stay unchanged between lookups; their
// answers are those of a scan over the whole list.
//
// excludeControl: when non-zero, patterns that are the control pattern of an array
// (IsControlPat not empty) are left out.
#include "basedata/QvData.h"
#include "basedata/SubjectBase.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/PatternListIndex.h"
#include "geometryfeature/SwapRemoval.h"
#include "utility/IntegerList.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class PatternList;
using PatternListPtr = boost::shared_ptr<PatternList>;

class PatternList : public QvData, public std::vector<IPatternPtr>, public SubjectBase {
public:
    PatternList() = default;
    PatternList(const PatternList&) = default;
    PatternList& operator=(const PatternList&) = default;
    ~PatternList() override;

    // Its own flag or any pattern's.
    int IsModified() const override;
    // The largest of its own stamp and every pattern's.
    int64_t GetLatestModifyTimeStamp() const override;
    // A new list of clones in the same order; an array clone whose control pattern is in this
    // list is tied to that pattern's clone (both relation sides), else it keeps the source's.
    IDataPtr Clone() const override;

    // Appends the patterns of other, in order (the same objects).
    void AddPatterns(PatternListPtr const& other);
    // Inserts at index (0 puts it first, size() appends). Throws std::out_of_range outside
    // 0 .. size().
    void InsertBefore(IPatternPtr pattern, int index);
    // Remove the first pattern with the id; the others keep their order.
    void RemovePattern(IPatternPtr const& pattern);
    void RemovePattern(int64_t id);
    // Removes every pattern whose id occurs in other; the others keep their order.
    void RemovePatterns(PatternListPtr const& other);
    // Removes every pattern whose id is in ids by moving the last pattern into the freed
    // place: the order of the rest changes.
    void RemovePatternsEx(IntegerListPtr const& ids);
    // Walks from the front, moving the last pattern into the place of every pattern (or empty
    // place) that pred chooses and examining that place again: the order RemovePatternsEx
    // leaves.
    template <typename Pred>
    void RemoveBySwappingLast(Pred pred)
    {
        Quorvant::RemoveBySwappingLast(*this, pred);
    }
    // Transforms every pattern (control patterns left out when excludeControl is set); the
    // caches stay as they were.
    virtual void Transform(Matrix2D const& mat, int excludeControl);
    // Every pattern's UpdateCache, control patterns included.
    void UpdateCache();

    IPatternPtr GetPatternFromID(int64_t id) const;
    int GetPatternIndex(IPatternPtr const& pattern) const;
    int GetIndexByID(int64_t id) const;
    PatternListPtr GetPatternsByType(tagPatternType type, int excludeControl) const;
    PatternListPtr GetPatternsByCategory(tagGeometryCategory category, int excludeControl) const;
    // The patterns that are the control pattern of some array.
    PatternListPtr GetAllCtrlPatterns() const;
    // The standard shapes.
    PatternListPtr GetClosedPatList(int excludeControl) const;
    // The distinct types, in the order of first occurrence.
    IntegerListPtr GetPatternTypeList(int excludeControl) const;
    // The nearest by DistanceTo; the later of equally near ones; empty when none qualifies.
    IPatternPtr GetPatternClosestTo(Point2D const& pt, int excludeControl) const;
    // The patterns whose cached box lies in rect (Rect2D::IncludeRect, 1e-4).
    PatternListPtr GetPatternInRect(Rect2D const& rect, int excludeControl) const;
    // The nearest snap point within tol among the patterns that are not control patterns;
    // the later of equally near ones; empty when none.
    boost::shared_ptr<Point2D> GetCtrlPtClosestTo(Point2D const& pt, double tol) const;
    // The cached box of the first pattern (whatever its kind) united with those of the
    // further patterns that are not control patterns. Throws std::out_of_range when empty.
    Rect2D GetRectBox() const;
    // The cached elements of every pattern that is not a control pattern, in order (the same
    // element objects).
    LineArc2DListPtr Calculate2DLineArcs() const;
    // Accept on every pattern in order, control patterns included.
    void Accept(IPatternVisitorPtr const& visitor) const;

private:
    template <typename Pred>
    PatternListPtr Select(Pred pred, int excludeControl) const;
    // Calls visit(pattern) on the patterns at the given indexes (ascending), or on every
    // pattern when the index does not serve.
    template <typename Visit>
    void VisitSome(bool indexed, std::vector<size_t> const& which, Visit visit) const;

    mutable PatternListIndex m_index;
};

} // namespace Quorvant
