#pragma once
// How the sheet's actions reach the four property panels of the cut-feature editor (start cut
// and leads, tools, micro-joints, corners), which the part editor shares: through the
// cut-feature editor's own link (CutFeaturePanelLink), so a panel that does not exist shows
// nothing and one that should be shown writes the link's event-log warning. Tests install
// recording panels on the link.
#include "cutfeature/CornerList.h"
#include "cutfeature/MicroJointList.h"
#include "cutfeature/PatternLoopCornerList.h"
#include "cutfeature/PatternLoopMicroJointList.h"
#include "cutfeature/PatternLoopStartCutList.h"
#include "cutfeature/PatternLoopToolList.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ToolAssignmentRule.h"
#include "geometrybase/Point2D.h"
#include "geometrybase/Point2DList.h"
#include "machinelib/ConditionTypeList.h"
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

    // The tool panel: the tools and start cuts of the listed loops (index for index).
    static void DisplayLoopToolInfo(EditorData const& data, PatternLoopToolListPtr tools,
                                    PatternLoopStartCutListPtr startCuts, LeadAssignmentRulePtr leadRule,
                                    ToolAssignmentRulePtr toolRule, ConditionTypeListPtr conditionTypes);
    static void HideToolPanel();

    // The micro-joint panel: the joints at their points, every loop's joint set for its edits;
    // its moving-mode flag (0 without a panel).
    static void DisplayMJData(EditorData const& data, PatternLoopMicroJointListPtr allLoopJoints,
                              MicroJointListPtr joints, boost::shared_ptr<Point2DList> points);
    static void HideMicroJointPanel();
    static int IsChangingMJPt();
    static void IsChangingMJPt(int moving);

    // The corner panel: the kind and value for new corners (0 and 0.0 without a panel, after
    // the warning), the display of given corners.
    static void GetCornerTypeAndVal(tagCornerType& type, double& value);
    static void DisplayCornerData(EditorData const& data, PatternLoopCornerListPtr allCorners, CornerListPtr corners);
    static void HideCornerPanel();
};

} // namespace Quorvant
