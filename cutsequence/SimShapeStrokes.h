#pragma once
// The strokes that draw a list of simulation shapes, in list order: a rapid move is its line,
// stippled, then its arrow; a cut is its curve, left out when it runs along a part's loop and
// those are hidden, then an arrow unless it runs along a part's loop. An arrow is two wings at
// the middle of its curve, each as long as the arrow length (world units) and 30 degrees off
// the backward direction; none on a curve shorter than the arrow. The sequence drawer draws
// the strokes at once; the simulation's vertex cache keeps their vertices.
#include "cutsequence/ISequenceSimulateShape.h"

#include <cstddef>

namespace Quorvant {

class ILineArc2D;
class Line2D;

class ISimStrokeSink {
public:
    virtual ~ISimStrokeSink() = default;
    virtual void Line(const Line2D& line, bool stippled) = 0;
    // A line or an arc, not stippled.
    virtual void Curve(const ILineArc2D& curve) = 0;
};

class SimShapeStrokes {
public:
    // The stipple of rapid moves.
    static constexpr int RapidStippleFactor = 1;
    static constexpr unsigned short RapidStipple = 0xCCCC;

    // The shapes from index `first` on.
    static void Walk(const SequenceSimulateShapeList& shapes, size_t first, bool hideLoopCuts, double arrowLength,
                     ISimStrokeSink& sink);
    // The arrow size of the options in world units on the viewport's present scale.
    static double ArrowLength(const class GlViewPort& viewPort);

private:
    static void Arrow(const ILineArc2D& curve, double length, ISimStrokeSink& sink);
};

} // namespace Quorvant
