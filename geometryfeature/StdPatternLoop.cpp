/*
 * Works out the travel direction of a loop made of a single shape and duplicates such loops. The
 * first node supplies the shape and the flag; the shape's cached lines and arcs supply the
 * geometry.
 */
#include "geometryfeature/StdPatternLoop.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"

namespace Quorvant {

StdPatternLoop::StdPatternLoop(PatternLoopNodePtr node)
{
    GetLoopNodes()->push_back(std::move(node));
}

StdPatternLoop::StdPatternLoop(const StdPatternLoop& other) = default;

StdPatternLoop& StdPatternLoop::operator=(const StdPatternLoop& other) = default;

StdPatternLoop::~StdPatternLoop() = default;

Vector2D StdPatternLoop::GetDirectionOnPt(int64_t, PatternPosition const& pos) const
{
    IPatternPtr const pattern = GetLoopNodes()->at(0)->GetPattern();
    // A negative index becomes a huge size_t here, so at() throws for it too.
    boost::shared_ptr<ILineArc2D> const& elem =
        pattern->GetCacheData()->GetLineArc2DList()->at(static_cast<size_t>(pos.GetIndex()));
    bool const ccw = GetDirection() == DIRECTION_CCW;
    if (elem->GetType() == LINE_2D) {
        Vector2D const v = static_cast<Line2D const&>(*elem).GetBaseVector();
        return UnitOrZero(ccw ? v : -v);
    }
    if (elem->GetType() == ARC_2D) {
        Arc2D const& arc = static_cast<Arc2D const&>(*elem);
        Vector2D const radial(arc.GetCenterPoint(), pattern->GetPointByPatPos(pos));
        // Two reversals cancel: a negative sweep in a clockwise loop turns the radius the same way
        // as a positive sweep in a counter-clockwise one.
        return UnitOrZero(QuarterTurn(radial, (arc.GetSweepAngle() > 0) == ccw));
    }
    return Vector2D(0.0, 0.0);
}

IDataPtr StdPatternLoop::Clone() const
{
    PatternLoopNodePtr node = boost::dynamic_pointer_cast<PatternLoopNode>(GetLoopNodes()->at(0)->Clone());
    return IDataPtr(new StdPatternLoop(node));
}

} // namespace Quorvant
