#pragma once
// The micro-joint panel's logic, free of windows: which items the selected micro-joints show,
// with which values and red marks, which command an edit builds, and the moving-mode flag.
//  - DisplayMJData keeps the view and editor, every loop's joint sets, the joints and their
//    points, switches moving mode off and shows the page: "Microjoint Position and Width" with
//    the first point (read-only, red with more than one joint) and the width (red unless all
//    agree); then, unless a selected joint lies on an open loop, the lead-in and lead-out
//    groups with enable (a choice of "Enable" / "Disable"), length and angle (degrees as the
//    model keeps them), each red unless all joints agree; 4 decimals.
//  - ApplyEdit builds, runs and files the command of an edited item (none while refreshing);
//    a width the joints' elements cannot take is refused and nothing is filed. The window
//    side calls Finish with the outcome after the grid's own event: a refusal shows 13262, a
//    filed command repaints the view and shows the page again under the refreshing flag.
//  - The "Adjust MicroJoint Position" button switches moving mode on; it is enabled only
//    while the joints shown lie at one position.
#include "cutfeature/MicroJointList.h"
#include "cutfeature/PatternLoopMicroJointList.h"
#include "cutfeature/editor/StartCutPropertyPage.h"
#include "geometrybase/Point2DList.h"
#include "uilib/EditorData.h"

#include <string>

namespace Quorvant {

class MicroJointPropertyPresenter {
public:
    enum class EditOutcome { None, Filed, Refused };

    explicit MicroJointPropertyPresenter(IStartCutPropertyView& view) : m_view(view) {}

    void DisplayMJData(EditorData const& data, PatternLoopMicroJointListPtr allLoopJoints, MicroJointListPtr joints,
                       boost::shared_ptr<Point2DList> points);

    // groupId: the group of the edited item; itemId: its string id; value: a number item's
    // value; text: a choice item's option.
    EditOutcome ApplyEdit(int groupId, int itemId, double value, std::string const& text);
    void Finish(EditOutcome outcome);
    void Redisplay();

    int IsChangingMJPt() const { return m_moving; }
    void IsChangingMJPt(int moving) { m_moving = moving; }
    // The button: enabled only for shown joints at one position; a press switches moving on.
    bool CanAdjustPosition() const;
    void AdjustPosition();

    // True once a selection has been given (the pane then shows grid and button).
    bool HasSelection() const { return m_pJoints != nullptr; }
    EditorData const& GetEditorData() const { return m_editorData; }
    StartCutPropertyPage const& GetPage() const { return m_page; }
    bool IsRefreshing() const { return m_refreshing; }

private:
    StartCutPropertyPage BuildPage() const;
    bool AnyOnOpenLoop() const;
    StartCutPropertyGroup LeadGroup(int groupId, bool leadIn) const;

    IStartCutPropertyView& m_view;
    EditorData m_editorData;
    PatternLoopMicroJointListPtr m_pAllLoopJoints;
    MicroJointListPtr m_pJoints;
    boost::shared_ptr<Point2DList> m_pPoints;
    StartCutPropertyPage m_page;
    bool m_refreshing = false;
    int m_moving = 0;
};

} // namespace Quorvant
