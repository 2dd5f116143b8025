// Selecting loop instances and showing part instances on the editor harness: click and box,
// Ctrl, the select bar's automatic selection of the same loops, Esc, and the part-instance
// action of the topology pane.
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/SelectLoopInstanceAction.h"
#include "partlayout/editor/SelectPartInstanceAction.h"
#include "uilib/DummyAction.h"
#include "uilib/UiMessages.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace Quorvant {
namespace {

using namespace Testing;

// Drives the editor harness with simulated picks and keys and checks what two editor actions hold:
// the one that selects loop instances and the one that shows part instances. The fixture puts one
// part on the sheet; a test that needs more places them and calls ResetSheetData again before it
// picks. Results are read from the action itself and compared with what the editor reports. Esc
// ends the two actions by different routes: the loop action empties its selection first and posts
// a message on the next press, while the part-instance action is replaced at once.
class LoopSelection : public ::testing::Test {
protected:
    LoopSelection()
    {
        // P: boundary (100..300, 100..200), rectangle hole (170..230, 130..170), circle hole
        // (260..280, 140..160).
        p = h.Sheet().Place(SheetPart::P, Point2D(100, 100));
        h.ResetSheetData();
    }
    boost::shared_ptr<SelectLoopInstanceAction> Select()
    {
        editor.SetEditAction(SELECT_LOOPINST);
        auto action = boost::dynamic_pointer_cast<SelectLoopInstanceAction>(editor.GetActionObject());
        // EXPECT_TRUE does not stop the test, and ASSERT_TRUE cannot be used in a function that
        // returns a value, so after a failed cast the caller gets a null pointer.
        EXPECT_TRUE(action);
        return action;
    }
    // (part instance, loop) of each selected loop instance.
    static std::set<std::pair<int64_t, int64_t>> Keys(LoopInstanceList const& loops)
    {
        // Copies of a part share their loop IDs, so the part instance ID is needed to tell them
        // apart. A set as large as the list proves that no loop instance was selected twice.
        std::set<std::pair<int64_t, int64_t>> keys;
        for (LoopInstancePtr const& loop : loops)
            keys.insert({loop->GetPartInstanceID(), loop->GetLoopID()});
        return keys;
    }
    // Index 0 is the boundary, 1 the rectangle hole and 2 the circle hole.
    int64_t LoopIdAt(int index) const { return p->GetPart()->GetCadData()->GetPatternLoopList()->at(index)->GetID(); }

    EditorHarness h;
    // Must stay declared after h, because the reference is bound from it during construction.
    PartLayoutEditor& editor = h.Editor();
    PartPlacementPtr p;
};

TEST_F(LoopSelection, ABoxSelectsTheContoursItEnclosesAndAFarClickTheNearest)
{
    auto select = Select();
    h.Move(0, 0);
    EXPECT_EQ(h.LastPrompt(), SelectLoopInstanceAction::Prompt);
    // The box is dragged from right to left and covers x 160..290, y 120..180. The holes span x
    // 170..230 and 260..280 and fit inside, but the boundary starts at x = 100.
    h.Pick({290, 180}, {160, 120}); // both holes, the boundary cut
    LoopInstanceList const& picked = *select->GetSelectedLoopInsts();
    ASSERT_EQ(picked.size(), 2u);
    // The order of the picked loops is left open, so each ID may sit in either position.
    EXPECT_EQ(picked[0]->GetLoopID() == LoopIdAt(1) || picked[1]->GetLoopID() == LoopIdAt(1), true);
    EXPECT_EQ(picked[0]->GetLoopID() == LoopIdAt(2) || picked[1]->GetLoopID() == LoopIdAt(2), true);

    h.Pick({990, 490});
    ASSERT_EQ(select->GetSelectedLoopInsts()->size(), 1u) << "without Ctrl it replaces";
    EXPECT_EQ(select->GetSelectedLoopInsts()->at(0)->GetLoopID(), LoopIdAt(0)) << "the boundary is nearest";
    h.Pick({270, 150}, true);
    // A Ctrl pick adds and does not toggle: the count stays at two, the boundary and the circle
    // hole, where a toggle would leave one.
    h.Pick({270, 150}, true); // again with Ctrl: still once
    EXPECT_EQ(select->GetSelectedLoopInsts()->size(), 2u);
    EXPECT_EQ(editor.GetSelectedLoopInstances(), select->GetSelectedLoopInsts());
}

TEST_F(LoopSelection, AutoSameSelectsTheLoopOnEveryPlacementOfThePartOnce)
{
    PartPlacementPtr const q = h.Sheet().Place(SheetPart::P, Point2D(400, 100));
    h.Sheet().PlaceGrid(SheetPart::P, Point2D(100, 300), 1, 2, 250, 0);
    // A different part, whose loops must stay out of the automatic selection.
    h.Sheet().Place(SheetPart::R, Point2D(800, 100));
    h.ResetSheetData();
    auto select = Select();
    h.Bar(SheetBarKind::SelectPartOrLoop)->autoSelectSame = 1;
    h.Pick({270, 150}); // P's circle hole
    LoopInstanceList const& picked = *select->GetSelectedLoopInsts();
    ASSERT_EQ(picked.size(), 4u) << "p, q and both grid copies";
    EXPECT_EQ(Keys(picked).size(), 4u);
    for (LoopInstancePtr const& loop : picked)
        EXPECT_EQ(loop->GetLoopID(), LoopIdAt(2));
    // Already selected through the first pick: q lies 300 to the right of p, which moves the
    // circle's centre from 270 to 570. Adding it again must leave four.
    h.Pick({570, 150}, true); // q's circle hole, with Ctrl
    EXPECT_EQ(select->GetSelectedLoopInsts()->size(), 4u);
    // The placements of the selection, each once, for the placement actions.
    EXPECT_EQ(editor.GetSelectedPartPlacements()->size(), 3u);
    EXPECT_TRUE(editor.GetSelectedPartPlacements()->GetPartPlacementByID(q->GetID()));
}

TEST_F(LoopSelection, EscClearsASelectionThenAsksForEitherSelection)
{
    auto select = Select();
    h.Pick({270, 150});
    ASSERT_EQ(select->GetSelectedLoopInsts()->size(), 1u);
    RecordingCutFeaturePanel& panel = h.Panel(CutFeaturePanelKind::StartCut);
    // Shown first so that Esc has something to hide; the check below finds just the hide in
    // Calls().
    panel.SetVisible(true);
    h.Key(27);
    EXPECT_TRUE(select->GetSelectedLoopInsts()->empty());
    EXPECT_EQ(panel.Calls(), std::vector<bool>{false}) << "the start-cut panel is hidden";
    EXPECT_TRUE(h.Messenger().Log().empty());
    // The first Esc empties the selection but leaves the same action running.
    EXPECT_EQ(editor.GetActionObject(), select);
    h.Key(27);
    ASSERT_EQ(h.Messenger().Log().size(), 1u);
    EXPECT_EQ(h.Messenger().Log()[0], (SheetMessage{SheetMessage::Way::Post, UiMessage::SheetEnterSelectAction, 3, {}}));
    h.Key(13);
    EXPECT_EQ(h.Messenger().Log().size(), 1u) << "other keys do nothing";
}

TEST_F(LoopSelection, ThePartInstanceActionShowsWhatItIsHandedUntilEsc)
{
    editor.SetEditAction(SELECT_PARTINST);
    auto action = boost::dynamic_pointer_cast<SelectPartInstanceAction>(editor.GetActionObject());
    ASSERT_TRUE(action);
    EXPECT_FALSE(action->GetSelectedPartInsts());
    EXPECT_EQ(action->DrawBeforeFinish(), 0) << "only the cursor";
    h.Sheet().Place(SheetPart::R, Point2D(600, 100));
    h.ResetSheetData();
    // A copy in a list of its own, so the pointer comparison below proves the action keeps the
    // list it was handed and not the editor's.
    auto two = boost::make_shared<PartInstanceList>(*editor.GetPartInsts());
    action->SetSelectedPartInsts(two);
    EXPECT_EQ(action->GetSelectedPartInsts(), two);
    EXPECT_EQ(action->DrawBeforeFinish(), 0);
    h.Pick({150, 150});
    EXPECT_EQ(editor.GetActionObject(), action) << "it picks nothing and stays";
    h.Key(27);
    EXPECT_EQ(editor.GetActionObject()->GetActionType(), DummyAction::kActionType);
}

} // namespace
} // namespace Quorvant
