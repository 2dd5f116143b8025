#pragma once
// One shape of the cutting simulation and the NC view: a move of the machine path with its
// bounding rectangle. Shapes are held through shared pointers; lists of shapes share them.
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

// 0 a cutting move, 1 a rapid move.
enum tagSimShapeType : int { SIM_SHAPE_CUT = 0, SIM_SHAPE_TRACE_LINE = 1 };

class ISequenceSimulateShape {
public:
    // Virtual here as well, so that a shape is never deleted through the interface by halves.
    virtual ~ISequenceSimulateShape() = default;

    virtual tagSimShapeType GetSimShapeType() const = 0;
    // Moves the shape's geometry and then its rectangle.
    virtual void Transform(const Matrix2D& mat) = 0;
    virtual void SetRect(const Rect2D& rect) = 0;
    virtual Rect2D GetRect() const = 0;
};

using ISequenceSimulateShapePtr = boost::shared_ptr<ISequenceSimulateShape>;

// The shapes in path order; copies share the shapes.
class SequenceSimulateShapeList : public std::vector<ISequenceSimulateShapePtr> {
public:
    // Transform on every shape, in order.
    void Transform(Matrix2D mat);
};

using SequenceSimulateShapeListPtr = boost::shared_ptr<SequenceSimulateShapeList>;

} // namespace Quorvant
