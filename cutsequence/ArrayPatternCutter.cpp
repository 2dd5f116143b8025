/*
 * Cuts the first instance of an array once and repeats it by moving clones of its nodes.
 * CutArrayPatInst gets the template from CutFirstInst, then for each repeat appends a rapid move
 * and a transformed clone. The exit point of one instance is the start of the next move, and the
 * raise of that exit and the drop of the next pierce are set from one value. With avoidance on,
 * each finished instance that has another to follow joins the obstacles for later moves.
 */
#include "cutsequence/ArrayPatternCutter.h"

#include "cutsequence/CutSequenceType.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LeadCutter.h"
#include "cutsequence/LoopCutFrame.h"
#include "cutsequence/RapidMoveAvoidance.h"
#include "cutsequence/StdPatternCutter.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "geometrybase/GeomLoopMgr.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternCache.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {

// Changes the first pierce only, and does nothing when the list has none.
void SetDropHead(const CutNodeList& nodes, int drop)
{
    if (auto const pierce = boost::dynamic_pointer_cast<DoPierceNode>(nodes.GetFirstCutNode(CUTNODE_DO_PIERCE)))
        pierce->SetDropHead(drop);
}

void SetRaiseHead(const CutNodeList& nodes, int raise)
{
    if (auto const unPierce = boost::dynamic_pointer_cast<UnPierceNode>(nodes.GetLastCutNode(CUTNODE_UN_PIERCE)))
        unPierce->SetRaiseHead(raise);
}

// The first closed contour of the lines and arcs moved by the transforms, or empty.
boost::shared_ptr<GeomLoop> ContourOf(const LineArc2DList& elements, const Matrix2D& first, const Matrix2D& second)
{
    // Works on a clone because the transforms change the elements in place, and the caller's
    // contour is used again for the next instance.
    LineArc2DListPtr copy = elements.Clone();
    copy->Transform(first);
    copy->Transform(second);
    const auto loops = GeomLoopMgr::BuildGeomLoop(copy, 0.0001);
    return loops && !loops->empty() ? loops->front() : boost::shared_ptr<GeomLoop>();
}

// Takes the array from node 0 of the pattern loop; follow is filled in by the lookup and later
// steers the sorting of the elements.
boost::shared_ptr<IArrayPattern> ArrayOf(const LoopInstance& loopInst, int& follow)
{
    return boost::dynamic_pointer_cast<IArrayPattern>(loopInst.GetCacheData()->GetPatternLoop()->GetPatByNodeIdx(0, follow));
}

} // namespace

LineArc2DListPtr ArrayPatternCutter::BuildSortLineArc() const
{
    const LoopInstancePtr loopInst = GetPatInst()->GetLoopInst();
    int follow = 1;
    const auto array = ArrayOf(*loopInst, follow);
    return StdPatternCutter::SortLineArc(array->GetFirstInst(), follow,
                                         *loopInst->GetCacheData()->GetLoopStartCutData(), loopInst->GetTransformMat());
}

CutNodeListPtr ArrayPatternCutter::GenTraceNodeList(Point2D start, Point2D end,
                                                    const boost::shared_ptr<Point2DList>& points)
{
    auto nodes = boost::make_shared<CutNodeList>();
    Point2D from = start;
    // Each point ends one move and starts the next, so two points give three moves: start to
    // first, first to second, second to end.
    if (points)
        for (const Point2D& via : *points) {
            nodes->push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(from, via)));
            from = via;
        }
    nodes->push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(from, end)));
    return nodes;
}

CutNodeListPtr ArrayPatternCutter::CutFirstInst(int leadOutOff, bool lastToEnd) const
{
    const LoopInstancePtr loopInst = GetPatInst()->GetLoopInst();
    const PatternLoopStartCutPtr startCut = loopInst->GetCacheData()->GetLoopStartCutData();
    const Matrix2D m = loopInst->GetTransformMat();
    const tagLoopCutSide loopSide = startCut->GetLoopCutSide();
    CutNodeListPtr nodes = LoopCutFrame::Head(*loopInst, 0, CUTSEQ_GRID_LOOP_SEQUENCE);

    const LineArc2DListPtr elements = BuildSortLineArc();
    const size_t count = elements->size();
    // Both cut points come in the loop's own coordinates, while the sorted elements were already
    // given the loop's transform, so the points need it too before they are mixed.
    Point2D end = startCut->CalculateEndCutPt(0), current = startCut->GetCacheData()->GetStartCutPt();
    end *= m;
    current *= m;
    bool arcCut = false;
    tagArcSide lastArcSide = ARC_SIDE_ON;
    const bool circle = count == 1 && elements->front()->GetType() == ARC_2D &&
                        boost::static_pointer_cast<Arc2D>(elements->front())->IsCircle();
    // A lone circle is cut as on a standard shape, so that the head ends where the exit begins.
    if (circle)
        CutCircle(static_cast<const Arc2D&>(*elements->front()), current, end, OverCutOf(*startCut), nodes);
    // With four elements the walk takes five steps: the first runs from the start-cut point to the
    // end of element 0, and the fifth returns to element 0 and stops at the end-cut point. With
    // lastToEnd it takes four, the last stopping at the end-cut point. A circle is already cut and
    // takes none.
    const size_t steps = circle ? 0 : lastToEnd ? count : count + 1;
    for (size_t i = 0; i < steps; ++i) {
        const bool closing = i == count;
        // A single element that is no full circle has nothing to close onto, so it is cut once to
        // its own end.
        if (closing && count == 1)
            break;
        const boost::shared_ptr<ILineArc2D>& element = (*elements)[i % count];
        const Point2D to = closing || (lastToEnd && i + 1 == count) ? end : element->GetEndPoint();
        if (element->GetType() == LINE_2D) {
            current = Line2D2CutNodes(boost::make_shared<Line2D>(current, to), LineSide(loopSide), nodes, 1);
        } else if (element->GetType() == ARC_2D) {
            const auto arc = boost::static_pointer_cast<Arc2D>(element);
            // A full circle keeps its own sweep, since an angle between two points cannot express
            // a whole turn; other arcs are measured from where the previous piece really ended.
            const double sweep = arc->IsCircle() ? arc->GetSweepAngle() : arc->GetMoveAngleByPt(current, to);
            const Point2D& centre = arc->GetCenterPoint();
            auto piece = boost::make_shared<Arc2D>(centre, arc->GetRadius(),
                                                   std::atan2(current.Y() - centre.Y(), current.X() - centre.X()), sweep);
            // A piece of no turn keeps the side of the arc piece before it, else the element's.
            tagArcSide side = ArcSide(loopSide, sweep == 0 ? arc->GetSweepAngle() : sweep);
            if (sweep == 0 && arcCut)
                side = lastArcSide;
            arcCut = true;
            lastArcSide = side;
            current = Arc2D2CutNodes(piece, side, nodes, 1);
        }
    }

    // Runs while the list holds only the head and the contour, before the lead-out and un-pierce
    // are appended.
    LeadCutter::ChordOntoContourArc(*nodes, *loopInst);
    nodes->Append(LoopCutFrame::Tail(*loopInst, leadOutOff, 0));
    return nodes;
}

CutNodeListPtr ArrayPatternCutter::CutArrayPatInst(const AvoidDataPtr& avoid, const LoopInstanceList* cutLoops,
                                                   int leadOutOff, int dropHead, int raiseHead) const
{
    const LoopInstancePtr loopInst = GetPatInst()->GetLoopInst();
    const LoopInstanceCachePtr cache = loopInst->GetCacheData();
    const PatternLoopStartCutPtr startCut = cache->GetLoopStartCutData();
    const Matrix2D m = loopInst->GetTransformMat();
    int follow = 1;
    const auto array = ArrayOf(*loopInst, follow);
    const auto repeats = array->GetRepeatData();
    const Point2D piercePt = startCut->GetCacheData()->GetPiercePt();

    auto result = boost::make_shared<CutNodeList>();
    // The template keeps drop and raise at 0 and is only ever cloned, so the head settings of one
    // instance cannot leak into another.
    const CutNodeListPtr first = CutFirstInst(leadOutOff, startCut->IsLeadAtCorner_withNegtiveOverCut());
    CutNodeListPtr copy = first->Clone();
    SetDropHead(*copy, dropHead);
    result->Append(copy);
    if (!repeats || repeats->empty()) {
        SetRaiseHead(*result, raiseHead);
        return result;
    }

    // Where the head stands after an instance: the un-pierce of its exit.
    auto exitOf = [](const CutNodeList& nodes) {
        auto const unPierce = boost::dynamic_pointer_cast<UnPierceNode>(nodes.GetLastCutNode(CUTNODE_UN_PIERCE));
        return unPierce ? unPierce->GetUnPiercePt() : Point2D();
    };
    Point2D last = exitOf(*copy);

    const bool avoiding = avoid && avoid->isGenerateAvoidPath != 0;
    const IPatternPtr firstInst = array->GetFirstInst();
    const LineArc2DList& contour = *firstInst->GetCacheData()->GetLineArc2DList();
    Rect2D region;
    boost::shared_ptr<GeomLoopList> obstacles;
    if (avoiding) {
        // The search area is derived from the box of the pattern loop, with its corners placed on
        // the sheet.
        const Rect2D& box = cache->GetPatternLoop()->GetCacheData()->GetLoopRect();
        Point2D leftTop = box.GetLeftTopPt(), rightBottom = box.GetRightBottomPt();
        leftTop *= m;
        rightBottom *= m;
        region = CalcAvoidSearchRect(leftTop, rightBottom, avoid);
        auto already = boost::make_shared<LoopInstanceList>();
        if (cutLoops)
            already->assign(cutLoops->begin(), cutLoops->end());
        obstacles = GetGeomLoops_inRect(already, region);
        // The first instance is already cut when the first move starts, so its contour is an
        // obstacle from the outset.
        if (auto const own = ContourOf(contour, Matrix2D(), m))
            obstacles->push_back(own);
    }

    Matrix2D back = m;
    back.Inverse();
    for (size_t i = 0; i < repeats->size(); ++i) {
        const Matrix2D& r = (*repeats)[i];
        Point2D pierce = piercePt;
        // The pierce point is still in loop coordinates, so it takes the repeat's transform and
        // then the sheet placement, with no inverse needed.
        pierce *= r;
        pierce *= m;
        int raise = 1;
        if (avoiding) {
            const auto points = FindAvoidTrace_4_arrayPattern(last, pierce, region, &raise, obstacles, avoid->avoidDis);
            result->Append(GenTraceNodeList(last, pierce, points));
        } else {
            result->Append(GenTraceNodeList(last, pierce, nullptr));
        }
        // The moves just appended hold no un-pierce, so the last one found belongs to the previous
        // instance. This must happen before the new instance is appended, or its un-pierce would
        // be changed instead.
        SetRaiseHead(*result, raise);
        CutNodeListPtr instance = first->Clone();
        // The template nodes lie on the sheet but the repeat's transform is in loop coordinates,
        // so they go back, are repeated, and are placed again. If the loop is turned by 90 degrees
        // counter-clockwise and the repeat shifts by (10, 0), the copy lands 10 higher in Y on the
        // sheet; applying the repeat directly would shift it in X.
        instance->Transform(back);
        instance->Transform(r);
        instance->Transform(m);
        SetDropHead(*instance, raise);
        result->Append(instance);
        if (i + 1 == repeats->size()) {
            // No move follows the last instance, so its un-pierce takes the caller's value, and
            // neither its exit nor its contour is needed.
            SetRaiseHead(*result, raiseHead);
            break;
        }
        last = exitOf(*instance);
        if (avoiding)
            if (auto const own = ContourOf(contour, r, m))
                obstacles->push_back(own);
    }
    return result;
}

} // namespace Quorvant
