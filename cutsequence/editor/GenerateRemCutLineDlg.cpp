/*
 * Keeps the remnant bar's values as plain data that can be read without its window. Init loads the
 * combo and the step, the setters take later edits, and the getters turn the selected index into a
 * side through kSides. Press records a button, then tells the observers.
 */
#include "cutsequence/editor/GenerateRemCutLineDlg.h"

#include <iterator>

namespace Quorvant {

namespace {

// Entry i names the side kSides[i].
constexpr tagRectSide kSides[] = {RECT_SIDE_TOP, RECT_SIDE_BOTTOM, RECT_SIDE_LEFT, RECT_SIDE_RIGHT};

} // namespace

void GenerateRemCutLineDlg::Init(tagRectSide side, double stepWidth)
{
    m_entries.assign(std::begin(EntryTexts), std::end(EntryTexts));
    m_selected = -1;
    for (int i = 0; i < static_cast<int>(std::size(kSides)); ++i)
        if (kSides[i] == side)
            m_selected = i;
    m_step = stepWidth < 0 ? 0.0 : stepWidth;
    if (m_refresh)
        m_refresh();
}

tagRectSide GenerateRemCutLineDlg::GetRemnantPosition() const
{
    // SelectEntry checks against m_entries, not against kSides, so the table has its own bound
    // here; -1 also ends in this branch.
    if (m_selected < 0 || m_selected >= static_cast<int>(std::size(kSides)))
        return static_cast<tagRectSide>(0);
    return kSides[m_selected];
}

tagRectSide GenerateRemCutLineDlg::GetRayDir() const
{
    switch (GetRemnantPosition()) {
    case RECT_SIDE_BOTTOM:
        return RECT_SIDE_TOP;
    case RECT_SIDE_TOP:
        return RECT_SIDE_BOTTOM;
    case RECT_SIDE_LEFT:
        return RECT_SIDE_RIGHT;
    case RECT_SIDE_RIGHT:
        return RECT_SIDE_LEFT;
    }
    return static_cast<tagRectSide>(0);
}

void GenerateRemCutLineDlg::Press(GenerateRemCutLineDlg_Cmd cmd)
{
    // Stored first, so that an observer calling GetCmdType during the notification reads this
    // button.
    m_cmd = cmd;
    NotifyAllObserver(-1);
    if (cmd == REMCUTLINE_CMD_QUIT && m_hide)
        m_hide();
}

void GenerateRemCutLineDlg::OnWindowCreated()
{
    m_offset = 0.0;
}

void GenerateRemCutLineDlg::SelectEntry(int entry)
{
    m_selected = entry >= 0 && entry < static_cast<int>(m_entries.size()) ? entry : -1;
}

} // namespace Quorvant
