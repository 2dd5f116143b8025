/*
 * Finds cells of a grid by screen direction and corner; the signs of the spacings decide whether
 * higher column numbers lie right or left and higher row numbers up or down.
 */
#include "geometrybase/GridData.h"

namespace Quorvant {

int GridData::LegalGridPos(GridPos pos) const
{
    return pos.GetRowNum() >= 0 && pos.GetRowNum() <= RowCount - 1 && pos.GetColNum() >= 0 &&
                   pos.GetColNum() <= ColCount - 1
               ? 1
               : 0;
}

namespace {

// +1, -1 or 0 by the sign of a spacing.
int Sign(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

} // namespace

int GridData::GetNextGridPos(GridPos pos, tagPosition dir, GridPos& next) const
{
    next = pos;
    switch (dir) {
    case POSITION_LEFT:
        if (ColCount == 1)
            return 0;
        // With SpaceX -5 and three columns, left of column 0 is column 1 with result 0, and right
        // of it is column -1 with result 1.
        next.OffSet(0, -Sign(SpaceX));
        break;
    case POSITION_RIGHT:
        if (ColCount == 1)
            return 0;
        next.OffSet(0, Sign(SpaceX));
        break;
    case POSITION_TOP:
        if (RowCount == 1)
            return 0;
        next.OffSet(Sign(SpaceY), 0);
        break;
    case POSITION_BOTTOM:
        if (RowCount == 1)
            return 0;
        next.OffSet(-Sign(SpaceY), 0);
        break;
    }
    return LegalGridPos(next) ? 0 : 1;
}

GridPos GridData::GetCornerGridPos(tagRectCorner corner) const
{
    // With 2 rows, 3 columns, SpaceX -5 and SpaceY 5, the left bottom cell is (0, 2) and the right
    // top one (1, 0). A count of 0 would put -1 into some corners.
    int leftCol = SpaceX < 0 ? ColCount - 1 : 0;
    int rightCol = SpaceX < 0 ? 0 : ColCount - 1;
    int bottomRow = SpaceY < 0 ? RowCount - 1 : 0;
    int topRow = SpaceY < 0 ? 0 : RowCount - 1;
    switch (corner) {
    case RECT_LEFT_BOTTOM: return GridPos(bottomRow, leftCol);
    case RECT_RIGHT_BOTTOM: return GridPos(bottomRow, rightCol);
    case RECT_LEFT_TOP: return GridPos(topRow, leftCol);
    case RECT_RIGHT_TOP: return GridPos(topRow, rightCol);
    }
    return GridPos();
}

} // namespace Quorvant
