#pragma once
// The array on an axis-parallel grid (type 303): instance (column i, row j) at base point
// + (i * column spacing, j * row spacing), i = 0 .. C - 1, j = 0 .. R - 1. The instance order
// is serpentine: column 0 upward, column 1 downward, column 2 upward and so on, so that
// consecutive instances are neighbours. The base vector is not used.
//
// Stored as base point, row spacing, column spacing, row count and column count.
#include "geometryfeature/ArrayPatternBase.h"
#include "geometryfeature/LineArrayPattern.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class GridArrayPattern : public ArrayPatternBase, public boost::enable_shared_from_this<GridArrayPattern> {
public:
    // Base point (0, 0), spacings 0, one row and one column.
    GridArrayPattern();
    GridArrayPattern(Point2D const& basePt, double rowSpace, int rowCount, double columnSpace, int columnCount);
    // As above, holding the given relation list (shared, not copied).
    GridArrayPattern(PatternRelationListPtr relations, Point2D const& basePt, double rowSpace, int rowCount,
                     double columnSpace, int columnCount);
    // The loader's constructor: as above, then the id is set.
    GridArrayPattern(int64_t id, Point2D const& basePt, double rowSpace, int rowCount, double columnSpace,
                     int columnCount);
    GridArrayPattern(const GridArrayPattern& other);
    GridArrayPattern& operator=(const GridArrayPattern& other);
    ~GridArrayPattern() override;

    tagPatternType GetPatternType() const override { return PATTERN_GRIDARRAY; }

    double GetRowSpace() const { return m_rowSpace; }
    // A value that is not finite, or would take the grid past the finite numbers, is refused
    // here and in every setter below.
    void SetRowSpace(double space);
    int GetRowCount() const { return m_rowCount; }
    void SetRowCount(int count) { Keep(m_rowCount, count); }
    double GetColumnSpace() const { return m_columnSpace; }
    void SetColumnSpace(double space);
    int GetColumnCount() const { return m_columnCount; }
    void SetColumnCount(int count) { Keep(m_columnCount, count); }

    // Takes one more column: the line array must point along +y (|atan2 - pi/2| <= 1e-9), its
    // base point lie C * column spacing from the base point (the distance alone, within
    // 1e-4), hold R instances and have a y space equal to the row spacing exactly. Then the
    // column count grows by one and the result is 1; otherwise 0 and nothing changes.
    int AddPatternLine(LineArrayPatternPtr const& column);

    // The base point, the top of the first column, the opposite corner, the foot of the last
    // column, the diagonal neighbour of the first instance.
    void GetSnapPoints(Point2DList& pts) const override;
    // The R * C - 1 translations (i * column spacing, j * row spacing) in instance order;
    // empty without a control pattern.
    boost::shared_ptr<RepeatData> GetRepeatData() const override;
    // Moves the base point and multiplies both spacings by the matrix's first element (the
    // factor of a uniform scaling, 1 for a translation): the grid stays axis-parallel. A
    // transform that would take the grid past the finite numbers changes nothing.
    void Transform(Matrix2D const& mat) override;
    void UpdateFrom(IPatternPtr const& other) override;
    int Accept(IPatternVisitorPtr const& visitor) override;
    IDataPtr Clone() const override;
    bool HasFiniteExtent() const override;

    // Type, Start X, Start Y, Row Spacing, Column Spacing, Row Count, Column Count.
    DataProperty GetProperty() const override;
    void UpdateProperty(DataPropItem& item) override;

protected:
    // The first instance's elements, then a copy moved by each translation of the repeat
    // data: a grid with a count of 0 still expands to its first instance.
    InstanceCopies CopiesOfInstance() const override;
    Point2D GetFirstInstPos() const override { return m_basePoint; }
    std::vector<Point2D> GetInstancePositions() const override;

private:
    void Construct(Point2D const& basePt, double rowSpace, int rowCount, double columnSpace, int columnCount);
    // The offsets (i * column spacing, j * row spacing) in instance order, (0, 0) first.
    std::vector<Vector2D> InstanceOffsets() const;

    double m_rowSpace = 0.0;
    int m_rowCount = 1;
    double m_columnSpace = 0.0;
    int m_columnCount = 1;
};

using GridArrayPatternPtr = boost::shared_ptr<GridArrayPattern>;

} // namespace Quorvant
