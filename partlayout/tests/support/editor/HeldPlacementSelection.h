#pragma once
// A stand-in of the placement selection for the tests of the actions it hands a selection to:
// type 110, holding a list of placements (the same object the editor hands over). Made
// current with EditorHarness::Hold.
#include "partlayout/editor/ISheetSelections.h"
#include "partlayout/editor/PartLayoutActionBase.h"

#include <boost/make_shared.hpp>

namespace Quorvant::Testing {

class HeldPlacementSelection : public PartLayoutActionBase, public IPartPlacementSelection {
public:
    HeldPlacementSelection(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                           PartPlacementListPtr intersect, boost::shared_ptr<GlViewPort> viewPort)
        : PartLayoutActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(intersect),
                               std::move(viewPort))
    {
        m_iPromptID = 14580;
    }
    int GetActionType() const override { return 110; }
    int DrawBeforeFinish() override { return 0; }
    PartPlacementListPtr GetSelectedPartPmts() const override { return selection; }
    bool IsCarryingCopies() const override { return false; }

    PartPlacementListPtr selection = boost::make_shared<PartPlacementList>();
};

} // namespace Quorvant::Testing
