#pragma once
// The tool panel as the tool-editing action and the sheet layout editor see it: shows the
// tools and start cuts of the selected loops (index i of both lists belongs to one loop) with
// the lead and tool rules and the machine's condition types; the view and editor given are
// kept for the commands the panel builds. Shows the pane.
#include "cutfeature/PatternLoopStartCutList.h"
#include "cutfeature/PatternLoopToolList.h"
#include "cutfeature/editor/ICutFeaturePanel.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ToolAssignmentRule.h"
#include "machinelib/ConditionTypeList.h"

namespace Quorvant {

class ILoopToolPanel : public virtual ICutFeaturePanel {
public:
    virtual void DisplayLoopToolInfo(EditorData const& data, PatternLoopToolListPtr tools,
                                     PatternLoopStartCutListPtr startCuts, LeadAssignmentRulePtr leadRule,
                                     ToolAssignmentRulePtr toolRule, ConditionTypeListPtr conditionTypes) = 0;
};

} // namespace Quorvant
