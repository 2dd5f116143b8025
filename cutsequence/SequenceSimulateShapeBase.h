#pragma once
// The part common to both kinds of simulation shape: the bounding rectangle.
#include "cutsequence/ISequenceSimulateShape.h"

namespace Quorvant {

class SequenceSimulateShapeBase : public ISequenceSimulateShape {
public:
    SequenceSimulateShapeBase() = default;
    explicit SequenceSimulateShapeBase(const Rect2D& rect) : m_rect(rect) {}
    ~SequenceSimulateShapeBase() override = default;

    void SetRect(const Rect2D& rect) override { m_rect = rect; }
    Rect2D GetRect() const override { return m_rect; }

protected:
    Rect2D m_rect;
};

} // namespace Quorvant
