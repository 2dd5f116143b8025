#pragma once
// The add-reset-instruction action of the sequence editor (123, no prompt of its own): the
// cutting path of the sheet's chains (those in the list at each refresh) is drawn with the
// reset points already set, and the point of that path nearest to the cursor (any distance)
// is added as a reset point of the chain whose cut line or arc it lies on, by a click; a
// point within 1e-4 of one the chain has already is not added twice. Each addition is an
// AddResetPtCommand, undone by the editor's undo.
//
// The refresh, after construction, after each point and after each undo or redo: the sheet's
// path as the machine cuts it (with software offset when the rule asks), the reset points that
// no longer lie on their chain's path taken out (their chains and the list marked modified,
// so a save keeps it: such points no longer act on the path), then the chains' cut nodes and
// reset points gathered again.
#include "cutsequence/editor/SelectActionOnCancel.h"

namespace Quorvant {

class AddResetInstructionAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    static constexpr double SamePointTolerance = 1e-4;

    AddResetInstructionAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                              boost::shared_ptr<GlViewPort> viewPort);
    ~AddResetInstructionAction() override;

    int GetActionType() const override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;

    CutSequenceListPtr GetChains() const { return m_pChains; }
    CutNodeListPtr GetChainCutNodes() const { return m_pChainCutNodes; }
    boost::shared_ptr<Point2DList> GetResetPts() const { return m_pResetPts; }
    Point2D GetPickPt() const { return m_pickPt; }
    ICutNodePtr GetClosestNode() const { return m_pClosestNode; }

private:
    void Refresh();

    CutSequenceListPtr m_pChains;
    CutNodeListPtr m_pChainCutNodes;
    boost::shared_ptr<Point2DList> m_pResetPts;
    Point2D m_pickPt;
    ICutNodePtr m_pClosestNode;
};

} // namespace Quorvant
