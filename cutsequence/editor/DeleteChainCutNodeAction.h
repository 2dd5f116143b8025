#pragma once
// The chain-node deletion (127, prompt 15986): hovering makes the node of all chains nearest
// the cursor active (no distance limit, the first on equal distances); a click deletes it in
// one command and clears it. No active node warns 15988; the only loop node of a chain cannot
// go: warning 15987 and 0. Free points and arcs may always go, loop nodes of chains with two or
// more loops too. Drawn: the active node and the aim cursor.
#include "cutsequence/IChainNode.h"
#include "cutsequence/editor/CutSequenceActionBase.h"
#include "cutsequence/editor/SelectActionOnCancel.h"

namespace Quorvant {

class DeleteChainCutNodeAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PromptText = 15986;
    static constexpr int OnlyLoopNodeText = 15987;
    static constexpr int NoNodeText = 15988;

    DeleteChainCutNodeAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                             boost::shared_ptr<GlViewPort> viewPort);
    ~DeleteChainCutNodeAction() override;

    int GetActionType() const override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;

    IChainNodePtr GetActiveNode() const { return m_pActiveChainNode; }

private:
    IChainNodePtr m_pActiveChainNode;
};

} // namespace Quorvant
