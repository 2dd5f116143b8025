#pragma once

namespace Quorvant {

// A cell of a grid, 0-based. The default cell is (0, 0).
class GridPos {
public:
    GridPos() = default;
    GridPos(int row, int col) : RowNum(row), ColNum(col) {}

    int GetRowNum() const { return RowNum; }
    void SetRowNum(int row) { RowNum = row; }
    int GetColNum() const { return ColNum; }
    void SetColNum(int col) { ColNum = col; }
    void OffSet(int dRow, int dCol) { RowNum += dRow; ColNum += dCol; }

    bool operator==(GridPos const&) const = default;

private:
    int RowNum = 0;
    int ColNum = 0;
};

} // namespace Quorvant
