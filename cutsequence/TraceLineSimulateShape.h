#pragma once
// The simulation shape of a rapid move: the move's line (shared with the trace-line node) and
// its bounding rectangle.
#include "cutsequence/ISequenceSimulateShape.h"
#include "geometrybase/Line2D.h"

namespace Quorvant {

class TraceLineSimulateShape : public ISequenceSimulateShape {
public:
    TraceLineSimulateShape(boost::shared_ptr<Line2D> line, const Rect2D& rect) : m_line(std::move(line)), m_rect(rect) {}

    const Rect2D& GetRectBox() const override { return m_rect; }
    boost::shared_ptr<Line2D> GetLine() const { return m_line; }

private:
    boost::shared_ptr<Line2D> m_line;
    Rect2D m_rect;
};

using TraceLineSimulateShapePtr = boost::shared_ptr<TraceLineSimulateShape>;

} // namespace Quorvant
