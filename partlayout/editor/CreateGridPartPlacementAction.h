#pragma once
// Making a grid of a placement (116). State 0 picks: the placement nearest the pointer is
// drawn active; a click on a single placement shows the grid bar for it (state 1). In state
// 1 every move polls the bar: Quit returns to the placement selection (14997 with 2), OK with
// a grid built turns the placement into that grid in one "Grid Part" command and hands it to
// the placement selection. The editor hands over one selected single placement through Start.
#include "partlayout/editor/PartLayoutActionBase.h"

namespace Quorvant {

class ICreatePartGridBar;

class CreateGridPartPlacementAction : public PartLayoutActionBase {
public:
    // "Select a part to create grid."
    static constexpr int Prompt = 14600;
    // "Please input the grid param in the floating dialog, then click OK to generate the part grid."
    static constexpr int BarPrompt = 14601;
    // "No Part is selected.", "The part selected is already a grid."
    static constexpr int NoPartText = 14583;
    static constexpr int AlreadyGridText = 14605;
    // Start was handed a grid.
    static constexpr int HandedAGridCode = 546538;

    CreateGridPartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                  PartInstanceListPtr partInsts, PartPlacementListPtr intersectPartPmts,
                                  boost::shared_ptr<GlViewPort> viewPort, ICreatePartGridBar* gridBar);
    ~CreateGridPartPlacementAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int DrawBeforeFinish() override;
    // The chosen placement that left the sheet sends the action back to picking.
    void UpdateForUndoRedo() override;

    // Shows the bar for the placement (state 1) without the checks of a click; a grid only
    // warns (546538).
    void Start(const PartPlacementPtr& partPmt);

    int GetState() const { return m_iState; }
    PartPlacementPtr GetActivePartPmt() const { return m_pActivePmt; }
    PartPlacementListPtr GetGridPartPmts() const { return m_pGridPmts; }

private:
    void ShowBar(const PartPlacementPtr& partPmt);
    void PollBar();

    int m_iState = 0;
    PartPlacementPtr m_pActivePmt;
    PartPlacementListPtr m_pGridPmts;
    ICreatePartGridBar* m_pGridBar;
};

} // namespace Quorvant
