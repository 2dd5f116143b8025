/*
 * Builds a grid of copies from a base point, signed column and row spacings, and a count for each
 * direction. After the pick, the first click fixes both spacings and the second both counts; grips
 * change the same members together or singly. ColumnRule and RowRule share AxisCount, which
 * divides the cursor offset by the spacing, so the spacings must be set before any count.
 * CopyPositions and MakeArray then read the members for the preview and the finished array.
 */
#include "geometryfeature/editor/EditGridArrayPatternAction.h"

#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ShapeActionText.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {
const GeometryActionTable::DrawRow kEditGridArrayPatternDraw(DRAW_GRIDARRAY, GeometryActionTable::Construct<EditGridArrayPatternAction>());
const GeometryActionTable::GripRow kEditGridArrayPatternGrip(PATTERN_GRIDARRAY, GeometryActionTable::Construct<EditGridArrayPatternAction>());

constexpr int kEditGridArrayPatternPick = 12450;    // "Select a pattern to replicate on pattern grid"
constexpr int kSpacing = 12451; // "Select the horizontal and vertical spacing"
constexpr int kCounts = 12452;  // "Select the horizontal and vertical repetitions on the grid"
constexpr int kColumns = 12453; // "Select the horizontal repetitions on the grid"
constexpr int kRows = 12454;    // "Select the vertical repetitions on the grid"
} // namespace

EditGridArrayPatternAction::EditGridArrayPatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : EditArrayPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort))
{
    m_iPromptID = kEditGridArrayPatternPick;
}

EditGridArrayPatternAction::~EditGridArrayPatternAction() = default;

int EditGridArrayPatternAction::GetActionType() const
{
    return DRAW_GRIDARRAY;
}

int EditGridArrayPatternAction::InitialPrompt() const
{
    return kEditGridArrayPatternPick;
}

int EditGridArrayPatternAction::StartParameters(Point2D const& base)
{
    m_basePt = base;
    m_columnSpace = m_rowSpace = 0;
    m_columnCount = m_rowCount = 1;
    return kSpacing;
}

void EditGridArrayPatternAction::SpacingRule(Point2D const& p)
{
    // The sign is kept, so the grid can grow left or down from the base point.
    m_columnSpace = p.X() - m_basePt.X();
    m_rowSpace = p.Y() - m_basePt.Y();
}

// Counts the whole spacings between base and cursor, plus the first copy: offset 35 at spacing 10
// gives 3 steps and 4 copies, as does -35 at -10. A cursor short of the second copy, or on the
// opposite side, changes nothing. The limit holds for the whole grid, so with 200 rows at most 50
// columns pass.
bool EditGridArrayPatternAction::AxisCount(double offset, double spacing, double other, double& count)
{
    if (spacing == 0)
        return false;
    int k = 0;
    if (!FloorCount(offset / spacing, k) || k < 1 || (k + 1) * other > kMaxCopies)
        return false;
    count = k + 1;
    return true;
}

bool EditGridArrayPatternAction::ColumnRule(Point2D const& p)
{
    return AxisCount(p.X() - m_basePt.X(), m_columnSpace, m_rowCount, m_columnCount);
}

bool EditGridArrayPatternAction::RowRule(Point2D const& p)
{
    return AxisCount(p.Y() - m_basePt.Y(), m_rowSpace, m_columnCount, m_rowCount);
}

EditArrayPatternActionBase::Click EditGridArrayPatternAction::TakeClick(int step, Point2D const& p)
{
    if (step == 1) {
        SpacingRule(p);
        m_iDrawStep = 2;
        m_iPromptID = kCounts;
        return Click::Next;
    }
    // Each rule yields at least 2, so a drawn grid has two or more columns and rows. If only the
    // row rule fails, the new column count stays and the click is refused.
    return ColumnRule(p) && RowRule(p) ? Click::Finish : Click::Refused;
}

void EditGridArrayPatternAction::FollowCursor(int step, Point2D const& p)
{
    if (step == 1) {
        SpacingRule(p);
        return;
    }
    // The column count is updated first, so RowRule checks the limit against the new value and the
    // product stays within it.
    ColumnRule(p);
    RowRule(p);
}

void EditGridArrayPatternAction::DragGrip(Point2D const& p)
{
    switch (m_iGrip) {
    case 1:
        m_basePt = p;
        break;
    case 2:
        SpacingRule(p);
        break;
    case 3:
        m_columnSpace = p.X() - m_basePt.X();
        break;
    case 4:
        m_rowSpace = p.Y() - m_basePt.Y();
        break;
    case 5:
        ColumnRule(p);
        RowRule(p);
        break;
    case 6:
        ColumnRule(p);
        break;
    case 7:
        RowRule(p);
        break;
    default:
        break;
    }
}

IArrayPatternPtr EditGridArrayPatternAction::MakeArray(PatternRelationListPtr relations) const
{
    int const rows = static_cast<int>(m_rowCount), columns = static_cast<int>(m_columnCount);
    if (relations)
        return boost::make_shared<GridArrayPattern>(relations, m_basePt, m_rowSpace, rows, m_columnSpace, columns);
    // Rows go before columns, and both pairs have the same types, so swapping them would go
    // unnoticed by the type check.
    return boost::make_shared<GridArrayPattern>(m_basePt, m_rowSpace, rows, m_columnSpace, columns);
}

bool EditGridArrayPatternAction::IsBuildable() const
{
    // A single row or column is allowed, which matters for edited arrays, as drawing does not
    // produce one.
    return m_columnCount >= 1 && m_rowCount >= 1 && m_columnCount * m_rowCount >= 2;
}

std::vector<Point2D> EditGridArrayPatternAction::CopyPositions() const
{
    std::vector<Point2D> places;
    if (m_iGrip == 0 && m_iDrawStep != 1 && m_iDrawStep != 2)
        return places;
    // During the spacing step both counts are still 1, so a two by two grid is shown. With base
    // (0, 0) and spacings 10 and 5, the places are (0, 5), (10, 0) and (10, 5).
    int const columns = m_columnCount == 1 ? 2 : static_cast<int>(m_columnCount);
    int const rows = m_rowCount == 1 ? 2 : static_cast<int>(m_rowCount);
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            // The control pattern's own place is skipped, except when grip 1 moves the base away
            // from it.
            if (i == 0 && j == 0 && m_iGrip != 1)
                continue;
            places.push_back(Point2D(m_basePt.X() + i * m_columnSpace, m_basePt.Y() + j * m_rowSpace));
        }
    }
    return places;
}

void EditGridArrayPatternAction::SetEditPattern(IPatternPtr pattern)
{
    auto array = boost::dynamic_pointer_cast<GridArrayPattern>(TakeEditPattern(std::move(pattern)));
    if (!array)
        return;
    m_basePt = array->GetBasePoint();
    m_columnSpace = array->GetColumnSpace();
    m_rowSpace = array->GetRowSpace();
    m_columnCount = array->GetColumnCount();
    m_rowCount = array->GetRowCount();
}

void EditGridArrayPatternAction::SetGripPoint(Point2D point)
{
    if (!boost::dynamic_pointer_cast<GridArrayPattern>(m_pEditPat))
        return;
    double const bx = m_basePt.X(), by = m_basePt.Y();
    double const lastX = bx + (m_columnCount - 1) * m_columnSpace, lastY = by + (m_rowCount - 1) * m_rowSpace;
    // Order settles shared points. With 3 columns, 2 rows, base (0, 0) and spacings 10 and 5, the
    // point (0, 5) is both the row spacing and the row count grip; grip 4 comes before 7 and wins.
    // The far corner (20, 5) gives grip 5.
    MatchGrip({{m_basePt, 1, ShapeActionText::NewPosition}, {Point2D(bx, by + m_rowSpace), 4, kSpacing},
                  {Point2D(bx + m_columnSpace, by), 3, kSpacing},
                  {Point2D(bx + m_columnSpace, by + m_rowSpace), 2, kSpacing}, {Point2D(bx, lastY), 7, kRows},
                  {Point2D(lastX, by), 6, kColumns}, {Point2D(lastX, lastY), 5, kCounts}},
        point);
}

} // namespace Quorvant
