/*
 * Makes the cut nodes of a line pattern by building its line in the cutting direction on the
 * sheet, then replacing the line's ends with the points asked for. Both cutting calls go through
 * CutFrom and differ in the end pointer alone, null standing for the pattern's own end.
 */
#include "cutsequence/LinePatternCutter.h"

#include "partlayout/model/LoopInstanceCache.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

void LinePatternCutter::BuildLine2D(const boost::shared_ptr<Line2D>& line, tagLineSide& side) const
{
    const LoopInstancePtr loopInst = GetPatInst()->GetLoopInst();
    const PatternLoopStartCutPtr startCut = loopInst->GetCacheData()->GetLoopStartCutData();
    const PatternLoopNodePtr node = GetPatInst()->GetLoopNode();
    const IPatternPtr pattern = node->GetPattern();
    if (node->GetIsFollowPatternLoopDirection())
        *line = Line2D(pattern->GetStartPoint(), pattern->GetEndPoint());
    else
        *line = Line2D(pattern->GetEndPoint(), pattern->GetStartPoint());
    // Two reversals cancel: a node against its loop, in a loop cut against its own direction, is
    // cut from the pattern's start point to its end point again.
    if (!startCut->SameDirectionWithPatternLoop())
        line->Reverse();
    line->Transform(loopInst->GetTransformMat());
    side = LineSide(startCut->GetLoopCutSide());
}

Point2D LinePatternCutter::CutFrom(const Point2D& start, CutNodeListPtr& nodes, const Point2D* end) const
{
    nodes = boost::make_shared<CutNodeList>();
    auto line = boost::make_shared<Line2D>();
    tagLineSide side = LINE_SIDE_ON;
    BuildLine2D(line, side);
    // The pattern's own end is read before the line's ends are overwritten.
    const Point2D to = end ? *end : line->GetEndPoint();
    line->SetStartPoint(start);
    line->SetEndPoint(to);
    return Line2D2CutNodes(line, side, nodes, end ? 1 : 0);
}

Point2D LinePatternCutter::LinePattern2CutNodes(const Point2D& start, CutNodeListPtr& nodes) const
{
    return CutFrom(start, nodes, nullptr);
}

Point2D LinePatternCutter::LinePattern2CutNodes_2(const Point2D& start, CutNodeListPtr& nodes, const Point2D& end) const
{
    return CutFrom(start, nodes, &end);
}

} // namespace Quorvant
