/*
 * Breaks one line or arc into cut nodes, leaving the micro-joint gaps of its pattern uncut and
 * finishing with a corner figure where one fits. Both curve routines keep a running point that
 * starts at the curve's start: they gather the pattern's joints, filter and sort them along the
 * curve, then alternate a contour piece with a joint group. The corner is tried last, and the rest
 * of the curve is cut when there is none. A circle goes through the arc routine as one or two
 * pieces. Nothing is kept between calls but the pattern instance, so that must be set first.
 */
#include "cutsequence/PatternCutter.h"

#include "cutfeature/GeometryStartCutPt.h"
#include "cutsequence/CornerCutter.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/MicroJointCutter.h"
#include "cutsequence/PatternCornerLookup.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvant {

namespace {

// Serves as a length as well as a point distance: a piece, chord or over-cut no longer than this
// is not cut.
constexpr double PointTol = 1e-4;

// Takes a fraction along a curve, 0 at its start and 1 at its end. The slack keeps a gap that
// touches a curve end from being lost to rounding.
bool InRange(double t)
{
    return t > -1e-9 && t < 1 + 1e-9;
}

// A piece on the arc's circle from one point to another, turning the way the arc turns.
boost::shared_ptr<Arc2D> PieceOf(const Arc2D& arc, const Point2D& from, double sweep)
{
    const Point2D& centre = arc.GetCenterPoint();
    // The start angle comes from the direction centre to point, so a point slightly off the circle
    // is drawn onto it. With centre (0, 0), radius 5 and point (0, 5.00001) the piece starts at a
    // quarter turn, at (0, 5).
    return boost::make_shared<Arc2D>(centre, arc.GetRadius(), std::atan2(from.Y() - centre.Y(), from.X() - centre.X()),
                                     sweep);
}

} // namespace

tagLineSide PatternCutter::LineSide(tagLoopCutSide loopSide)
{
    switch (loopSide) {
    case LOOP_CUT_SIDE_LEFT:
        return LINE_SIDE_LEFT;
    case LOOP_CUT_SIDE_RIGHT:
        return LINE_SIDE_RIGHT;
    default:
        return LINE_SIDE_ON;
    }
}

tagArcSide PatternCutter::ArcSide(tagLoopCutSide loopSide, double sweep)
{
    // Turning counter-clockwise the centre lies on the left of the direction of travel.
    const bool ccw = sweep >= 0;
    // A clockwise arc has its centre on the right, so a left-hand cut with sweep -1.57 runs
    // outside and a right-hand one inside.
    switch (loopSide) {
    case LOOP_CUT_SIDE_LEFT:
        return ccw ? ARC_SIDE_INSIDE : ARC_SIDE_OUTSIDE;
    case LOOP_CUT_SIDE_RIGHT:
        return ccw ? ARC_SIDE_OUTSIDE : ARC_SIDE_INSIDE;
    default:
        return ARC_SIDE_ON;
    }
}

IPatternPtr PatternCutter::Pattern() const
{
    return m_patInst->GetLoopNode()->GetPattern();
}

MicroJointListPtr PatternCutter::GetAllMicroJointsOnPatternInstance() const
{
    // A new list for each call: the filters below erase from it and reorder it, which must not
    // reach the loop's own joint list.
    auto joints = boost::make_shared<MicroJointList>();
    const PatternLoopMicroJointPtr feature = m_patInst->GetLoopInst()->GetCacheData()->GetLoopMicroJoint();
    if (!feature || !feature->GetMicroJointList())
        return joints;
    const int64_t patternID = Pattern()->GetID();
    for (const MicroJointPtr& joint : *feature->GetMicroJointList())
        if (joint->GetPatternID() == patternID)
            joints->push_back(joint);
    return joints;
}

bool PatternCutter::GapEnds(const MicroJointPtr& joint, int warning, Point2D& a, Point2D& b) const
{
    if (!MicroJointCutter::GetGapEnds(joint, m_patInst->GetLoopInst(), a, b)) {
        DebugWarner::Warn(warning);
        return false;
    }
    return true;
}

void PatternCutter::FilterAndSortMicroJointsOnLine2D(const boost::shared_ptr<Line2D>& line,
                                                     const MicroJointListPtr& joints) const
{
    const Matrix2D m = m_patInst->GetLoopInst()->GetTransformMat();
    // Both gap ends must lie on the line, so a joint that reaches past either end of a shortened
    // stretch is dropped from it.
    std::erase_if(*joints, [&](const MicroJointPtr& joint) {
        Point2D a, b;
        if (!GapEnds(joint, LineJointWarning, a, b))
            return false;
        return !(InRange(line->GetPercentByPoint(a)) && InRange(line->GetPercentByPoint(b)));
    });
    const IPatternPtr pattern = Pattern();
    const Point2D start = line->GetStartPoint();
    // The cutting loop moves forward from joint to joint and relies on this order. Joints at equal
    // distance keep the loop's order.
    std::stable_sort(joints->begin(), joints->end(), [&](const MicroJointPtr& x, const MicroJointPtr& y) {
        return x->DistanceTo(start, pattern, m) < y->DistanceTo(start, pattern, m);
    });
}

void PatternCutter::FilterAndSortMicroJointsOnArc2D(const boost::shared_ptr<Arc2D>& arc,
                                                    const MicroJointListPtr& joints) const
{
    const Matrix2D m = m_patInst->GetLoopInst()->GetTransformMat();
    const IPatternPtr pattern = Pattern();
    std::erase_if(*joints, [&](const MicroJointPtr& joint) {
        Point2D a, b;
        if (!GapEnds(joint, ArcJointWarning, a, b))
            return false;
        const double t0 = arc->GetPercentByPoint(a), t1 = arc->GetPercentByPoint(b);
        if (!(InRange(t0) && InRange(t1)))
            return true;
        // A gap whose ends meet the piece's ends while its middle lies off it is not on this
        // curve: a gap over a full circle's start, or over the start of the cut on a piece of
        // a circle that runs from one end of the gap round to the other.
        const double tb = arc->GetPercentByPoint(joint->GetBMJPt(pattern, m));
        // The middle must fall strictly between the ends, whichever end comes first. Ends at 0.30
        // and 0.26 with the middle at 0.28 are kept; ends at 0.98 and 0.02 with the middle at 0
        // are dropped.
        return !((t0 < tb && tb < t1) || (t1 < tb && tb < t0));
    });
    std::stable_sort(joints->begin(), joints->end(), [&](const MicroJointPtr& x, const MicroJointPtr& y) {
        return x->ArcPercent(arc, pattern, m) < y->ArcPercent(arc, pattern, m);
    });
}

ICornerPtr PatternCutter::GetCorner() const
{
    const LoopInstancePtr loopInst = m_patInst->GetLoopInst();
    // The shared lookup saves searching the loop's nodes again for each pattern; without a scope
    // for this loop instance the direct search answers the same question.
    if (const PatternCornerLookup* shared = PatternCornerLookup::InScope(loopInst.get()))
        return shared->CornerAfter(Pattern());
    return PatternCornerLookup::CornerAfter(loopInst, Pattern());
}

double PatternCutter::OverCutOf(const PatternLoopStartCut& startCut)
{
    const auto geometry = boost::dynamic_pointer_cast<GeometryStartCutPt>(startCut.GetLoopStartCutPt());
    return geometry ? geometry->GetOverCut() : 0.0;
}

Point2D PatternCutter::CutCircle(const Arc2D& circle, const Point2D& start, const Point2D& end, double overCut,
                                 const CutNodeListPtr& target) const
{
    const tagArcSide side = ArcSide(
        m_patInst->GetLoopInst()->GetCacheData()->GetLoopStartCutData()->GetLoopCutSide(), circle.GetSweepAngle());
    // The turn is rebuilt to begin at the start-cut point, because joints are filtered and sorted
    // by their place on the piece, not on the original circle.
    auto turn = PieceOf(circle, start, circle.GetSweepAngle());
    // An over-cut within the tolerance on either side of 0 counts as none and gives exactly one
    // full turn.
    if (overCut < -PointTol) {
        turn->SetSweepAngle(turn->GetMoveAngleByPt(start, end));
        return Arc2D2CutNodes(turn, side, target, 1);
    }
    const Point2D stopped = Arc2D2CutNodes(turn, side, target, 1);
    if (overCut <= PointTol)
        return stopped;
    // The over-cut is a separate piece through the same routine, so a joint whose gap lies in that
    // stretch is broken out again instead of being cut through.
    return Arc2D2CutNodes(PieceOf(circle, stopped, turn->GetMoveAngleByPt(stopped, end)), side, target, 1);
}

void PatternCutter::CutMicroJoint(const MicroJointPtr& joint, const CutNodeListPtr& target, Point2D& current,
                                  const Arc2D* onArc) const
{
    auto group = boost::make_shared<CutNodeList>();
    const LoopInstancePtr loopInst = m_patInst->GetLoopInst();
    // The group is built apart from the target so that the lead onto the arc can be fitted to this
    // joint's nodes alone before they are appended.
    const Point2D resume = MicroJointCutter::GenerateCutNodes(joint, loopInst, group);
    if (group->empty())
        return;
    // Where the gap ends at the arc's end the cut goes on along the next element.
    bool chord = false;
    // A circle ends where it starts, so meeting the end point does not mean that its cut is over;
    // the end test applies to open arcs alone.
    if (onArc && (onArc->IsCircle() || !resume.IsEqual(onArc->GetEndPoint(), PointTol)))
        chord = MicroJointCutter::LeadOntoArc(*group, *onArc, *loopInst);
    target->Append(group);
    current = resume;
    if (chord) {
        const tagLoopCutSide side = loopInst->GetCacheData()->GetLoopStartCutData()->GetLoopCutSide();
        const PatternLoopToolPtr tool = loopInst->GetCacheData()->GetLoopTool();
        double turn = std::fabs(onArc->GetMoveAngleByPt(resume, onArc->GetEndPoint()));
        // On a circle a remaining angle of 0 means that the head stands at the start with the
        // whole turn still ahead.
        if (onArc->IsCircle() && turn < 1e-9)
            turn = 2 * std::numbers::pi;
        // The arc length still to be cut is passed along with the tool width, which counts as 0
        // when the loop has no tool.
        const double length = MicroJointCutter::ChordOntoArc(tool ? tool->GetToolWidth() : 0.0, turn * onArc->GetRadius());
        if (length > PointTol) {
            // The length is measured along the arc and signed by its sense: length 2 on radius 10
            // gives a turn of 0.2, negative when clockwise. The line node then joins the two
            // points directly.
            const Point2D to = PieceOf(*onArc, resume, (onArc->GetSweepAngle() >= 0 ? 1 : -1) * length / onArc->GetRadius())
                                   ->GetEndPoint();
            target->push_back(boost::make_shared<CutLineNode>(resume, to, LineSide(side), 0, 0, 1));
            // The next arc piece must begin at the chord's end, or it would cut the same stretch
            // again.
            current = to;
        }
    }
}

// Each refusal comes before anything is appended, so on false the target is unchanged and the
// caller can still cut to the curve's end.
template <typename CutTo>
bool PatternCutter::CutCorner(int skipCorner, const CutNodeListPtr& target, CutTo cutTo, Point2D& end) const
{
    if (skipCorner != 0)
        return false;
    const ICornerPtr corner = GetCorner();
    if (!corner)
        return false;
    const CornerCutter cutter(corner, m_patInst->GetLoopInst());
    if (!cutter.HasRoom())
        return false;
    bool ok = false;
    const Point2D figureStart = cutter.GetStartPt(ok);
    if (!ok)
        return false;
    // The contour has to reach the figure's start before the figure's nodes follow, since nodes
    // are cut in the order they are appended.
    cutTo(figureStart);
    end = cutter.GenCornerCutNodes(target);
    return true;
}

Point2D PatternCutter::Line2D2CutNodes(const boost::shared_ptr<Line2D>& line, tagLineSide side,
                                       const CutNodeListPtr& target, int skipCorner) const
{
    auto cutTo = [&](const Point2D& from, const Point2D& to) {
        target->push_back(boost::make_shared<CutLineNode>(from, to, side, 0, 0, 1));
    };
    const IPatternPtr pattern = Pattern();
    const Matrix2D m = m_patInst->GetLoopInst()->GetTransformMat();
    MicroJointListPtr joints = GetAllMicroJointsOnPatternInstance();
    FilterAndSortMicroJointsOnLine2D(line, joints);

    Point2D current = line->GetStartPoint();
    const double length = line->GetLength();
    // A line without length gets a zero direction instead of a division by 0.
    const Vector2D direction = length > 0 ? Vector2D(line->GetStartPoint(), line->GetEndPoint()) * (1 / length)
                                          : Vector2D(0, 0);
    for (const MicroJointPtr& joint : *joints) {
        const Point2D base = joint->GetBMJPt(pattern, m);
        const double half = joint->GetWidth() * 0.5;
        // The cut stops half a joint width before the joint's centre; where the gap before
        // overlaps this one the head is already there or past it, and must not cut back.
        if (Vector2D(current, base).DotProduct(direction) - half > PointTol) {
            auto piece = boost::make_shared<Line2D>(current, base);
            piece->SetLength(current.DistanceTo(base) - half);
            target->push_back(boost::make_shared<CutLineNode>(piece, side, 0, 0, 1));
            current = piece->GetEndPoint();
        }
        CutMicroJoint(joint, target, current);
    }

    Point2D end;
    if (CutCorner(skipCorner, target, [&](const Point2D& to) { cutTo(current, to); }, end))
        return end;
    cutTo(current, line->GetEndPoint());
    return line->GetEndPoint();
}

Point2D PatternCutter::Arc2D2CutNodes(const boost::shared_ptr<Arc2D>& arc, tagArcSide side,
                                      const CutNodeListPtr& target, int skipCorner) const
{
    auto cutTo = [&](const Point2D& from, const Point2D& to) {
        // The piece takes its sweep from the two points, so it keeps the arc's circle and sense
        // wherever the head stands.
        target->push_back(boost::make_shared<CutArcNode>(PieceOf(*arc, from, arc->GetMoveAngleByPt(from, to)), side,
                                                         0, 0, 1));
    };
    const LoopInstancePtr loopInst = m_patInst->GetLoopInst();
    const LoopInstanceCachePtr cache = loopInst->GetCacheData();
    const PatternLoopStartCutPtr startCut = cache->GetLoopStartCutData();
    const Matrix2D m = loopInst->GetTransformMat();
    MicroJointListPtr joints = GetAllMicroJointsOnPatternInstance();
    FilterAndSortMicroJointsOnArc2D(arc, joints);

    Point2D current = arc->GetStartPoint();
    const double turn = arc->GetSweepAngle() >= 0 ? 1.0 : -1.0;
    const double radius = arc->GetRadius();
    for (const MicroJointPtr& joint : *joints) {
        const auto marks = cache->GetLoopMicroJoint()->GetMJLineArcs(joint, startCut->SameDirectionWithPatternLoop(),
                                                                     startCut->GetLoopCutSide(), 0.2, 1);
        if (marks->empty())
            continue;
        // The mark is in the loop's own coordinates while the arc is on the sheet. A clone is
        // transformed so that the joint feature's line stays as it was.
        auto marker = boost::static_pointer_cast<Line2D>(marks->front()->Clone());
        marker->Transform(m);
        const auto crossings = arc->GetLineCrossPoint(marker.get(), PointTol);
        // A marker that misses the arc leaves no place to stop: the joint is not cut here.
        if (crossings->empty())
            continue;
        const Point2D gapStart = crossings->front();
        // As on a line: no piece when the head already stands at the gap or past it.
        const double ahead = (arc->GetMoveAngleAtPt(gapStart) - arc->GetMoveAngleAtPt(current)) * turn * radius;
        if (ahead > PointTol) {
            cutTo(current, gapStart);
            current = gapStart;
        }
        CutMicroJoint(joint, target, current, arc.get());
    }

    Point2D end;
    if (CutCorner(skipCorner, target, [&](const Point2D& to) { cutTo(current, to); }, end))
        return end;
    const Point2D& arcEnd = arc->GetEndPoint();
    // With the head at the circle's end point, as when no joint has moved it, the angle between
    // the two points cannot tell a full turn from none, so the whole sweep is given outright.
    if (arc->IsCircle() && current.IsEqual(arcEnd, PointTol))
        target->push_back(boost::make_shared<CutArcNode>(PieceOf(*arc, current, arc->GetSweepAngle()), side, 0, 0, 1));
    else
        cutTo(current, arcEnd);
    return arcEnd;
}

} // namespace Quorvant
