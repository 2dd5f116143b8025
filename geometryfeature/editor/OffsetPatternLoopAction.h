#pragma once
// The loop offset action of the geometry editor (action type 65): the loop of the pattern
// nearest the cursor is highlighted (control patterns of arrays left out, at any distance); a
// click on a closed loop asks for the direction and the distance ("Offset Param") and offsets
// the loop as one OffsetPatternLoopCommand. An open loop is refused (12526), a refused offset
// shows 12527. Every click on a loop ends the action: the editor returns to selection with
// the loop's patterns selected (after a polygon offset, its new patterns). The action never
// snaps.
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/editor/GeometryFeatureActionBase.h"

namespace Quorvant {

class OffsetPatternLoopAction : public GeometryFeatureActionBase {
public:
    static constexpr int kActionType = 65;
    // A loop open by more than this is refused.
    static constexpr double kOpenTolerance = 0.0001;

    OffsetPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~OffsetPatternLoopAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    // The active loop at width 2 in the active colour, then the cross-hair cursor.
    int DrawBeforeFinish() override;

    IPatternLoopPtr GetActiveLoop() const { return m_pActiveLoop; }

private:
    void Offset();

    IPatternLoopPtr m_pActiveLoop;
};

} // namespace Quorvant
