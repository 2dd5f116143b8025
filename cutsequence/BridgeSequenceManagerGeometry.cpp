// The geometric half of the bridge sequence manager: bridge points and the elements under them
// on the sheet, the bridge edges, and the points where the cut passes between loop and bridge.
#include "cutsequence/BridgeSequenceManager.h"

#include "cutsequence/BridgeElements.h"
#include "geometrybase/Arc2D.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// Where an edge line meets an element: its first crossing, else the element end nearer to the
// line (the end point unless the start is strictly nearer).
Point2D EdgeMeets(const Line2D& edge, const ILineArc2D& element)
{
    Point2D at;
    if (BridgeElements::Crosses(edge, element, &at))
        return at;
    return edge.GetDistance(element.GetEndPoint()) > edge.GetDistance(element.GetStartPoint()) ? element.GetStartPoint()
                                                                                               : element.GetEndPoint();
}

// The element of the loop under the bridge point, in sheet coordinates and in the cutting
// direction.
boost::shared_ptr<ILineArc2D> CutElementUnder(const LoopInstancePtr& loopInst, const BridgePtPtr& pt)
{
    const IPatternLoopPtr loop = loopInst && pt ? loopInst->CachedLoop() : IPatternLoopPtr();
    int follow = 1;
    const IPatternPtr pattern = loop ? loop->GetPatByPatID(pt->m_iPatternID, follow) : IPatternPtr();
    boost::shared_ptr<ILineArc2D> element =
        BridgeElements::Placed(loopInst, pattern, pt ? pt->GetPatternPosition().GetIndex() : -1);
    if (!element)
        return element;
    // Reversing after the transform gives the same curve as before it.
    const PatternLoopStartCutPtr startCut = loopInst->CachedStartCut();
    const int same = startCut ? startCut->SameDirectionWithPatternLoop() : 1;
    if ((follow != 0) != (same != 0))
        element->Reverse();
    return element;
}

// The line from a to b doubled in length from a, offset by d.
Line2D DoubledFrom(const Point2D& a, const Point2D& b, double d)
{
    Line2D line(a, b);
    line.SetLength(2 * line.GetLength());
    line.MoveToLeft(d);
    return line;
}

// The two points where the edge lines at +w/2 and -w/2 of the line from `from` towards `to`
// meet the element; the offset starts of the lines without an element.
std::pair<Point2D, Point2D> EdgePoints(const Point2D& from, const Point2D& to, double w, const ILineArc2D* element)
{
    const Line2D plus = DoubledFrom(from, to, w / 2), minus = DoubledFrom(from, to, -w / 2);
    if (!element)
        return {plus.GetStartPoint(), minus.GetStartPoint()};
    return {EdgeMeets(plus, *element), EdgeMeets(minus, *element)};
}

// The pair in the order asked: on a line by the distance from its start (ascending or not);
// on an arc along the arc through p0, mid and p1 turned as the element (forward or not).
boost::shared_ptr<Point2DList> Ordered(const std::pair<Point2D, Point2D>& pair, const Point2D& mid,
                                       const ILineArc2D* element, bool lineAscending, bool arcForward)
{
    auto points = boost::make_shared<Point2DList>();
    Point2D p0 = pair.first, p1 = pair.second;
    if (element && element->GetType() == LINE_2D) {
        const Point2D& s = element->GetStartPoint();
        if ((s.DistanceTo(p0) > s.DistanceTo(p1)) == lineAscending)
            std::swap(p0, p1);
    } else if (element && element->GetType() == ARC_2D) {
        double cx = 0, cy = 0, r = 0, start = 0, sweep = 0;
        if (MathEx::GetArcFrom3Point(p0.X(), p0.Y(), mid.X(), mid.Y(), p1.X(), p1.Y(), cx, cy, r, start, sweep)) {
            Arc2D arc(Point2D(cx, cy), r, start, sweep);
            if ((arc.GetSweepAngle() < 0) != (static_cast<const Arc2D*>(element)->GetSweepAngle() < 0))
                arc.Reverse();
            p0 = arc.GetStartPoint();
            p1 = arc.GetEndPoint();
            if (!arcForward)
                std::swap(p0, p1);
        }
    }
    points->push_back(p0);
    points->push_back(p1);
    return points;
}

} // namespace

Point2D BridgeSequenceManager::GetBdgePosition(const LoopInstancePtr& loopInst, const BridgePt& pt)
{
    const IPatternLoopPtr loop = loopInst ? loopInst->CachedLoop() : IPatternLoopPtr();
    const IPatternPtr pattern = loop ? loop->GetPatByPatID(pt.m_iPatternID) : IPatternPtr();
    if (!pattern)
        return Point2D();
    Point2D position = pattern->GetPointByPatPos(pt.GetPatternPosition());
    position *= loopInst->GetTransformMat();
    return position;
}

boost::shared_ptr<ILineArc2D> BridgeSequenceManager::GetOutBdgePtGeom(const BridgeNodePtr& node, int subIndex)
{
    const BridgeNodeListPtr subs = node ? node->GetSubBridgeNodes() : BridgeNodeListPtr();
    if (!subs || subIndex < 0 || subIndex >= static_cast<int>(subs->size()) || !(*subs)[subIndex]->GetBridgeLink())
        return boost::shared_ptr<ILineArc2D>();
    return GetOutBdgePtGeom(node, (*subs)[subIndex]->GetBridgeLink()->GetOutBdgePt());
}

boost::shared_ptr<ILineArc2D> BridgeSequenceManager::GetOutBdgePtGeom(const BridgeNodePtr& node, const BridgePtPtr& pt)
{
    return node ? CutElementUnder(node->GetLoopInst(), pt) : boost::shared_ptr<ILineArc2D>();
}

boost::shared_ptr<ILineArc2D> BridgeSequenceManager::GetInBdgePtGeom(const BridgeNodePtr& node)
{
    const BridgeLinkPtr link = node ? node->GetBridgeLink() : BridgeLinkPtr();
    return link ? CutElementUnder(node->GetLoopInst(), link->GetInBdgePt()) : boost::shared_ptr<ILineArc2D>();
}

boost::shared_ptr<LineArc2DList> BridgeSequenceManager::GetBdgeGeom(const BridgeNodePtr& node)
{
    auto edges = boost::make_shared<LineArc2DList>();
    const BridgeNodePtr parent = node ? node->GetParentBdgeNode() : BridgeNodePtr();
    const BridgeLinkPtr link = node ? node->GetBridgeLink() : BridgeLinkPtr();
    if (!parent || !link || !link->GetOutBdgePt() || !link->GetInBdgePt())
        return edges;
    const boost::shared_ptr<ILineArc2D> outElement = GetOutBdgePtGeom(parent, link->GetOutBdgePt());
    const boost::shared_ptr<ILineArc2D> inElement = GetInBdgePtGeom(node);
    const Point2D o = GetBdgePosition(parent->GetLoopInst(), *link->GetOutBdgePt());
    const Point2D i = GetBdgePosition(node->GetLoopInst(), *link->GetInBdgePt());
    const double w = link->GetBdgeWidth();
    for (const double d : {w / 2, -w / 2}) {
        Line2D line(o, i);
        line.MoveToLeft(d);
        const Point2D start = line.GetStartPoint(), end = line.GetEndPoint();
        line.SetLength(2 * line.GetLength());
        line.Reverse();
        line.SetLength(2 * line.GetLength());
        const Point2D from = outElement ? EdgeMeets(line, *outElement) : start;
        const Point2D to = inElement ? EdgeMeets(line, *inElement) : end;
        edges->push_back(boost::make_shared<Line2D>(from, to));
    }
    return edges;
}

void BridgeSequenceManager::GetBdgeGeomInfo(const BridgeNodePtr& node, BridgeGeomInfo& info)
{
    if (!node)
        return;
    for (const BridgeNodePtr& sub : *node->GetSubBridgeNodes()) {
        info.emplace_back(sub, GetBdgeGeom(sub));
        GetBdgeGeomInfo(sub, info);
    }
}

BridgeGeomInfo BridgeSequenceManager::GetAllBdgeGeomInfo(const CutSequenceList& sequences)
{
    BridgeGeomInfo info;
    const CutSequenceListPtr bridges = sequences.GetCutSequencesByType(CUTSEQ_BRIDGE_SEQUENCE);
    for (const ICutSequencePtr& s : *bridges) {
        if (const auto bridge = boost::dynamic_pointer_cast<BridgeSequence>(s))
            GetBdgeGeomInfo(bridge->GetRootBdgeNode(), info);
    }
    return info;
}

boost::shared_ptr<Point2DList> BridgeSequenceManager::GetTwoOutBdgePt(const BridgeNodePtr& node, int subIndex)
{
    const BridgeNodeListPtr subs = node ? node->GetSubBridgeNodes() : BridgeNodeListPtr();
    if (!subs || subIndex < 0 || subIndex >= static_cast<int>(subs->size()))
        return boost::make_shared<Point2DList>();
    const BridgeNodePtr& sub = (*subs)[subIndex];
    const BridgeLinkPtr link = sub->GetBridgeLink();
    if (!link || !link->GetOutBdgePt() || !link->GetInBdgePt())
        return boost::make_shared<Point2DList>();
    const Point2D o = GetBdgePosition(node->GetLoopInst(), *link->GetOutBdgePt());
    const Point2D i = GetBdgePosition(sub->GetLoopInst(), *link->GetInBdgePt());
    const double w = link->GetBdgeWidth();
    const boost::shared_ptr<ILineArc2D> element = GetOutBdgePtGeom(node, subIndex);
    return Ordered(EdgePoints(i, o, w, element.get()), o, element.get(), w >= 0, w > 0);
}

boost::shared_ptr<Point2DList> BridgeSequenceManager::GetTwoInBdgePt(const Point2D& p, const BridgeNodePtr& node)
{
    const BridgeLinkPtr link = node ? node->GetBridgeLink() : BridgeLinkPtr();
    if (!link || !link->GetInBdgePt())
        return boost::make_shared<Point2DList>();
    const Point2D i = GetBdgePosition(node->GetLoopInst(), *link->GetInBdgePt());
    const double w = link->GetBdgeWidth();
    const boost::shared_ptr<ILineArc2D> element = GetInBdgePtGeom(node);
    return Ordered(EdgePoints(p, i, w, element.get()), i, element.get(), w < 0, w <= 0);
}

} // namespace Quorvant
