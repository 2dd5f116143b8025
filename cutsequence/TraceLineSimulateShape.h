#pragma once
// The simulation shape of a rapid move: the move's line (shared with the trace-line node until
// the shape is moved) and its bounding rectangle.
#include "cutsequence/SequenceSimulateShapeBase.h"
#include "geometrybase/Line2D.h"

namespace Quorvant {

class TraceLineSimulateShape : public SequenceSimulateShapeBase {
public:
    TraceLineSimulateShape(boost::shared_ptr<Line2D> line, const Rect2D& rect)
        : SequenceSimulateShapeBase(rect), m_line(std::move(line))
    {
    }

    tagSimShapeType GetSimShapeType() const override { return SIM_SHAPE_TRACE_LINE; }
    // The line is replaced by a moved copy: the node's own line is never moved.
    void Transform(const Matrix2D& mat) override;

    // Owned by the shape.
    Line2D* GetLine2D() const { return m_line.get(); }

private:
    boost::shared_ptr<Line2D> m_line;
};

using TraceLineSimulateShapePtr = boost::shared_ptr<TraceLineSimulateShape>;

} // namespace Quorvant
