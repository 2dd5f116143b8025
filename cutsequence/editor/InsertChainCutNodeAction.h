#pragma once
// Puts a new node into a chain before or behind a picked node (126), with the insert-position
// bar (InsertPosDlg: ticked, behind the reference). Steps:
//   0  pick the reference (prompt 15984): hovering takes the nearest node of all chains (the
//      first on equal distances); a click without one warns 15985, else step 1;
//   1  pick the target (prompt 15980): a boundary loop within the capture distance
//      (ChainLoopTarget; the chain loop checks may refuse it with their warning) through
//      AddChainCutLoopCommand, else a free point at the cursor through AddChainCutPtCommand.
//      The new node becomes the reference, so the next click inserts relative to it; the step
//      stays 1.
// Undo and redo compute the path again and go back to step 0 without a reference. The cancel
// key goes back to the select action.
#include "cutsequence/IChainNode.h"
#include "cutsequence/editor/ChainLoopTarget.h"
#include "cutsequence/editor/SelectActionOnCancel.h"

namespace Quorvant {

class InsertPosDlg;

class InsertChainCutNodeAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PickReferencePrompt = 15984;
    static constexpr int PickTargetPrompt = 15980;
    static constexpr int NoReferenceText = 15985;

    InsertChainCutNodeAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                             boost::shared_ptr<GlViewPort> viewPort, InsertPosDlg* insertPosDlg);
    ~InsertChainCutNodeAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;

    int GetStep() const { return m_iStep; }
    IChainNodePtr GetReferenceNode() const { return m_pRefNode; }
    const ChainLoopTarget& GetTarget() const { return m_target; }

private:
    void InsertChainNode();

    int m_iStep = 0;
    Point2D m_cursorPt;
    ChainLoopTarget m_target;
    IChainNodePtr m_pRefNode;
    LoopInstanceListPtr m_pOuterLoops;
    InsertPosDlg* m_pInsertPosDlg;
};

} // namespace Quorvant
