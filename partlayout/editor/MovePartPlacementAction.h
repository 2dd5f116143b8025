#pragma once
// Moving placements (114): the carried placements are a clone of the selection, the obstacles
// the instances of every other placement; the click gives the selected placements the carried
// states ("Move Part", 14550) and leaves them selected. The move line runs from the
// selection's centre at the start to the reference point.
#include "partlayout/editor/CarryPartPlacementActionBase.h"

namespace Quorvant {

class MovePartPlacementAction : public CarryPartPlacementActionBase {
public:
    static constexpr int NameText = 14550;
    // "Please select part to move.", "Please select a new location for part. ..."
    static constexpr int SelectPartPrompt = 14631;
    static constexpr int LocationPrompt = 14630;

    MovePartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                            PartPlacementListPtr intersectPartPmts, PartPlacementListPtr selected,
                            boost::shared_ptr<GlViewPort> viewPort, IDisDetectBar* disDetectBar);
    ~MovePartPlacementAction() override;

    int GetActionType() const override;
    Point2D GetStartPt() const { return m_startPt; }

protected:
    PartPlacementListPtr BuildCarried() const override;
    PartInstanceListPtr BuildObstacles() const override;
    boost::shared_ptr<ICommand> MakeCommand() const override;
    const PartPlacementList* PlacedAfterwards() const override { return m_pSelectedPartPmts.get(); }
    bool SendsThirdNotice() const override { return false; }
    int SelectPrompt() const override { return SelectPartPrompt; }
    int CarryPrompt() const override { return LocationPrompt; }
    void DrawGuide() override;

private:
    mutable Point2D m_startPt;
};

} // namespace Quorvant
