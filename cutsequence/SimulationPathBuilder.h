#pragma once
// The machine path that the cutting simulation of a sheet replays, from the corner of the
// material's outer rectangle that the sequencing rule names:
//  - with the rule's software offset, the path of GenerateCutNodeTask (the interference flag
//    of the rule, the lead rule of the parameter configuration the rule belongs to, loaded
//    from the expert library) run by the installed CutPathTaskRunner with the title "Generating
//    Cutting Path". A configuration that cannot be loaded, or has no lead rule, gives the
//    lead rule in force with an event-log warning naming the configuration's id; a task that
//    does not finish gives no path;
//  - otherwise CutNodeManager::CutSequences2CutNodes of the sheet's sequences.
// UI thread only (the task's dialog is modal).
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutNodeList.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/PartLayoutData.h"

namespace Quorvant {

class SimulationPathBuilder {
public:
    // Null when there is no path: no material size or sequencing rule, or the task did not
    // finish.
    static CutNodeListPtr BuildPath(const PartLayoutData& layout, const CutSequenceListPtr& sequences,
                                    const ConfigData& config);
    // The lead rule of the configuration with the id in the expert library; null when it
    // cannot be loaded or has none.
    static LeadAssignmentRulePtr LoadLeadRule(int64_t configId);
};

} // namespace Quorvant
