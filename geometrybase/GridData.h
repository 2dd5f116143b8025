#pragma once

#include "geometrybase/GridPos.h"
#include "geometrybase/RectTypes.h"

namespace Quorvant {

// A rectangular grid of copies. The sign of SpaceX gives the direction in which column
// numbers grow (right when positive, left when negative), that of SpaceY the direction of
// row numbers (up when positive). A default grid is all zero.
class GridData {
public:
    GridData() = default;
    GridData(double spaceX, double spaceY, int rowCount, int colCount)
        : SpaceX(spaceX), SpaceY(spaceY), RowCount(rowCount), ColCount(colCount) {}

    double GetSpaceX() const { return SpaceX; }
    void SetSpaceX(double v) { SpaceX = v; }
    double GetSpaceY() const { return SpaceY; }
    void SetSpaceY(double v) { SpaceY = v; }
    int GetRowCount() const { return RowCount; }
    void SetRowCount(int v) { RowCount = v; }
    int GetColCount() const { return ColCount; }
    void SetColCount(int v) { ColCount = v; }

    // 1 when the cell lies in the grid.
    int LegalGridPos(GridPos pos) const;
    // next = the neighbour of pos in screen direction dir. With a single row (for top and
    // bottom) or column (left and right) the result is 0 and next stays pos; otherwise the
    // result is 1 when next lies outside the grid and 0 inside. A spacing of exactly 0 does
    // not move.
    int GetNextGridPos(GridPos pos, tagPosition dir, GridPos& next) const;
    // The cell at the named corner of the grid's extent. A spacing of 0 counts as positive;
    // a corner value outside 1 to 4 gives (0, 0).
    GridPos GetCornerGridPos(tagRectCorner corner) const;

private:
    double SpaceX = 0.0;
    double SpaceY = 0.0;
    int RowCount = 0;
    int ColCount = 0;
};

} // namespace Quorvant
