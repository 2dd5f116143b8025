#pragma once
// Cuts one curve of a loop instance, a line or an arc in sheet coordinates that already
// points in the cutting direction, into cut nodes: contour moves along it (the caller's side,
// shut-down 0, cut-lead 0, cut-part 1), broken at every micro-joint of the curve's pattern by
// the joint's group, and at the curve's end the corner feature that joins the pattern to the
// next one (unless the caller skips corners). The nodes are appended to the target in cutting
// order; the curve is only read.
//
// Side of a contour move, from the loop's cut side (left, right, on the contour): a line
// 0 / 2 / 1; an arc turning counter-clockwise 2 / 0 / 1, clockwise 0 / 2 / 1 (SideRule).
//
// Built on the stack for one pattern instance; copies share it. Not polymorphic.
#include "cutfeature/ICorner.h"
#include "cutfeature/MicroJointList.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutsequence/CutNodeList.h"
#include "cutsequence/CutNodeType.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "partlayout/model/PatternInstance.h"

namespace Quorvant {

class PatternCutter {
public:
    // The warnings of a joint whose gap ends the loop's joint feature cannot give.
    static constexpr int LineJointWarning = 532456;
    static constexpr int ArcJointWarning = 586845;

    PatternCutter() = default;
    explicit PatternCutter(PatternInstancePtr patInst) : m_patInst(std::move(patInst)) {}
    PatternCutter(const PatternCutter&) = default;
    PatternCutter& operator=(const PatternCutter&) = default;
    ~PatternCutter() = default;

    PatternInstancePtr GetPatInst() const { return m_patInst; }
    void SetPatInst(PatternInstancePtr patInst) { m_patInst = std::move(patInst); }

    static tagLineSide LineSide(tagLoopCutSide loopSide);
    // A sweep of 0 takes the side of a counter-clockwise arc.
    static tagArcSide ArcSide(tagLoopCutSide loopSide, double sweep);

protected:
    // Both return where the cut stopped: the curve's end, or where the corner figure ends.
    Point2D Line2D2CutNodes(const boost::shared_ptr<Line2D>& line, tagLineSide side, const CutNodeListPtr& target,
                            int skipCorner) const;
    Point2D Arc2D2CutNodes(const boost::shared_ptr<Arc2D>& arc, tagArcSide side, const CutNodeListPtr& target,
                           int skipCorner) const;

    // The loop's micro-joints on this pattern, in the loop's order (the same joint objects).
    MicroJointListPtr GetAllMicroJointsOnPatternInstance() const;
    // Keeps the joints whose gap lies on the curve and sorts them in the cutting direction. A
    // joint whose gap ends cannot be worked out is reported and kept.
    void FilterAndSortMicroJointsOnLine2D(const boost::shared_ptr<Line2D>& line, const MicroJointListPtr& joints) const;
    void FilterAndSortMicroJointsOnArc2D(const boost::shared_ptr<Arc2D>& arc, const MicroJointListPtr& joints) const;
    // The corner feature at the end of this pattern in the cutting direction, or empty.
    ICornerPtr GetCorner() const;

    // A lone circle of a shape cut from start: one full turn in the circle's sense, then on to
    // the end-cut point for a positive over-cut; only to the end-cut point for a negative one.
    // Corners are skipped. Returns where the cut stopped.
    Point2D CutCircle(const Arc2D& circle, const Point2D& start, const Point2D& end, double overCut,
                      const CutNodeListPtr& target) const;
    // The over-cut of a start cut on the geometry, 0 for any other start.
    static double OverCutOf(const PatternLoopStartCut& startCut);

private:
    IPatternPtr Pattern() const;
    // The joint's gap ends on the sheet; false, after the warning, when there are not two.
    bool GapEnds(const MicroJointPtr& joint, int warning, Point2D& a, Point2D& b) const;
    // Appends the joint's group; C moves to where the cut goes on (it stays when the joint
    // gives no group).
    // onArc: the arc the cut goes on along after the gap (its re-pierce comes in by a
    // straight lead under the controller's kerf), null on a line.
    // Where no such lead has room the arc begins with a short chord, cut as the contour.
    void CutMicroJoint(const MicroJointPtr& joint, const CutNodeListPtr& target, Point2D& current,
                       const Arc2D* onArc = nullptr) const;
    // With a corner that can be cut at the end of this pattern: appends the move from C to the
    // figure's start (made by cutTo), then the figure, and gives true with end set to the
    // figure's end.
    template <typename CutTo>
    bool CutCorner(int skipCorner, const CutNodeListPtr& target, CutTo cutTo, Point2D& end) const;

    PatternInstancePtr m_patInst;
};

} // namespace Quorvant
