#pragma once
// A stand-in of the placement selection for the tests of the actions it hands a selection to:
// type 110, holding a list of placements (the same object the editor hands over). Made
// current with EditorHarness::Hold, or as the row of 110 with HeldPlacementSelection::Row
// where the tree has none; a list handed to SelectPartPmts becomes the selection, and the
// property-pane flag is kept.
#include "partlayout/editor/ISheetSelections.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/editor/PartLayoutActionTable.h"

#include <boost/make_shared.hpp>

namespace Quorvant::Testing {

class HeldPlacementSelection : public PartLayoutActionBase, public IPartPlacementSelection,
                               public IPartPlacementPicker {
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

    void SelectPartPmts(PartPlacementListPtr partPmts, bool showPropPane) override
    {
        selection = partPmts ? std::move(partPmts) : boost::make_shared<PartPlacementList>();
        shownPropPane = showPropPane;
    }

    // The row of 110 that makes one over the editor's data, the preselected list selected.
    static SheetActionRow Row()
    {
        return {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
                    auto made = boost::make_shared<HeldPlacementSelection>(in.matSize, in.partPmts, in.partInsts,
                                                                           in.intersectPartPmts, in.viewPort);
                    if (in.preSelect)
                        made->SelectPartPmts(in.selectedPartPmts, true);
                    return made;
                },
                {}};
    }

    PartPlacementListPtr selection = boost::make_shared<PartPlacementList>();
    bool shownPropPane = false;
};

} // namespace Quorvant::Testing
