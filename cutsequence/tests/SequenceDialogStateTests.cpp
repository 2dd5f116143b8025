// The state of the sequence dialogs: the remnant bar's side table, step and offset, its
// buttons and observers; the insert-position and sort boxes.
#include "basedata/ObserverBase.h"
#include "cutsequence/editor/GenerateRemCutLineDlg.h"
#include "cutsequence/editor/InsertPosDlg.h"
#include "cutsequence/editor/SeqSortDlg.h"

#include <gtest/gtest.h>

namespace Quorvant {
namespace {

// Each row gives a side, the entry selected for it and the ray direction: side 3 selects entry 0
// with direction 1. Sides 0 and 5 have no entry and must give -1, position 0 and direction 0.
TEST(GenerateRemCutLineDlgTest, SidesMapToEntriesAndBack)
{
    struct Case {
        int side;
        int entry;
        int rayDir;
    };
    // One dialog serves all rows in turn. Side 0 follows side 2, so Init must also clear the entry
    // 3 that was selected before.
    GenerateRemCutLineDlg dlg;
    for (Case const& c : {Case{3, 0, 1}, Case{1, 1, 3}, Case{4, 2, 2}, Case{2, 3, 4}, Case{0, -1, 0}, Case{5, -1, 0}}) {
        SCOPED_TRACE(c.side);
        dlg.Init(static_cast<tagRectSide>(c.side), 10.0);
        EXPECT_EQ(dlg.Entries(), (std::vector<int>{15780, 15781, 15782, 15783}));
        EXPECT_EQ(dlg.SelectedEntry(), c.entry);
        EXPECT_EQ(dlg.GetRemnantPosition(), c.entry == -1 ? 0 : c.side);
        EXPECT_EQ(dlg.GetRayDir(), c.rayDir);
    }
}

TEST(GenerateRemCutLineDlgTest, StepTruncatesAndOffsetKeepsItsValue)
{
    GenerateRemCutLineDlg dlg;
    int refreshes = 0;
    dlg.SetRefreshHandler([&] { ++refreshes; });
    dlg.OnWindowCreated();
    dlg.Init(RECT_SIDE_LEFT, 5.0);
    // Creating the window and the first Init together cause one refresh, not two.
    EXPECT_EQ(refreshes, 1);
    dlg.SetStepWidthValue(12.75);
    // 12.75 becomes 12, where rounding would give 13.
    EXPECT_EQ(dlg.GetStepWidth(), 12);
    dlg.SetOffsetDistance(4.125);
    // A second Init replaces the step, 7.5 cut to 7, but leaves the offset of 4.125 alone.
    dlg.Init(RECT_SIDE_TOP, 7.5);
    EXPECT_DOUBLE_EQ(dlg.GetOffsetDistance(), 4.125);
    EXPECT_EQ(dlg.GetStepWidth(), 7);
    EXPECT_EQ(dlg.GetCmdType(), REMCUTLINE_CMD_NONE);
}

// Notes the command and the hidden flag inside Update, because after Press has returned the order
// of notice and hiding can no longer be seen. It holds references, so the dialog and the flag must
// outlive it.
class CommandRecorder : public ObserverBase {
public:
    explicit CommandRecorder(GenerateRemCutLineDlg& dlg, const bool& hidden) : m_dlg(dlg), m_hidden(hidden) {}
    void Update(int event) override
    {
        events.push_back(event);
        commands.push_back(m_dlg.GetCmdType());
        hiddenAtNotice.push_back(m_hidden);
    }
    std::vector<int> events;
    std::vector<int> commands;
    std::vector<bool> hiddenAtNotice;

private:
    GenerateRemCutLineDlg& m_dlg;
    const bool& m_hidden;
};

TEST(GenerateRemCutLineDlgTest, ButtonsNotifyAndQuitHidesAfterwards)
{
    GenerateRemCutLineDlg dlg;
    bool hidden = false;
    dlg.SetHideHandler([&] { hidden = true; });
    CommandRecorder recorder(dlg, hidden);
    dlg.AddObserver(&recorder);
    for (GenerateRemCutLineDlg_Cmd cmd : {REMCUTLINE_CMD_PREVIEW, REMCUTLINE_CMD_GENERATE, REMCUTLINE_CMD_SAVE_REMNANT})
        dlg.Press(cmd);
    EXPECT_FALSE(hidden);
    dlg.Press(REMCUTLINE_CMD_QUIT);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(recorder.events, std::vector<int>(4, -1));
    EXPECT_EQ(recorder.commands, (std::vector<int>{0, 1, 2, 3}));
    // The last false belongs to quit: observers are told first and the bar is hidden after that.
    EXPECT_EQ(recorder.hiddenAtNotice, (std::vector<bool>{false, false, false, false}));
    // The recorder is destroyed before the dialog, so it is taken off first and leaves no dangling
    // pointer behind.
    dlg.RemoveObserver(recorder.GetID());
}

TEST(InsertPosDlgTest, StartsTickedThenKeepsTheLastState)
{
    InsertPosDlg dlg;
    EXPECT_EQ(dlg.IsInsertBehind(), 1);
    dlg.SetInsertBehind(0);
    EXPECT_EQ(dlg.IsInsertBehind(), 0);
}

TEST(SeqSortDlgTest, CancelKeepsTheStoredValue)
{
    SeqSortDlg dlg;
    EXPECT_EQ(dlg.IsSortFromStart(), 0);
    dlg.Close(true, 1);
    EXPECT_EQ(dlg.IsSortFromStart(), 1);
    // Closing with false ignores the 0 passed along, so the 1 stored before stays.
    dlg.Close(false, 0);
    EXPECT_EQ(dlg.IsSortFromStart(), 1);
}

} // namespace
} // namespace Quorvant
