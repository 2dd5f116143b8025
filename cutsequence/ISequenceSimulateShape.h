#pragma once
// One shape of the cutting simulation and the NC view: a move of the machine path with its
// bounding rectangle.
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class ISequenceSimulateShape {
public:
    virtual ~ISequenceSimulateShape() = default;

    virtual const Rect2D& GetRectBox() const = 0;
};

using ISequenceSimulateShapePtr = boost::shared_ptr<ISequenceSimulateShape>;

// The shapes in drawing order; empty when built.
class SequenceSimulateShapeList : public std::vector<ISequenceSimulateShapePtr> {};

using SequenceSimulateShapeListPtr = boost::shared_ptr<SequenceSimulateShapeList>;

} // namespace Quorvant
