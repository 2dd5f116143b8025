#pragma once
// The add-chain action of the sequence editor (125, prompt 15980 for its whole life): free
// points clicked on the sheet, then the boundary loop of a part, make a chain; every further
// click adds a free point or the boundary loop of another part to the same chain. Only
// boundary loops (those of the part instances at construction) are picked.
//
// State 0 (no chain): a click off every loop only collects a point, nothing to undo; a click
// on an accepted loop builds the chain from the collected points and the loop (the points are
// kept) through AddChainCutSequenceCommand and goes to state 1. State 1: a loop through
// AddChainCutLoopCommand, a free point at the cursor through AddChainCutPtCommand, both at the
// chain's end. Refusals (ChainLoopCheck) are warning boxes and change nothing. Undo and redo
// compute the path again, and the state follows whether the chain is in the list: after the
// chain's creation is undone the next loop starts a new chain with the kept points.
//
// Picking: the nearest boundary loop within the loop-capture distance (pixels, turned into
// world units at every move, so zooming changes it); within that distance of its start-cut
// point the loop keeps its start cut, otherwise the start cut moves to the pick point, the
// point of the loop nearest the cursor (of the first instance for an array loop).
//
// Drawing: the rubber band (the collected points' polyline in state 0; a line from the last
// point, or in state 1 from the chain's last cut point while collected points exist, to the
// pierce point of a snapped loop, the pick point, or the cursor), the red mark at a snapped
// start-cut point or the ring at the pick point, and the cross-line cursor; the viewport's
// colour and width are left as they were.
#include "cutsequence/editor/SelectActionOnCancel.h"

#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/editor/ChainLoopTarget.h"
#include "geometryfeature/LoopPt.h"
#include "uilib/ICommand.h"

namespace Quorvant {

class AddChainCutSequenceAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PromptText = 15980;
    // The mark of a snapped start-cut point: pure red.
    static constexpr COLORREF StartPtMarkColor = ChainLoopTarget::StartPtMarkColor;

    AddChainCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                              boost::shared_ptr<GlViewPort> viewPort);
    ~AddChainCutSequenceAction() override;

    int GetActionType() const override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;

    // The loop-capture distance in pixels (the sheet-edit options', read at every call).
    static int CaptureDistancePixels() { return ChainLoopTarget::CaptureDistancePixels(); }

    int GetState() const { return m_iState; }
    ChainCutSequencePtr GetChain() const { return m_pChainSeq; }
    boost::shared_ptr<Point2DList> GetPickedPts() const { return m_pPickedPts; }
    LoopInstancePtr GetLoopUnderCursor() const { return m_target.GetLoop(); }
    bool IsSnapToStartPt() const { return m_target.KeepsStartPt(); }
    Point2D GetPickPt() const { return m_target.GetPickPt(); }
    int GetPickNodeIndex() const { return m_target.GetPickNodeIndex(); }

private:
    void StartChain();
    void ExtendChain();
    void Record(const boost::shared_ptr<ICommand>& command);

    int m_iState = 0;
    Point2D m_cursorPt;
    ChainLoopTarget m_target;
    boost::shared_ptr<Point2DList> m_pPickedPts;
    ChainCutSequencePtr m_pChainSeq;
    LoopInstanceListPtr m_pOuterLoops;
};

} // namespace Quorvant
