#pragma once
// The reset-point deletion (124, no prompt of its own): the chains of the list, their share of
// the sheet's machine path and all their reset points, taken at construction, after each
// deletion and after any undo or redo (RefreshResetPtData). At construction and after a
// deletion the reset points that left their chain's path are dropped too; not after an undo or
// redo, which must give the sheet back as it was. Hovering makes a copy of the reset point nearest the cursor
// active; a click deletes it from the first chain that holds it in one command and makes the
// point nearest the click active again (1); a click with none active returns 0. Drawn: the
// chains' path in the chain-path colour, every reset point's mark (the active one in its own
// colour), the cross-line cursor in the cursor colour.
#include "cutsequence/editor/CutSequenceActionBase.h"
#include "cutsequence/editor/SelectActionOnCancel.h"
#include "geometrybase/Point2DList.h"

namespace Quorvant {

class DeleteResetInstructionAction : public LeaveToSelection<CutSequenceActionBase> {
public:
    DeleteResetInstructionAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                 boost::shared_ptr<GlViewPort> viewPort);
    ~DeleteResetInstructionAction() override;

    int GetActionType() const override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;

    CutSequenceListPtr GetChainSeqs() const { return m_pChainSeqs; }
    CutNodeListPtr GetChainCutNodes() const { return m_pChainCutNodes; }
    boost::shared_ptr<Point2DList> GetAllResetPts() const { return m_pAllResetPts; }
    boost::shared_ptr<Point2D> GetActiveResetPt() const { return m_pActiveResetPt; }

private:
    void RefreshResetPtData(bool dropDeviating);
    void PickNearest(const Point2D& pt);

    CutSequenceListPtr m_pChainSeqs;
    CutNodeListPtr m_pChainCutNodes;
    boost::shared_ptr<Point2DList> m_pAllResetPts;
    boost::shared_ptr<Point2D> m_pActiveResetPt;
};

} // namespace Quorvant
