#pragma once
// What the four arrays (line 207, arc 301, circle 302, grid 303) share: the link to the
// control pattern, the first instance, positions, smoothness and the offset of the shape.
//
// An array repeats its control pattern, the target of its first relation of kind 100. The
// instances are translated copies of the control pattern (they keep its orientation);
// instance k puts the control pattern's base point on the k-th position of the array's own
// rule, in the array's instance order. Only the first instance is ever built as a pattern;
// the repeat data move it onto the others.
//
// The array's cache holds its whole expansion and, beside it, its first instance: UpdateCache
// refreshes both, and positions read the cached first instance, so an array whose cache was
// never filled has no position (GetPointByPatPos throws std::out_of_range). Copies share the
// cached first instance as they share the cache.
//
// An array without a control pattern answers without failing: an empty expansion, empty
// repeat data, no first instance, IsSmooth 1 and OffsetArrayPat 0. Nothing here guards
// against an array that is (through other arrays) its own control pattern: whoever links
// patterns keeps the chain free of cycles, as the pattern loader does for what it reads.
//
// No setter, property row or growth step leaves a position or snap point that is not finite
// (a value too large for that is refused and nothing changes); HasFiniteExtent tells whether
// an array made by a constructor is such an array.
//
// Property rows: "Type" (read-only) and "Start X", "Start Y" (the base point), then the rows
// of the array; lengths and angles "%.4f" with angles in degrees, counts "%d" that cannot be
// negative. UpdateProperty ignores a non-finite value and every row it does not know.
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternBase.h"

#include <optional>
#include <vector>

namespace Quorvant {

class ArrayPatternBase : public PatternBase, public IArrayPattern {
public:
    ArrayPatternBase();
    ArrayPatternBase(const ArrayPatternBase& other);
    ArrayPatternBase& operator=(const ArrayPatternBase& other);
    ~ArrayPatternBase() override;

    // The most instances an array may have: as many as a part file holds and gives back.
    static constexpr int64_t MaxInstances = 1000000;

    // Refused when the array would reach past the finite numbers.
    void SetBasePoint(Point2D const& pt) override;
    void SetBaseVector(Vector2D const& vect) override;
    int IsArrayPat() const override { return 1; }
    // The control pattern's; 1 without one.
    int IsSmooth() const override;

    IPatternPtr GetControlPat() const override;
    // Drops the first relation of kind 100 and appends a new one (parent id = this array's
    // id) to pattern, an empty pattern included.
    void SetControlPat(IPatternPtr pattern) override;
    // A new pattern on every call: the control pattern's clone moved onto the first position,
    // not marked as a control pattern, its cache filled. Empty without a control pattern.
    IPatternPtr GetFirstInst() const override;
    // The translation from the control pattern's base point to the first position; the
    // identity without a control pattern.
    Matrix2D GetFirstInstMat() const override;
    // The translations from the first position to every further one, in instance order;
    // empty without a control pattern.
    boost::shared_ptr<RepeatData> GetRepeatData() const override;
    // Offsets the control pattern (a standard shape) and moves the base point so that the
    // first instance keeps its symmetry point. 0 with nothing changed when there is no
    // control pattern, when it is not a standard shape or when it refuses the offset.
    int OffsetArrayPat(int shrink, double d) override;

    // On the cached first instance: the index counts its elements, not the whole array's.
    Point2D GetPointByPatPos(PatternPosition const& pos) const override;
    PatternPosition GetPatternPositionByPoint(Point2D const& pt, PatternPosition& second) const override;
    // A copy of the elements of CopiesOfInstance for each instance, in instance order.
    LineArc2DListPtr Calculate2DLineArcs() const override;
    // Refreshes the cached first instance, then the expansion and its box.
    void UpdateCache() override;

    // The first instance kept by the last UpdateCache (shared, not a copy); empty before the
    // first UpdateCache or without a control pattern.
    IPatternPtr GetCachedFirstInst() const { return *m_firstInst; }
    // Whether every instance position, every snap point and the spacing are finite.
    virtual bool HasFiniteExtent() const = 0;

protected:
    // The elements of one instance, and for each instance in instance order the move that puts
    // a copy of them on it (none: the copy stays where the elements stand). No elements
    // without a control pattern. Here the control pattern's expansion (computed anew), moved
    // from its base point to each instance position.
    struct InstanceCopies {
        LineArc2DListPtr elements;
        std::vector<std::optional<Matrix2D>> moves;
    };
    virtual InstanceCopies CopiesOfInstance() const;
    // The expansion written into the elements the list holds, where it holds one element of
    // the same kind (a line or an arc) for each, and nothing else holds any of them: a part's
    // arrays refreshed after a move keep their elements' objects. Otherwise false, and the
    // cache gets a new list.
    bool RefillExpansion(LineArc2DList& list) const override;

    // Where instance 0 puts the control pattern's base point.
    virtual Point2D GetFirstInstPos() const = 0;
    // Where every instance puts it, in instance order (none for an array of no instance).
    virtual std::vector<Point2D> GetInstancePositions() const = 0;

    // Gives the field the value unless the array would then not have a finite extent; false,
    // with the field as it was, then.
    template <typename T>
    bool Keep(T& field, T const& value)
    {
        T const old = field;
        field = value;
        if (HasFiniteExtent())
            return true;
        field = old;
        return false;
    }
    // The finite extent of an array on a circle: centre +- radius in both axes and the snap
    // point centre + base vector * radius.
    bool RoundExtentFinite(double radius) const;

    // The translations position k - position 0 of the instance positions, k >= 1.
    boost::shared_ptr<RepeatData> RepeatFromPositions() const;
    // The translation by v.
    static Matrix2D Translation(Vector2D const& v);
    // The positions of an arc or circle array: centre + r * (cos(a + k step), sin(a + k step))
    // for k = 0 .. n - 1, a = the angle of dir.
    static std::vector<Point2D> PositionsOnCircle(Point2D const& centre, Vector2D const& dir, double r,
                                                  double step, int n);
    // Instance k of such an array.
    static Point2D PositionOnCircle(Point2D const& centre, Vector2D const& dir, double r, double step, int k);
    // The unit vector at the angle.
    static Vector2D UnitVector(double angle);
    // The start of the rows: "Type", "Start X", "Start Y".
    DataProperty ArrayProperty(int kindTextId) const;
    // A "%.4f" row of an angle given in radians, shown in degrees.
    static DataPropItem AngleItem(int name, double radians);
    // A "%d" row of a count that cannot be negative.
    static DataPropItem CountItem(int name, int count);
    // Whether an array of that many instances can be saved and loaded back (1 .. MaxInstances);
    // the count rows take no other.
    static bool StorableCount(int64_t instances) { return instances >= 1 && instances <= MaxInstances; }
    // Degrees of a row to radians.
    static double ToRadians(double degrees);
    // Applies the rows of the base point; false for another row.
    bool UpdateBasePointRow(int name, double value);

private:
    // Shared between copies, like the cache.
    boost::shared_ptr<IPatternPtr> m_firstInst;
};

} // namespace Quorvant
