#pragma once
// One part put on the sheet with one transform and one CAM data set, or a grid of rows x
// columns copies of it. Copy (r, c) of a grid has the transform M . T(c . spacing X,
// r . spacing Y): the placement matrix first, then a shift along the sheet axes, whatever the
// rotation of the part. Copy (0, 0) is the matrix itself. A grid whose row or column count is
// below 1 stands for no copy at all.
//
// The placement shares its part and its CAM data set with every copy, clone and UpdateFrom
// source. Accessors neither mark modified nor notify: the editor's commands do.
#include "basedata/QvData.h"
#include "basedata/SubjectBase.h"
#include "cutfeature/PartCamData.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Rect2D.h"
#include "geometrybase/RectTypes.h"
#include "geometrybase/RepeatData.h"
#include "part/Part.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class PartPlacement;
using PartPlacementPtr = boost::shared_ptr<PartPlacement>;

class PartPlacement : public QvData, public boost::enable_shared_from_this<PartPlacement>, public SubjectBase {
public:
    // Property categories and items (string ids of the resource library).
    static constexpr int kCategoryLayout = 14531;
    static constexpr int kCategoryGrid = 14532;
    static constexpr int kItemPartName = 14533;
    static constexpr int kItemWidth = 12118;
    static constexpr int kItemHeight = 12123;
    static constexpr int kItemLocationX = 12129;
    static constexpr int kItemLocationY = 12130;
    static constexpr int kItemAngle = 12117;
    static constexpr int kItemRowCount = 12126;
    static constexpr int kItemColumnCount = 12125;
    static constexpr int kItemRowSpacing = 12120;
    static constexpr int kItemColumnSpacing = 12119;

    // Every constructor leaves the grid flag, the counts and the spacings at 0.
    PartPlacement();
    PartPlacement(PartPtr part, PartCamDataPtr camData, const Matrix2D& matrix);
    // The loader's constructor: as above under the given id.
    PartPlacement(int64_t id, PartPtr part, PartCamDataPtr camData, const Matrix2D& matrix);
    // Copies keep the id and the data-object state and share part and CAM data.
    PartPlacement(const PartPlacement& other) = default;
    PartPlacement& operator=(const PartPlacement& other) = default;
    ~PartPlacement() override;

    // The own flag, the part's or the CAM data set's.
    int IsModified() const override;
    // The greatest of the three stamps (signed).
    int64_t GetLatestModifyTimeStamp() const override;
    DataProperty GetProperty() const override;
    // Applies one edited item, chosen by its item id; then the grid flag becomes rows > 1 or
    // columns > 1, whatever the item.
    void UpdateProperty(DataPropItem& item) override;
    // A new placement (new id, new-object flag) on the same part and CAM data set objects.
    IDataPtr Clone() const override;
    void CopyTo(PartPlacementPtr& target) const;
    // Takes everything but the id and the modified flag.
    void UpdateFrom(const PartPlacementPtr& source);

    PartPtr GetPart() const { return m_part; }
    void SetPart(PartPtr part) { m_part = std::move(part); }
    PartCamDataPtr GetCamData() const { return m_camData; }
    void SetCamData(PartCamDataPtr camData) { m_camData = std::move(camData); }
    const Matrix2D& GetMatrix() const { return m_matrix; }
    void SetMatrix(const Matrix2D& matrix) { m_matrix = matrix; }
    int IsGrid() const { return m_isGrid; }
    void IsGrid(int grid) { m_isGrid = grid; }
    int GetRowCount() const { return m_rowCount; }
    void SetRowCount(int count) { m_rowCount = count; }
    int GetColCount() const { return m_colCount; }
    void SetColCount(int count) { m_colCount = count; }
    double GetSpacingX() const { return m_spacingX; }
    void SetSpacingX(double spacing) { m_spacingX = spacing; }
    double GetSpacingY() const { return m_spacingY; }
    void SetSpacingY(double spacing) { m_spacingY = spacing; }

    // M = M . m.
    void Transform(const Matrix2D& m);

    // The lines and arcs of every loop on the sheet; for a grid every copy, columns outer and
    // rows inner, copy (0, 0) first. Empty for a grid without copies.
    boost::shared_ptr<LineArc2DList> Calculate2DLineArcs() const;
    // The shifts T(c . sx, r . sy) of every grid copy but (0, 0), columns outer, rows inner;
    // empty for a single placement.
    boost::shared_ptr<RepeatData> GetRepeatData() const;
    // The transform of every copy, (0, 0) first; the matrix alone for a single placement.
    boost::shared_ptr<RepeatData> GetAllRepeatData() const;
    Matrix2D GetInstMat(int row, int column) const;
    // The box of one copy derived from the box of the whole grid.
    Rect2D GetInstRect(int row, int column, const Rect2D& gridRect) const;
    // The lines and arcs of one copy; the flag has no effect.
    boost::shared_ptr<LineArc2DList> GetGeomItems_ofInstance(int row, int column, bool flag) const;

    // The box of the outline (the boundary loop, else every loop) after the matrix; a grid's
    // box covers every copy. All zeros for a part without geometry.
    Rect2D GetRectBox() const;
    // The lower left corner of GetRectBox.
    Point2D GetBasePt() const;
    void SetBasePt(const Point2D& pt);
    // Radians, atan2 of the X axis turned by the matrix.
    double GetAngle() const;
    // The distance of the part's nearest pattern to the point; the least over the copies of a
    // grid; kNoDistance when there is nothing to measure.
    double DistanceTo(const Point2D& pt) const;
    bool IsPatternLoopExist(int64_t loopID) const;
    // Whether this placement's box comes before the other's in the direction.
    bool BeforePartPmt(const PartPlacementPtr& other, tagPosition pos) const;

private:
    void Reset();
    PatternLoopListPtr Loops() const;
    // False for a grid whose row or column count is below 1.
    bool HasCopies() const;
    Rect2D SingleBox() const;

    PartPtr m_part;
    PartCamDataPtr m_camData;
    Matrix2D m_matrix;
    int m_isGrid = 0;
    int m_rowCount = 0;
    int m_colCount = 0;
    double m_spacingX = 0.0;
    double m_spacingY = 0.0;
};

} // namespace Quorvant
