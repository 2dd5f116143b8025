#pragma once
// The rotate action of the geometry editor (action type 64): the selected patterns turn about
// the base point by the direction of the target seen from it (along +x no turn, along +y a
// quarter turn counter-clockwise). Arrays cannot be rotated.
#include "geometryfeature/editor/TransformPatternActionBase.h"

namespace Quorvant {

class RotatePatternAction : public TransformPatternActionBase {
public:
    static constexpr int kActionType = 64;

    RotatePatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort,
        PatternListPtr preselection);
    ~RotatePatternAction() override;

    int GetActionType() const override;
    void CalcTransformMatrix() override;
    std::string GetTransformCmdName() override;
    int GetPromptMsgID() override;
};

} // namespace Quorvant
