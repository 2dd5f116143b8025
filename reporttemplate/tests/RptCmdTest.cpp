// The template designer's commands and its undo and redo lists: what each command does and
// undoes on the page's lists, and how the manager keeps the views apart.
#include "reporttemplate/edit/AddEntityCommand.h"
#include "reporttemplate/edit/CutEntityCommand.h"
#include "reporttemplate/edit/DelEntityCommand.h"
#include "reporttemplate/edit/GroupEntityCommand.h"
#include "reporttemplate/edit/MoveEntityCommand.h"
#include "reporttemplate/edit/PasteEntityCommand.h"
#include "reporttemplate/edit/RptCmdManager.h"
#include "reporttemplate/edit/RszEntityCommand.h"
#include "reporttemplate/edit/UnGroupEntityCommand.h"
#include "reporttemplate/model/BoxTplEntity.h"

#include "basedata/testing/FakeTranslator.h"
#include <boost/make_shared.hpp>
#include "utility/HeadlessMessageSink.h"
#include "utility/MessageSink.h"

#include "TplListsSupport.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using Quorvant::Testing::GroupOf;
using Quorvant::Testing::ListOf;
using Quorvant::Testing::GroupsOf;

namespace {

// Runs the edit commands directly on small hand-made lists, then tests the manager with commands
// that only count their runs. A command works on the page's own lists through shared pointers, so
// its effects are read from the list the test holds, mostly as ids in order. Do and UnDo mark the
// lists they change as modified, which is why the flag is cleared just before the run under test.
// The manager only files a new command without running it; Undo then runs it and moves it to the
// redo list, and Redo takes it back.
ITplEntityPtr Box(QvRect rect)
{
    ITplEntityPtr e(new BoxTplEntity);
    e->SetEntityRect(rect);
    return e;
}

// Comparing ids shows order and duplicates as well as membership. The list pointer must not be
// null, as it is dereferenced at once.
std::vector<int64_t> Ids(const TplEntityListPtr& list)
{
    std::vector<int64_t> ids;
    for (const auto& e : *list)
        ids.push_back(e->GetID());
    return ids;
}

// Counts the runs of a command, to see that the manager refuses to run one twice.
class CountingCommand : public RptCmdBase {
public:
    explicit CountingCommand(ViewKey view) : RptCmdBase(view, 17290) {}
    // No list is touched, so the two counters are the whole effect of a run.
    void Do() override { ++done; }
    void UnDo() override { ++undone; }
    int done = 0;
    int undone = 0;
};

// The manager is a single shared instance. Clearing it on both sides of a test keeps leftover
// commands from changing the sizes the next test counts.
class RptCmdManagerTest : public ::testing::Test {
protected:
    void SetUp() override { RptCmdManager::GetInstance()->ClearAll(); }
    void TearDown() override { RptCmdManager::GetInstance()->ClearAll(); }
    RptCmdManager& manager = *RptCmdManager::GetInstance();
};

} // namespace

TEST(RptCmd, NamesAreTranslatedOnceAndCopiesKeepTheId)
{
    // Commands fetch their name in the constructor, so the translator has to be in place before
    // the first one is made.
    Testing::FakeTranslator translator({{17290, "Objekt zeichnen"}, {17297, "Gruppe aufloesen"}});
    TplEntityListPtr page = ListOf({});
    AddEntityCommand add(7, page, Box({0, 0, 1, 1}));
    UnGroupEntityCommand ungroup(7, GroupsOf({}), GroupsOf({}));
    translator.Set(17290, "Zeichnen");
    EXPECT_EQ(add.GetCommandName(), "Objekt zeichnen") << "the language in force when it was made";
    EXPECT_EQ(ungroup.GetCommandName(), "Gruppe aufloesen");
    EXPECT_EQ(add.GetView(), 7u);

    AddEntityCommand copy(add);
    EXPECT_EQ(copy.GetID(), add.GetID());
    copy.Do();
    EXPECT_EQ(page->size(), 1u) << "the copy shares the page's list";
    // Only copying keeps an id. A command built anew from the same view and list gets its own.
    EXPECT_NE(AddEntityCommand(7, page, Box({})).GetID(), add.GetID());
}

TEST(RptCmd, AddAppendsAndUndoRemovesByIdMarkingTheList)
{
    ITplEntityPtr a = Box({0, 0, 10, 10}), b = Box({20, 0, 30, 10});
    // The page starts out holding a, as if the command had already run, so UnDo can come first.
    TplEntityListPtr page = ListOf({a, b});
    AddEntityCommand add(1, page, a);
    page->SetModified(0);
    add.UnDo();
    EXPECT_EQ(Ids(page), std::vector<int64_t>{b->GetID()});
    // The qualified call bypasses any override in the list class and reads the flag kept by the
    // base.
    EXPECT_EQ(page->QvData::IsModified(), 1);

    // Another command deleted it meanwhile: nothing to remove, still marked.
    page->SetModified(0);
    add.UnDo();
    EXPECT_EQ(page->size(), 1u);
    EXPECT_EQ(page->QvData::IsModified(), 1);

    add.Do();
    EXPECT_EQ(Ids(page), (std::vector<int64_t>{b->GetID(), a->GetID()})) << "redone at the end";
    // The command does not check whether its entity is already there: b, a becomes b, a, a.
    // Callers must therefore alternate Do and UnDo.
    add.Do();
    EXPECT_EQ(page->size(), 3u) << "a plain append";
}

TEST(RptCmd, PasteSkipsEntitiesAlreadyOnThePage)
{
    ITplEntityPtr a = Box({}), b = Box({}), c = Box({});
    TplEntityListPtr page = ListOf({a});
    PasteEntityCommand paste(1, page, ListOf({b, c}));
    paste.Do();
    // Unlike adding, pasting twice has no further effect: the page stays at a, b, c, and a single
    // UnDo then takes it back to a.
    paste.Do();
    EXPECT_EQ(Ids(page), (std::vector<int64_t>{a->GetID(), b->GetID(), c->GetID()}));
    page->SetModified(0);
    paste.UnDo();
    EXPECT_EQ(Ids(page), std::vector<int64_t>{a->GetID()});
    EXPECT_EQ(page->IsModified(), 1);
}

TEST(RptCmd, MoveSwapsRectanglesOnEveryCall)
{
    ITplEntityPtr a = Box({0, 0, 10, 10}), b = Box({20, 20, 30, 30}), other = Box({50, 50, 60, 60});
    TplEntityListPtr page = ListOf({a, b, other});
    // Targets pair with the moved entities by position: a takes the first and b the second. The
    // third has no partner and is not used.
    TplEntityListPtr targets = ListOf({Box({5, 5, 15, 15}), Box({25, 0, 35, 10}), Box({1, 1, 2, 2})});
    MoveEntityCommand move(1, page, ListOf({a, b}), targets);
    // The command took the rectangles when it was built, so changing a target entity afterwards
    // does not alter where a goes.
    targets->front()->SetEntityRect({99, 99, 99, 99});
    EXPECT_EQ(a->GetEntityRect(), (QvRect{0, 0, 10, 10})) << "construction moves nothing";

    const QvRect atTarget[] = {{5, 5, 15, 15}, {25, 0, 35, 10}};
    const QvRect atStart[] = {{0, 0, 10, 10}, {20, 20, 30, 30}};
    // Steps 0 and 2 run Do and step 1 runs UnDo. The third run shows that the target rectangles
    // survive an undo: a goes from 0,0 to 5,5, back, and to 5,5 again.
    for (int step = 0; step < 3; ++step) {
        page->SetModified(0);
        step % 2 ? move.UnDo() : move.Do();
        const QvRect* expected = step % 2 ? atStart : atTarget;
        EXPECT_EQ(a->GetEntityRect(), expected[0]) << step;
        EXPECT_EQ(b->GetEntityRect(), expected[1]) << step;
        EXPECT_EQ(page->QvData::IsModified(), 1) << "the list is marked";
    }
    EXPECT_EQ(other->GetEntityRect(), (QvRect{50, 50, 60, 60}));
}

TEST(RptCmd, MoveWithTooFewTargetsPairsWhatBothHoldAndWarns)
{
    // The sink has to be installed before the command is built, because the warning comes from the
    // constructor; the count is already 1 before the first Do.
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scoped(sink);
    ITplEntityPtr a = Box({0, 0, 10, 10}), b = Box({20, 20, 30, 30});
    TplEntityListPtr page = ListOf({a, b});
    // Two entities meet one target, so only a forms a pair. It moves as usual, and b keeps its
    // place through all three runs.
    MoveEntityCommand move(1, page, ListOf({a, b}), ListOf({Box({1, 1, 11, 11})}));
    EXPECT_EQ(sink->Messages().size(), 1u);
    move.Do();
    move.UnDo();
    move.Do();
    EXPECT_EQ(a->GetEntityRect(), (QvRect{1, 1, 11, 11}));
    EXPECT_EQ(b->GetEntityRect(), (QvRect{20, 20, 30, 30}));
}

TEST(RptCmd, ResizeSwapsWithTheTargetsRectangle)
{
    ITplEntityPtr a = Box({0, 0, 10, 10});
    TplEntityListPtr page = ListOf({a});
    // The target box never joins the page; it only supplies the rectangle.
    RszEntityCommand resize(1, page, a, Box({0, 0, 40, 20}));
    resize.Do();
    EXPECT_EQ(a->GetEntityRect(), (QvRect{0, 0, 40, 20}));
    page->SetModified(0);
    resize.UnDo();
    EXPECT_EQ(a->GetEntityRect(), (QvRect{0, 0, 10, 10}));
    EXPECT_EQ(page->IsModified(), 1);
}

TEST(RptCmd, DeleteAndCutRestoreOnlyTheRemovedGroups)
{
    Testing::FakeTranslator translator({{17294, "Loeschen"}, {17295, "Ausschneiden"}});
    ITplEntityPtr a = Box({}), b = Box({}), c = Box({});
    EntityGroupPtr removedGroup = GroupOf({a, b}), keptGroup = GroupOf({c});
    // Both commands must pass the same checks. The page and group lists are built afresh in each
    // round, since undoing leaves them in a different order.
    for (int cut = 0; cut < 2; ++cut) {
        TplEntityListPtr page = ListOf({a, b, c});
        EntityGroupListPtr groups = GroupsOf({removedGroup, keptGroup});
        IRptCmdPtr cmd;
        if (cut)
            cmd.reset(new CutEntityCommand(1, page, ListOf({a, c}), groups, GroupsOf({removedGroup})));
        else
            cmd.reset(new DelEntityCommand(1, page, ListOf({a, c}), groups, GroupsOf({removedGroup})));
        EXPECT_EQ(cmd->GetCommandName(), cut ? "Ausschneiden" : "Loeschen");
        cmd->Do();
        EXPECT_EQ(Ids(page), std::vector<int64_t>{b->GetID()});
        ASSERT_EQ(groups->size(), 1u);
        // The command removes just the groups it was given and does not work them out from the
        // entities. The kept group contains c, which is deleted here, and still stays in the list.
        EXPECT_EQ(groups->front()->GetID(), keptGroup->GetID());

        page->SetModified(0);
        groups->SetModified(0);
        cmd->UnDo();
        // Undo restores the content but not the position: a, b, c becomes b after Do and b, a, c
        // after UnDo. The groups likewise come back with the removed one last.
        EXPECT_EQ(Ids(page), (std::vector<int64_t>{b->GetID(), a->GetID(), c->GetID()})) << "appended";
        ASSERT_EQ(groups->size(), 2u);
        EXPECT_EQ(groups->back()->GetID(), removedGroup->GetID());
        EXPECT_EQ(groups->QvData::IsModified(), 1);
        EXPECT_EQ(page->QvData::IsModified(), 1);
    }
}

TEST(RptCmd, GroupAndUngroup)
{
    ITplEntityPtr a = Box({});
    // Both groups hold the same entity, so undoing must pick out the group itself and not whatever
    // contains a.
    EntityGroupPtr g = GroupOf({a}), h = GroupOf({a});
    EntityGroupListPtr groups = GroupsOf({h});
    GroupEntityCommand group(1, groups, g);
    group.Do();
    ASSERT_EQ(groups->size(), 2u);
    groups->SetModified(0);
    group.UnDo();
    ASSERT_EQ(groups->size(), 1u);
    EXPECT_EQ(groups->IsModified(), 1);

    // The groups to dissolve come in a list of their own, so they are still at hand for UnDo once
    // the page's list is empty.
    UnGroupEntityCommand ungroup(1, groups, GroupsOf({h}));
    ungroup.Do();
    EXPECT_TRUE(groups->empty());
    ungroup.UnDo();
    ASSERT_EQ(groups->size(), 1u);
    EXPECT_EQ(groups->front()->GetID(), h->GetID());
}

TEST(RptCmdList, LookupsAndRemovalsAreByViewAndId)
{
    RptCmdList list;
    auto a = boost::make_shared<CountingCommand>(1);
    auto b = boost::make_shared<CountingCommand>(ViewKeys::kNone);
    auto c = boost::make_shared<CountingCommand>(1);
    // The same command is entered twice on purpose. View 1 then counts three entries, and removing
    // a's id takes out both of its entries, leaving b and c.
    list.insert(list.end(), {a, b, a, c});
    EXPECT_EQ(list.GetCommandByView(1)->size(), 3u);
    ASSERT_EQ(list.GetCommandByView(ViewKeys::kNone)->size(), 1u) << "no view matches no view";
    list.RemoveCommand(a->GetID());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], b);
    EXPECT_EQ(list[1], c);
    RptCmdListPtr drop(new RptCmdList);
    // The list to drop holds a different object with c's id, so a match by pointer would leave c
    // in place.
    drop->push_back(boost::make_shared<CountingCommand>(*c));
    list.RemoveCommand(drop);
    ASSERT_EQ(list.size(), 1u) << "a copy has the id of its source";
    list.RemoveCommand(12345);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(RptCmdManagerTest, NewCommandDropsOnlyItsOwnViewsRedo)
{
    const ViewKey viewA = ViewKeys::New(), viewB = ViewKeys::New();
    auto a1 = boost::make_shared<CountingCommand>(viewA);
    manager.AddCommand(a1);
    // Undoing puts a1 in the redo list, which gives the next two additions something to keep or to
    // drop.
    ASSERT_TRUE(manager.Undo(a1));
    manager.AddCommand(boost::make_shared<CountingCommand>(viewB));
    ASSERT_EQ(manager.GetRedoCommands()->size(), 1u) << "A's redo entry stays";

    // Another command object made with the same key belongs to the same view.
    manager.AddCommand(boost::make_shared<CountingCommand>(viewA));
    EXPECT_TRUE(manager.GetRedoCommands()->empty());
    EXPECT_EQ(manager.GetUndoCommands()->GetCommandByView(viewA)->size(), 1u);
    // One entry belongs to each view. The undone a1 is now in neither list, so it can no longer be
    // redone.
    EXPECT_EQ(manager.GetUndoCommands()->size(), 2u);
}

TEST_F(RptCmdManagerTest, UndoAndRedoRunEachCommandOnceAndRefuseStrangers)
{
    auto cmd = boost::make_shared<CountingCommand>(ViewKeys::New());
    // The second command shares the view but was never added, so belonging to the right view is
    // not enough to be accepted.
    auto stranger = boost::make_shared<CountingCommand>(cmd->GetView());
    manager.AddCommand(cmd);
    EXPECT_FALSE(manager.Undo(stranger));
    EXPECT_FALSE(manager.Redo(cmd)) << "not in the redo list";
    // Adding did not call Do either, so the caller has to carry out the edit itself.
    EXPECT_EQ(cmd->done + stranger->undone, 0);

    // The argument is taken straight from the undo list, so it may refer to the very element that
    // Undo removes. The command must stay alive until it has run and moved.
    EXPECT_TRUE(manager.Undo(manager.GetUndoCommands()->back()));
    // The command has left the undo list, so a repeated call is refused and the counter stays at
    // 1.
    EXPECT_FALSE(manager.Undo(cmd)) << "undone already";
    EXPECT_EQ(cmd->undone, 1);
    EXPECT_TRUE(manager.Redo(cmd));
    EXPECT_EQ(cmd->done, 1);
    EXPECT_EQ(manager.GetUndoCommands()->size(), 1u);
    EXPECT_TRUE(manager.GetRedoCommands()->empty());

    manager.ClearAll();
    EXPECT_TRUE(manager.GetUndoCommands()->empty());
}
