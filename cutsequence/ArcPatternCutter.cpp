/*
 * Turns an arc pattern into cut nodes by rebuilding its arc for the stretch to cut and passing it
 * to Arc2D2CutNodes. Both cutting methods let BuildArc2D orient and place the arc, then measure
 * the sweep from the given start, and only then restart the arc there. The sweep has to come first
 * because restarting replaces the arc it is measured on.
 */
#include "cutsequence/ArcPatternCutter.h"

#include "geometryfeature/ArcPattern.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {

// The arc on the same circle from start with the sweep.
void Restart(Arc2D& arc, const Point2D& start, double sweep)
{
    const Point2D centre = arc.GetCenterPoint();
    // Only the direction from the centre to start counts, so a start slightly off the circle is
    // pulled radially onto it.
    arc = Arc2D(centre, arc.GetRadius(), std::atan2(start.Y() - centre.Y(), start.X() - centre.X()), sweep);
}

} // namespace

void ArcPatternCutter::BuildArc2D(const boost::shared_ptr<Arc2D>& arc, tagArcSide& side) const
{
    const LoopInstancePtr loopInst = GetPatInst()->GetLoopInst();
    const PatternLoopStartCutPtr startCut = loopInst->GetCacheData()->GetLoopStartCutData();
    const PatternLoopNodePtr node = GetPatInst()->GetLoopNode();
    const auto pattern = boost::dynamic_pointer_cast<ArcPattern>(node->GetPattern());
    const Vector2D base = pattern->GetBaseVector();
    *arc = Arc2D(pattern->GetBasePoint(), base.Length(), std::atan2(base.Y(), base.X()), pattern->GetMoveAngle());
    if (!node->GetIsFollowPatternLoopDirection())
        arc->Reverse();
    // When both conditions hold, the two reversals cancel and the pattern's own turn remains.
    if (!startCut->SameDirectionWithPatternLoop())
        arc->Reverse();
    arc->Transform(loopInst->GetTransformMat());
    side = ArcSide(startCut->GetLoopCutSide(), arc->GetSweepAngle());
}

Point2D ArcPatternCutter::ArcPattern2CutNodes(const Point2D& start, CutNodeListPtr& nodes) const
{
    nodes = boost::make_shared<CutNodeList>();
    auto arc = boost::make_shared<Arc2D>();
    tagArcSide side = ARC_SIDE_ON;
    BuildArc2D(arc, side);
    const double sweep = arc->GetMoveAngleByPt(start, arc->GetEndPoint());
    if (std::fabs(sweep) <= 1e-9 && !arc->IsCircle())
        return start;
    // The angle from start to the end point cannot stand for a whole turn, so a circle takes only
    // its sign from the old sweep.
    if (arc->IsCircle())
        Restart(*arc, start, arc->GetSweepAngle() >= 0 ? MathEx::TWO_PI : -MathEx::TWO_PI);
    else
        Restart(*arc, start, sweep);
    return Arc2D2CutNodes(arc, side, nodes, 0);
}

Point2D ArcPatternCutter::ArcPattern2CutNodes_2(const Point2D& start, CutNodeListPtr& nodes, Point2D end) const
{
    nodes = boost::make_shared<CutNodeList>();
    auto arc = boost::make_shared<Arc2D>();
    tagArcSide side = ARC_SIDE_ON;
    BuildArc2D(arc, side);
    Restart(*arc, start, arc->GetMoveAngleByPt(start, end));
    return Arc2D2CutNodes(arc, side, nodes, 1);
}

} // namespace Quorvant
