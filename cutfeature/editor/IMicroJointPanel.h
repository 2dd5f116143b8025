#pragma once
// The micro-joint panel as the micro-joint actions and the sheet layout editor see it: shows
// the selected joints (the view and editor, every loop's joint set, the joints and their
// points are kept for the edits the panel builds) and shows the pane; the moving-mode flag
// that its "Adjust MicroJoint Position" button switches on and an edit action reads.
#include "cutfeature/MicroJointList.h"
#include "cutfeature/PatternLoopMicroJointList.h"
#include "cutfeature/editor/ICutFeaturePanel.h"
#include "geometrybase/Point2DList.h"

namespace Quorvant {

class IMicroJointPanel : public virtual ICutFeaturePanel {
public:
    virtual void DisplayMJData(EditorData const& data, PatternLoopMicroJointListPtr allLoopJoints,
                               MicroJointListPtr joints, boost::shared_ptr<Point2DList> points) = 0;
    // 1 while the next click in the view places the selected joint.
    virtual int IsChangingMJPt() const = 0;
    virtual void IsChangingMJPt(int moving) = 0;
};

} // namespace Quorvant
