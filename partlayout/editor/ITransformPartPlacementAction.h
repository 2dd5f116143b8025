#pragma once
// What a transform of placements (rotation, ...) tells its base: the step matrix from the
// reference point to the current point, the name of the command it makes, the prompt of the
// present transform state.
#include <string>

namespace Quorvant {

class ITransformPartPlacementAction {
public:
    virtual ~ITransformPartPlacementAction() = default;
    virtual void UpdateTransformMat() = 0;
    virtual std::string GetTransformName() const = 0;
    virtual int GetTransformPromptID() const = 0;
};

} // namespace Quorvant
