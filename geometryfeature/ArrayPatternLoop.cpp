/*
 * Answers questions about a loop through its first node alone: the node's flag gives the
 * direction, and the node's pattern gives the array and its control pattern. The cutting direction
 * combines both, taking geometry from the array's first instance and its sense from the flag, so
 * toggling the flag turns every later answer round without touching the geometry.
 */
#include "geometryfeature/ArrayPatternLoop.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/ArrayPatternBase.h"
#include "geometryfeature/PatternList.h"

namespace Quorvant {

namespace {
constexpr double kHalfPi = 1.5707963267948966;

PatternLoopNodePtr const& FirstNode(PatternLoopNodeListPtr const& nodes)
{
    return nodes->at(0);
}
} // namespace

ArrayPatternLoop::ArrayPatternLoop(PatternLoopNodePtr node)
{
    GetLoopNodes()->push_back(std::move(node));
}

ArrayPatternLoop::ArrayPatternLoop(const ArrayPatternLoop& other) = default;

ArrayPatternLoop& ArrayPatternLoop::operator=(const ArrayPatternLoop& other) = default;

ArrayPatternLoop::~ArrayPatternLoop() = default;

tagDirection ArrayPatternLoop::GetDirection() const
{
    return GetFirstNodeDirection();
}

void ArrayPatternLoop::ReverseDirection()
{
    ToggleFirstNode();
}

boost::shared_ptr<PatternList> ArrayPatternLoop::GetPatternList() const
{
    // A node without a pattern gives an empty list, not a null one; a pattern that is no array is
    // listed alone.
    IPatternPtr pattern = FirstNode(GetLoopNodes())->GetPattern();
    boost::shared_ptr<PatternList> list(new PatternList);
    if (!pattern)
        return list;
    list->push_back(pattern);
    IArrayPatternPtr array = boost::dynamic_pointer_cast<IArrayPattern>(pattern);
    IPatternPtr control = array ? array->GetControlPat() : IPatternPtr();
    if (control)
        list->push_back(control);
    return list;
}

Vector2D ArrayPatternLoop::GetDirectionOnPt(int64_t, PatternPosition const& pos) const
{
    IArrayPatternPtr array = boost::dynamic_pointer_cast<IArrayPattern>(FirstNode(GetLoopNodes())->GetPattern());
    Vector2D dir(1.0, 0.0);
    if (!array)
        return dir;
    // The array keeps its first instance with its cache; a new one serves an array whose
    // cache was never filled.
    boost::shared_ptr<ArrayPatternBase> base = boost::dynamic_pointer_cast<ArrayPatternBase>(array);
    IPatternPtr inst = base ? base->GetCachedFirstInst() : IPatternPtr();
    if (!inst)
        inst = array->GetFirstInst();
    if (!inst)
        return dir;
    // A negative index turns into a huge size_t here, so at() throws for it as it does past the
    // end.
    boost::shared_ptr<ILineArc2D> const& elem =
        inst->GetCacheData()->GetLineArc2DList()->at(static_cast<size_t>(pos.GetIndex()));
    bool const ccw = GetDirection() == DIRECTION_CCW;
    if (elem->GetType() == LINE_2D) {
        dir = boost::static_pointer_cast<Line2D>(elem)->GetBaseVector();
        if (!ccw)
            dir = -dir;
    } else if (elem->GetType() == ARC_2D) {
        boost::shared_ptr<Arc2D> arc = boost::static_pointer_cast<Arc2D>(elem);
        dir = Vector2D(arc->GetCenterPoint(), arc->GetPointByPercent(pos.GetPercent()));
        double const t = ccw ? -kHalfPi : kHalfPi;
        // The radius turns by +pi/2 when flag and sweep agree (counter-clockwise with a positive
        // sweep: t = -pi/2, so -t = +pi/2) and by -pi/2 when they differ; a zero sweep counts as
        // negative.
        dir.Rotate(arc->GetSweepAngle() > 0 ? -t : t);
    }
    double const length = dir.Length();
    // A zero vector goes back as it is, avoiding a division by zero, so the result is not always
    // of unit length.
    return length > 0.0 ? dir / length : dir;
}

IDataPtr ArrayPatternLoop::Clone() const
{
    // With a node of its own, the clone can be reversed without turning this loop.
    PatternLoopNodePtr node = boost::dynamic_pointer_cast<PatternLoopNode>(FirstNode(GetLoopNodes())->Clone());
    return IDataPtr(new ArrayPatternLoop(node));
}

} // namespace Quorvant
