/*
 * Measures, splits and re-ends the straight and arc moves of a cutting path. Each method uses the
 * two casts below to find the node's kind and treats line and arc apart; other kinds and an empty
 * pointer fall through to a neutral result. PointsOnMove puts loose points in the order of the
 * move, which is the order Stretches needs to cut it into pieces. Stretches returns clones,
 * whereas MoveStartTo and MoveEndTo edit the node itself, so the change shows wherever that node
 * is shared.
 */
#include "cutsequence/CutMoveSplitter.h"

#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "geometrybase/LineArcProcessor.h"

#include <limits>

namespace Quorvant {

namespace {

// The type tag alone justifies the static cast, so a node reporting CUTNODE_CUT_LINE must be a
// CutLineNode.
CutLineNodePtr AsLine(const ICutNodePtr& node)
{
    return node && node->GetCutNodeType() == CUTNODE_CUT_LINE ? boost::static_pointer_cast<CutLineNode>(node)
                                                              : CutLineNodePtr();
}

CutArcNodePtr AsArc(const ICutNodePtr& node)
{
    return node && node->GetCutNodeType() == CUTNODE_CUT_ARC ? boost::static_pointer_cast<CutArcNode>(node)
                                                             : CutArcNodePtr();
}

// Callers use just the direction of this vector, so a p slightly off the radius still gives a
// usable angle.
Vector2D FromCentre(const Arc2D& arc, const Point2D& p)
{
    return Vector2D(p.X() - arc.GetCenterPoint().X(), p.Y() - arc.GetCenterPoint().Y());
}

} // namespace

boost::shared_ptr<Point2DList> CutMoveSplitter::PointsOnMove(const ICutNodePtr& node,
                                                             const boost::shared_ptr<Point2DList>& points)
{
    if (!points || points->empty())
        return boost::make_shared<Point2DList>();
    if (auto line = AsLine(node))
        return LineArcProcessor::SortPtsOnLine(line->GetLine(), points);
    if (auto arc = AsArc(node))
        return LineArcProcessor::SortPtsOnArc(arc->GetArc(), points);
    return boost::make_shared<Point2DList>();
}

CutNodeList CutMoveSplitter::Stretches(const ICutNodePtr& node, const Point2DList& sorted)
{
    CutNodeList result;
    if (auto line = AsLine(node)) {
        // `from` carries the end of the last piece, so n points give n + 1 pieces: (0,0) to (10,0)
        // with points at x = 3 and 7 gives 0-3, 3-7 and 7-10. A point on an end or given twice
        // yields a piece of zero length.
        Point2D from = line->GetLine()->GetStartPoint();
        auto add = [&](const Point2D& to) {
            auto clone = boost::dynamic_pointer_cast<CutLineNode>(line->Clone());
            clone->SetLine(boost::make_shared<Line2D>(from, to));
            result.push_back(clone);
            from = to;
        };
        for (const Point2D& p : sorted)
            add(p);
        add(line->GetLine()->GetEndPoint());
    } else if (auto arc = AsArc(node)) {
        const Arc2D& source = *arc->GetArc();
        bool first = true;
        Point2D from = source.GetStartPoint();
        auto add = [&](const Point2D& to) {
            auto clone = boost::dynamic_pointer_cast<CutArcNode>(arc->Clone());
            // The piece is edited in place while `source` is still read for later pieces, so this
            // depends on Clone giving the copy an arc of its own.
            Arc2D& piece = *clone->GetArc();
            if (first) {
                piece.SetSweepAngle(source.GetMoveAngleAtPt(to));
            } else {
                // Angles are measured on the uncut source, not on the piece, whose own base angle
                // has just changed.
                piece.SetBaseAngle(FromCentre(source, from).Angle());
                piece.SetSweepAngle(source.GetMoveAngleByPt(from, to));
            }
            result.push_back(clone);
            first = false;
            from = to;
        };
        for (const Point2D& p : sorted)
            add(p);
        add(source.GetEndPoint());
    }
    return result;
}

double CutMoveSplitter::MoveLength(const ICutNodePtr& node)
{
    if (auto line = AsLine(node))
        return line->GetLine()->GetLength();
    if (auto arc = AsArc(node))
        return arc->GetArc()->GetArcLen();
    return 0;
}

double CutMoveSplitter::MoveDistance(const ICutNodePtr& node, const Point2D& p)
{
    if (auto line = AsLine(node))
        return line->GetLine()->Distance(p);
    if (auto arc = AsArc(node))
        return arc->GetArc()->Distance(p);
    // Infinity keeps other kinds from winning a search for the nearest move.
    return std::numeric_limits<double>::infinity();
}

Point2D CutMoveSplitter::MoveStart(const ICutNodePtr& node)
{
    if (auto line = AsLine(node))
        return line->GetLine()->GetStartPoint();
    if (auto arc = AsArc(node))
        return arc->GetArc()->GetStartPoint();
    return Point2D(0, 0);
}

Point2D CutMoveSplitter::MoveEnd(const ICutNodePtr& node)
{
    if (auto line = AsLine(node))
        return line->GetLine()->GetEndPoint();
    if (auto arc = AsArc(node))
        return arc->GetArc()->GetEndPoint();
    return Point2D(0, 0);
}

void CutMoveSplitter::MoveStartTo(const ICutNodePtr& node, const Point2D& p)
{
    if (auto line = AsLine(node)) {
        line->SetLine(boost::make_shared<Line2D>(p, line->GetLine()->GetEndPoint()));
    } else if (auto arc = AsArc(node)) {
        Arc2D& a = *arc->GetArc();
        // Taken before the base angle is set, because the arc's start point follows that angle.
        Vector2D oldStart = FromCentre(a, a.GetStartPoint());
        Vector2D newStart = FromCentre(a, p);
        // The end stays only if the sweep loses what the base gains: base 0°, sweep 90° and a
        // start moved to 10° need -10° here, giving base 10°, sweep 80° and the end still at 90°.
        double sweep = a.GetSweepAngle() + newStart.AngleTo(oldStart);
        a.SetBaseAngle(newStart.Angle());
        a.SetSweepAngle(sweep);
    }
}

void CutMoveSplitter::MoveEndTo(const ICutNodePtr& node, const Point2D& p)
{
    if (auto line = AsLine(node)) {
        line->SetLine(boost::make_shared<Line2D>(line->GetLine()->GetStartPoint(), p));
    } else if (auto arc = AsArc(node)) {
        Arc2D& a = *arc->GetArc();
        // Measured from old end to new, with the base untouched: base 0°, sweep 90° and an end
        // moved to 100° add 10°.
        double sweep = a.GetSweepAngle() + FromCentre(a, a.GetEndPoint()).AngleTo(FromCentre(a, p));
        a.SetSweepAngle(sweep);
    }
}

} // namespace Quorvant
