#pragma once
// What a transform action (move, rotate) adds to the two-click operation: the step matrix
// from the previous to the current point, the name of its command and the prompt of its step.
#include "geometryfeature/editor/IGeometryFeatureAction.h"

#include <string>

namespace Quorvant {

class ITransformPatternAction : public virtual IGeometryFeatureAction {
public:
    // Makes the step matrix from the base, previous and current points.
    virtual void CalcTransformMatrix() = 0;
    // The translated name of the command.
    virtual std::string GetTransformCmdName() = 0;
    // The prompt id of the current step: the base-point prompt at steps 0 and 2, the target
    // prompt at step 1, otherwise -1.
    virtual int GetPromptMsgID() = 0;
};

} // namespace Quorvant
