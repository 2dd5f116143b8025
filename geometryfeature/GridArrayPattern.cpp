/*
 * Keeps a grid of translated copies as a base point, two spacings and two counts, and derives the
 * instances from these on demand. InstanceOffsets alone fixes the instance order; the repeat data,
 * the positions and, through the repeat data, the drawn copies all follow it. HasFiniteExtent is
 * the measure by which Transform accepts or undoes a change. Nothing here calls UpdateCache, so a
 * caller that changes the grid must do so before reading cached geometry.
 */
#include "geometryfeature/GridArrayPattern.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

GridArrayPattern::GridArrayPattern() = default;

GridArrayPattern::GridArrayPattern(Point2D const& basePt, double rowSpace, int rowCount, double columnSpace,
                                   int columnCount)
{
    Construct(basePt, rowSpace, rowCount, columnSpace, columnCount);
}

GridArrayPattern::GridArrayPattern(PatternRelationListPtr relations, Point2D const& basePt, double rowSpace,
                                   int rowCount, double columnSpace, int columnCount)
{
    Construct(basePt, rowSpace, rowCount, columnSpace, columnCount);
    SetPatRelationList(std::move(relations));
}

GridArrayPattern::GridArrayPattern(int64_t id, Point2D const& basePt, double rowSpace, int rowCount,
                                   double columnSpace, int columnCount)
{
    Construct(basePt, rowSpace, rowCount, columnSpace, columnCount);
    SetID(id);
}

// The pointer to itself that enable_shared_from_this keeps is never copied.
GridArrayPattern::GridArrayPattern(const GridArrayPattern& other) = default;

GridArrayPattern& GridArrayPattern::operator=(const GridArrayPattern& other) = default;

GridArrayPattern::~GridArrayPattern() = default;

// Shared by the constructors that take values. A spacing that is not finite is dropped and the
// member keeps its initial 0; the counts are stored as given, 0 included.
void GridArrayPattern::Construct(Point2D const& basePt, double rowSpace, int rowCount, double columnSpace,
                                 int columnCount)
{
    PatternBase::SetBasePoint(basePt);
    if (std::isfinite(rowSpace))
        m_rowSpace = rowSpace;
    if (std::isfinite(columnSpace))
        m_columnSpace = columnSpace;
    m_rowCount = rowCount;
    m_columnCount = columnCount;
}

void GridArrayPattern::SetRowSpace(double space)
{
    // The value alone is not enough to judge by: 1e308 is finite, but three rows of it span 2e308,
    // which overflows. Keep therefore has the last word.
    if (std::isfinite(space))
        Keep(m_rowSpace, space);
}

void GridArrayPattern::SetColumnSpace(double space)
{
    if (std::isfinite(space))
        Keep(m_columnSpace, space);
}

int GridArrayPattern::AddPatternLine(LineArrayPatternPtr const& column)
{
    if (!column)
        return 0;
    if (std::fabs(column->GetAngle() - 1.5707963267948966) > 1e-9)
        return 0;
    // With 3 columns spaced 10 apart the next column must stand 30 away, since columns 0 to 2
    // occupy 0, 10 and 20.
    if (std::fabs(column->GetBasePoint().DistanceTo(m_basePoint) - m_columnCount * m_columnSpace) > 1e-4)
        return 0;
    if (column->GetRepeatNum() != m_rowCount || column->GetYSpace() != m_rowSpace)
        return 0;
    // Only the count grows; the line array itself is not stored, as its instances follow from the
    // grid's own values.
    return Keep(m_columnCount, m_columnCount + 1) ? 1 : 0;
}

bool GridArrayPattern::HasFiniteExtent() const
{
    // At least one step is measured even for a single row or column, because GetSnapPoints also
    // yields the diagonal neighbour: 5 rows spaced 10 give 40, 1 row gives 10. The mirrored corner
    // is tested too, which covers a count of 0, where the snap points step back by one spacing.
    double const top = (m_rowCount > 2 ? m_rowCount - 1 : 1) * m_rowSpace;
    double const right = (m_columnCount > 2 ? m_columnCount - 1 : 1) * m_columnSpace;
    return IsFinite(m_basePoint + Vector2D(right, top)) && IsFinite(m_basePoint + Vector2D(-right, -top));
}

void GridArrayPattern::GetSnapPoints(Point2DList& pts) const
{
    // 4 rows spaced 5 and 3 columns spaced 10 give top 15 and right 20. The points are appended,
    // so what the list already holds stays.
    double const top = (m_rowCount - 1) * m_rowSpace;
    double const right = (m_columnCount - 1) * m_columnSpace;
    pts.push_back(m_basePoint);
    pts.push_back(m_basePoint + Vector2D(0.0, top));
    pts.push_back(m_basePoint + Vector2D(right, top));
    pts.push_back(m_basePoint + Vector2D(right, 0.0));
    pts.push_back(m_basePoint + Vector2D(m_columnSpace, m_rowSpace));
}

std::vector<Vector2D> GridArrayPattern::InstanceOffsets() const
{
    std::vector<Vector2D> offsets;
    for (int i = 0; i < m_columnCount; ++i) {
        for (int r = 0; r < m_rowCount; ++r) {
            // Odd columns run downward. With 2 columns spaced 10 and 3 rows spaced 5 the offsets
            // are (0,0), (0,5), (0,10), (10,10), (10,5), (10,0). A count of 0 gives an empty list.
            int const j = i % 2 == 0 ? r : m_rowCount - 1 - r;
            offsets.emplace_back(i * m_columnSpace, j * m_rowSpace);
        }
    }
    return offsets;
}

boost::shared_ptr<RepeatData> GridArrayPattern::GetRepeatData() const
{
    boost::shared_ptr<RepeatData> data = boost::make_shared<RepeatData>();
    if (!GetControlPat())
        return data;
    std::vector<Vector2D> const offsets = InstanceOffsets();
    // Offset 0 is the first instance itself and needs no transform, so matrix k - 1 belongs to
    // instance k. Starting at 1 also copes with an empty list.
    for (size_t k = 1; k < offsets.size(); ++k)
        data->AddMatrix(Translation(offsets[k]));
    return data;
}

ArrayPatternBase::InstanceCopies GridArrayPattern::CopiesOfInstance() const
{
    InstanceCopies copies;
    IPatternPtr first = GetFirstInst();
    if (!first)
        return copies;
    // The elements come from the first instance's cache, so that cache must be up to date before
    // the copies are built.
    copies.elements = first->GetCacheData()->GetLineArc2DList();
    boost::shared_ptr<RepeatData> repeat = GetRepeatData();
    copies.moves.reserve(repeat->size() + 1);
    // The first move, made without a matrix, stands for the first instance; a grid of 3 by 2 thus
    // has 1 + 5 moves.
    copies.moves.emplace_back();
    for (Matrix2D const& m : *repeat)
        copies.moves.emplace_back(m);
    return copies;
}

// Needs no control pattern, unlike the repeat data, and gives no position at all when a count is
// 0.
std::vector<Point2D> GridArrayPattern::GetInstancePositions() const
{
    std::vector<Point2D> positions;
    for (Vector2D const& v : InstanceOffsets())
        positions.push_back(m_basePoint + v);
    return positions;
}

void GridArrayPattern::Transform(Matrix2D const& mat)
{
    double const f = mat.GetSingleValue(0, 0);
    Point2D base = m_basePoint;
    base *= mat;
    Point2D const oldBase = m_basePoint;
    double const oldRow = m_rowSpace, oldColumn = m_columnSpace;
    // The new values go into the members before the test because HasFiniteExtent reads them there;
    // the saved ones are put back if any part fails. A scaling by 2 turns a spacing of 10 into 20,
    // while the counts stay.
    m_basePoint = base;
    m_rowSpace *= f;
    m_columnSpace *= f;
    if (IsFinite(m_basePoint) && std::isfinite(m_rowSpace) && std::isfinite(m_columnSpace) && HasFiniteExtent())
        return;
    m_basePoint = oldBase;
    m_rowSpace = oldRow;
    m_columnSpace = oldColumn;
}

void GridArrayPattern::UpdateFrom(IPatternPtr const& other)
{
    GridArrayPatternPtr src = boost::dynamic_pointer_cast<GridArrayPattern>(other);
    if (!src)
        return;
    // Both grids hold the same relation list afterwards, so a later change to that list shows in
    // both. The id is not assigned here.
    SetPatRelationList(src->GetPatRelationList());
    m_basePoint = src->m_basePoint;
    m_rowSpace = src->m_rowSpace;
    m_rowCount = src->m_rowCount;
    m_columnSpace = src->m_columnSpace;
    m_columnCount = src->m_columnCount;
}

int GridArrayPattern::Accept(IPatternVisitorPtr const& visitor)
{
    // shared_from_this needs a grid already owned by a shared pointer and throws otherwise.
    // Without a visitor the answer is 0.
    return visitor ? visitor->Visit(shared_from_this()) : 0;
}

IDataPtr GridArrayPattern::Clone() const
{
    // Built through the constructor without an id, then UpdateRelation deals with the relations,
    // which that constructor does not receive.
    GridArrayPatternPtr clone(
        new GridArrayPattern(m_basePoint, m_rowSpace, m_rowCount, m_columnSpace, m_columnCount));
    UpdateRelation(clone);
    return clone;
}

DataProperty GridArrayPattern::GetProperty() const
{
    DataProperty props = ArrayProperty(GeometryText::GridArray);
    // The text id given to each row is also the key by which UpdateProperty recognises it, so a
    // row added here needs a case there.
    props.AddProperty(NumberItem(GeometryText::RowSpacing, m_rowSpace));
    props.AddProperty(NumberItem(GeometryText::ColumnSpacing, m_columnSpace));
    props.AddProperty(CountItem(GeometryText::RowCount, m_rowCount));
    props.AddProperty(CountItem(GeometryText::ColumnCount, m_columnCount));
    return props;
}

void GridArrayPattern::UpdateProperty(DataPropItem& item)
{
    double const value = item.GetValue().ToDouble();
    // A base point row is finished once UpdateBasePointRow answers true; only the grid's own rows
    // reach the switch.
    if (!std::isfinite(value) || UpdateBasePointRow(item.GetItemName(), value))
        return;
    switch (item.GetItemName()) {
    case GeometryText::RowSpacing:
        SetRowSpace(value);
        break;
    case GeometryText::ColumnSpacing:
        SetColumnSpace(value);
        break;
    case GeometryText::RowCount: {
        int const n = item.GetValue().ToInt32();
        // The total number of instances must be storable too, not just the new count. It is formed
        // in 64 bits, as 100000 by 100000 would overflow an int, and a column count of 0 is taken
        // as 1 so that it cannot make the product 0. A refused count leaves the old one.
        if (StorableCount(n) && StorableCount(int64_t(n) * std::max(m_columnCount, 1)))
            SetRowCount(n);
        break;
    }
    case GeometryText::ColumnCount: {
        int const n = item.GetValue().ToInt32();
        if (StorableCount(n) && StorableCount(int64_t(n) * std::max(m_rowCount, 1)))
            SetColumnCount(n);
        break;
    }
    default:
        break;
    }
}

} // namespace Quorvant
