// The machine library page through its controller over the seeded machine library.
#include "KbViewsFixture.h"

#include "dbwrapper/SqlText.h"
#include "machinelib/MacLibNodeType.h"
#include "testsupport/FailingConnect.h"

namespace Quorvant::Testing {
namespace {

// Each test drives a real controller by selecting nodes and sending commands, then compares what
// the host, pages and log recorded with rows read back from the database.
class MachineViewTest : public KbInstallation {
protected:
    void SetUp() override
    {
        KbInstallation::SetUp();
        Build(false);
    }
    // Replaces tree and controller, and may be called again in mid-test: host, pages and dialogs
    // keep what they have recorded so far. Pass other connections to make a chosen statement of
    // the controller fail.
    void Build(bool showAll, LibConnections conns = LibConnections::FromDataBaseMgr())
    {
        m_tree = std::make_unique<MemoryTree>();
        // The tree must exist first, because the controller is built on a reference to it and then
        // supplies the nodes to fill it with.
        m_controller = std::make_unique<MacMgrController>(*m_tree, m_host, m_pages, m_dialogs, showAll, std::move(conns));
        // Selecting a node reaches the controller through this hook; without it SelectItem would
        // place no page and ask no question. The lambda looks up m_controller when it runs, so it
        // calls the current one.
        m_tree->onSelChanged = [this](LibTreeItem o, LibTreeItem n) { m_controller->OnSelectionChanged(o, n); };
        m_tree->InitMachines(m_controller->LoadLibTree());
    }
    LibTreeItem Root() const { return m_tree->TopLevel().at(0); }
    LibTreeItem Machine(int64_t id) const { return m_tree->Find(MACLIB_NODE_MACHINE, id); }
    // Looks through the machine's direct children and returns the first of the kind, or 0, the
    // empty handle, when there is none.
    LibTreeItem Child(int64_t id, int kind) const
    {
        for (LibTreeItem child : m_tree->At(Machine(id)).children)
            if (m_tree->GetItemKind(child) == kind)
                return child;
        return 0;
    }
    static std::string Text(int id) { return KbText::Get(id); }
    // Loads the machine afresh instead of asking the page, so an unsaved edit does not show here.
    // The id must name a stored machine.
    static std::string StoredComment(int64_t id) { return MacItemLoader::LoadMacItem(Mac(), id)->GetComment(); }

    // Members are destroyed in reverse order, so the controller goes before the tree, dialogs,
    // pages and host it was built on.
    RecordingHost m_host;
    HeldMacPages m_pages;
    ScriptedMacDialogs m_dialogs;
    std::unique_ptr<MemoryTree> m_tree;
    std::unique_ptr<MacMgrController> m_controller;
};

// The same edit is made twice, answered with No and then with Yes, so the answer is what decides
// whether the row changes.
TEST_F(MachineViewTest, LeavingAChangedMachineAsksAndSavesInOneTransactionOnlyAfterYes)
{
    const int64_t id = SampleMachine();
    m_tree->SelectItem(Machine(id));
    EXPECT_EQ(m_host.placed, std::vector<int>{MACLIB_NODE_MACHINE});
    const std::string stored = StoredComment(id);
    m_pages.machine->SetComment("Changed comment");
    m_pages.machine->SetModified(1);
    m_host.answers = {No};
    // Moving to the machine's own child node counts as leaving its page, so this selection raises
    // the question.
    m_tree->SelectItem(Child(id, MACLIB_NODE_MAC_PARAM));
    ASSERT_EQ(m_host.Texts(), std::vector<std::string>{Text(17900)});
    EXPECT_EQ(m_host.boxes[0].type, YesNoQuestion);
    EXPECT_EQ(StoredComment(id), stored);
    EXPECT_TRUE(m_pages.param) << "the parameter page shows its data";
    // Coming back loads the machine from the database again, which drops the declined edit.
    m_tree->SelectItem(Machine(id));
    EXPECT_EQ(m_pages.machine->GetComment(), stored) << "the stored comment is shown again";

    // Clearing the boxes lets the last check see the second round alone.
    m_host.boxes.clear();
    m_pages.machine->SetComment("Changed comment");
    m_pages.machine->SetModified(1);
    const int64_t before = m_pages.machine->GetModifyTime();
    m_host.answers = {Yes};
    m_tree->SelectItem(Child(id, MACLIB_NODE_MAC_PARAM));
    EXPECT_EQ(StoredComment(id), "Changed comment");
    // Equality is allowed because a quick save can fall on the same time value as the one noted
    // before it.
    EXPECT_GE(MacItemLoader::LoadMacItem(Mac(), id)->GetModifyTime(), before);
    // The count was not reset between the rounds, so 1 also means that the declined round updated
    // no date.
    EXPECT_EQ(m_pages.dateUpdates, 1);
    // On leaving, the success text goes to the log without a box, unlike a save through
    // SaveCurrentPage, which shows both.
    EXPECT_EQ(LogOf("Save Machine"), std::vector<std::string>{Text(17902)});
    EXPECT_EQ(m_host.Texts(), std::vector<std::string>{Text(17900)}) << "leaving shows no box but the question";
}

// Saving a machine writes its data and its modify date. Failing the date statement shows that the
// two stand or fall together: the new name must not be stored either.
TEST_F(MachineViewTest, AFailedBasicDataSaveLeavesNeitherWriteAndKeepsTheChanges)
{
    const int64_t id = SampleMachine();
    const int64_t storedTime = MacItemLoader::LoadMacItem(Mac(), id)->GetModifyTime();
    LibConnections conns = LibConnections::FromDataBaseMgr();
    // The controller alone gets the failing connection; the checks below read through Mac(), the
    // ordinary one.
    conns.mac = FailingConnect::OnSqlPrefix(Mac(), "update macLib_macItem set modifyDate");
    // SetUp has already built a controller on the normal connections, so it has to be replaced for
    // the failure to take effect.
    Build(false, conns);
    m_tree->SelectItem(Machine(id));
    const std::string name = m_pages.machine->GetName();
    m_pages.machine->SetName("Never stored");
    m_pages.machine->SetModified(1);
    m_controller->SaveCurrentPage();
    EXPECT_TRUE(m_host.boxes.empty());
    // A failed save is reported as a numbered warning in the log sink, not as a box.
    EXPECT_NE(m_sink->LastText().find(std::to_string(MacMgrController::SaveFailedWarning)), std::string::npos);
    EXPECT_EQ(MacItemLoader::LoadMacItem(Mac(), id)->GetName(), name);
    EXPECT_EQ(MacItemLoader::LoadMacItem(Mac(), id)->GetModifyTime(), storedTime);
    // The page stays modified, so the edit is still held and can be saved again.
    EXPECT_TRUE(m_controller->IsCurrentPageModified());
    // The node text follows the stored name, so it must not change before the save has succeeded.
    EXPECT_EQ(m_tree->GetItemText(Machine(id)), name);
    EXPECT_TRUE(LogOf("Save Machine").empty());
}

TEST_F(MachineViewTest, SaveReportsEachPageAndNothingForTheMachineList)
{
    const int64_t id = SampleMachine();
    m_tree->SelectItem(Machine(id));
    m_pages.machine->SetName("Renamed machine");
    m_pages.machine->SetModified(1);
    m_controller->SaveCurrentPage();
    EXPECT_EQ(m_tree->GetItemText(Machine(id)), "Renamed machine");
    EXPECT_EQ(MacItemLoader::LoadMacItem(Mac(), id)->GetName(), "Renamed machine");
    ASSERT_EQ(m_host.Texts(), std::vector<std::string>{Text(17902)});
    EXPECT_EQ(m_host.boxes[0].type, Information);

    // One row gives the node to select, whether its page is marked as changed, and the text
    // expected from the save. An unchanged conditions page gives 17921, for example, and a changed
    // one 17922.
    struct Case {
        int kind;
        bool change;
        int text;
    } cases[] = {
        {MACLIB_NODE_MAC_COND, false, 17921}, {MACLIB_NODE_MAC_COND, true, 17922},
        {MACLIB_NODE_MAC_PARAM, false, 17911}, {MACLIB_NODE_MAC_PARAM, true, 17912},
        {MACLIB_NODE_NC_CONFIG, false, 17931}, {MACLIB_NODE_NC_CONFIG, true, 17932},
        {MACLIB_NODE_MACHINE, false, 17901},
    };
    // Starts with the rename saved above, because the log covers the whole test while the boxes
    // are cleared for each case.
    std::vector<std::string> log{Text(17902)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_tree->SelectItem(c.kind == MACLIB_NODE_MACHINE ? Machine(id) : Child(id, c.kind));
        if (c.change) {
            // The three pages hold different types, so each is converted to the shared base to
            // give the conditional one result type.
            boost::shared_ptr<IData> edited = c.kind == MACLIB_NODE_MAC_COND ? boost::shared_ptr<IData>(m_pages.conds)
                                              : c.kind == MACLIB_NODE_MAC_PARAM
                                                  ? boost::shared_ptr<IData>(m_pages.param)
                                                  : boost::shared_ptr<IData>(m_pages.ncTypes);
            edited->SetModified(1);
        }
        EXPECT_EQ(m_controller->IsCurrentPageModified(), c.change);
        m_host.boxes.clear();
        m_controller->SaveCurrentPage();
        EXPECT_EQ(m_host.Texts(), std::vector<std::string>{Text(c.text)});
        // A clean page after the save also lets the next case select its node without a question,
        // for which no answer is scripted.
        EXPECT_FALSE(m_controller->IsCurrentPageModified());
        log.push_back(Text(c.text));
    }
    // The machine list has nothing to save: no box, no line.
    m_tree->SelectItem(Root());
    // Filled rows show that the list page did come up, so the silence checked next is not that of
    // a page that failed to load.
    EXPECT_FALSE(m_pages.rows.empty());
    m_host.boxes.clear();
    m_controller->SaveCurrentPage();
    EXPECT_TRUE(m_host.boxes.empty());
    // Seven cases and the first rename make eight lines; one more would mean that saving the list
    // was logged.
    EXPECT_EQ(LogOf("Save Machine"), log);
    // The types survived their saves.
    EXPECT_EQ(MacItemLoader::LoadMacConds(Mac(), id)->size(), m_pages.conds->size());
}

TEST_F(MachineViewTest, TheContextMenuSelectsTheNodeAndOffersByKind)
{
    const int64_t id = SampleMachine();
    m_tree->SelectItem(Machine(id));
    m_pages.machine->SetComment("offered");
    m_pages.machine->SetModified(1);
    m_host.answers = {No};
    // A right click selects the node first, so it goes through the same question as any other way
    // of leaving a changed page. The menu for this kind is empty.
    EXPECT_TRUE(m_controller->OnRightClick(Child(id, MACLIB_NODE_NC_CONFIG)).empty());
    EXPECT_EQ(m_tree->GetSelectedItem(), Child(id, MACLIB_NODE_NC_CONFIG));
    EXPECT_EQ(m_host.Texts(), std::vector<std::string>{Text(17900)}) << "the page left is offered for saving";
    EXPECT_EQ(m_controller->OnRightClick(Root()), (std::vector<LibMenuEntry>{{17020, 17050}}));
    EXPECT_EQ(m_controller->OnRightClick(Machine(id)), (std::vector<LibMenuEntry>{{17021, 17051}}));
    EXPECT_TRUE(m_controller->OnRightClick(Child(id, MACLIB_NODE_MAC_PARAM)).empty());
    // 0 is a click that hits no node.
    EXPECT_TRUE(m_controller->OnRightClick(0).empty());
}

TEST_F(MachineViewTest, AnAddedMachineComesLastWithItsThreeNodesAndDeletingIsGuarded)
{
    m_tree->SelectItem(Root());
    // No machine is scripted yet, so the dialog counts as cancelled and the selection must stay.
    m_controller->OnCommand(MacMgrController::CmdAddMachine);
    EXPECT_EQ(m_tree->GetSelectedItem(), Root()) << "cancelled";
    m_dialogs.next = MachineItemPtr(new MachineItem("Third laser", "new"));
    m_controller->OnCommand(MacMgrController::CmdAddMachine);
    // Adding selects the new node, which is how the test gets hold of it and of its new id.
    const LibTreeItem added = m_tree->GetSelectedItem();
    ASSERT_EQ(m_tree->At(Root()).children.back(), added);
    EXPECT_EQ(m_tree->GetItemText(added), "Third laser");
    std::vector<std::pair<std::string, int>> children;
    for (LibTreeItem child : m_tree->At(added).children)
        children.emplace_back(m_tree->GetItemText(child), m_tree->GetItemKind(child));
    EXPECT_EQ(children, (std::vector<std::pair<std::string, int>>{
                            {"Machine Parameter", 21}, {"Machine Conditions", 22}, {"NC Params", 23}}));
    ASSERT_TRUE(m_pages.machine);
    EXPECT_EQ(m_pages.machine->GetName(), "Third laser") << "its basic info shows";
    const int64_t newID = m_tree->GetItemDataID(added);
    ASSERT_TRUE(MacItemLoader::LoadMacItem(Mac(), newID));

    // The machine with an expert item, the reserved one, then the new one after Yes.
    m_host.boxes.clear();
    m_tree->SelectItem(Machine(SampleMachine()));
    m_controller->OnCommand(MacMgrController::CmdDeleteMachine);
    // The reserved machine is in the tree only with show-all on. The recorded boxes outlive the
    // rebuild, so both refusals are compared together below.
    Build(true);
    m_tree->SelectItem(Machine(MacItemLoader::GetReserverdMacItem(Mac())));
    m_controller->OnCommand(MacMgrController::CmdDeleteMachine);
    EXPECT_EQ(m_host.Texts(), (std::vector<std::string>{Text(17942), Text(17941)}));
    EXPECT_EQ(m_host.boxes[0].type, Warning);
    m_tree->SelectItem(Machine(newID));
    m_host.boxes.clear();
    m_host.answers = {Yes};
    m_controller->OnCommand(MacMgrController::CmdDeleteMachine);
    EXPECT_EQ(m_host.Texts(), std::vector<std::string>{Text(17940)});
    EXPECT_FALSE(Machine(newID));
    EXPECT_FALSE(MacItemLoader::LoadMacItem(Mac(), newID));
    // The deleted machine's page gives way to the machine list, read anew without it.
    EXPECT_EQ(m_tree->GetSelectedItem(), Root());
    EXPECT_EQ(m_controller->GetNodeKind(), 10);
    EXPECT_EQ(m_pages.rows.size(), m_tree->At(Root()).children.size());
    // Condition types refer to their machine by id, so they must go with it and not stay behind as
    // orphans.
    EXPECT_EQ(Count(Mac(), "select count(*) from macLib_condType where macItemID = " + SqlText::Id(newID) + ";"), 0);
}

// One ordinary machine is checked in both modes as well, so a tree or list that came up empty
// would not pass.
TEST_F(MachineViewTest, TheShowAllSwitchFiltersTheTreeAndTheList)
{
    const int64_t reserved = MacItemLoader::GetReserverdMacItem(Mac());
    // Inserted before Build, since the tree is filled there from the database. The id is the
    // test's own, so the row can be looked up directly.
    Mac()->ExecuteModify("insert into macLib_macItem values (777003, 'Hidden press', '', 1, 2, 0, 0);", 0);
    struct Case {
        bool showAll;
        bool reservedShown, hiddenShown;
    } cases[] = {{false, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showAll);
        Build(c.showAll);
        EXPECT_EQ(Machine(reserved) != 0, c.reservedShown);
        EXPECT_EQ(Machine(777003) != 0, c.hiddenShown);
        EXPECT_TRUE(Machine(SampleMachine()));
        m_tree->SelectItem(Root());
        // Collects the ids from item 0 of the rows, so that the list page is checked apart from
        // the tree.
        std::set<int64_t> listed;
        for (const DataProperty& row : m_pages.rows)
            listed.insert(row.GetItem(0).GetValue().ToInt64());
        EXPECT_EQ(listed.count(reserved) != 0, c.reservedShown);
        EXPECT_EQ(listed.count(777003) != 0, c.hiddenShown);
        EXPECT_EQ(listed.count(SampleMachine()), 1u);
    }
}

} // namespace
} // namespace Quorvant::Testing
