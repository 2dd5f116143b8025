/*
 * Turns a loop made of one standard shape into cut nodes. SortLineArc puts the shape's lines and
 * arcs into cutting order and onto the sheet, Walk follows them from the start-cut point to the
 * end-cut point, and CutPiece emits each stretch and reports where the cut now stands, which Walk
 * feeds into the next stretch. The start-cut data of the loop instance decides the direction, the
 * first element, the cut side and which of the two walks is used. Head and tail nodes are put
 * around that contour.
 */
#include "cutsequence/StdPatternCutter.h"

#include "cutfeature/PatternLoopStartCutPtProcessor.h"
#include "cutsequence/LeadCutter.h"
#include "cutsequence/LoopCutFrame.h"
#include "geometryfeature/PatternCache.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

constexpr double ShortestPiece = 0.0001;

double PolarAngle(const Point2D& pt, const Point2D& centre)
{
    return std::atan2(pt.Y() - centre.Y(), pt.X() - centre.X());
}

} // namespace

CutNodeListPtr StdPatternCutter::StdPattern2CutNodes(int leadOutOff, int dropHead, int raiseHead) const
{
    const LoopInstancePtr loopInst = GetPatInst()->GetLoopInst();
    CutNodeListPtr nodes = LoopCutFrame::Head(*loopInst, dropHead);
    if (loopInst->GetCacheData()->GetLoopStartCutData()->IsLeadAtCorner_withNegtiveOverCut())
        nodes->Append(GenStdPatternGeomCutNodes_4_LeadAtCornerWithNegtiveOverCut());
    else
        nodes->Append(GenStdPatternGeomCutNodes());
    // Runs on the list while it holds just the head and the contour, so it has to follow the
    // contour nodes and precede the tail.
    LeadCutter::ChordOntoContourArc(*nodes, *loopInst);
    nodes->Append(LoopCutFrame::Tail(*loopInst, leadOutOff, raiseHead));
    return nodes;
}

LineArc2DListPtr StdPatternCutter::BuildSortLineArc() const
{
    const LoopInstancePtr loopInst = GetPatInst()->GetLoopInst();
    const LoopInstanceCachePtr cache = loopInst->GetCacheData();
    int follow = 1;
    const IPatternPtr pattern = cache->GetPatternLoop()->GetPatByNodeIdx(0, follow);
    return SortLineArc(pattern, follow, *cache->GetLoopStartCutData(), loopInst->GetTransformMat());
}

LineArc2DListPtr StdPatternCutter::SortLineArc(const IPatternPtr& shape, int follow, const PatternLoopStartCut& startCut,
                                               const Matrix2D& m)
{
    // The list belongs to the shape's cache, so the reversing, rotating and placing below are done
    // on a clone.
    LineArc2DListPtr elements = shape->GetCacheData()->GetLineArc2DList()->Clone();
    bool reversed = false;
    if (!follow) {
        elements->Reverse();
        reversed = true;
    }
    // Two reversals cancel out: a node running against the loop, in a loop cut against its own
    // direction, is cut in the stored order again.
    if (!startCut.SameDirectionWithPatternLoop()) {
        elements->Reverse();
        reversed = !reversed;
    }
    int64_t patternID = shape->GetID();
    PatternPosition position(0, 0);
    PatternLoopStartCutPtProcessor::GetStartPtInfo(&startCut, patternID, position);
    const int count = static_cast<int>(elements->size());
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs bounds in
    // order.
    int first = std::clamp(position.GetIndex(), 0, std::max(count - 1, 0));
    // The index counts the elements in their stored order.
    if (reversed)
        first = count - first - 1;
    // With four elements and a stored index of 1, the reversed list holds that element at 4 - 1 -
    // 1 = 2, so two elements move from the front to the back.
    if (first > 0) {
        std::rotate(elements->begin(), elements->begin() + first, elements->end());
    } else if (count == 1 && elements->front()->GetType() == ARC_2D) {
        // A lone circle begins at the start-cut point.
        auto circle = boost::static_pointer_cast<Arc2D>(elements->front());
        // Done before the transform, while the circle and the start-cut point are both still in
        // part coordinates.
        circle->SetBaseAngle(PolarAngle(startCut.GetCacheData()->GetStartCutPt(), circle->GetCenterPoint()));
    }
    elements->Transform(m);
    return elements;
}

Point2D StdPatternCutter::CutPiece(const ILineArc2D& element, const Point2D& from, const Point2D& to,
                                   const CutNodeListPtr& target) const
{
    const tagLoopCutSide loopSide =
        GetPatInst()->GetLoopInst()->GetCacheData()->GetLoopStartCutData()->GetLoopCutSide();
    if (element.GetType() == ARC_2D) {
        const auto& arc = static_cast<const Arc2D&>(element);
        auto piece = boost::make_shared<Arc2D>(arc.GetCenterPoint(), arc.GetRadius(),
                                               PolarAngle(from, arc.GetCenterPoint()), arc.GetMoveAngleByPt(from, to));
        // Returning the old position leaves no gap: the next piece starts where the last real cut
        // stopped and takes in the dropped stretch.
        if (piece->GetArcLen() <= ShortestPiece)
            return from;
        return Arc2D2CutNodes(piece, ArcSide(loopSide, piece->GetSweepAngle()), target, 1);
    }
    auto piece = boost::make_shared<Line2D>(from, to);
    if (piece->GetLength() <= ShortestPiece)
        return from;
    return Line2D2CutNodes(piece, LineSide(loopSide), target, 1);
}

CutNodeListPtr StdPatternCutter::Walk(bool lastToEnd) const
{
    auto nodes = boost::make_shared<CutNodeList>();
    const LoopInstancePtr loopInst = GetPatInst()->GetLoopInst();
    const PatternLoopStartCutPtr startCut = loopInst->GetCacheData()->GetLoopStartCutData();
    const Matrix2D m = loopInst->GetTransformMat();
    Point2D start = startCut->GetCacheData()->GetStartCutPt(), end = startCut->CalculateEndCutPt(0);
    // BuildSortLineArc gives elements already placed on the sheet, so both cut points need the
    // same transform before they are compared or joined with them.
    start *= m;
    end *= m;
    const LineArc2DListPtr elements = BuildSortLineArc();
    const size_t count = elements->size();
    if (count == 0)
        return nodes;
    // A lone circle has no element ends to stop at, so CutCircle handles its full turn and
    // over-cut; with lastToEnd it stays in the loop below as one arc from start to end.
    if (!lastToEnd && count == 1 && elements->front()->GetType() == ARC_2D) {
        CutCircle(static_cast<const Arc2D&>(*elements->front()), start, end, OverCutOf(*startCut), nodes);
        return nodes;
    }
    Point2D current = start;
    // Four elements take five steps: step 4 wraps round to element 0 and cuts it from its
    // beginning up to the end-cut point. With lastToEnd there are four, and step 3 already stops
    // at the end-cut point.
    const size_t steps = lastToEnd ? count : count + 1;
    for (size_t i = 0; i < steps; ++i) {
        const ILineArc2D& element = *(*elements)[i % count];
        const bool closing = i == count;
        // The lap already stopped on the end-cut point, so nothing is left to close.
        if (closing && current == end)
            break;
        const bool toEnd = closing || (lastToEnd && i + 1 == count);
        current = CutPiece(element, current, toEnd ? end : element.GetEndPoint(), nodes);
    }
    return nodes;
}

CutNodeListPtr StdPatternCutter::GenStdPatternGeomCutNodes() const
{
    return Walk(false);
}

CutNodeListPtr StdPatternCutter::GenStdPatternGeomCutNodes_4_LeadAtCornerWithNegtiveOverCut() const
{
    return Walk(true);
}

CutNodeListPtr StdPatternCutter::GenWholeStdPatternCutNodes() const
{
    auto nodes = boost::make_shared<CutNodeList>();
    const tagLoopCutSide loopSide =
        GetPatInst()->GetLoopInst()->GetCacheData()->GetLoopStartCutData()->GetLoopCutSide();
    const LineArc2DListPtr elements = BuildSortLineArc();
    // The elements are taken as they stand, so the cut begins at the first element's own start
    // rather than at the start-cut point, except for a lone circle, which SortLineArc has turned
    // to it.
    for (const auto& element : *elements) {
        if (element->GetType() == ARC_2D) {
            auto arc = boost::static_pointer_cast<Arc2D>(element);
            Arc2D2CutNodes(arc, ArcSide(loopSide, arc->GetSweepAngle()), nodes, 1);
        } else if (element->GetType() == LINE_2D) {
            Line2D2CutNodes(boost::static_pointer_cast<Line2D>(element), LineSide(loopSide), nodes, 1);
        }
    }
    return nodes;
}

} // namespace Quorvant
