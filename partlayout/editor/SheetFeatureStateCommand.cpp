/*
 * Builds a feature-state command over the start cuts of a sheet's loops, and after a write of
 * their state refreshes the placements' cached data and marks them modified.
 */
#include "partlayout/editor/SheetFeatureStateCommand.h"

#include "cutfeature/PatternLoopCutFeatureList.h"
#include "partlayout/calc/PartPmtManager.h"

#include <boost/make_shared.hpp>

#include <set>

namespace Quorvant {

SheetFeatureStateCommand::SheetFeatureStateCommand(std::string name, EditorData editorData,
                                                   PartPlacementListPtr partPmts)
    : ResetFeaturesOnPartCommand(std::move(name), std::move(editorData)), m_pPartPmts(std::move(partPmts))
{
}

SheetFeatureStateCommandPtr SheetFeatureStateCommand::TrackStartCuts(std::string name, EditorData editorData,
                                                                    PartPlacementListPtr partPmts)
{
    // partPmts is copied here, not moved, because the loop below still reads it.
    auto command = boost::make_shared<SheetFeatureStateCommand>(std::move(name), std::move(editorData), partPmts);
    std::set<const PartCamData*> seen;
    // A null list is replaced by an empty one, so the caller still gets a command, one that tracks
    // no start cuts.
    for (const PartPlacementPtr& partPmt : partPmts ? *partPmts : PartPlacementList()) {
        // Placements may share one CAM data object, and the set of raw pointers lets each object
        // through once: three placements on the same data give one pass over its features.
        const PartCamDataPtr cam = partPmt ? partPmt->GetCamData() : PartCamDataPtr();
        if (!cam || !seen.insert(cam.get()).second || !cam->GetLoopFeatureList())
            continue;
        for (const PatternLoopCutFeaturePtr& feature : *cam->GetLoopFeatureList())
            if (feature)
                command->Track(feature->GetLoopStartCutData());
    }
    return command;
}

void SheetFeatureStateCommand::AfterWrite()
{
    if (!m_pPartPmts)
        return;
    PartPmtManager::UpdateCacheData(m_pPartPmts);
    for (const PartPlacementPtr& partPmt : *m_pPartPmts)
        if (partPmt)
            partPmt->SetModified(1);
}

} // namespace Quorvant
