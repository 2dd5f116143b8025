// The corner actions of the cut-feature editor and their commands, driven on the cut-feature
// bed with the real command manager: adding corners with the panel's add-mode kind and value
// and every refusal, picking corners, deleting by key, by pick and by Ctrl+A, undo and redo;
// the corner panel's page and the commands its edits file.
#include "support/CamFactory.h"
#include "support/CountingObserver.h"

#include "cutfeature/CornerManager.h"
#include "cutfeature/editor/AddCornerOnPatternLoopAction.h"
#include "cutfeature/editor/AddCornerOnPatternLoopCommand.h"
#include "cutfeature/editor/CornerPropertyPresenter.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/DeleteCornerOnPatternLoopAction.h"
#include "cutfeature/editor/DeleteCornerOnPatternLoopCommand.h"
#include "cutfeature/editor/EditCornerOnPatternLoopAction.h"
#include "cutfeature/editor/ModifyCornerOnPatternLoopCommand.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/tests/support/EventScript.h"

#include "basedata/IObserver.h"
#include "basedata/QvData.h"
#include "uilib/ApplicationCore.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;

// Runs the cache update on the loop and hands back the same pointer, so that CornerPart can build,
// cache and append a loop in one expression. Being a template, it keeps the concrete loop type
// through the call.
template <typename Loop>
boost::shared_ptr<Loop> Cached(boost::shared_ptr<Loop> loop)
{
    PatternLoopProcessor::UpdateCacheEx(loop);
    return loop;
}

// Loops far apart: two squares, an open polyline, a slot of smooth joins, a standard
// rectangle and a circle grid.
PatternLoopListPtr CornerPart()
{
    double const pi = std::numbers::pi;
    auto loops = boost::make_shared<PatternLoopList>();
    loops->push_back(Cached(PointLoop({Point2D(0, 0), Point2D(20, 0), Point2D(20, 20), Point2D(0, 20)})));
    loops->push_back(Cached(PointLoop({Point2D(0, 50), Point2D(20, 50), Point2D(20, 70), Point2D(0, 70)})));
    // The trailing false leaves this polyline open. Its start at (100, 0) is therefore an end and
    // not a corner, which the add test uses for the refusal of an open loop.
    loops->push_back(Cached(PointLoop({Point2D(100, 0), Point2D(110, 0), Point2D(110, 10), Point2D(120, 10)}, false)));
    // Each half circle leaves its line in the line's own direction: the first starts at angle
    // -pi/2 about (230, 5), which is (230, 0), and sweeps pi to (230, 10). All four joints are
    // smooth, so the corner rule finds nothing to cut here.
    loops->push_back(Cached(LoopOf({Line(Point2D(200, 0), Point2D(230, 0)), Arc(Point2D(230, 5), 5, -pi / 2, pi),
                                    Line(Point2D(230, 10), Point2D(200, 10)), Arc(Point2D(200, 5), 5, pi / 2, pi)})));
    IPatternPtr rect = boost::make_shared<RectPattern>(Point2D(0, 200), Vector2D(20, 0), 0.5);
    loops->push_back(Cached(boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(rect, 1))));
    auto array = boost::make_shared<GridArrayPattern>(Point2D(200, 200), 20, 2, 20, 2);
    IPatternPtr circle = boost::make_shared<CirclePattern>(Point2D(200, 200), 5);
    // The array and its circle are linked both ways through shared pointers. Neither would be
    // freed by itself, so TearDown has to cut the link again.
    array->SetControlPat(circle);
    circle->SetBeControlPat(array);
    loops->push_back(Cached(boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(array, 1))));
    return loops;
}

// The values are positions in the list that CornerPart returns, so a loop added or moved there
// must be matched here. The enum is unscoped because the values are passed as plain int to Loop
// and Corners.
enum PartLoop { SquareA = 0, SquareB = 1, Open = 2, Slot = 3, Standard = 4, Grid = 5 };

// Each test gets a fresh part, bed and command manager. Tests send mouse and key events to an
// action, then read the result in three places: the command manager's undo list, the recorded
// message boxes and panel calls, and the corner lists of the loops themselves.
class CornerEditing : public ::testing::Test {
protected:
    // The provider reads the ctrl member whenever it is asked, so a test holds the key down just
    // by setting the flag. It captures this fixture, while the input manager is a singleton that
    // outlives it; TearDown must therefore take the provider away.
    void SetUp() override { ValInputMgr::GetInstance()->SetKeyStateProvider([this] { return ctrl; }); }
    void TearDown() override
    {
        ValInputMgr::GetInstance()->SetKeyStateProvider(nullptr);
        // The array and its control pattern hold each other.
        if (auto array = boost::dynamic_pointer_cast<ArrayPatternLoop>(cam.Loop(Grid)))
            if (auto pattern = boost::dynamic_pointer_cast<IArrayPattern>(array->GetPatByNodeIdx(0)))
                if (IPatternPtr control = pattern->GetControlPat())
                    control->SetBeControlPat(nullptr);
    }

    // Works for an action whose constructor takes the patterns, loops, features and view port in
    // this order. The action shares the part with the fixture, so its edits show up in Corners and
    // AllCorners.
    template <class Action>
    boost::shared_ptr<Action> Make()
    {
        return boost::make_shared<Action>(cam.Patterns(), cam.Loops(), cam.Features(), bed.ViewPort());
    }
    // Counts the commands that can be undone at this moment, not all those ever filed: an undo
    // lowers the count and a redo raises it again.
    size_t Commands() { return bed.Commands().GetUndoCommands()->size(); }
    // Calls back() on the undo list, which must not be empty. Tests assert the command count
    // before they use this or UndoLast.
    boost::shared_ptr<ICommand> LastCommand() { return bed.Commands().GetUndoCommands()->back(); }
    void UndoLast() { bed.Commands().Undo(LastCommand()); }
    void RedoLast() { bed.Commands().Redo(bed.Commands().GetRedoCommands()->back()); }
    static int Prompt(IAction const& action)
    {
        int id = 0;
        action.GetPromptMessage(id);
        return id;
    }
    // Gives an empty string when no box was shown, so a comparison with the expected text fails as
    // an ordinary test failure instead of reading back() of an empty list.
    std::string LastBox()
    {
        auto const messages = bed.Messages().Messages();
        return messages.empty() ? std::string() : messages.back().text;
    }
    RecordingCutFeaturePanel& Panel() { return bed.Panel(CutFeaturePanelKind::Corner); }
    // Moves to the point before pressing, so the action sees the hover first. Control is held only
    // for this one click and is released afterwards, so it cannot leak into the next event.
    void Click(IInteract& action, Point2D const& at, bool withCtrl = false)
    {
        ctrl = withCtrl;
        Drive(action, {Move(at.X(), at.Y()), Down(at.X(), at.Y()), Up(at.X(), at.Y())});
        ctrl = false;
    }
    void Window(IInteract& action, Point2D const& from, Point2D const& to)
    {
        Drive(action, {Move(from.X(), from.Y()), Down(from.X(), from.Y()), Move(to.X(), to.Y()), Up(to.X(), to.Y())});
    }
    void CtrlA(IInteract& action)
    {
        ctrl = true;
        Drive(action, {Key(kKeyA)});
        ctrl = false;
    }
    // Gives the loop's own list, not a copy. Tests use this to remove or reorder corners behind
    // the commands' back, without leaving anything on the undo list.
    CornerListPtr Corners(int loop) { return cam.CornersOf(cam.Loop(loop)); }
    // Sums over the four polygon loops. The standard rectangle and the grid are left out, as they
    // offer no corner points.
    size_t AllCorners()
    {
        size_t n = 0;
        for (int loop : {SquareA, SquareB, Open, Slot})
            n += Corners(loop)->size();
        return n;
    }

    bool ctrl = false;
    ApplicationCore app;
    // Member order matters here: app must exist before the scope that takes its address, and bed
    // and cam are built after both and destroyed before them.
    ScopedApplicationCore appScope{&app};
    CutFeatureBed bed;
    CamFactory cam{CornerPart()};
};

// One action goes through the whole table, so the rows build on each other: the last row is
// refused only because the row before it has added the corner.
TEST_F(CornerEditing, AddingACornerChecksEachRefusalInTurnAndUndoRedoTakesItAwayAndBack)
{
    ASSERT_EQ(Corners(SquareA)->size(), 4u) << "the corner rule gives every square corner a cross corner";
    ASSERT_EQ(Corners(Slot)->size(), 0u) << "no corner at smooth joins";
    // (20, 0) of square A is free for the adds.
    Corners(SquareA)->RemoveCorner(cam.FeatureOf(cam.Loop(SquareA))->GetLoopCorner()->GetCornerAtLoc(Point2D(20, 0)));
    ASSERT_EQ(Corners(SquareA)->size(), 3u);
    // Attached after the removal above, so it sees only what the action and its command do.
    CountingObserver observer;
    cam.FeatureOf(cam.Loop(SquareA))->GetLoopCorner()->AddObserver(&observer);
    auto action = Make<AddCornerOnPatternLoopAction>();
    EXPECT_EQ(Prompt(*action), CutFeatureEditorText::SelectCornerPoint);

    struct Row {
        char const* what;
        Point2D at;
        tagCornerType type;
        double value;
        int box;      // the refusal, 0 for a command
    };
    // Points lie one unit outside the geometry, so the picks rely on snapping to the corner. At a
    // right angle a radius needs as much of each side as its own size: 50 does not fit on a side
    // of 20, while 2 does. The rows at (21, -1) can get as far as the check of kind and value
    // because that corner was freed above.
    Row const rows[] = {
        {"a standard loop offers no point", Point2D(10, 199), CORNER_RADIUS, 2.0, 13275},
        {"an array loop offers no point", Point2D(200, 194), CORNER_RADIUS, 2.0, 13275},
        {"a corner already there", Point2D(21, 21), CORNER_RADIUS, 2.0, 13274},
        {"an open loop", Point2D(99, -1), CORNER_RADIUS, 2.0, 13276},
        {"a smooth join", Point2D(230, -1), CORNER_RADIUS, 2.0, 13273},
        {"no kind", Point2D(21, -1), CORNER_NONE, 2.0, 13277},
        {"no value", Point2D(21, -1), CORNER_RADIUS, 0.0, 13277},
        {"a radius too large for the corner", Point2D(21, -1), CORNER_RADIUS, 50.0, 13277},
        {"a 90 degree corner with a fitting radius", Point2D(21, -1), CORNER_RADIUS, 2.0, 0},
        {"the same corner again", Point2D(21, -1), CORNER_RADIUS, 2.0, 13274},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        // The action takes kind and value from the panel, so they must be set before the click of
        // each row.
        Panel().DisplayCornerData(row.type, row.value);
        size_t const boxes = bed.Messages().Messages().size();
        size_t const commands = Commands();
        Drive(*action, {Move(row.at.X(), row.at.Y()), Down(row.at.X(), row.at.Y()), Up(row.at.X(), row.at.Y())});
        if (row.box) {
            // Exactly one new box and no new command. The count is asserted first because the next
            // lines read the last message.
            ASSERT_EQ(bed.Messages().Messages().size(), boxes + 1);
            EXPECT_EQ(LastBox(), CutFeatureEditorText::English(row.box));
            EXPECT_EQ(bed.Messages().Messages().back().caption, CutFeatureEditorText::TranslateString(11501));
            EXPECT_EQ(Commands(), commands);
        } else {
            EXPECT_EQ(bed.Messages().Messages().size(), boxes);
            ASSERT_EQ(Commands(), commands + 1);
            EXPECT_EQ(LastCommand()->GetCommandName(), CutFeatureEditorText::English(13230));
        }
    }
    ASSERT_EQ(Corners(SquareA)->size(), 4u);
    ICornerPtr const added = Corners(SquareA)->back();
    EXPECT_EQ(added->GetCornerType(), CORNER_RADIUS);
    EXPECT_DOUBLE_EQ(CornerManager::GetCornerVal(added), 2.0);
    EXPECT_EQ(added->GetParentID(), cam.FeatureOf(cam.Loop(SquareA))->GetLoopCorner()->GetID());
    // One event for the one successful add; the nine refusals send none.
    EXPECT_EQ(observer.events, std::vector<int>{-1});

    // Undo takes exactly that corner away; redo puts it back at the end.
    ICornerPtr const first = Corners(SquareA)->front();
    // Moves the first corner to the end, so the list goes from x, y, z, added to y, z, added, x.
    // An undo that simply dropped the last entry would now take away x, and the checks below would
    // notice.
    Corners(SquareA)->erase(Corners(SquareA)->begin());
    Corners(SquareA)->push_back(first); // the added corner is no longer last
    UndoLast();
    ASSERT_EQ(Corners(SquareA)->size(), 3u);
    EXPECT_FALSE(Corners(SquareA)->GetCornerByID(added->GetID()));
    EXPECT_EQ(Corners(SquareA)->back(), first);
    RedoLast();
    ASSERT_EQ(Corners(SquareA)->size(), 4u);
    EXPECT_EQ(Corners(SquareA)->back(), added);
    // Add, undo and redo have each sent the same event once.
    EXPECT_EQ(observer.events, (std::vector<int>{-1, -1, -1}));
    // The observer is a local variable while the corner set lives in the fixture, so it has to be
    // detached before the test ends.
    cam.FeatureOf(cam.Loop(SquareA))->GetLoopCorner()->RemoveObserver(observer.GetID());

    // Cancel hides the panel and the action stays.
    Panel().Clear();
    Drive(*action, {Key(kEsc)});
    EXPECT_EQ(Panel().Calls(), std::vector<bool>{false});
    EXPECT_EQ(Prompt(*action), CutFeatureEditorText::SelectCornerPoint);
}

TEST_F(CornerEditing, ALoopWithoutACornerSetIsPassedOverAndAnEmptyPartOffersNothing)
{
    Panel().DisplayCornerData(CORNER_RADIUS, 2.0);
    // Without a corner set there is nowhere to put a corner. The loop still becomes the current
    // one on a click, yet neither a command nor a box follows.
    cam.FeatureOf(cam.Loop(SquareB))->SetLoopCorner(nullptr);
    auto action = Make<AddCornerOnPatternLoopAction>();
    Click(*action, Point2D(21, 49));
    EXPECT_EQ(action->GetCurrentLoop(), cam.Loop(SquareB));
    EXPECT_EQ(Commands(), 0u);
    EXPECT_TRUE(bed.Messages().Messages().empty());

    // Features are still passed in, but there are no loops to pick from. The click ends in the
    // same refusal, 13275, as a click on a loop that offers no points.
    auto empty = boost::make_shared<AddCornerOnPatternLoopAction>(boost::make_shared<PatternList>(),
                                                                  boost::make_shared<PatternLoopList>(),
                                                                  cam.Features(), bed.ViewPort());
    Click(*empty, Point2D(1, 1));
    EXPECT_FALSE(empty->GetCornerPoint());
    EXPECT_EQ(LastBox(), CutFeatureEditorText::English(13275));
}

TEST_F(CornerEditing, TheEditActionShowsPicksAndDeletesASelectionOnTwoLoopsInOneCommand)
{
    auto action = Make<EditCornerOnPatternLoopAction>();
    EXPECT_EQ(Prompt(*action), CutFeatureEditorText::SelectCorner);
    size_t const all = AllCorners();
    ICornerPtr const a = cam.FeatureOf(cam.Loop(SquareA))->GetLoopCorner()->GetCornerAtLoc(Point2D(20, 20));
    ICornerPtr const b = cam.FeatureOf(cam.Loop(SquareB))->GetLoopCorner()->GetCornerAtLoc(Point2D(0, 50));
    ASSERT_TRUE(a && b);

    Click(*action, Point2D(21, 21));
    // With control held the pick extends the selection, and the order of picking is kept: a stays
    // first, which matters because the panel shows the first corner's data.
    Click(*action, Point2D(-1, 49), true);
    EXPECT_EQ(Prompt(*action), CutFeatureEditorText::CornersSelected);
    ASSERT_EQ(Panel().CornerDisplays().size(), 2u);
    CornerListPtr const shown = Panel().CornerDisplays().back().corners;
    ASSERT_EQ(shown->size(), 2u);
    EXPECT_EQ(shown->at(0), a);
    EXPECT_EQ(shown->at(1), b);
    // Besides the selection, the panel receives the corner sets of the whole part. A command needs
    // them to find the set that owns each corner.
    EXPECT_EQ(Panel().CornerDisplays().back().allCorners->size(), cam.Features()->GetLoopCornerList()->size());

    // A window without corners keeps the selection.
    Window(*action, Point2D(50, 150), Point2D(60, 160));
    EXPECT_EQ(action->GetSelectCornerList()->size(), 2u);
    EXPECT_EQ(Prompt(*action), CutFeatureEditorText::CornersSelected);

    // Forgets the displays of the two picks, so that the check below sees only the hide that comes
    // with the delete.
    Panel().Clear();
    Drive(*action, {Key(kDelete)});
    // The corners lie on two loops but go in a single command, so one undo brings both back.
    ASSERT_EQ(Commands(), 1u);
    EXPECT_EQ(LastCommand()->GetCommandName(), CutFeatureEditorText::English(13231));
    EXPECT_EQ(AllCorners(), all - 2);
    EXPECT_FALSE(Corners(SquareA)->GetCornerByID(a->GetID()));
    EXPECT_FALSE(Corners(SquareB)->GetCornerByID(b->GetID()));
    EXPECT_TRUE(action->GetSelectCornerList()->empty());
    EXPECT_EQ(Panel().Calls(), std::vector<bool>{false});

    UndoLast();
    EXPECT_EQ(AllCorners(), all);
    EXPECT_EQ(Corners(SquareA)->back(), a) << "a re-added corner goes to the end of its loop's list";
    EXPECT_EQ(Corners(SquareB)->back(), b);
    RedoLast();
    EXPECT_EQ(AllCorners(), all - 2);
    UndoLast();

    // Ctrl+A shows every corner; an undo empties the selection and hides the panel.
    CtrlA(*action);
    ASSERT_FALSE(Panel().CornerDisplays().empty());
    EXPECT_EQ(Panel().CornerDisplays().back().corners->size(), all);
    Panel().Clear();
    // Called directly, with no undo before it: all corners are still in their loops, and the
    // selection is dropped all the same.
    action->UpdateForUndoRedo();
    EXPECT_TRUE(action->GetSelectCornerList()->empty());
    EXPECT_EQ(Panel().Calls(), std::vector<bool>{false});

    // Cancel hides the panel, and nothing else.
    Click(*action, Point2D(21, 21));
    Panel().Clear();
    Drive(*action, {Key(kEsc)});
    EXPECT_EQ(Panel().Calls(), std::vector<bool>{false});
    // Escape hides the panel but leaves the picked corner selected.
    EXPECT_EQ(action->GetSelectCornerList()->size(), 1u);
}

TEST_F(CornerEditing, TheDeleteActionDeletesEachPickAndCtrlADeletesEveryCornerInOneCommand)
{
    auto action = Make<DeleteCornerOnPatternLoopAction>();
    EXPECT_EQ(Prompt(*action), CutFeatureEditorText::SelectCornerToDelete);
    size_t const all = AllCorners();
    // No Delete key is needed here: the pick itself files the command. Afterwards both the
    // selection and the hovered corner are empty, so the action holds on to nothing that has left
    // its loop.
    Click(*action, Point2D(21, 21));
    ASSERT_EQ(Commands(), 1u);
    EXPECT_EQ(AllCorners(), all - 1);
    EXPECT_TRUE(action->GetSelectCornerList()->empty());
    EXPECT_FALSE(action->GetPicker().GetHovered());
    EXPECT_EQ(Prompt(*action), CutFeatureEditorText::CornersSelected) << "the prompt stays the picker's";

    CtrlA(*action);
    ASSERT_EQ(Commands(), 2u);
    EXPECT_EQ(AllCorners(), 0u);
    UndoLast();
    EXPECT_EQ(AllCorners(), all - 1) << "one undo restores them all";

    CtrlA(*action);
    UndoLast();
    auto given = boost::make_shared<CornerList>();
    given->push_back(Corners(SquareB)->front());
    // A selection handed over by code deletes just like a pick. The undo count goes 1 after the
    // click, 2 and back to 1 for each Ctrl+A with its undo, and 2 again now.
    action->SelectCornerList(given);
    EXPECT_EQ(Commands(), 2u) << "two undone, one filed";
    EXPECT_EQ(AllCorners(), all - 2);
}

TEST_F(CornerEditing, TheDeleteAndModifyCommandsPassOverACornerWhoseSetIsNotInTheirList)
{
    auto owners = boost::make_shared<PatternLoopCornerList>();
    PatternLoopCornerPtr const setA = cam.FeatureOf(cam.Loop(SquareA))->GetLoopCorner();
    owners->push_back(setA);
    auto corners = boost::make_shared<CornerList>();
    corners->push_back(Corners(SquareA)->front());
    corners->push_back(Corners(SquareB)->front()); // its set is not in the list
    size_t const a = Corners(SquareA)->size();
    size_t const b = Corners(SquareB)->size();

    // The commands are driven by hand with Do and UnDo, past the command manager, because the
    // actions would pass in all the sets and never reach this case.
    DeleteCornerOnPatternLoopCommand remove(EditorData(), owners, corners);
    remove.Do();
    EXPECT_EQ(Corners(SquareA)->size(), a - 1);
    EXPECT_EQ(Corners(SquareB)->size(), b);
    remove.UnDo();
    EXPECT_EQ(Corners(SquareA)->size(), a);
    EXPECT_EQ(Corners(SquareB)->size(), b);

    auto replacements = boost::make_shared<CornerList>();
    // Replacements are built in the order of the originals, so equal positions in the two lists
    // belong together. The one for square B is built too, though its set is missing from owners.
    for (ICornerPtr const& corner : *corners)
        replacements->push_back(CornerManager::BuildCorner(corner, 3.0));
    ModifyCornerOnPatternLoopCommand modify(EditorData(), owners, corners, replacements);
    modify.Do();
    EXPECT_EQ(Corners(SquareA)->size(), a);
    // The new corner goes to the end of the list, not to the place of the old one, and the count
    // stays the same.
    EXPECT_EQ(Corners(SquareA)->back(), replacements->front());
    EXPECT_EQ(Corners(SquareB)->size(), b);
    EXPECT_FALSE(Corners(SquareB)->GetCornerByID(replacements->back()->GetID()));
    modify.UnDo();
    EXPECT_EQ(Corners(SquareA)->back(), corners->front());
    EXPECT_FALSE(Corners(SquareA)->GetCornerByID(replacements->front()->GetID()));

    // Only the add command tells the observers.
    CountingObserver observer;
    setA->AddObserver(&observer);
    remove.Do();
    remove.UnDo();
    modify.Do();
    modify.UnDo();
    // Both commands have changed the set four times in all without a single event, unlike the add
    // command, whose Do and UnDo each send one.
    EXPECT_TRUE(observer.events.empty());
    setA->RemoveObserver(observer.GetID());
}


// Keeps a copy of each page, so a test can count the displays, and counts the refreshes
// separately. The two are told apart because a filed edit must cause one of each and a refused one
// no refresh.
class RecordingCornerView : public IStartCutPropertyView {
public:
    void ShowPage(StartCutPropertyPage const& page) override { pages.push_back(page); }
    void RefreshRelativeView() override { ++refreshes; }
    std::vector<StartCutPropertyPage> pages;
    int refreshes = 0;
};

// Drives a presenter of its own with a recording view, next to the panel of the bed that the
// actions talk to. Edits are applied straight to the presenter, while their commands go to the
// same command manager as in the base fixture.
class CornerPanel : public CornerEditing {
protected:
    void SetUp() override
    {
        CornerEditing::SetUp();
        // Square B's corners at (0, 50) and (20, 50) become radius corners of 1.0 and 2.0.
        radius1 = Replace(SquareB, Point2D(0, 50), CORNER_RADIUS, 1.0);
        radius2 = Replace(SquareB, Point2D(20, 50), CORNER_RADIUS, 2.0);
        cross = cam.FeatureOf(cam.Loop(SquareA))->GetLoopCorner()->GetCornerAtLoc(Point2D(20, 20));
    }
    // Swaps a corner directly in the set's list, so the undo list is still empty when a test
    // starts. The old corner must go first, or two corners would share one place and a later
    // search by location could find the wrong one.
    ICornerPtr Replace(int loop, Point2D const& at, tagCornerType type, double value)
    {
        PatternLoopCornerPtr const set = cam.FeatureOf(cam.Loop(loop))->GetLoopCorner();
        set->GetCornerList()->RemoveCorner(set->GetCornerAtLoc(at));
        ICornerPtr corner = CornerManager::BuildCorner(
            set->GetID(), boost::dynamic_pointer_cast<PolygonPatternLoop>(cam.Loop(loop)), at, type, value);
        set->GetCornerList()->push_back(corner);
        return corner;
    }
    void Show(std::vector<ICornerPtr> const& corners)
    {
        auto list = boost::make_shared<CornerList>();
        for (ICornerPtr const& corner : corners)
            list->push_back(corner);
        presenter.DisplayCornerData(EditorData(), cam.Features()->GetLoopCornerList(), list);
    }
    // Both Find results are dereferenced unchecked, so the group and the item must be on the
    // current page. The reference points into that page; fetch it again after a redisplay.
    StartCutPropertyItem const& Item(int id) const
    {
        return *presenter.GetPage().Find(CutFeatureEditorText::CornerGroup)->Find(id);
    }
    // A value edit is given through the number, a kind edit through the name in text. The outcome
    // has to be passed on to Finish by the test, which stands in for the end of the grid's event.
    CornerPropertyPresenter::EditOutcome Edit(int id, double value, std::string const& text = {})
    {
        return presenter.ApplyEdit(CutFeatureEditorText::CornerGroup, id, value, text);
    }
    // The values of square B's corners at (0, 50) and (20, 50).
    std::vector<double> ValuesOfB()
    {
        PatternLoopCornerPtr const set = cam.FeatureOf(cam.Loop(SquareB))->GetLoopCorner();
        return {CornerManager::GetCornerVal(set->GetCornerAtLoc(Point2D(0, 50))),
                CornerManager::GetCornerVal(set->GetCornerAtLoc(Point2D(20, 50)))};
    }

    RecordingCornerView view;
    CornerPropertyPresenter presenter{view};
    ICornerPtr radius1, radius2, cross;
};

TEST_F(CornerPanel, ASelectionShowsTheFirstCornerWithRedMarksWhereTheCornersDiffer)
{
    using Text = CutFeatureEditorText;
    struct Row {
        char const* what;
        std::vector<ICornerPtr> corners;
        tagCornerType type;
        double value;
        bool typeRed, valueRed, valueEnabled;
    };
    // The expected type and value are those of the first corner in each list. In the mixed case
    // both values are 1.0, so only the type is marked red, and the value is locked as long as the
    // kinds differ.
    Row const rows[] = {
        {"one radius corner", {radius2}, CORNER_RADIUS, 2.0, false, false, true},
        {"a cross and a radius corner", {cross, radius1}, CORNER_CROSS, 1.0, true, false, false},
        {"two radius corners of 1 and 2", {radius1, radius2}, CORNER_RADIUS, 1.0, false, true, true},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        Show(row.corners);
        EXPECT_EQ(presenter.GetMode(), 0);
        ASSERT_EQ(presenter.GetPage().groups.size(), 1u);
        EXPECT_EQ(presenter.GetPage().groups[0].caption, "Corner Feature Information");
        StartCutPropertyItem const& type = Item(Text::CornerTypeItem);
        EXPECT_EQ(type.name, "Type");
        EXPECT_EQ(type.kind, StartCutPropertyItem::Kind::Choice);
        EXPECT_EQ(type.options, *RangeCornerInfo::GetAllCornerType(0));
        EXPECT_EQ(type.text, RangeCornerInfo::GetNameByType(row.type));
        EXPECT_EQ(type.red, row.typeRed);
        StartCutPropertyItem const& value = Item(Text::CornerValueItem);
        EXPECT_EQ(value.name, "Value");
        EXPECT_DOUBLE_EQ(value.value, row.value);
        EXPECT_EQ(value.decimals, 4);
        EXPECT_EQ(value.red, row.valueRed);
        EXPECT_EQ(value.enabled, row.valueEnabled);
    }
}

TEST_F(CornerPanel, AValueForAllCornersIsOneCommandAndTheRedisplayFilesNoOther)
{
    Show({radius1, radius2});
    EXPECT_EQ(Edit(CutFeatureEditorText::CornerValueItem, 3.0), CornerPropertyPresenter::EditOutcome::Filed);
    ASSERT_EQ(Commands(), 1u);
    EXPECT_EQ(LastCommand()->GetCommandName(), CutFeatureEditorText::English(13232));
    EXPECT_EQ(ValuesOfB(), (std::vector<double>{3.0, 3.0}));
    EXPECT_EQ(presenter.GetShownCorners()->size(), 2u);
    EXPECT_NE(presenter.GetShownCorners()->front(), radius1) << "the new corners are shown";

    size_t const pages = view.pages.size();
    // Finish does the part that has to wait until the edit is over: it refreshes the view and
    // shows the page again. Both corners now have 3.0, so the red mark of the mixed values 1.0 and
    // 2.0 is gone.
    presenter.Finish(CornerPropertyPresenter::EditOutcome::Filed);
    EXPECT_EQ(view.refreshes, 1);
    ASSERT_EQ(view.pages.size(), pages + 1);
    EXPECT_DOUBLE_EQ(Item(CutFeatureEditorText::CornerValueItem).value, 3.0);
    EXPECT_FALSE(Item(CutFeatureEditorText::CornerValueItem).red);
    EXPECT_EQ(Commands(), 1u) << "the redisplay files nothing";

    UndoLast();
    EXPECT_EQ(ValuesOfB(), (std::vector<double>{1.0, 2.0}));
}

TEST_F(CornerPanel, AKindChangeGivesEveryCornerTheShownValue)
{
    Show({radius1, radius2});
    // Passes the number that the page shows along with the new kind. That is the first corner's
    // 1.0, so the second corner drops from 2.0 to 1.0.
    EXPECT_EQ(Edit(CutFeatureEditorText::CornerTypeItem, Item(CutFeatureEditorText::CornerValueItem).value,
                   RangeCornerInfo::GetNameByType(CORNER_TAB)),
              CornerPropertyPresenter::EditOutcome::Filed);
    ASSERT_EQ(Commands(), 1u);
    CornerListPtr const shown = presenter.GetShownCorners();
    ASSERT_EQ(shown->size(), 2u);
    for (ICornerPtr const& corner : *shown) {
        EXPECT_EQ(corner->GetCornerType(), CORNER_TAB);
        EXPECT_DOUBLE_EQ(CornerManager::GetCornerVal(corner), 1.0) << "the value shown, though they differed";
        EXPECT_TRUE(Corners(SquareB)->GetCornerByID(corner->GetID()));
    }
    // The new corners keep the pattern ids of the old ones, which is what ties a corner to its
    // place on the loop.
    EXPECT_EQ(shown->at(0)->GetFirstPatID(), radius1->GetFirstPatID());
    EXPECT_EQ(shown->at(1)->GetSecondPatID(), radius2->GetSecondPatID());
    UndoLast();
    EXPECT_TRUE(Corners(SquareB)->GetCornerByID(radius1->GetID()));
    EXPECT_TRUE(Corners(SquareB)->GetCornerByID(radius2->GetID()));
}

TEST_F(CornerPanel, ARefusedValueChangesNothingAndTheBoxComesWithFinish)
{
    Show({radius1, radius2});
    // A radius of 50 cannot fit on sides of 20. One corner that fails is enough to stop the whole
    // edit, so neither value changes and the old corners stay on show.
    EXPECT_EQ(Edit(CutFeatureEditorText::CornerValueItem, 50.0), CornerPropertyPresenter::EditOutcome::Refused);
    EXPECT_EQ(Commands(), 0u);
    EXPECT_EQ(ValuesOfB(), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(presenter.GetShownCorners()->front(), radius1);
    EXPECT_TRUE(bed.Messages().Messages().empty()) << "no box inside the grid's event";
    presenter.Finish(CornerPropertyPresenter::EditOutcome::Refused);
    EXPECT_EQ(LastBox(), CutFeatureEditorText::English(13277));
    EXPECT_EQ(view.refreshes, 0);
}

TEST_F(CornerPanel, InAddModeAnEditOnlyStoresTheKindOrValueForTheNextAdd)
{
    // This overload takes a kind and a value instead of corners and so puts the presenter into add
    // mode, 1, where no existing corner can be changed.
    presenter.DisplayCornerData(CORNER_CROSS, 1.0);
    EXPECT_EQ(presenter.GetMode(), 1);
    EXPECT_EQ(Item(CutFeatureEditorText::CornerTypeItem).text, RangeCornerInfo::GetNameByType(CORNER_CROSS));
    EXPECT_DOUBLE_EQ(Item(CutFeatureEditorText::CornerValueItem).value, 1.0);
    EXPECT_EQ(Edit(CutFeatureEditorText::CornerTypeItem, 0.0, RangeCornerInfo::GetNameByType(CORNER_RADIUS)),
              CornerPropertyPresenter::EditOutcome::None);
    EXPECT_EQ(Edit(CutFeatureEditorText::CornerValueItem, 2.5), CornerPropertyPresenter::EditOutcome::None);
    EXPECT_EQ(presenter.GetCornerType(), CORNER_RADIUS);
    EXPECT_DOUBLE_EQ(presenter.GetCornerVal(), 2.5);
    EXPECT_EQ(Commands(), 0u);

    // The next add takes them.
    Panel().DisplayCornerData(presenter.GetCornerType(), presenter.GetCornerVal());
    // Frees (20, 20); otherwise the add would be refused because a corner is already there.
    Corners(SquareA)->RemoveCorner(cross);
    auto action = Make<AddCornerOnPatternLoopAction>();
    Click(*action, Point2D(21, 21));
    ASSERT_EQ(Commands(), 1u);
    EXPECT_EQ(Corners(SquareA)->back()->GetCornerType(), CORNER_RADIUS);
    EXPECT_DOUBLE_EQ(CornerManager::GetCornerVal(Corners(SquareA)->back()), 2.5);
}

} // namespace
} // namespace Quorvant
