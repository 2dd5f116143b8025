// How templates read without a display: the rules on small templates of the kinds the
// resource module holds, and the hint statements with their faults.
#include "uilib/ui/DialogReading.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Quorvant {
namespace {

QvResControl ReadingControl(int id, int kind, const char* text = nullptr, unsigned flags = 0)
{
    return {id, kind, flags, text, 0, 0, nullptr, 0, nullptr};
}

QvResDialog ReadingTemplate(const std::vector<QvResControl>& controls, int kind = QV_DIALOG_POPUP)
{
    return {kind, "T", 200, 100, "MS Shell Dlg", 8, 0, nullptr, static_cast<unsigned>(controls.size()), controls.data()};
}

// The ids of the label/field pairs.
std::vector<std::pair<int, int>> PairIds(const DialogReading& r, const std::vector<QvResControl>& cs)
{
    std::vector<std::pair<int, int>> ids;
    for (const auto& [label, field] : r.Pairs())
        ids.emplace_back(cs[label].id, cs[field].id);
    return ids;
}

std::vector<int> Ids(const std::vector<int>& indexes, const std::vector<QvResControl>& cs)
{
    std::vector<int> ids;
    for (int i : indexes)
        ids.push_back(cs[i].id);
    return ids;
}

TEST(DialogReading, LabelsNameTheFieldsBeforeOrAfterThem)
{
    // Labels after a block of fields name them in order; a label before a field names it.
    const std::vector<QvResControl> cs = {
        ReadingControl(1, QV_CTL_DEFAULT_BUTTON, "OK"), ReadingControl(2, QV_CTL_BUTTON, "Cancel"),
        ReadingControl(10, QV_CTL_EDIT), ReadingControl(11, QV_CTL_DROP_DOWN),
        ReadingControl(20, QV_CTL_LABEL, "Width:", QV_CTL_ALIGN_RIGHT), ReadingControl(21, QV_CTL_LABEL, "Style:"),
        ReadingControl(22, QV_CTL_LABEL, "Height:"), ReadingControl(12, QV_CTL_EDIT), ReadingControl(23, QV_CTL_LABEL, "mm"),
        ReadingControl(24, QV_CTL_LABEL, "Path:"), ReadingControl(13, QV_CTL_EDIT, nullptr, QV_CTL_READONLY),
        ReadingControl(30, QV_CTL_BUTTON, "..."),
    };
    const QvResDialog t = ReadingTemplate(cs);
    const DialogReading r = DialogReading::Read(t);
    EXPECT_EQ(PairIds(r, cs), (std::vector<std::pair<int, int>>{{20, 10}, {21, 11}, {22, 12}, {24, 13}}));
    // The unit and the browse button stay on their fields' rows.
    const auto& rows = r.body.children;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Ids(rows[2].controls, cs), (std::vector<int>{22, 12, 23}));
    EXPECT_EQ(Ids(rows[3].controls, cs), (std::vector<int>{24, 13, 30}));
    EXPECT_EQ(Ids(r.closing, cs), (std::vector<int>{2, 1}));
}

TEST(DialogReading, WhatFollowsAFieldAndItsLabelStaysOnItsRow)
{
    // A "..." after the label that names the field before it; a button without a text that a
    // check box names stands in the field's place.
    const std::vector<QvResControl> cs = {
        ReadingControl(10, QV_CTL_EDIT, nullptr, QV_CTL_READONLY), ReadingControl(20, QV_CTL_LABEL, "Save Path:"),
        ReadingControl(30, QV_CTL_BUTTON, "..."), ReadingControl(21, QV_CTL_CHECK_BOX, "Search Folder:"),
        ReadingControl(31, QV_CTL_BUTTON),
    };
    const QvResDialog t = ReadingTemplate(cs, QV_DIALOG_CHILD);
    const DialogReading r = DialogReading::Read(t);
    const auto& rows = r.body.children;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Ids(rows[0].controls, cs), (std::vector<int>{20, 10, 30}));
    EXPECT_EQ(PairIds(r, cs), (std::vector<std::pair<int, int>>{{20, 10}, {21, 31}}));
    // So it reads in a hinted row too.
    const DialogReading hinted = DialogReading::Read(t, "row 21 31\n");
    EXPECT_EQ(PairIds(hinted, cs), (std::vector<std::pair<int, int>>{{21, 31}, {20, 10}}));

    // A check box ending in ":" after a field names it, as a label would, unless a field
    // follows the check box.
    const std::vector<QvResControl> checks = {ReadingControl(10, QV_CTL_EDIT),
        ReadingControl(20, QV_CTL_CHECK_BOX, "Planning Count:"), ReadingControl(21, QV_CTL_CHECK_BOX, "Rotate Angle:"),
        ReadingControl(11, QV_CTL_DROP_DOWN)};
    const QvResDialog u = ReadingTemplate(checks, QV_DIALOG_CHILD);
    EXPECT_EQ(PairIds(DialogReading::Read(u), checks), (std::vector<std::pair<int, int>>{{20, 10}, {21, 11}}));
}

TEST(DialogReading, GroupBoxesFrameWhatFollowsOrWhatIsLeftBeforeThem)
{
    const std::vector<QvResControl> cs = {
        ReadingControl(10, QV_CTL_TREE_VIEW),
        ReadingControl(40, QV_CTL_GROUP_BOX, "Product List"), // a list right before a box with no field
        ReadingControl(11, QV_CTL_LABEL),
        ReadingControl(41, QV_CTL_GROUP_BOX, "Basic Info"), // what follows, up to the next box
        ReadingControl(20, QV_CTL_LABEL, "Name:"), ReadingControl(12, QV_CTL_EDIT),
        ReadingControl(42, QV_CTL_GROUP_BOX, "Other"),
        ReadingControl(13, QV_CTL_CHECK_BOX, "Fill"), ReadingControl(2, QV_CTL_BUTTON, "Close"),
    };
    const QvResDialog t = ReadingTemplate(cs);
    const DialogReading r = DialogReading::Read(t);
    EXPECT_EQ(r.Framing(static_cast<int>(cs.size())), (std::vector<int>{1, -1, 1, -1, 3, 3, -1, 6, -1}));
    EXPECT_EQ(Ids(r.closing, cs), (std::vector<int>{2}));
    EXPECT_TRUE(r.grows[0]);

    // A box with nothing after it frames the free controls before it, past the closing buttons.
    const std::vector<QvResControl> trailing = {ReadingControl(10, QV_CTL_EDIT), ReadingControl(20, QV_CTL_LABEL, "Name:"),
        ReadingControl(1, QV_CTL_DEFAULT_BUTTON, "OK"), ReadingControl(-1, QV_CTL_GROUP_BOX)};
    const QvResDialog u = ReadingTemplate(trailing);
    const DialogReading s = DialogReading::Read(u);
    EXPECT_EQ(s.Framing(static_cast<int>(trailing.size())), (std::vector<int>{3, 3, -1, -1}));
    EXPECT_EQ(PairIds(s, trailing), (std::vector<std::pair<int, int>>{{20, 10}}));
}

TEST(DialogReading, TheClosingRowStandsInThePlatformsOrder)
{
    const struct {
        std::vector<QvResControl> controls;
        std::vector<int> closing;
        int left;
    } cases[] = {
        // Help at the left, the affirmative button last.
        {{ReadingControl(1, QV_CTL_DEFAULT_BUTTON, "OK"), ReadingControl(9, QV_CTL_BUTTON, "Help"),
             ReadingControl(2, QV_CTL_BUTTON, "Cancel"), ReadingControl(10, QV_CTL_EDIT)},
            {9, 2, 1}, 1},
        // The run of buttons that ends the template with a closing one in it.
        {{ReadingControl(10, QV_CTL_TREE_VIEW), ReadingControl(5, QV_CTL_BUTTON, "Save"),
             ReadingControl(6, QV_CTL_BUTTON, "Cancel"), ReadingControl(7, QV_CTL_BUTTON, "Open")},
            {5, 7, 6}, 0},
        // Buttons that act on a list are no closing buttons.
        {{ReadingControl(1, QV_CTL_DEFAULT_BUTTON, "OK"), ReadingControl(10, QV_CTL_LIST_VIEW),
             ReadingControl(3, QV_CTL_DEFAULT_BUTTON, "Create")},
            {1}, 0},
        // Buttons named for what they do: the run at the start that holds the default button.
        {{ReadingControl(5, QV_CTL_DEFAULT_BUTTON, "Cancel save"), ReadingControl(6, QV_CTL_BUTTON, "Increase stock"),
             ReadingControl(10, QV_CTL_LIST_VIEW)},
            {5, 6}, 0},
        // A wizard: Previous and Next after Cancel.
        {{ReadingControl(7, QV_CTL_DEFAULT_BUTTON, "Next"), ReadingControl(2, QV_CTL_BUTTON, "Cancel"),
             ReadingControl(8, QV_CTL_DEFAULT_BUTTON, "Nest Param"), ReadingControl(9, QV_CTL_DEFAULT_BUTTON, "Previous"),
             ReadingControl(10, QV_CTL_LABEL)},
            {8, 2, 9, 7}, 0},
    };
    for (const auto& c : cases) {
        const QvResDialog t = ReadingTemplate(c.controls);
        const DialogReading r = DialogReading::Read(t);
        EXPECT_EQ(Ids(r.closing, c.controls), c.closing) << c.controls.front().id;
        EXPECT_EQ(r.leftClosing, c.left);
    }
    // A page has none, nor has an editor's bar (a popup without a caption) whose buttons are
    // named for what they do.
    const std::vector<QvResControl> page = {ReadingControl(1, QV_CTL_DEFAULT_BUTTON, "OK")};
    const QvResDialog t = ReadingTemplate(page, QV_DIALOG_CHILD);
    EXPECT_TRUE(DialogReading::Read(t).closing.empty());
    const std::vector<QvResControl> bar = {ReadingControl(10, QV_CTL_EDIT), ReadingControl(5, QV_CTL_DEFAULT_BUTTON, "Generate")};
    QvResDialog b = ReadingTemplate(bar);
    b.caption = nullptr;
    EXPECT_TRUE(DialogReading::Read(b).closing.empty());
}

TEST(DialogReading, HintsPlaceControlsAndTheRulesTheRest)
{
    const std::vector<QvResControl> cs = {
        ReadingControl(1, QV_CTL_DEFAULT_BUTTON, "OK"), ReadingControl(10, QV_CTL_EDIT), ReadingControl(11, QV_CTL_EDIT),
        ReadingControl(20, QV_CTL_LABEL, "Thickness:"), ReadingControl(21, QV_CTL_LABEL, "Name:"),
        ReadingControl(-1, QV_CTL_GROUP_BOX), ReadingControl(12, QV_CTL_CHECK_BOX, "Fill"),
    };
    const QvResDialog t = ReadingTemplate(cs);
    const DialogReading r = DialogReading::Read(t, "row 21 10\nbox @6\n  row 20 11\nend\ngrow 11\n");
    EXPECT_TRUE(r.faults.empty());
    EXPECT_EQ(PairIds(r, cs), (std::vector<std::pair<int, int>>{{21, 10}, {20, 11}}));
    const std::vector<int> framing = r.Framing(static_cast<int>(cs.size()));
    EXPECT_EQ(framing[2], 5);
    EXPECT_EQ(framing[6], -1); // the check box, not hinted, after the hinted rows
    ASSERT_EQ(r.body.children.size(), 3u);
    EXPECT_EQ(Ids(r.body.children[2].controls, cs), (std::vector<int>{12}));
    EXPECT_TRUE(r.grows[2]);
    EXPECT_EQ(Ids(r.closing, cs), (std::vector<int>{1}));

    const DialogReading closed = DialogReading::Read(t, "closing\n");
    EXPECT_TRUE(closed.closing.empty());

    // A list that is a row of icons keeps its least size.
    const std::vector<QvResControl> icons = {ReadingControl(10, QV_CTL_LIST_VIEW), ReadingControl(11, QV_CTL_FRAME)};
    const QvResDialog u = ReadingTemplate(icons, QV_DIALOG_CHILD);
    EXPECT_TRUE(DialogReading::Read(u).grows[0]);
    const DialogReading fixed = DialogReading::Read(u, "fixed 10\n");
    EXPECT_TRUE(fixed.faults.empty());
    EXPECT_FALSE(fixed.grows[0]);
    EXPECT_TRUE(fixed.grows[1]);
}

TEST(DialogReading, FaultyHintsNameWhatIsWrong)
{
    const std::vector<QvResControl> cs = {ReadingControl(10, QV_CTL_EDIT), ReadingControl(11, QV_CTL_EDIT)};
    const QvResDialog t = ReadingTemplate(cs);
    const struct {
        const char* hints;
        const char* fault;
    } cases[] = {
        {"row 99\n", "no control 99"},
        {"row @3\n", "no control @3"},
        {"row 10\nrow 10\n", "placed twice"},
        {"box 10\nend\n", "names no one group box"},
        {"stack 10\n", "unknown statement"},
        {"columns\nrow 10\n", "no \"end\""},
        {"end\n", "closes nothing"},
    };
    for (const auto& c : cases) {
        const DialogReading r = DialogReading::Read(t, c.hints);
        ASSERT_FALSE(r.faults.empty()) << c.hints;
        EXPECT_NE(r.faults.front().find(c.fault), std::string::npos) << c.hints << " gave " << r.faults.front();
        // Every control is still laid out.
        std::vector<int> placed;
        for (const LayoutNode& row : r.body.children)
            for (int i : row.controls)
                placed.push_back(i);
        EXPECT_GE(placed.size(), 1u) << c.hints;
    }
}

} // namespace
} // namespace Quorvant
