#pragma once
// Exploding a grid placement into single placements (117): the placement nearest the pointer
// is drawn active; a click on a grid explodes it in one "Explode Part Grid" command and hands
// the new placements to the placement selection, a click on a single placement tells the user
// to pick a grid (14584). The editor hands over one selected grid through Explode.
#include "partlayout/editor/PartLayoutActionBase.h"

namespace Quorvant {

class ExplodeGridPartPlacementAction : public PartLayoutActionBase {
public:
    // "Please select a grid part which will be exploded."
    static constexpr int Prompt = 14604;
    // "Please select a grid part."
    static constexpr int NotAGridText = 14584;
    // Explode was handed a single placement.
    static constexpr const char* NotAGridCode = "876521";

    ExplodeGridPartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                   PartInstanceListPtr partInsts, PartPlacementListPtr intersectPartPmts,
                                   boost::shared_ptr<GlViewPort> viewPort);
    ~ExplodeGridPartPlacementAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int DrawBeforeFinish() override;

    // Replaces the grid by its copies, files the command and posts 14998 with the copies; a
    // single placement only warns (876521).
    void Explode(const PartPlacementPtr& gridPartPmt);

    PartPlacementPtr GetActivePartPmt() const { return m_pActivePartPmt; }

private:
    PartPlacementPtr m_pActivePartPmt;
};

} // namespace Quorvant
