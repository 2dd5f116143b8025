#pragma once
// The base of the two-click transforms of picked placements (rotation). With nothing picked
// it is the pre-selection. Then, transform state 0: the first click is the base point and
// copies of the selection follow the pointer (state 1), each move multiplying them by the
// step matrix from the previous to the current pointer; the second click commits: one
// command gives the selected placements the copies' states, the intersection check runs when
// the option asks for it, the views are told (14990, 14991) and 14998 returns the view to the
// placement selection with the transformed placements selected (state 2).
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2D.h"
#include "partlayout/editor/ITransformPartPlacementAction.h"
#include "partlayout/editor/PreSelectPartPlacementAction.h"

namespace Quorvant {

class TransformPartPlacementActionBase : public ITransformPartPlacementAction, public PreSelectPartPlacementAction {
public:
    // "Please select part."
    static constexpr int SelectPartPrompt = 14580;

    TransformPartPlacementActionBase(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                     PartInstanceListPtr partInsts, PartPlacementListPtr intersectPartPmts,
                                     boost::shared_ptr<GlViewPort> viewPort, IDisDetectBar* disDetectBar);
    ~TransformPartPlacementActionBase() override;

    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    // A selected placement that left the sheet: back to picking (state 0, 14580).
    void UpdateForUndoRedo() override;

    int GetTransState() const { return m_iTransState; }
    PartPlacementListPtr GetNewPartPmts() const { return m_pNewPartPmts; }

protected:
    int m_iTransState = 0;
    Point2D m_basePt;
    Point2D m_refPt;
    Point2D m_curPt;
    Matrix2D m_transMat;
    PartPlacementListPtr m_pNewPartPmts;

private:
    void Commit(const Point2D& at);
};

} // namespace Quorvant
