/*
 * Turns the figure of one loop corner into cut nodes in sheet coordinates. The start point, the
 * clearance check and the nodes all go by the same element count per corner kind. The figure is
 * requested again whenever it is needed, so no result is kept between calls. GetStartPt has to
 * come first, because only it reports a figure that is too short; GenCornerCutNodes simply appends
 * what is there.
 */
#include "cutsequence/CornerCutter.h"

#include "basedata/LogMgr.h"
#include "cutfeature/PatternLoopTool.h"
#include "cutsequence/CornerClearance.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "utility/DateHelper.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

const char* const CornerCutter::WarningTask = "Get the start point of the corner feature";
const char* const CornerCutter::WarningContent = "The start point of the corner feature cannot be found, perhaps because of the offset.";

namespace {

ICutNodePtr FigureNode(const boost::shared_ptr<ILineArc2D>& element)
{
    // The type tag alone decides the unchecked cast, so everything that is not an arc must be a
    // line. The node shares the element, so transforming the node moves the figure's element too.
    if (element->GetType() == ARC_2D)
        return boost::make_shared<CutArcNode>(boost::static_pointer_cast<Arc2D>(element), ARC_SIDE_ON, 0, 0, 0);
    return boost::make_shared<CutLineNode>(boost::static_pointer_cast<Line2D>(element), LINE_SIDE_ON, 0, 0, 0);
}

// The number of elements the kind's figure needs, 0 for a kind without a figure.
size_t ElementsOf(tagCornerType type)
{
    switch (type) {
    case CORNER_RADIUS:
    case CORNER_TAB:
        return 1;
    case CORNER_LOOP:
    case CORNER_CROSS:
        // HasRoom and GetStartPt also take 3 to mean a ring or cross; another kind with this count
        // would get the same clearance check and corner-point start.
        return 3;
    default:
        return 0;
    }
}

} // namespace

CornerCutter::CornerCutter(ICornerPtr corner, LoopInstancePtr loopInst)
    : m_corner(std::move(corner)), m_loopInst(std::move(loopInst))
{
}

LineArc2DListPtr CornerCutter::Figure() const
{
    const LoopInstanceCachePtr cache = m_loopInst->GetCacheData();
    const int sameDirection = cache->GetLoopStartCutData()->SameDirectionWithPatternLoop();
    LineArc2DListPtr figure = m_corner->GetLineArc2DList(cache->GetPatternLoop(), sameDirection);
    // The figure comes from the cached loop, in the loop's own coordinates; the instance's matrix
    // places it on the sheet.
    figure->Transform(m_loopInst->GetTransformMat());
    return figure;
}

Point2D CornerCutter::GetStartPt(bool& ok) const
{
    ok = true;
    const tagCornerType type = m_corner->GetCornerType();
    const size_t needed = ElementsOf(type);
    if (needed == 0) {
        Point2D origin;
        origin *= m_loopInst->GetTransformMat();
        return origin;
    }
    const LineArc2DListPtr figure = Figure();
    if (figure->size() < needed) {
        LogMgr::WriteLog(boost::make_shared<LogMessage>(DateHelper::GetTickCount(), LOG_MSG_WARNING, WarningTask,
                                                        WarningContent));
        ok = false;
        return Point2D();
    }
    if (needed == 1)
        return figure->front()->GetStartPoint();
    // Ring and cross figures begin at the corner point itself.
    Point2D corner;
    if (auto const polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(m_loopInst->GetCacheData()->GetPatternLoop()))
        corner = polygon->GetPatCrossPt(m_corner->GetFirstPatID(), m_corner->GetSecondPatID());
    // The crossing of the two patterns is in loop coordinates as well, so it needs the same matrix
    // as the figure.
    corner *= m_loopInst->GetTransformMat();
    return corner;
}

bool CornerCutter::HasRoom() const
{
    const CornerClearance* const clearance = CornerClearance::InScope();
    // Tested before the figure is built, so radius and tab corners, and loops cut outside a scope,
    // cost nothing here.
    if (!clearance || ElementsOf(m_corner->GetCornerType()) != 3)
        return true;
    const PatternLoopToolPtr tool = m_loopInst->GetCacheData()->GetLoopTool();
    return !tool || !clearance->Blocks(*Figure(), *m_loopInst, tool->GetToolWidth());
}

Point2D CornerCutter::GenCornerCutNodes(const CutNodeListPtr& target) const
{
    const size_t needed = ElementsOf(m_corner->GetCornerType());
    if (needed == 0)
        return Point2D();
    const LineArc2DListPtr figure = Figure();
    for (size_t i = 0; i < needed && i < figure->size(); ++i)
        target->push_back(FigureNode((*figure)[i]));
    // The end belongs to the last element appended: with 3 needed and 2 present, index 1.
    return figure->empty() ? Point2D() : (*figure)[std::min(needed, figure->size()) - 1]->GetEndPoint();
}

} // namespace Quorvant
