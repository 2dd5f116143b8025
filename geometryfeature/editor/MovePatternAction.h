#pragma once
// The move action of the geometry editor (action type 63): the selected patterns move by the
// vector from the base point to the target.
#include "geometryfeature/editor/TransformPatternActionBase.h"

namespace Quorvant {

class MovePatternAction : public TransformPatternActionBase {
public:
    static constexpr int kActionType = 63;

    MovePatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort,
        PatternListPtr preselection);
    ~MovePatternAction() override;

    int GetActionType() const override;
    void CalcTransformMatrix() override;
    std::string GetTransformCmdName() override;
    int GetPromptMsgID() override;
};

} // namespace Quorvant
