/*
 * Turns one placement, a part with a matrix and optional grid data, into sheet geometry, boxes,
 * distances and editable properties. Loops fetches the part's pattern loops, and HasCopies tells
 * whether there is anything to place; the geometry methods build on these two. Part geometry goes
 * through the matrix first and is then shifted along the sheet axes, column times X spacing and
 * row times Y spacing. GetRectBox supplies the base point, which the property edits in turn use to
 * move and rotate the placement. Boxes and angle are computed afresh from the matrix at each call,
 * so no cached value has to be kept in step.
 */
#include "partlayout/model/PartPlacement.h"

#include "geometrybase/Vector2D.h"
#include "geometryfeature/PatternLoopList.h"
#include "partlayout/model/BoxDistanceBound.h"
#include "partlayout/model/LayoutLimits.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// The angle constants of the property pane, as the stored layouts were edited with them.
constexpr double kRadToDeg = 57.29577951308;
constexpr double kDegToRad = 0.01745329251994;

Matrix2D Shift(double dx, double dy)
{
    Matrix2D m;
    m.SetTransfer(Vector2D(dx, dy));
    return m;
}

// The outline of a part: the boundary loop's cached elements, else every loop's.
boost::shared_ptr<LineArc2DList> OutlineOf(const PatternLoopList& loops)
{
    // A boundary loop without cache data falls through to every loop as well. The list returned
    // here may be the cache's own, so a caller has to clone it before transforming it.
    if (IPatternLoopPtr boundary = loops.GetBoundaryLoopEx()) {
        if (PatternLoopCachePtr cache = boundary->GetCacheData())
            return cache->GetLoopLineArc2Ds();
    }
    return loops.Calculate2DLineArcs();
}

} // namespace

PartPlacement::PartPlacement() = default;

PartPlacement::PartPlacement(PartPtr part, PartCamDataPtr camData, const Matrix2D& matrix)
    : m_part(std::move(part)), m_camData(std::move(camData)), m_matrix(matrix)
{
}

PartPlacement::PartPlacement(int64_t id, PartPtr part, PartCamDataPtr camData, const Matrix2D& matrix)
    : PartPlacement(std::move(part), std::move(camData), matrix)
{
    // Replaces the id that the delegated constructor left in the base object.
    SetID(id);
}

PartPlacement::~PartPlacement() = default;

// The part and the CAM data set are shared, so a change to either makes every placement that uses
// it report modified, though its own flag is unset.
int PartPlacement::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    if (m_part && m_part->IsModified())
        return 1;
    if (m_camData && m_camData->IsModified())
        return 1;
    return 0;
}

int64_t PartPlacement::GetLatestModifyTimeStamp() const
{
    int64_t stamp = QvData::GetLatestModifyTimeStamp();
    if (m_part)
        stamp = std::max(stamp, m_part->GetLatestModifyTimeStamp());
    if (m_camData)
        stamp = std::max(stamp, m_camData->GetLatestModifyTimeStamp());
    return stamp;
}

DataProperty PartPlacement::GetProperty() const
{
    DataProperty props;
    auto readOnly = [](DataPropItem item) {
        item.IsReadOnly(1);
        return item;
    };
    // One box serves size and location. For a grid it spans all copies, so width and height are
    // those of the whole grid and the location is the grid's lower left corner.
    Rect2D const box = GetRectBox();
    Point2D const base = box.GetLeftBottomPt();
    props.AddProperty(readOnly(DataPropItem(kCategoryLayout, kItemPartName, Variant(m_part ? m_part->GetName() : ""))));
    props.AddProperty(readOnly(DataPropItem(kCategoryLayout, kItemWidth, Variant(box.GetWidth()), 4)));
    props.AddProperty(readOnly(DataPropItem(kCategoryLayout, kItemHeight, Variant(box.GetHeight()), 4)));
    props.AddProperty(DataPropItem(kCategoryLayout, kItemLocationX, Variant(base.X()), 4));
    props.AddProperty(DataPropItem(kCategoryLayout, kItemLocationY, Variant(base.Y()), 4));
    props.AddProperty(DataPropItem(kCategoryLayout, kItemAngle, Variant(GetAngle() * kRadToDeg), 4));
    // A single placement shows no grid items. Row spacing is the distance in Y and column spacing
    // the distance in X, here and in UpdateProperty.
    if (m_isGrid) {
        auto count = [](int item, int value) {
            DataPropItem prop(kCategoryGrid, item, Variant(static_cast<int32_t>(value)), "%d");
            prop.CanNegative(0);
            return prop;
        };
        props.AddProperty(count(kItemRowCount, m_rowCount));
        props.AddProperty(count(kItemColumnCount, m_colCount));
        props.AddProperty(DataPropItem(kCategoryGrid, kItemRowSpacing, Variant(m_spacingY), 4));
        props.AddProperty(DataPropItem(kCategoryGrid, kItemColumnSpacing, Variant(m_spacingX), 4));
    }
    return props;
}

void PartPlacement::UpdateProperty(DataPropItem& item)
{
    Variant const value = item.GetValue();
    switch (item.GetItemName()) {
    case kItemAngle: {
        Point2D const base = GetBasePt();
        // The edited angle is absolute, so only the difference is turned: going from 30 to 90
        // degrees rotates by 60.
        m_matrix.RotateBy(base, value.ToDouble() * kDegToRad - GetAngle());
        // Rotation moves the box's lower left corner even though it turns about it: a box of 10 x
        // 4 at (0, 0) turned by 90 degrees spans X from -4 to 0, so its corner is (-4, 0). This
        // shift by 4 puts the corner back at the old base point.
        SetBasePt(base);
        break;
    }
    case kItemLocationX:
        // Only the difference is applied: with the base at X 40, an edit to 100 shifts by 60 and
        // leaves Y alone.
        m_matrix.Transfer(Vector2D(value.ToDouble() - GetBasePt().X(), 0.0));
        break;
    case kItemLocationY:
        SetBasePt(Point2D(GetBasePt().X(), value.ToDouble()));
        break;
    case kItemRowCount:
        m_rowCount = value.ToInt32();
        break;
    case kItemColumnCount:
        m_colCount = value.ToInt32();
        break;
    case kItemRowSpacing:
        m_spacingY = value.ToDouble();
        break;
    case kItemColumnSpacing:
        m_spacingX = value.ToDouble();
        break;
    default:
        break;
    }
    // Counts of 1 x 1 make the placement single again. Counts of 0 x 5 still make it a grid, one
    // for which HasCopies is false.
    m_isGrid = m_rowCount > 1 || m_colCount > 1 ? 1 : 0;
}

// Goes through the constructor and not the copy constructor, which would carry the id over. A
// member added to the class must therefore be copied here by hand, and in UpdateFrom too.
IDataPtr PartPlacement::Clone() const
{
    PartPlacementPtr copy = boost::make_shared<PartPlacement>(m_part, m_camData, m_matrix);
    copy->m_isGrid = m_isGrid;
    copy->m_rowCount = m_rowCount;
    copy->m_colCount = m_colCount;
    copy->m_spacingX = m_spacingX;
    copy->m_spacingY = m_spacingY;
    return copy;
}

void PartPlacement::CopyTo(PartPlacementPtr& target) const
{
    // Points target at a new object; the placement it pointed to before is left unchanged.
    // UpdateFrom, in contrast, writes into the existing object, so everyone holding that object
    // sees the new values.
    target = boost::dynamic_pointer_cast<PartPlacement>(Clone());
}

void PartPlacement::UpdateFrom(const PartPlacementPtr& source)
{
    if (!source || source.get() == this)
        return;
    m_part = source->m_part;
    m_camData = source->m_camData;
    m_matrix = source->m_matrix;
    m_isGrid = source->m_isGrid;
    m_rowCount = source->m_rowCount;
    m_colCount = source->m_colCount;
    m_spacingX = source->m_spacingX;
    m_spacingY = source->m_spacingY;
}

void PartPlacement::Reset()
{
    m_isGrid = 0;
    m_rowCount = 0;
    m_colCount = 0;
    m_spacingX = 0.0;
    m_spacingY = 0.0;
}

void PartPlacement::Transform(const Matrix2D& m)
{
    m_matrix *= m;
}

// Null means that there is no geometry: no part, no CAD data or no loop list. Callers test for it
// before use.
PatternLoopListPtr PartPlacement::Loops() const
{
    if (!m_part || !m_part->GetCadData())
        return PatternLoopListPtr();
    return m_part->GetCadData()->GetPatternLoopList();
}

bool PartPlacement::HasCopies() const
{
    // The counts matter only under the grid flag, since a single placement normally has both at 0.
    return !m_isGrid || (m_rowCount >= 1 && m_colCount >= 1);
}

boost::shared_ptr<LineArc2DList> PartPlacement::Calculate2DLineArcs() const
{
    auto result = boost::make_shared<LineArc2DList>();
    PatternLoopListPtr const loops = Loops();
    if (!loops || !HasCopies())
        return result;
    // The clone keeps the in-place transform off the list that the loops handed out.
    boost::shared_ptr<LineArc2DList> const placed = loops->Calculate2DLineArcs()->Clone();
    placed->Transform(m_matrix);
    result->insert(result->end(), placed->begin(), placed->end());
    if (!m_isGrid)
        return result;
    for (int c = 0; c < m_colCount; ++c) {
        for (int r = 0; r < m_rowCount; ++r) {
            if (r == 0 && c == 0)
                continue;
            // Each copy starts again from the placed original, so the shifts do not add up from
            // one copy to the next.
            boost::shared_ptr<LineArc2DList> const copy = placed->Clone();
            copy->Transform(Shift(c * m_spacingX, r * m_spacingY));
            result->insert(result->end(), copy->begin(), copy->end());
        }
    }
    return result;
}

// Gives bare shifts to apply to geometry that has already been through the matrix, whereas
// GetAllRepeatData gives complete transforms for untransformed part geometry. With 2 rows and 2
// columns the shifts are those of (1,0), (0,1) and (1,1) as row and column.
boost::shared_ptr<RepeatData> PartPlacement::GetRepeatData() const
{
    auto data = boost::make_shared<RepeatData>();
    if (!m_isGrid)
        return data;
    for (int c = 0; c < m_colCount; ++c) {
        for (int r = 0; r < m_rowCount; ++r) {
            if (r != 0 || c != 0)
                data->AddMatrix(Shift(c * m_spacingX, r * m_spacingY));
        }
    }
    return data;
}

boost::shared_ptr<RepeatData> PartPlacement::GetAllRepeatData() const
{
    auto data = boost::make_shared<RepeatData>();
    if (!m_isGrid) {
        data->AddMatrix(m_matrix);
        return data;
    }
    for (int c = 0; c < m_colCount; ++c) {
        for (int r = 0; r < m_rowCount; ++r)
            data->AddMatrix(GetInstMat(r, c));
    }
    return data;
}

Matrix2D PartPlacement::GetInstMat(int row, int column) const
{
    Matrix2D m = m_matrix;
    // With spacings of 100 in X and 50 in Y, row 1 and column 2 add a shift of (200, 50). Neither
    // the grid flag nor the counts are checked, so the caller passes indices that exist.
    if (row != 0 || column != 0)
        m.Transfer(Vector2D(column * m_spacingX, row * m_spacingY));
    return m;
}

// Strips the extent that the further copies add, then moves the remaining box to the wanted copy.
// With 3 columns 100 apart and a grid from X 0 to 250, XMax becomes 250 - 200 = 50, and column 2
// lies at 200 to 250. This takes copy (0, 0) to be the lower left one, as with positive spacings.
Rect2D PartPlacement::GetInstRect(int row, int column, const Rect2D& gridRect) const
{
    Rect2D rect = gridRect;
    rect.SetXMax(rect.GetXMax() - (m_colCount - 1) * m_spacingX);
    rect.SetYMax(rect.GetYMax() - (m_rowCount - 1) * m_spacingY);
    rect.Transform(column * m_spacingX, row * m_spacingY);
    return rect;
}

boost::shared_ptr<LineArc2DList> PartPlacement::GetGeomItems_ofInstance(int row, int column, bool) const
{
    PatternLoopListPtr const loops = Loops();
    if (!loops)
        return boost::make_shared<LineArc2DList>();
    boost::shared_ptr<LineArc2DList> const items = loops->Calculate2DLineArcs()->Clone();
    items->Transform(m_matrix);
    items->Transform(Shift(column * m_spacingX, row * m_spacingY));
    return items;
}

Rect2D PartPlacement::SingleBox() const
{
    PatternLoopListPtr const loops = Loops();
    if (!loops)
        return Rect2D();
    // Cloned because OutlineOf may return the boundary loop's cached list, which has to stay in
    // part coordinates.
    boost::shared_ptr<LineArc2DList> const outline = OutlineOf(*loops)->Clone();
    outline->Transform(m_matrix);
    return outline->GetRectBox();
}

Rect2D PartPlacement::GetRectBox() const
{
    Rect2D box = SingleBox();
    // The first and the last copy are enough, since the shifts of all others lie between theirs on
    // both axes. A box from X 0 to 50 with 3 columns 100 apart joins 200 to 250 and gives 0 to
    // 250.
    if (m_isGrid && HasCopies()) {
        Rect2D last = box;
        last.Transform((m_colCount - 1) * m_spacingX, (m_rowCount - 1) * m_spacingY);
        box.Unite(last);
    }
    return box;
}

Point2D PartPlacement::GetBasePt() const
{
    return GetRectBox().GetLeftBottomPt();
}

// Moving the matrix moves the whole box by the same amount, so one shift from the present corner
// to pt is exact, for a grid too.
void PartPlacement::SetBasePt(const Point2D& pt)
{
    m_matrix.Transfer(Vector2D(GetBasePt(), pt));
}

double PartPlacement::GetAngle() const
{
    Vector2D axis(1.0, 0.0);
    axis *= m_matrix;
    return axis.Angle();
}

// Moves the point into part coordinates instead of moving the part's geometry for each copy. The
// result is a sheet distance as long as the matrix does not scale.
double PartPlacement::DistanceTo(const Point2D& pt) const
{
    PatternLoopListPtr const loops = Loops();
    if (!loops || !HasCopies())
        return kNoDistance;
    Matrix2D inverse = m_matrix;
    inverse.Inverse();
    // Copy (r, c) has M . T(c sx, r sy): its part coordinates are the point shifted back
    // along the sheet axes, then taken through the inverse matrix.
    double best = kNoDistance;
    int const columns = m_isGrid ? m_colCount : 1;
    int const rows = m_isGrid ? m_rowCount : 1;
    // A copy whose box lies farther than the best distance so far cannot hold a nearer
    // pattern: no pattern lies nearer than its loops' box.
    Rect2D const partBox = loops->empty() ? Rect2D() : loops->GetRectBox();
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            // With columns 100 apart, a point at X 230 is tested against column 2 as X 30, before
            // the inverse matrix is applied.
            Point2D local(pt.X() - c * m_spacingX, pt.Y() - r * m_spacingY);
            local *= inverse;
            // The box test waits until something has been measured, so the zero box that stands in
            // for an empty loop list is not used to skip a copy.
            if (best < kNoDistance && BoxDistanceBound(partBox, local) > best)
                continue;
            double d = -1.0;
            // A part without patterns has nothing to measure.
            if (loops->GetClosestPat(local, d) && d < best)
                best = d;
        }
    }
    return best;
}

bool PartPlacement::IsPatternLoopExist(int64_t loopID) const
{
    PatternLoopListPtr const loops = Loops();
    return loops && loops->GetLoopByID(loopID);
}

// Compares the edges facing the given direction, with a grid counted as one box. The comparisons
// are strict, so two placements with equal edges do not come before each other, and a position
// outside the four cases gives true. The other placement must not be null.
bool PartPlacement::BeforePartPmt(const PartPlacementPtr& other, tagPosition pos) const
{
    Rect2D const mine = GetRectBox();
    Rect2D const theirs = other->GetRectBox();
    switch (pos) {
    case POSITION_LEFT:
        return theirs.GetXMin() > mine.GetXMin();
    case POSITION_RIGHT:
        return mine.GetXMax() > theirs.GetXMax();
    case POSITION_TOP:
        return mine.GetYMax() > theirs.GetYMax();
    case POSITION_BOTTOM:
        return theirs.GetYMin() > mine.GetYMin();
    default:
        return true;
    }
}

} // namespace Quorvant
