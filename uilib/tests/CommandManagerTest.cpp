// The command lists and the program-wide undo and redo.
#include "uilib/CommandBase.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant {
namespace {

// Counts how often it was done and undone.
class CountingCommand : public CommandBase {
public:
    // The view and the editor name go into one EditorData, which the lookups and the dropping of
    // redo entries match against. The command name serves only to tell entries apart in the
    // expectations.
    CountingCommand(ViewKey view, std::string editor, std::string name = "cmd")
        : CommandBase(std::move(name), EditorData(view, std::move(editor)))
    {
    }
    void Do() override { ++done; }
    void UnDo() override { ++undone; }
    int done = 0;
    int undone = 0;
};

// Each call builds a command with an ID of its own, so two commands made with equal arguments are
// still different entries. A test that needs two entries with one ID copies a command instead.
boost::shared_ptr<CountingCommand> Make(ViewKey view, const std::string& editor, const std::string& name)
{
    return boost::make_shared<CountingCommand>(view, editor, name);
}

// Every entry is dereferenced, so a list that holds an empty pointer must not come here directly.
std::vector<std::string> Names(const CommandList& list)
{
    std::vector<std::string> names;
    for (const auto& command : list)
        names.push_back(command->GetCommandName());
    return names;
}

std::vector<std::string> Names(const boost::shared_ptr<CommandList>& list)
{
    return Names(*list);
}

using Names_t = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so the manager is fetched anew after the previous
// TearDown destroyed it. The two view keys are fresh as well, and nothing carries over from one
// test to the next.
class Commands : public testing::Test {
protected:
    void SetUp() override { manager->ClearAll(); }
    void TearDown() override { CommandManager::DestroyInstance(); }

    // This plain pointer dangles once DestroyInstance has run. A test that destroys the instance
    // itself has to fetch it again before it goes on.
    CommandManager* manager = CommandManager::GetInstance();
    const ViewKey viewA = ViewKeys::New();
    const ViewKey viewB = ViewKeys::New();
};

TEST_F(Commands, TwoViewsShareOneUndoAndOneRedoList)
{
    auto a1 = Make(viewA, "geometry", "a1");
    auto b1 = Make(viewB, "geometry", "b1");
    manager->AddCommand(a1);
    manager->AddCommand(b1);
    EXPECT_EQ(a1->done, 0); // AddCommand runs nothing
    // The caller names the command to undo: a1 goes first although b1 was added after it. The redo
    // list then holds the commands in the order they were undone.
    EXPECT_TRUE(manager->Undo(a1));
    EXPECT_TRUE(manager->Undo(b1));
    // The parentheses keep the macro from splitting its argument at the comma between the braces.
    // Lists of one name do without them.
    EXPECT_EQ(Names(manager->GetRedoCommands()), (Names_t{"a1", "b1"}));
    EXPECT_TRUE(manager->GetUndoCommands()->empty());
    EXPECT_EQ(a1->undone, 1);

    // A new command of view A drops A's redo entries only.
    auto a2 = Make(viewA, "geometry", "a2");
    manager->AddCommand(a2);
    EXPECT_EQ(Names(manager->GetRedoCommands()), Names_t{"b1"});
    EXPECT_EQ(Names(manager->GetUndoCommands()), Names_t{"a2"});

    // A redone command goes to the end of the undo list, so b1 now stands after a2 although it was
    // added before it.
    EXPECT_TRUE(manager->Redo(b1));
    EXPECT_EQ(b1->done, 1);
    EXPECT_EQ(Names(manager->GetUndoCommands()), (Names_t{"a2", "b1"}));
    EXPECT_TRUE(manager->GetRedoCommands()->empty());
}

TEST_F(Commands, AnEntryOfTheListItselfCanBeUndoneAndRedone)
{
    auto a1 = Make(viewA, "geometry", "a1");
    manager->AddCommand(a1);
    a1.reset(); // the lists hold the only reference
    // The argument is itself an entry of the list the command is taken out of. The command has to
    // outlive that removal to reach the other list, and no reference outside the lists helps it
    // here.
    EXPECT_TRUE(manager->Undo(manager->GetUndoCommands()->back()));
    EXPECT_TRUE(manager->GetUndoCommands()->empty());
    EXPECT_TRUE(manager->Redo(manager->GetRedoCommands()->back()));
    EXPECT_EQ(Names(manager->GetUndoCommands()), Names_t{"a1"});
}

TEST_F(Commands, AnotherEditorOfTheSameViewDropsTheRedoEntriesOfBoth)
{
    auto geometry = Make(viewA, "geometry", "g");
    auto cutting = Make(viewA, "cutfeature", "c");
    auto other = Make(viewB, "geometry", "o");
    for (const auto& command : {geometry, cutting, other})
        manager->AddCommand(command);
    for (const auto& command : {geometry, cutting, other})
        manager->Undo(command);
    // The redo list holds g, c and o at this point. The new command comes from "cutfeature", yet g
    // of "geometry" goes too: entries are dropped by view, not by editor.
    manager->AddCommand(Make(viewA, "cutfeature", "new"));
    EXPECT_EQ(Names(manager->GetRedoCommands()), Names_t{"o"});
}

TEST_F(Commands, TheListsAreTheManagersOwn)
{
    // Fetched before anything is added: the later changes must show through this pointer, which a
    // snapshot of the list would not do.
    auto list = manager->GetUndoCommands();
    manager->AddCommand(Make(viewA, "e", "x"));
    EXPECT_EQ(list->size(), 1u);
    EXPECT_EQ(list, manager->GetUndoCommands());
    // An empty pointer is not added, so the size stays at 1.
    manager->AddCommand({});
    EXPECT_EQ(list->size(), 1u);
    manager->ClearAll();
    EXPECT_TRUE(list->empty());
    manager->ClearAll();
}

TEST_F(Commands, LookupsByEditorAndView)
{
    CommandList list;
    list.push_back(Make(viewA, "geometry", "1"));
    list.push_back(Make(viewB, "geometry", "2"));
    list.push_back(Make(viewA, "Geometry", "3")); // another name: letter case counts
    list.push_back(Make(viewB, "cut", "4"));
    list.push_back(Make(viewA, "geometry", "5"));
    // The lookups by editor and by view must pass over this empty entry. If one put it into its
    // result, Names would dereference it.
    list.push_back({});

    const EditorData data(viewA, "geometry");
    // Without a second argument, both the view and the editor must match, which leaves 1 and 5.
    EXPECT_EQ(Names(list.GetCommandByEditorOrView(data)), (Names_t{"1", "5"}));
    // The second argument adds all commands of view B, whatever their editor: 2 and 4 join 1 and 5
    // in list order. Entry 3 fails both tests, being of view A with another editor name.
    EXPECT_EQ(Names(list.GetCommandByEditorOrView(data, viewB)), (Names_t{"1", "2", "4", "5"}));
    EXPECT_EQ(Names(list.GetCommandByView(viewA)), (Names_t{"1", "3", "5"}));
    // No match gives an empty list, not a null pointer, so the result can be used unchecked.
    EXPECT_TRUE(list.GetCommandByView(ViewKeys::New())->empty());

    EXPECT_EQ(list.GetCommandByID(list[3]->GetID()), list[3]);
    EXPECT_FALSE(CommandList().GetCommandByID(list[3]->GetID()));
}

TEST_F(Commands, ACopyIsTheSameCommandForTheLists)
{
    auto source = Make(viewA, "geometry", "s");
    manager->AddCommand(source);
    auto copy = boost::make_shared<CountingCommand>(*source);
    EXPECT_EQ(copy->GetID(), source->GetID());
    EXPECT_NE(Make(viewA, "geometry", "t")->GetID(), source->GetID());

    // The entry is found by ID, so the copy stands for the source. UnDo runs on the object passed
    // in, though, which is why the copy counts it and the source does not.
    EXPECT_TRUE(manager->Undo(copy));
    EXPECT_TRUE(manager->GetUndoCommands()->empty());
    EXPECT_EQ(copy->undone, 1);
    EXPECT_EQ(source->undone, 0);
}

TEST_F(Commands, RemoveKeepsTheOrderOfTheRest)
{
    auto twice = Make(viewA, "e", "twice");
    CommandList list;
    list.push_back(Make(viewA, "e", "a"));
    list.push_back(twice);
    list.push_back(Make(viewA, "e", "b"));
    list.push_back(boost::make_shared<CountingCommand>(*twice));
    list.push_back(Make(viewA, "e", "c"));

    // Removal by ID takes out every entry with that ID, here the second and the fourth.
    list.RemoveCommand(twice->GetID());
    EXPECT_EQ(Names(list), (Names_t{"a", "b", "c"}));
    list.RemoveCommand(Make(viewA, "e", "absent")->GetID());
    EXPECT_EQ(list.size(), 3u);

    auto drop = boost::make_shared<CommandList>();
    // With a, b and c left, the indexes 0 and 2 pick a and c, which leaves b.
    drop->push_back(list[0]);
    drop->push_back(list[2]);
    list.RemoveCommand(drop);
    EXPECT_EQ(Names(list), Names_t{"b"});
}

TEST_F(Commands, UndoingACommandThatIsNotInTheUndoListIsRefused)
{
    auto command = Make(viewA, "e", "x");
    manager->AddCommand(command);
    ASSERT_TRUE(manager->Undo(command));
    // A slip of the host: the same command undone again.
    EXPECT_FALSE(manager->Undo(command));
    EXPECT_EQ(command->undone, 1);
    // The refused undo must not add x to the redo list a second time.
    EXPECT_EQ(Names(manager->GetRedoCommands()), Names_t{"x"});

    ASSERT_TRUE(manager->Redo(command));
    EXPECT_FALSE(manager->Redo(command));
    EXPECT_EQ(command->done, 1);
    EXPECT_EQ(Names(manager->GetUndoCommands()), Names_t{"x"});

    auto stranger = Make(viewA, "e", "never added");
    EXPECT_FALSE(manager->Undo(stranger));
    EXPECT_FALSE(manager->Redo(stranger));
    EXPECT_FALSE(manager->Undo({}));
    // A sum of zero shows that neither UnDo nor Do ran on the refused command.
    EXPECT_EQ(stranger->undone + stranger->done, 0);
    EXPECT_EQ(manager->GetUndoCommands()->size(), 1u);
    EXPECT_TRUE(manager->GetRedoCommands()->empty());
}

TEST_F(Commands, AClosedViewsCommandsArePurged)
{
    auto a1 = Make(viewA, "e", "a1");
    auto a2 = Make(viewA, "f", "a2");
    auto b1 = Make(viewB, "e", "b1");
    auto none = Make(ViewKeys::kNone, "e", "none");
    for (const auto& command : {a1, a2, b1, none})
        manager->AddCommand(command);
    manager->Undo(a2);
    manager->Undo(b1);

    // Before this call the undo list holds a1 and none, the redo list a2 and b1. The purge takes
    // view A's entries out of both, whatever their editor.
    manager->PurgeView(viewA);
    EXPECT_EQ(Names(manager->GetUndoCommands()), Names_t{"none"});
    EXPECT_EQ(Names(manager->GetRedoCommands()), Names_t{"b1"});
    // kNone stands for no view that could be closed, so purging it removes nothing, not even the
    // commands that carry it.
    manager->PurgeView(ViewKeys::kNone);
    EXPECT_EQ(Names(manager->GetUndoCommands()), Names_t{"none"});
    // A view opened later never matches the closed one.
    EXPECT_NE(ViewKeys::New(), viewA);
}

TEST_F(Commands, DestroyingTheInstanceStartsAfresh)
{
    manager->AddCommand(Make(viewA, "e", "x"));
    CommandManager::DestroyInstance();
    // The new instance may get the address of the old one, so the test looks at the empty list and
    // does not compare the two pointers.
    manager = CommandManager::GetInstance();
    EXPECT_EQ(manager, CommandManager::GetInstance());
    EXPECT_TRUE(manager->GetUndoCommands()->empty());
}

} // namespace
} // namespace Quorvant
