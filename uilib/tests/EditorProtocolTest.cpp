// The editor protocol, the action bases and the idle action, with a scripted action and a
// recording prompt target; no display, no GL context.
#include "uilib/DummyAction.h"
#include "uilib/RecordingPromptTarget.h"
#include "uilib/tests/support/ForwardingEditor.h"
#include "uilib/tests/support/ScriptedAction.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/Point2D.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace Quorvant {
namespace {

using Testing::ForwardingEditor;
using Testing::ScriptedAction;

// Each test gets its own recording target, and what an editor sends is read back from it. The
// order of the members matters: the scope is built from the target, and it ends before the target
// and the viewport are released.
class EditorProtocol : public testing::Test {
protected:
    std::shared_ptr<RecordingPromptTarget> prompts = std::make_shared<RecordingPromptTarget>();
    ScopedPromptTarget scope{prompts};
    boost::shared_ptr<GlViewPort> viewport = boost::make_shared<GlViewPort>();
};

TEST_F(EditorProtocol, TheActionSeesTheEditorsCoordinatesAndKeys)
{
    // The editor snaps to whole numbers before it hands the point on.
    ForwardingEditor editor(viewport, [](double& x, double& y) {
        // The parameters are references, so the rounding changes the caller's variables as well as
        // what the action receives.
        x = std::round(x);
        y = std::round(y);
    });
    auto action = boost::make_shared<ScriptedAction>(700);
    editor.SetAction(action);

    double x = 3.4, y = -1.6;
    EXPECT_EQ(editor.LButtonDown(x, y), 1);
    EXPECT_EQ(x, 3.0); // the snapped values went by reference
    double u = 0.2, v = 0.7;
    // This call already turns 0.2 and 0.7 into 0 and 1 in the caller's variables. The three calls
    // after it pass whole numbers, which the rounding leaves as they are.
    editor.MovePoint(u, v);
    editor.LButtonUp(u, v);
    editor.LButtonDBClk(u, v);
    editor.RButtonUp(u, v);
    EXPECT_EQ(editor.OnKeyDown(13, 2, 0x4000), 1);
    editor.OnKeyUp(13, 1, 0xC000);

    // An assertion that stops the test, since the loop and the checks below index into the events.
    ASSERT_EQ(action->events.size(), 7u);
    const std::vector<std::string> names = {"LButtonDown", "MovePoint", "LButtonUp", "LButtonDBClk",
                                            "RButtonUp", "OnKeyDown", "OnKeyUp"};
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(action->events[i].name, names[i]);
    EXPECT_EQ(action->events[0].x, 3.0);
    // -1.6 rounds to -2, the nearest whole number, not towards zero.
    EXPECT_EQ(action->events[0].y, -2.0);
    EXPECT_EQ(action->events[1].x, 0.0);
    EXPECT_EQ(action->events[1].y, 1.0);
    EXPECT_EQ(action->events[5].key, 13u);
    EXPECT_EQ(action->events[5].repeat, 2u);
    EXPECT_EQ(action->events[5].flags, 0x4000u);
    EXPECT_EQ(action->events[6].flags, 0xC000u);

    // One prompt per event, the action's, to the editor's viewport.
    EXPECT_EQ(prompts->Ids(), std::vector<int>(7, 700));
    EXPECT_EQ(prompts->Prompts().front().drawer, viewport.get());
}

TEST_F(EditorProtocol, ANamedSuccessorTakesOverAfterTheEvent)
{
    ForwardingEditor editor(viewport);
    auto first = boost::make_shared<ScriptedAction>(100);
    auto second = boost::make_shared<ScriptedAction>(200);
    // The successor is only named here. The editor takes it over when the next event has been
    // handled, not at once.
    first->NameOnNextEvent(second);
    editor.SetAction(first);
    boost::weak_ptr<ScriptedAction> watchFirst = first;
    // From here on the editor holds the only lasting reference to the first action, so the weak
    // pointer shows whether the editor lets go of it.
    first.reset();

    double x = 1, y = 2;
    editor.LButtonDown(x, y);
    // The old action got the event, the successor is now in force and its prompt was sent.
    EXPECT_EQ(editor.GetActionObject(), second);
    EXPECT_TRUE(watchFirst.expired());
    // The successor must not see the event that brought it in, or one click would count for two
    // actions.
    EXPECT_TRUE(second->events.empty());
    // The prompt follows the change of action: 200 is sent and 100 never is.
    EXPECT_EQ(prompts->Ids(), std::vector<int>{200});

    editor.OnKeyDown(27, 1, 0);
    ASSERT_EQ(second->events.size(), 1u);
    EXPECT_EQ(editor.GetActionObject(), second); // no successor named: it stays
}

TEST_F(EditorProtocol, AnActionWithoutAPromptReportsMinusOne)
{
    ForwardingEditor editor(viewport);
    // Built without a prompt ID. The editor still sends one prompt for the event, with -1 as its
    // ID.
    editor.SetAction(boost::make_shared<ScriptedAction>());
    double x = 0, y = 0;
    editor.MovePoint(x, y);
    EXPECT_EQ(prompts->Ids(), std::vector<int>{-1});
}

TEST_F(EditorProtocol, WithoutAnActionNothingIsSentAndEventsAreIgnored)
{
    ForwardingEditor editor(viewport);
    // An empty pointer leaves the editor without an action. Events must then still answer 1, and
    // neither a direct request for the prompt nor an undo notice may dereference it.
    editor.SetAction({});
    editor.DisplayPromptMessage();
    double x = 0, y = 0;
    EXPECT_EQ(editor.LButtonDown(x, y), 1);
    EXPECT_EQ(editor.OnKeyDown(13, 1, 0), 1);
    editor.UpdateActionForUndoRedo();
    EXPECT_TRUE(prompts->Prompts().empty());
}

TEST_F(EditorProtocol, SetDummyActionSendsNothingUntilTheNextEvent)
{
    ForwardingEditor editor(viewport);
    editor.SetAction(boost::make_shared<ScriptedAction>(300));
    double x = 0, y = 0;
    editor.MovePoint(x, y);
    // Drops the 300 sent for the move, so that the checks below see only what comes after the
    // change to the dummy action.
    prompts->Clear();

    editor.SetDummyAction();
    EXPECT_TRUE(prompts->Prompts().empty());
    // The old action is gone at once. Only the prompt waits for the next event.
    EXPECT_EQ(editor.GetActionObject()->GetActionType(), DummyAction::kActionType);
    editor.MovePoint(x, y);
    EXPECT_EQ(prompts->Ids(), std::vector<int>{11815});
    // A direct request sends the prompt again although it has not changed; repeats are not
    // filtered out.
    editor.DisplayPromptMessage();
    EXPECT_EQ(prompts->Ids(), (std::vector<int>{11815, 11815}));
}

TEST_F(EditorProtocol, TheDummyActionIgnoresEverythingAndStays)
{
    DummyAction dummy(viewport);
    // The calls go through the interface, so the test reaches whatever the dummy action provides
    // for it.
    IAction& action = dummy;
    double x = 5, y = 6;
    EXPECT_EQ(action.LButtonDown(x, y), 1);
    EXPECT_EQ(action.LButtonUp(x, y), 1);
    EXPECT_EQ(action.LButtonDBClk(x, y), 1);
    EXPECT_EQ(action.RButtonUp(x, y), 1);
    EXPECT_EQ(action.MovePoint(x, y), 1);
    EXPECT_EQ(action.OnKeyDown(65, 1, 0), 1);
    EXPECT_EQ(action.OnKeyUp(65, 1, 0), 1);
    // The coordinates went by reference into five calls and must come back unchanged.
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    // With no successor named, an editor keeps the action in force.
    EXPECT_FALSE(action.GetNextAction());
    EXPECT_EQ(action.GetActionType(), -1);
    // Starts at a value other than the expected one, so 11815 can only come from the call.
    int id = 0;
    action.GetPromptMessage(id);
    EXPECT_EQ(id, 11815);
    EXPECT_FALSE(action.IsProcessRightClickEvent());
    EXPECT_FALSE(action.GetFstInput());
    // No context: the cursor draws nothing, and the answer is still 1.
    EXPECT_EQ(action.DrawBeforeFinish(), 1);
}

TEST_F(EditorProtocol, CopiesOfAnActionShareTheirPointsAndFirstInputIsACopy)
{
    ScriptedAction source;
    // Copied while the list is still empty: the point added to the source afterwards must show in
    // the copy too.
    ScriptedAction copy(source);
    source.AddInput(1.5, 2.5);
    ASSERT_EQ(copy.Inputs()->size(), 1u);
    EXPECT_EQ(copy.Inputs(), source.Inputs());

    ScriptedAction assigned;
    // Assignment makes the action share the source's list in place of its own. The point added
    // through it is therefore the source's second.
    assigned = copy;
    assigned.AddInput(7, 8);
    EXPECT_EQ(source.Inputs()->size(), 2u);

    auto first = source.GetFstInput();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->X(), 1.5);
    EXPECT_EQ(first->Y(), 2.5);
    // Changes the returned point only. The list keeps 1.5, so a caller cannot move an input of the
    // action this way.
    first->X(99);
    EXPECT_EQ(source.Inputs()->front().X(), 1.5);
}

TEST_F(EditorProtocol, UndoNoticesReachTheAction)
{
    ForwardingEditor editor(viewport);
    auto action = boost::make_shared<ScriptedAction>();
    editor.SetAction(action);
    editor.UpdateActionForUndoRedo();
    EXPECT_EQ(action->updates, 1);
    EXPECT_EQ(editor.GetDrawer(), viewport);
    // The qualified name calls the base version directly, past any override in the derived editor.
    EXPECT_EQ(editor.EditorBase::GetEditorName(), "");
}

TEST_F(EditorProtocol, OneInteractThroughEitherPath)
{
    // The interfaces are virtual bases: a concrete editor and action hold one IInteract.
    ForwardingEditor editor(viewport);
    // Both pointers are converted to IInteract before they are compared. Two separate base objects
    // would lie at different addresses and make them differ.
    IInteract* viaEditor = static_cast<IEditor*>(&editor);
    IInteract* viaBase = static_cast<InteractBase*>(&editor);
    EXPECT_EQ(viaEditor, viaBase);
    DummyAction dummy(viewport);
    EXPECT_EQ(static_cast<IInteract*>(static_cast<IAction*>(&dummy)),
              static_cast<IInteract*>(static_cast<InteractBase*>(&dummy)));
}

} // namespace
} // namespace Quorvant
