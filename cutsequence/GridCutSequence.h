#pragma once
// A rectangular block of equal rectangular parts, standing in columns and rows one beam width
// apart, cut by straight lines instead of each part's outline: inner lines across the whole
// block along the middle of every gap (the facing edges of two columns or rows at once), then
// the four sides of the block. Everything is worked out from the current layout on each call.
//
// The part size is the outer box of the first part instance's outer loop; the block is the
// union of the instances' boxes. Copies keep the id and share the part list and the trace
// list; Clone shares the part list too but starts with a new empty trace list and state 0.
//
// A block of one part has no inner lines: it starts and ends at the start corner and its outer
// lines are the four sides from there. Without parts there are no lines and both cut points
// are (0, 0).
#include "cutsequence/CutPartSequenceBase.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/RectTypes.h"

#include <utility>
#include <vector>

namespace Quorvant {

class GridCutSequence : public CutPartSequenceBase {
public:
    // No parts, left-bottom start, vertical lines first, counter-clockwise outside, beam 0.
    GridCutSequence() = default;
    GridCutSequence(const GridCutSequence& other) = default;
    GridCutSequence& operator=(const GridCutSequence& other) = default;
    ~GridCutSequence() override = default;

    IDataPtr Clone() const override;

    CutSequenceType GetCutSequenceType() const override { return CUTSEQ_GRID_CUT_SEQUENCE; }
    // The end of the inner line nearest to the start corner, on the block's boundary.
    Point2D GetFirstCutPt() const override;
    // The end of the last inner line (the outer lines return there).
    Point2D GetLastCutPt() const override;

    // 1 when the loop instance is the outer loop of one of the parts.
    int LoopHasBeenCut(const LoopInstance* l) const override;
    // A new list of the outer loop of each part instance, in list order (no holes).
    LoopInstanceListPtr GetLoopInstList() const override;
    // Always empty: no loop of a grid is cut with its own leads.
    LoopInstancePtr GetLoopHasLead() const override { return GetFstLoopInst(); }
    // The list itself.
    PartInstanceListPtr GetPartInsts() const override { return m_partInsts; }

    void SetPartInsts(PartInstanceListPtr partInsts) { m_partInsts = std::move(partInsts); }
    void SetStartCorner(tagRectCorner corner) { m_startCorner = corner; }
    tagRectCorner GetStartCorner() const { return m_startCorner; }
    void IsVertical_4_inner(bool vertical) { m_verticalFirst = vertical; }
    bool IsVertical_4_inner() const { return m_verticalFirst; }
    void IsCCW_4_outer(bool ccw) { m_ccwOuter = ccw; }
    bool IsCCW_4_outer() const { return m_ccwOuter; }
    void SetBeamWidth(double width) { m_beamWidth = width; }
    double GetBeamWidth() const { return m_beamWidth; }

    // Whether the list holds a part instance with the id of the given one.
    bool IncludePartInst(const PartInstancePtr& partInst) const;
    // Columns, rows. With a step (part size plus beam) that is not positive: 0 along it.
    std::pair<int, int> GetColumnRowNum() const;
    // In cutting order, each from where it is cut.
    std::vector<Line2D> GetInnerCutLines() const;
    // Around the block from the last cut point back to it, in the chosen direction.
    std::vector<Line2D> GetOuterCutLines() const;

private:
    LoopInstancePtr GetFstLoopInst() const { return LoopInstancePtr(); }
    // Width and height of the first part's outer loop box; false without one.
    bool GetPartSize(double& width, double& height) const;
    // The union of the part instances' boxes; false without parts.
    bool CalcOuterRect_of_partInsts(Rect2D& block) const;
    // The corner of the block named by the start corner; false for another value.
    bool StartCornerOf(const Rect2D& block, Point2D& corner) const;

    PartInstanceListPtr m_partInsts;
    tagRectCorner m_startCorner = RECT_LEFT_BOTTOM;
    bool m_verticalFirst = true;
    bool m_ccwOuter = true;
    double m_beamWidth = 0.0;
};

using GridCutSequencePtr = boost::shared_ptr<GridCutSequence>;

} // namespace Quorvant
