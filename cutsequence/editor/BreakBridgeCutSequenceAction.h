#pragma once
// Breaks bridges by hand (121, prompt 15973): hovering takes the bridge nearest the cursor
// among all bridges of the sheet's bridge sequences (no distance limit, the first on equal
// distances; on a sheet without bridges the hover stays as it was); a click breaks it through
// BreakBridgeSequenceCommand and empties the hover, so the next move finds the next nearest.
// A click without a hovered bridge warns 15974. The action stays until the cancel key.
//
// Undo and redo compute the path again and empty the hover: the hovered bridge may belong to
// no sequence any more. A click on a bridge that no sequence holds (the node no longer hangs
// under a parent of a listed sequence) builds nothing.
//
// Drawn: every bridge sequence in the sequence colour, the hovered bridge's edges in the
// active colour, the aim cursor.
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/editor/SelectActionOnCancel.h"
#include "geometrybase/LineArc2DList.h"

namespace Quorvant {

class BreakBridgeCutSequenceAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr int PromptText = 15973;
    static constexpr int NoBridgeText = 15974;

    BreakBridgeCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                 boost::shared_ptr<GlViewPort> viewPort);
    ~BreakBridgeCutSequenceAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;

    // The node below the hovered bridge, and the bridge's edges.
    BridgeNodePtr GetHoveredNode() const { return m_pHoveredNode; }
    boost::shared_ptr<LineArc2DList> GetHoveredGeom() const { return m_pHoveredGeom; }

private:
    // The first bridge sequence of the list whose tree holds the node under a parent.
    BridgeSequencePtr SequenceOf(const BridgeNodePtr& node) const;
    void ClearHover();

    boost::shared_ptr<LineArc2DList> m_pHoveredGeom;
    BridgeNodePtr m_pHoveredNode;
};

} // namespace Quorvant
