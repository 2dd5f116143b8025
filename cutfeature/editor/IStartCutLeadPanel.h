#pragma once
// The start-cut panel as the lead-editing action sees it: shows the leads and end cut of the
// selected start cuts (the view and editor, the start cuts, their points and the lead rule
// are kept for the edits the panel builds) and shows the pane.
#include "cutfeature/PatternLoopStartCutList.h"
#include "cutfeature/editor/ICutFeaturePanel.h"
#include "expertlib/LeadAssignmentRule.h"
#include "geometrybase/Point2D.h"

#include <vector>

namespace Quorvant {

class IStartCutLeadPanel : public virtual ICutFeaturePanel {
public:
    virtual void DisplayLoopLead(EditorData const& data, PatternLoopStartCutListPtr startCuts,
                                 std::vector<Point2D> const& points, LeadAssignmentRulePtr leadRule) = 0;
};

} // namespace Quorvant
