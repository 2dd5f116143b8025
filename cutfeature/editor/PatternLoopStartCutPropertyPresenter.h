#pragma once
// The start-cut panel's logic, free of windows: which items the selected start cuts show,
// with which values, red marks and enabled states, and which command an edit builds.
//  - DisplayLoopLead keeps the view and editor, the start cuts, their points and the lead rule,
//    and shows the page: the start point (red with more than one start cut), the over-cut when
//    all points are geometry or all corner points (red unless all agree), and, when the points
//    are all of one of those kinds and no cut side is 2, the lead-in and lead-out groups: the
//    lead type (disabled with corner points, red unless all leads are of one kind) and the
//    value items of the first lead's kind (angles in degrees; disabled when the kinds differ;
//    red when the values differ; with corner points the lead-out values are disabled while
//    any over-cut exceeds 0.0001).
//  - ApplyEdit builds, runs and files the command of an edited item (none while refreshing or
//    for an item that is not acted on); Redisplay repaints the view and shows the page again
//    under the refreshing flag. The window side calls Redisplay after the grid's own event.
#include "cutfeature/PatternLoopStartCutList.h"
#include "cutfeature/editor/StartCutPropertyPage.h"
#include "expertlib/LeadAssignmentRule.h"
#include "geometrybase/Point2D.h"
#include "uilib/EditorData.h"

#include <vector>

namespace Quorvant {

class PatternLoopStartCutPropertyPresenter {
public:
    explicit PatternLoopStartCutPropertyPresenter(IStartCutPropertyView& view) : m_view(view) {}

    void DisplayLoopLead(EditorData const& data, PatternLoopStartCutListPtr startCuts, std::vector<Point2D> points,
                         LeadAssignmentRulePtr leadRule);

    // groupId: the group of the edited item; itemId: its string id; value: a number item's
    // value as shown (degrees for angles); text: a choice item's option. True when a command
    // was built.
    bool ApplyEdit(int groupId, int itemId, double value, std::string const& text);
    void Redisplay();

    EditorData const& GetEditorData() const { return m_editorData; }
    StartCutPropertyPage const& GetPage() const { return m_page; }
    bool IsRefreshing() const { return m_refreshing; }

private:
    StartCutPropertyPage BuildPage() const;
    StartCutPropertyGroup LeadGroup(int groupId, bool leadIn, bool cornerPoints, bool anyOverCut) const;

    IStartCutPropertyView& m_view;
    EditorData m_editorData;
    PatternLoopStartCutListPtr m_pStartCuts;
    std::vector<Point2D> m_points;
    LeadAssignmentRulePtr m_pLeadRule;
    StartCutPropertyPage m_page;
    bool m_refreshing = false;
};

} // namespace Quorvant
