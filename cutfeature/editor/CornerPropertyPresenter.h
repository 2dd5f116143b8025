#pragma once
// The corner panel's logic, free of windows: the page it shows, its two modes and the command
// an edit builds.
//  - Both displays show one group "Corner Feature Information" with "Type" (a choice of every
//    corner kind's name) and "Value" (4 decimals).
//  - Add mode (DisplayCornerData with a kind and a value): an edit only stores the new kind or
//    value, which GetCornerType / GetCornerVal give to the add action.
//  - Edit mode (DisplayCornerData with the corners): the first corner's kind and value; with
//    corners of several kinds the kind is red and the value disabled; with one kind, several
//    corners and different values the value is red. A kind change builds a corner of the new
//    kind with the value shown for every corner, a value change a copy with the new value; the
//    new corners must fit their loops, else the edit is refused and nothing changes. Otherwise
//    one ModifyCornerOnPatternLoopCommand is filed and the new corners become the shown ones.
//  - The window side calls Finish with the outcome after the grid's own event: a refusal shows
//    13277, a filed command repaints the view and shows the page again under the refreshing
//    flag.
#include "cutfeature/CornerList.h"
#include "cutfeature/PatternLoopCornerList.h"
#include "cutfeature/editor/StartCutPropertyPage.h"
#include "uilib/EditorData.h"

#include <string>

namespace Quorvant {

class CornerPropertyPresenter {
public:
    enum class EditOutcome { None, Filed, Refused };

    explicit CornerPropertyPresenter(IStartCutPropertyView& view) : m_view(view) {}

    void DisplayCornerData(tagCornerType type, double value);
    void DisplayCornerData(EditorData const& data, PatternLoopCornerListPtr allCorners, CornerListPtr corners);

    // groupId: the group of the edited item; itemId: its string id; value: the value item's
    // value as the grid shows it (also for a kind change, which gives it every corner); text:
    // a choice item's option.
    EditOutcome ApplyEdit(int groupId, int itemId, double value, std::string const& text);
    void Finish(EditOutcome outcome);

    tagCornerType GetCornerType() const { return m_addType; }
    double GetCornerVal() const { return m_addValue; }
    // 1 add mode, 0 edit mode.
    int GetMode() const { return m_mode; }
    CornerListPtr GetShownCorners() const { return m_pCorners; }
    EditorData const& GetEditorData() const { return m_editorData; }
    StartCutPropertyPage const& GetPage() const { return m_page; }
    bool IsRefreshing() const { return m_refreshing; }

private:
    StartCutPropertyPage BuildPage(tagCornerType type, double value) const;
    EditOutcome ApplyAddEdit(StartCutPropertyItem const& item, double value, std::string const& text);
    EditOutcome ApplyCornerEdit(int itemId, double value, std::string const& text);
    void Redisplay();

    IStartCutPropertyView& m_view;
    EditorData m_editorData;
    int m_mode = 1;
    tagCornerType m_addType = CORNER_NONE;
    double m_addValue = 0.0;
    PatternLoopCornerListPtr m_pAllCorners;
    CornerListPtr m_pCorners;
    StartCutPropertyPage m_page;
    bool m_refreshing = false;
};

} // namespace Quorvant
