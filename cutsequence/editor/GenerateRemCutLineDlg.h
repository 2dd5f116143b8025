#pragma once
// The remnant-cut-line bar (template 30179) without its window: the side of the sheet where
// the remnant lies (combo 1129), the offset distance (1392) and the step width (1393), and the
// last of its four buttons, passed to the observers (the automatic remnant-cut-line action).
//
//  - Init(side, step) fills the combo with "Remnant from top/bottom/left/right" (15780 to
//    15783) and selects 0 for side 3, 1 for 1, 2 for 4, 3 for 2 (none for another value); the
//    step box gets the step with 2 decimals, no negatives.
//  - The offset box is set to 0 with 3 decimals only when the window is made
//    (OnWindowCreated), so it keeps the user's last value from one use to the next.
//  - GetRemnantPosition maps the entries 0-3 to 3, 1, 4, 2, and gives 0 ("no side") with no
//    entry selected; GetRayDir gives the opposite side (0 stays 0).
//  - Press(cmd): Preview 0, Generate 1, Save Remnant Material 2, Quit Current Action 3; each
//    stores the command and notifies the observers with -1; Quit then hides the bar.
// The window copies every change of its controls here at once (SelectEntry, SetOffsetDistance,
// SetStepWidthValue) and reloads its controls when told (the refresh handler).
#include "basedata/SubjectBase.h"
#include "geometrybase/RectTypes.h"

#include <functional>
#include <vector>

namespace Quorvant {

enum GenerateRemCutLineDlg_Cmd { REMCUTLINE_CMD_NONE = -1, REMCUTLINE_CMD_PREVIEW = 0, REMCUTLINE_CMD_GENERATE = 1,
                                 REMCUTLINE_CMD_SAVE_REMNANT = 2, REMCUTLINE_CMD_QUIT = 3 };

class GenerateRemCutLineDlg : public SubjectBase {
public:
    static constexpr int TemplateID = 30179;
    static constexpr int PositionID = 1129;
    static constexpr int OffsetID = 1392;
    static constexpr int StepID = 1393;
    static constexpr int PreviewID = 1368;
    static constexpr int GenerateID = 1148;
    static constexpr int SaveRemnantID = 1391;
    static constexpr int QuitID = 1085;
    // The combo's texts, in entry order.
    static constexpr int EntryTexts[] = {15780, 15781, 15782, 15783};
    static constexpr int OffsetDigits = 3;
    static constexpr int StepDigits = 2;

    GenerateRemCutLineDlg() = default;
    ~GenerateRemCutLineDlg() override = default;
    GenerateRemCutLineDlg(const GenerateRemCutLineDlg&) = delete;
    GenerateRemCutLineDlg& operator=(const GenerateRemCutLineDlg&) = delete;

    void Init(tagRectSide side, double stepWidth);

    tagRectSide GetRemnantPosition() const;
    tagRectSide GetRayDir() const;
    double GetOffsetDistance() const { return m_offset; }
    int GetStepWidth() const { return static_cast<int>(m_step); }
    GenerateRemCutLineDlg_Cmd GetCmdType() const { return m_cmd; }

    // A button of the bar.
    void Press(GenerateRemCutLineDlg_Cmd cmd);

    // The window's share.
    void OnWindowCreated();
    // The combo's text ids in entry order (empty before Init) and the selected entry (-1).
    std::vector<int> const& Entries() const { return m_entries; }
    int SelectedEntry() const { return m_selected; }
    void SelectEntry(int entry);
    void SetOffsetDistance(double value) { m_offset = value; }
    void SetStepWidthValue(double value) { m_step = value; }
    double GetStepWidthValue() const { return m_step; }
    // Called after Init changed the values, so that the window shows them.
    void SetRefreshHandler(std::function<void()> refresh) { m_refresh = std::move(refresh); }
    // Hides the bar (set by the editor that shows it).
    void SetHideHandler(std::function<void()> hide) { m_hide = std::move(hide); }

private:
    std::vector<int> m_entries;
    int m_selected = -1;
    double m_offset = 0.0;
    double m_step = 0.0;
    GenerateRemCutLineDlg_Cmd m_cmd = REMCUTLINE_CMD_NONE;
    std::function<void()> m_refresh;
    std::function<void()> m_hide;
};

} // namespace Quorvant
