#pragma once
// A change of cutting features on the loops of a sheet's placements as one undoable command:
// the feature-state command of a part (the state before and after of every tracked tool,
// start cut, joint list and corner list, written back into the same objects), with the sheet
// kept in step after each write: the start-cut caches of the placements refreshed and every
// placement marked modified, so that the sheet is saved.
#include "cutfeature/editor/ResetFeaturesOnPartCommand.h"
#include "partlayout/model/PartPlacementList.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class SheetFeatureStateCommand : public ResetFeaturesOnPartCommand {
public:
    // The placements whose features are tracked (the sheet's list).
    SheetFeatureStateCommand(std::string name, EditorData editorData, PartPlacementListPtr partPmts);

    // A command that tracks the start cut of every loop of the placements (each CAM data set
    // once), for a change to be made and then Finish.
    static boost::shared_ptr<SheetFeatureStateCommand> TrackStartCuts(std::string name, EditorData editorData,
                                                                      PartPlacementListPtr partPmts);

    PartPlacementListPtr GetPartPmts() const { return m_pPartPmts; }

protected:
    void AfterWrite() override;

private:
    PartPlacementListPtr m_pPartPmts;
};

using SheetFeatureStateCommandPtr = boost::shared_ptr<SheetFeatureStateCommand>;

} // namespace Quorvant
