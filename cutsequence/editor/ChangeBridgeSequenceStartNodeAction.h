#pragma once
// Picks the start loop of a bridge sequence (122, prompt 15975): hovering takes the loop of a
// bridge tree nearest the cursor (no distance limit); a click makes it the root of its tree
// through ChangeBridgeStartNodeCommand, the sequence keeping its place. A click without a
// hovered loop does nothing; the hover stays after a click, and the action until the cancel
// key.
//
// The loops of every bridge tree are collected at construction and again after each undo and
// redo, so that a loop whose bridge an undo removed is no longer offered and the loops of
// bridges a redo made are. A click on a loop that no bridge sequence holds builds nothing.
//
// Drawn: the hovered loop in its tool's display colour, the cross-line cursor.
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/editor/SelectActionOnCancel.h"

namespace Quorvant {

class ChangeBridgeSequenceStartNodeAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PromptText = 15975;

    ChangeBridgeSequenceStartNodeAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                        ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort);
    ~ChangeBridgeSequenceStartNodeAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;

    LoopInstancePtr GetHoveredLoop() const { return m_pHoveredLoop; }
    LoopInstanceListPtr GetBridgeLoops() const { return m_pBridgeLoops; }

private:
    void CollectBridgeLoops();
    // The first bridge sequence of the list holding the loop, with the loop's node.
    BridgeSequencePtr SequenceOf(const LoopInstance* loop, BridgeNodePtr& node) const;

    LoopInstancePtr m_pHoveredLoop;
    LoopInstanceListPtr m_pBridgeLoops;
};

} // namespace Quorvant
