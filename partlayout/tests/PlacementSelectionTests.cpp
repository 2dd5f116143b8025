// The placement selection on the editor harness: picking with the rectangle cache and the
// property pane, "Auto-Select Same Parts", the keys (delete, nudge, push, rotate, copy and
// paste, handing over to moving and rotating), the notices after every key, undo.
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "basedata/DataText.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/IPartPmtPropPane.h"
#include "partlayout/editor/MovePartPlacementAction.h"
#include "partlayout/editor/RotatePartPlacementAction.h"
#include "partlayout/editor/SelectPartPlacementAction.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "uilib/CommandList.h"
#include "uilib/UiMessages.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;
using Way = SheetMessage::Way;

// Stands in for the real pane and records what reaches it. ShowPane and HidePane move visible as a
// pane would, and tests also set visible directly to begin with an open pane without raising
// shows.
class RecordingPropPane : public IPartPmtPropPane {
public:
    bool IsPaneVisible() const override { return visible; }
    void ShowPane() override
    {
        ++shows;
        visible = true;
    }
    void HidePane() override
    {
        ++hides;
        visible = false;
    }
    void DisplayPartPmt(PartPlacementListPtr partPmts, PartInstanceListPtr, boost::shared_ptr<GlViewPort>) override
    {
        // Copies the pointers out at the time of the call, since the selection list may change
        // later; a null list is recorded as an empty entry.
        shown.push_back(partPmts ? std::vector<PartPlacementPtr>(partPmts->begin(), partPmts->end())
                                 : std::vector<PartPlacementPtr>());
    }
    void UpdatePmtProp() override { ++updates; }

    bool visible = false;
    int shows = 0;
    int hides = 0;
    int updates = 0;
    std::vector<std::vector<PartPlacementPtr>> shown;
};

PartPlacementListPtr ListOf(std::vector<PartPlacementPtr> const& partPmts)
{
    auto list = boost::make_shared<PartPlacementList>();
    list->insert(list->end(), partPmts.begin(), partPmts.end());
    return list;
}

// 107 and 109 are the key codes of + and - on the numeric keypad, not the character codes of '+'
// and '-', which are 43 and 45.
constexpr unsigned kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kDel = 46, kPlus = 107, kMinus = 109;

class PlacementSelection : public ::testing::Test {
protected:
    PlacementSelection()
    {
        r = h.Sheet().Place(SheetPart::R, Point2D(100, 100));  // (100..200, 100..140)
        s = h.Sheet().Place(SheetPart::S, Point2D(300, 100));  // (300..310, 100..110)
        p = h.Sheet().Place(SheetPart::P, Point2D(500, 200));  // (500..700, 200..300)
        r2 = h.Sheet().Place(SheetPart::R, Point2D(100, 300)); // (100..200, 300..340)
        h.ResetSheetData();
        h.SheetEdit().IsCheckIntersection(0);
        h.SheetEdit().IsEnableDistDetect(0);
        // Started last, when all four placements are on the sheet and the checks are off; the
        // first test expects the rectangle cache to hold four boxes before any pick.
        editor.SetEditAction(SELECT_PARTPMT);
        select = boost::dynamic_pointer_cast<SelectPartPlacementAction>(editor.GetActionObject());
    }

    // Fetched from the action on each call, because an action can take over another list object,
    // as the last test shows; a stored reference could go stale.
    PartPlacementList& Selected() { return *select->GetSelectedPartPmts(); }
    // The rectangle cache holds every placement's current box, and nothing else.
    void ExpectCacheCurrent()
    {
        // Equal sizes and every placement found by its ID together rule out leftover boxes of
        // deleted placements. A failed ASSERT leaves only this function, and the calling test goes
        // on.
        auto const& cache = select->GetRectCache();
        EXPECT_EQ(cache.size(), editor.GetPartPmts()->size());
        for (PartPlacementPtr const& partPmt : *editor.GetPartPmts()) {
            auto it = cache.find(partPmt->GetID());
            ASSERT_NE(it, cache.end());
            Rect2D const box = partPmt->GetRectBox();
            EXPECT_NEAR(it->second.GetXMin(), box.GetXMin(), 1e-9);
            EXPECT_NEAR(it->second.GetYMax(), box.GetYMax(), 1e-9);
        }
    }
    void Select(std::vector<PartPlacementPtr> const& partPmts)
    {
        select->SelectPartPmts(ListOf(partPmts), false);
    }

    EditorHarness h;
    PartLayoutEditor& editor = h.Editor();
    std::shared_ptr<RecordingPropPane> pane = std::make_shared<RecordingPropPane>();
    // Set up with the other members, before the constructor body starts the select action, and
    // destroyed before pane and h.
    PartPmtPropPane::Scoped paneScope{pane};
    PartPlacementPtr r, s, p, r2;
    boost::shared_ptr<SelectPartPlacementAction> select;
};

TEST_F(PlacementSelection, PicksTheNearestAndShowsTheSelectionInThePane)
{
    ASSERT_TRUE(select);
    EXPECT_EQ(select->GetRectCache().size(), 4u);
    h.Move(120, 300); // on the way there the hover candidate follows
    EXPECT_EQ(h.LastPrompt(), SelectPartPlacementAction::SelectPrompt);
    // p's nearest corner (700, 200) is 290 away in x and 180 in y, while the others are at least
    // 680 away in x. The pane has one entry afterwards, so the hover candidate of the move was not
    // shown in it.
    h.Pick({990, 20}); // far from everything: the nearest
    EXPECT_EQ(IdsInOrder(Selected()), std::vector<int64_t>{p->GetID()});
    ASSERT_EQ(pane->shown.size(), 1u);
    EXPECT_EQ(pane->shown.back(), std::vector<PartPlacementPtr>{p});

    h.Pick({150, 120}, true);
    h.Pick({150, 120}, true); // a selected one again: still once
    EXPECT_EQ(IdsInOrder(Selected()), (std::vector<int64_t>{p->GetID(), r->GetID()}));
    h.Pick({350, 150}, {50, 50}); // a box from bottom right... top left, without Ctrl: replaces
    EXPECT_EQ(IdsInOrder(Selected()), (std::vector<int64_t>{r->GetID(), s->GetID()}));

    // A box over nothing empties the selection and leaves the pane as it was.
    size_t const shownBefore = pane->shown.size();
    // Unlike a click, a box does not fall back on the nearest placement.
    h.Pick({900, 450}, {950, 480});
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(pane->shown.size(), shownBefore);
}

TEST_F(PlacementSelection, AutoSelectSameAddsEveryPlacementOfThePartOnce)
{
    RecordingBar* bar = h.Bar(SheetBarKind::SelectPartOrLoop);
    ASSERT_TRUE(bar);
    bar->autoSelectSame = 1;
    // The click hits r, and r2 comes along as the other placement of the same part. The Ctrl pick
    // after it adds s and has to leave these two listed once.
    h.Pick({150, 120});
    EXPECT_EQ(IdsInOrder(Selected()), (std::vector<int64_t>{r->GetID(), r2->GetID()}));
    h.Pick({305, 105}, true);
    EXPECT_EQ(IdsInOrder(Selected()), (std::vector<int64_t>{r->GetID(), r2->GetID(), s->GetID()}));
}

TEST_F(PlacementSelection, DeleteIsOneCommandThatEmptiesTheSelectionAndHidesThePane)
{
    h.Key(kDel);
    EXPECT_TRUE(h.Undos().empty()) << "nothing selected: nothing happens";
    pane->visible = true;
    Select({r, s});
    h.Key(kDel);
    // Each removal fills the gap with the last entry: r, s, p, r2 becomes r2, s, p without r and
    // then r2, p without s.
    EXPECT_EQ(IdsInOrder(*editor.GetPartPmts()), (std::vector<int64_t>{r2->GetID(), p->GetID()}));
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(pane->visible);
    ASSERT_EQ(h.Undos().size(), 1u);
    h.Undo();
    EXPECT_EQ(editor.GetPartPmts()->size(), 4u);
    EXPECT_TRUE(Selected().empty()) << "undo empties the selection";
    EXPECT_EQ(select->GetRectCache().size(), 4u);
}

TEST_F(PlacementSelection, NudgeAndKeyboardRotationAreUndoableCommands)
{
    h.SheetEdit().SetMoveStep(10);
    h.SheetEdit().SetRotateStep(90);
    pane->visible = true;
    Select({r});
    struct Case {
        unsigned key;
        double dx, dy;
    };
    for (Case c : {Case{kRight, 10, 0}, Case{kLeft, -10, 0}, Case{kUp, 0, 10}, Case{kDown, 0, -10}}) {
        Rect2D const before = r->GetRectBox();
        // The second argument is Ctrl: with it an arrow moves by the move step, without it the
        // arrow pushes until something is in the way, as in the next test.
        h.Key(c.key, true);
        Rect2D const after = r->GetRectBox();
        EXPECT_NEAR(after.GetXMin() - before.GetXMin(), c.dx, 1e-9) << c.key;
        EXPECT_NEAR(after.GetYMin() - before.GetYMin(), c.dy, 1e-9) << c.key;
        ASSERT_FALSE(h.Undos().empty());
        EXPECT_EQ(h.Undos().back()->GetCommandName(), DataText::TranslateString(14550));
        ExpectCacheCurrent();
    }
    EXPECT_EQ(pane->updates, 4) << "one placement selected, pane visible: refreshed";
    h.Undo();
    h.Undo();
    h.Undo();
    h.Undo();
    EXPECT_NEAR(r->GetRectBox().GetXMin(), 100, 1e-9);
    EXPECT_NEAR(r->GetRectBox().GetYMin(), 100, 1e-9);

    // + turns r and s clockwise by 90 degrees about the centre of their common box.
    Select({r, s}); // box (100..310, 100..140), centre (205, 120)
    h.Key(kPlus);
    EXPECT_EQ(h.Undos().back()->GetCommandName(), DataText::TranslateString(14556));
    // A clockwise quarter turn takes (x, y) to (205 + (y - 120), 120 - (x - 205)). So x runs from
    // 205 - 20 = 185 to 205 + 20 = 225, and y from 120 + 5 = 125 to 120 + 105 = 225.
    Rect2D const turned = r->GetRectBox(); // r's box (100..200, 100..140) turned about (205, 120)
    EXPECT_NEAR(turned.GetXMin(), 185, 1e-6);
    EXPECT_NEAR(turned.GetXMax(), 225, 1e-6);
    EXPECT_NEAR(turned.GetYMin(), 125, 1e-6);
    EXPECT_NEAR(turned.GetYMax(), 225, 1e-6);
    ExpectCacheCurrent();
    // The common box turned by 90 degrees about its own centre keeps that centre, so the opposite
    // key turns about (205, 120) again and brings r back.
    h.Key(kMinus);
    EXPECT_NEAR(r->GetRectBox().GetXMin(), 100, 1e-6);
    EXPECT_NEAR(r->GetRectBox().GetYMax(), 140, 1e-6);
}

TEST_F(PlacementSelection, ArrowsPushUntilTheNeighbourAndUndoAsMovePart)
{
    h.SheetEdit().SetPartDistance(5);
    h.SheetEdit().SetSheetMargin(8);
    Select({r});
    h.Key(kRight); // s at 300 lies in r's way
    // s starts at 300 and the part distance is 5, so r's right edge stops at 295.
    EXPECT_NEAR(r->GetRectBox().GetXMax(), 295, 1e-3);
    ExpectCacheCurrent();
    ASSERT_EQ(h.Undos().size(), 1u);
    EXPECT_EQ(h.Undos()[0]->GetCommandName(), DataText::TranslateString(14550));
    h.Undo();

    // Two placements pushed left: the one reaching furthest left (r) goes first, and s then
    // stops at the moved r, not at r's old place; one command for both.
    Select({s, r});
    h.Key(kLeft);
    EXPECT_NEAR(r->GetRectBox().GetXMin(), 8, 1e-3);
    EXPECT_NEAR(s->GetRectBox().GetXMin(), r->GetRectBox().GetXMax() + 5, 1e-3);
    EXPECT_EQ(h.Undos().size(), 1u);
    h.Undo();
    EXPECT_NEAR(r->GetRectBox().GetXMin(), 100, 1e-9);
    EXPECT_NEAR(s->GetRectBox().GetXMin(), 300, 1e-9);
}

TEST_F(PlacementSelection, CopyAndPastePutsCopiesWhereThePointerCarriedThem)
{
    Select({s});
    h.Key('C', true);
    EXPECT_EQ(IdsInOrder(*select->GetCopiedPartPmts()), std::vector<int64_t>{s->GetID()});
    pane->visible = true;
    h.Key('V', true);
    EXPECT_TRUE(select->IsCarryingCopies());
    EXPECT_FALSE(pane->visible);
    h.Move(805, 405);
    h.Messenger().Clear();
    // The press alone drops the copies; the release follows further down. The one copy is centred
    // on the pointer, so s's 10 by 10 box lands at (800..810, 400..410).
    h.Down(805, 405);
    EXPECT_FALSE(select->IsCarryingCopies());
    ASSERT_EQ(editor.GetPartPmts()->size(), 5u);
    PartPlacementPtr const copy = editor.GetPartPmts()->back();
    EXPECT_NE(copy->GetID(), s->GetID());
    EXPECT_NEAR(copy->GetRectBox().GetCenterPt().X(), 805, 1e-9);
    EXPECT_NEAR(copy->GetRectBox().GetCenterPt().Y(), 405, 1e-9);
    EXPECT_EQ(IdsInOrder(Selected()), std::vector<int64_t>{copy->GetID()});
    EXPECT_EQ(h.Messenger().Numbers(), (std::vector<int>{14990, 14991, 14993}));
    ASSERT_EQ(h.Undos().size(), 1u);
    ExpectCacheCurrent();

    // Completes the click before the next paste, whose copies come from the list filled by the one
    // Ctrl+C.
    h.Up(805, 405);
    h.Key('V', true); // the copy list stays: new copies of s
    h.Move(50, 450);
    h.Down(50, 450);
    EXPECT_EQ(editor.GetPartPmts()->size(), 6u);
    // Each paste was its own command. The cache has to lose the boxes of both copies too.
    h.Undo();
    h.Undo();
    EXPECT_EQ(editor.GetPartPmts()->size(), 4u);
    ExpectCacheCurrent();
}

TEST_F(PlacementSelection, KeysThatNeedASelectionWarnOrHandItOver)
{
    struct Case {
        unsigned key;
        int text;
    };
    // Nothing is selected yet, so each key brings one message box and the select action stays
    // current. With a selection, the same Q and W hand it over to moving and to rotating.
    for (Case c : {Case{'C', 14611}, Case{'Q', 14631}, Case{'W', 14622}}) {
        h.Messages().Clear();
        h.Key(c.key, true);
        // (The first look at the Ctrl key in a process may warn that no program runs.)
        std::vector<MessageRequest> boxes;
        for (MessageRequest const& m : h.Messages().Messages())
            if (m.caption == DataText::TranslateString(SheetMessageBox::ProductTitle))
                boxes.push_back(m);
        ASSERT_EQ(boxes.size(), 1u) << c.text;
        EXPECT_EQ(boxes[0].text, DataText::TranslateString(c.text));
        EXPECT_EQ(editor.GetActionObject(), select);
    }
    Select({r});
    h.Key('Q', true);
    auto move = boost::dynamic_pointer_cast<MovePartPlacementAction>(editor.GetActionObject());
    ASSERT_TRUE(move);
    EXPECT_EQ(IdsInOrder(*move->GetSelectedPartPmts()), std::vector<int64_t>{r->GetID()});

    editor.SetEditAction(SELECT_PARTPMT);
    // Read from the editor again: select still refers to the action started by the constructor,
    // and the editor has been switched twice since.
    auto again = boost::dynamic_pointer_cast<SelectPartPlacementAction>(editor.GetActionObject());
    again->SelectPartPmts(ListOf({s}), false);
    h.Key('W', true);
    auto rotate = boost::dynamic_pointer_cast<RotatePartPlacementAction>(editor.GetActionObject());
    ASSERT_TRUE(rotate);
    EXPECT_EQ(IdsInOrder(*rotate->GetSelectedPartPmts()), std::vector<int64_t>{s->GetID()});
}

TEST_F(PlacementSelection, EveryKeyReleaseTellsTheViewsAndEscAsksForTheSelection)
{
    h.Messenger().Clear();
    h.Key('X');
    EXPECT_EQ(h.Messenger().Numbers(), (std::vector<int>{14990, 14991, 14993}));
    EXPECT_EQ(h.Messenger().Log()[0].way, Way::SendCurrent);
    h.Messenger().Clear();
    h.Key(27);
    // Only the first entry is compared, which leaves room for the notices that follow a key.
    ASSERT_FALSE(h.Messenger().Log().empty());
    EXPECT_EQ(h.Messenger().Log()[0], (SheetMessage{Way::Post, UiMessage::SheetEnterSelectAction, 3, {}}));

    h.SheetEdit().IsCheckIntersection(1);
    Select({s});
    h.SheetEdit().SetMoveStep(105);
    h.Key(kLeft, true); // s at (195..205, 100..110), across r's right edge: the check after the key finds them
    EXPECT_EQ(IdsInOrder(*editor.GetIntersectingPartPmts()), (std::vector<int64_t>{r->GetID(), s->GetID()}));
    EXPECT_GE(h.Warning().Shown(), 1);
}

TEST_F(PlacementSelection, ThePreSelectionOfTheEditorShowsThePane)
{
    auto handed = ListOf({p});
    // The editor keeps the list it is given and does not copy it: action and editor both return
    // this same object, so a later change to handed would also change the selection.
    editor.StartPartPlacementSelectAction_andPreSelect(handed);
    auto action = boost::dynamic_pointer_cast<SelectPartPlacementAction>(editor.GetActionObject());
    ASSERT_TRUE(action);
    EXPECT_EQ(action->GetSelectedPartPmts(), handed) << "the list object itself";
    EXPECT_EQ(action->GetSelState(), 2);
    EXPECT_EQ(pane->shows, 1);
    ASSERT_EQ(pane->shown.size(), 1u);
    EXPECT_EQ(pane->shown[0], std::vector<PartPlacementPtr>{p});
    EXPECT_EQ(editor.GetSelectedPartPlacements(), handed);
}

} // namespace
} // namespace Quorvant
