#pragma once
// Copying placements (115): the carried placements are new clones of the selected ones, the
// obstacles all instances of the sheet; the click puts them on the sheet ("Copy Part", 14555),
// sends 14993 besides the usual notices and selects the new placements.
#include "partlayout/editor/CarryPartPlacementActionBase.h"

namespace Quorvant {

class CopyPartPlacementAction : public CarryPartPlacementActionBase {
public:
    // "Please select part to copy.", "Select or input a new location for part. ..."
    static constexpr int SelectPartPrompt = 14611;
    static constexpr int LocationPrompt = 14610;

    CopyPartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                            PartPlacementListPtr intersectPartPmts, PartPlacementListPtr selected,
                            boost::shared_ptr<GlViewPort> viewPort, IDisDetectBar* disDetectBar);
    ~CopyPartPlacementAction() override;

    int GetActionType() const override;

protected:
    PartPlacementListPtr BuildCarried() const override;
    PartInstanceListPtr BuildObstacles() const override;
    boost::shared_ptr<ICommand> MakeCommand() const override;
    const PartPlacementList* PlacedAfterwards() const override { return m_pMovPartPmts.get(); }
    bool SendsThirdNotice() const override { return true; }
    int SelectPrompt() const override { return SelectPartPrompt; }
    int CarryPrompt() const override { return LocationPrompt; }
};

} // namespace Quorvant
