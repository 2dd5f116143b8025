#pragma once
// One concrete copy of a part on the sheet: a placement and, for a grid, the row and column
// of the copy. Several instances share one placement. The instance's modified state is its
// own flag only. Accessors neither mark modified nor notify.
#include "basedata/QvData.h"
#include "partlayout/model/PartPlacement.h"

#include <map>
#include <utility>

namespace Quorvant {

class PartInstance;
using PartInstancePtr = boost::shared_ptr<PartInstance>;

// The outline box of an instance and the box of each of its other closed loops by loop id,
// all on the sheet.
using LoopInstanceRects = std::pair<Rect2D, std::map<int64_t, Rect2D>>;

class PartInstance : public QvData {
public:
    // Row and column 0; the creator sets them.
    explicit PartInstance(PartPlacementPtr placement);
    PartInstance(const PartInstance& other) = default;
    PartInstance& operator=(const PartInstance& other) = default;
    ~PartInstance() override;

    // A new id, the same placement object, row and column.
    IDataPtr Clone() const override;

    PartPlacementPtr GetPartPlacement() const { return m_placement; }
    void SetPartPlacement(PartPlacementPtr placement) { m_placement = std::move(placement); }
    int GetRow() const { return m_row; }
    void SetRow(int row) { m_row = row; }
    int GetColumn() const { return m_column; }
    void SetColumn(int column) { m_column = column; }

    // The copy's transform: GetInstMat(row, column) of a grid, else the matrix.
    Matrix2D GetTransformMat() const;
    // The lines and arcs of all the part's loops on the sheet.
    boost::shared_ptr<LineArc2DList> Calculate2DLineArcs() const;
    // The distance to the outline (the boundary loop, else every loop).
    double DistanceToPt(const Point2D& pt) const;
    bool HasBoundaryLoop() const;
    bool IsPatternLoopExist(int64_t loopID) const;
    // The centre of the outline when it lies on the part, else a vertex of a contour.
    Point2D GetCenterPt() const;
    // The outline box and the boxes of the other closed loops; open loops have none and the
    // boundary loop has no entry of its own.
    LoopInstanceRects GetAllLoopInstanceRect() const;

private:
    PatternLoopListPtr Loops() const;

    PartPlacementPtr m_placement;
    int m_row = 0;
    int m_column = 0;
};

} // namespace Quorvant
