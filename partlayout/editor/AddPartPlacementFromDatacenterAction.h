#pragma once
// Placing a stored part of the data center (100): the part is loaded with its CAM data set for
// the configuration, or, without one, with a new set built on the part's own geometry for
// this placement only (the part's file stays as it is). Each click adds one placement and
// carries the next copy. A part whose file does not open gives the message naming the file
// and nothing is carried (14997 with 3 is posted).
#include "partlayout/editor/AddPartPlacementActionBase.h"

#include <cstdint>

namespace Quorvant {

class AddPartPlacementFromDatacenterAction : public AddPartPlacementActionBase {
public:
    // "The database %s cannot be opened. ..."
    static constexpr int PartFileErrorText = 21095;

    AddPartPlacementFromDatacenterAction(std::int64_t partId, std::int64_t paramConfigId, IDisDetectBar* disDetectBar,
                                         IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                         PartInstanceListPtr partInsts, PartPlacementListPtr intersectPartPmts,
                                         boost::shared_ptr<GlViewPort> viewPort);
    ~AddPartPlacementFromDatacenterAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;

private:
    // The placement of the stored part; empty when its file does not open or the part does
    // not load.
    static PartPlacementPtr LoadPlacement(std::int64_t partId, std::int64_t paramConfigId);
};

} // namespace Quorvant
