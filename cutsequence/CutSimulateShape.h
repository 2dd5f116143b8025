#pragma once
// The simulation shape of a cutting move: its line or arc, the bounding rectangle and the
// cut-part flag of the move (non-zero for a cut along a part's loop).
#include "cutsequence/SequenceSimulateShapeBase.h"
#include "geometrybase/ILineArc2D.h"

namespace Quorvant {

class CutSimulateShape : public SequenceSimulateShapeBase {
public:
    CutSimulateShape(boost::shared_ptr<ILineArc2D> geometry, const Rect2D& rect, int cutPart)
        : SequenceSimulateShapeBase(rect), m_geometry(std::move(geometry)), m_cutPart(cutPart)
    {
    }

    tagSimShapeType GetSimShapeType() const override { return SIM_SHAPE_CUT; }
    // The geometry is replaced by a moved copy, so whatever else holds the old geometry (the
    // cut node the shape was made from) stays where it was; every list holding this shape
    // sees the move.
    void Transform(const Matrix2D& mat) override;

    int IsCutPart() const { return m_cutPart; }
    // Owned by the shape.
    ILineArc2D* GetLineArc2D() const { return m_geometry.get(); }

private:
    boost::shared_ptr<ILineArc2D> m_geometry;
    int m_cutPart;
};

using CutSimulateShapePtr = boost::shared_ptr<CutSimulateShape>;

} // namespace Quorvant
