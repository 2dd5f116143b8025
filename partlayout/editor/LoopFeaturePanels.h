#pragma once
// How the sheet's actions reach the four property panels of the cut-feature editor (start cut
// and leads, tools, micro-joints, corners), which the part editor shares: through the
// cut-feature editor's own link (CutFeaturePanelLink), so a panel that does not exist shows
// nothing and one that should be shown writes the link's event-log warning. Tests install
// recording panels on the link.
#include "cutfeature/PatternLoopStartCutList.h"
#include "expertlib/LeadAssignmentRule.h"
#include "geometrybase/Point2D.h"
#include "uilib/IEditorInfo.h"

#include <vector>

namespace Quorvant {

class LoopFeaturePanels {
public:
    LoopFeaturePanels() = delete;

    // Hides the start-cut panel when it exists and is visible.
    static void HideStartCutPanel();
    // Shows the leads of the start cuts (their points in sheet coordinates) in the start-cut
    // panel, for the commands the panel builds under the editor data; without the panel the
    // link's warning.
    static void DisplayLoopLead(EditorData const& data, PatternLoopStartCutListPtr startCuts,
                                std::vector<Point2D> const& points, LeadAssignmentRulePtr leadRule);
};

} // namespace Quorvant
