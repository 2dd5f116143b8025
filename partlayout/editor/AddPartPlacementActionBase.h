#pragma once
// The base of the two actions that put new placements on the sheet (from the data center,
// 100; from a drawing, 101): they carry the new placements at once (there is no selecting),
// + and - turn them, Esc posts 14997 with 3, and each click places through one "Add Part"
// command per placement. After an undo or redo the free regions are computed afresh.
#include "partlayout/editor/ISheetSelections.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/editor/PartPmtMoveBase.h"

namespace Quorvant {

class AddPartPlacementActionBase : public PartLayoutActionBase, public PartPmtMoveBase, public IPartPmtCarrier {
public:
    // "Please select the position of the part placement. Use +/- key to CW/CCW rotate part."
    static constexpr int PositionPrompt = 14590;
    // The comment of the recorded count check.
    static constexpr const char* kCountCheckComment = "验证视图上零件放置对象的个数。";

    ~AddPartPlacementActionBase() override;

    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;

    PartPmtMoveBase* GetPartPmtMoveBase() override { return this; }
    bool HasCarriedPartPmts() const override { return !m_pMovPartPmts->empty(); }

protected:
    AddPartPlacementActionBase(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                               PartPlacementListPtr intersectPartPmts, boost::shared_ptr<GlViewPort> viewPort,
                               IDisDetectBar* disDetectBar);

    // Carries the list (empty: nothing is carried); the sheet's instances are the obstacles.
    void Carry(PartPlacementListPtr partPmts);
    // Files one "Add Part" command per carried placement, in order; the placed placements.
    PartPlacementListPtr PlaceCarried();
    // Carries a clone of the placement.
    void CarryCloneOf(const PartPlacementPtr& partPmt);
    // The intersection check when asked, 14990, 14991 and 14980.
    void NotifyAdded();
    // An error box with the translated text, its %s replaced by the name.
    static void ShowError(int textId, const std::string& name);
    // Nothing carried any more; 14997 with 3 is posted.
    void GiveUp();

    IDisDetectBar* m_pDisDetectDlg;
};

} // namespace Quorvant
