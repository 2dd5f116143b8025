#pragma once
// The simulation shape of a cutting move: its own line or arc, the bounding rectangle and the
// cut-part flag of the move.
#include "cutsequence/ISequenceSimulateShape.h"
#include "geometrybase/ILineArc2D.h"

namespace Quorvant {

class CutSimulateShape : public ISequenceSimulateShape {
public:
    CutSimulateShape(boost::shared_ptr<ILineArc2D> geometry, const Rect2D& rect, int cutPart)
        : m_geometry(std::move(geometry)), m_rect(rect), m_cutPart(cutPart)
    {
    }

    const Rect2D& GetRectBox() const override { return m_rect; }
    boost::shared_ptr<ILineArc2D> GetLineArc() const { return m_geometry; }
    int IsCutPart() const { return m_cutPart; }

private:
    boost::shared_ptr<ILineArc2D> m_geometry;
    Rect2D m_rect;
    int m_cutPart;
};

using CutSimulateShapePtr = boost::shared_ptr<CutSimulateShape>;

} // namespace Quorvant
