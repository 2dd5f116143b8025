/*
 * Turns simulation shapes into strokes for a sink. Walk goes through the list and hands each
 * shape's line or curve to the sink, then calls Arrow, which works out the middle and the travel
 * direction of the curve and sends two wings. Walk itself keeps nothing between calls, so a caller
 * that draws a growing list passes the index at which to go on and the arrow length it got from
 * ArrowLength.
 */
#include "cutsequence/SimShapeStrokes.h"

#include "cutsequence/CutSimulateShape.h"
#include "cutsequence/TraceLineSimulateShape.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "options/QVOptionInfo.h"

#include <cmath>

namespace Quorvant {

namespace {

constexpr double kWingAngle = 3.14159265358979323846 / 6;

// Turns a copy about the stroke's start point, so both wings keep the arrow's tip in common.
Line2D Turned(const Line2D& stroke, double angle)
{
    Line2D wing(stroke);
    Matrix2D turn;
    turn.SetRotateBy(stroke.GetStartPoint(), angle);
    wing.Transform(turn);
    return wing;
}

} // namespace

double SimShapeStrokes::ArrowLength(const GlViewPort& viewPort)
{
    double length = QVOptionInfo::GetInstance()->GetConcealConfig()->GetSimulateInfo()->GetArrowSize();
    // DToW converts the length in place. The result holds for the present scale only and has to be
    // asked for again after a zoom.
    viewPort.DToW(length);
    return length;
}

void SimShapeStrokes::Walk(const SequenceSimulateShapeList& shapes, size_t first, bool hideLoopCuts,
                           double arrowLength, ISimStrokeSink& sink)
{
    for (size_t i = first; i < shapes.size(); ++i) {
        const auto& shape = shapes[i];
        if (!shape)
            continue;
        switch (shape->GetSimShapeType()) {
        case SIM_SHAPE_TRACE_LINE: {
            // The cast relies on the type tag matching the class of the shape.
            auto const* line = static_cast<const TraceLineSimulateShape&>(*shape).GetLine2D();
            if (!line)
                break;
            sink.Line(*line, true);
            Arrow(*line, arrowLength, sink);
            break;
        }
        case SIM_SHAPE_CUT: {
            auto const& cut = static_cast<const CutSimulateShape&>(*shape);
            auto const* curve = cut.GetLineArc2D();
            if (!curve)
                break;
            if (!cut.IsCutPart() || !hideLoopCuts)
                sink.Curve(*curve);
            // Independent of hideLoopCuts: a cut along a part's loop has no arrow even when its
            // curve is drawn.
            if (!cut.IsCutPart())
                Arrow(*curve, arrowLength, sink);
            break;
        }
        }
    }
}

void SimShapeStrokes::Arrow(const ILineArc2D& curve, double length, ISimStrokeSink& sink)
{
    Point2D start;
    Vector2D travel;
    if (curve.GetType() == LINE_2D) {
        auto const& line = static_cast<const Line2D&>(curve);
        // An arrow of 5 on a line of 4 is left out; one of exactly the line's length is drawn.
        if (length > line.GetLength())
            return;
        start = Point2D((line.GetStartPoint().X() + line.GetEndPoint().X()) / 2,
                        (line.GetStartPoint().Y() + line.GetEndPoint().Y()) / 2);
        travel = Vector2D(line.GetEndPoint().X() - line.GetStartPoint().X(),
                          line.GetEndPoint().Y() - line.GetStartPoint().Y());
    } else if (curve.GetType() == ARC_2D) {
        auto const& arc = static_cast<const Arc2D&>(curve);
        if (length > arc.GetArcLen())
            return;
        start = arc.GetMiddlePoint();
        auto const mid = arc.GetMidVector();
        // The mid vector turned by a quarter gives the tangent in the direction of travel: (1, 0)
        // becomes (0, 1) for a positive sweep and (0, -1) for a negative one.
        travel = arc.GetSweepAngle() > 0 ? Vector2D(-mid.Y(), mid.X()) : Vector2D(mid.Y(), -mid.X());
    } else {
        return;
    }
    double const norm = std::hypot(travel.X(), travel.Y());
    // A line whose ends coincide passes the length check when the arrow length is 0, and would
    // divide by zero below.
    if (norm <= 0.0)
        return;
    // The stroke runs back from the tip. For a line from (0, 0) to (10, 0) and a length of 2 it
    // goes from (5, 0) to (3, 0), and the wings end near (3.27, 1) and (3.27, -1).
    Line2D const stroke(start, Point2D(start.X() - travel.X() / norm * length, start.Y() - travel.Y() / norm * length));
    sink.Line(Turned(stroke, kWingAngle), false);
    sink.Line(Turned(stroke, -kWingAngle), false);
}

} // namespace Quorvant
