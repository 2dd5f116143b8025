// The expert library page through its controller: the save offer and the Save command with
// their messages and log lines, the context menus, and the configuration and item commands
// with their refusals, over the seeded library of a temporary installation.
#include "KbViewsFixture.h"

#include "expertlib/ExpLibItemWriter.h"
#include "expertlib/ParamConfigWriter.h"
#include "testsupport/FailingConnect.h"

namespace Quorvant::Testing {
namespace {

// The stored name of an item.
std::string ItemLoaderNameOf(int64_t id)
{
    // Asks the database and not the tree or the page, so a test can tell a stored name from one
    // that is merely shown.
    return ExpLibItemLoader::GetExpLibItemName(DataBaseMgr::GetInstance()->GetExpLibDBConnect(), id);
}

// Runs the real controller on the real databases of the installation, with the tree held in
// memory, pages whose content a test can read and edit, dialogs that answer from preset values,
// and a host that records the boxes and placed pages.
class ExpertViewTest : public KbInstallation {
protected:
    void SetUp() override
    {
        // The base class comes first, because the connections taken in the next line belong to the
        // installation it sets up.
        KbInstallation::SetUp();
        Build(LibConnections::FromDataBaseMgr(), false);
    }
    // Can be called again within a test, to change the connections or the switch or to read the
    // library anew. Tree and controller are then new, so items found before must be looked up
    // again, while the host, pages and dialogs keep their content.
    void Build(LibConnections conns, bool showAll)
    {
        m_tree = std::make_unique<MemoryTree>();
        m_controller = std::make_unique<ExpertLibController>(*m_tree, m_host, m_itemPage, m_configPage, m_dialogs,
                                                             std::move(conns));
        // Connected before a test selects anything, so that each SelectItem reaches the controller
        // as a click would.
        m_tree->onSelChanged = [this](LibTreeItem o, LibTreeItem n) { m_controller->OnSelectionChanged(o, n); };
        m_tree->Init(m_controller->LoadLibTree(showAll));
    }
    LibTreeItem ItemNode(int64_t itemID) const { return m_tree->Find(EXPLIB_NODE_ITEM, itemID); }
    // The at() call makes a test fail with an exception when the item has no configuration,
    // instead of reading past the end.
    LibTreeItem FirstConfigNode(int64_t itemID) const { return m_tree->At(ItemNode(itemID)).children.at(0); }
    // The expert library item of the machine that the machine library marks as reserved. Its
    // configurations are the template for new ones.
    static int64_t ReservedItem()
    {
        return ExpLibItemLoader::GetExpLibItemID(Exp(), MacItemLoader::GetReserverdMacItem(Mac()));
    }
    static std::string Text(int id) { return KbText::Get(id); }
    static std::string ItemLoaderName() { return ItemLoaderNameOf(SampleItem()); }

    RecordingHost m_host;
    HeldItemPage m_itemPage;
    HeldConfigPage m_configPage;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<MemoryTree> m_tree;
    // Declared after the objects it holds references to, so it is destroyed before them.
    std::unique_ptr<ExpertLibController> m_controller;
};

TEST_F(ExpertViewTest, TheTreeFollowsTheShowAllSwitchAndNothingIsSelected)
{
    // The item exists in the database, as the second Build shows; it is just left out of the tree.
    EXPECT_FALSE(ItemNode(ReservedItem())) << "the reserved machine's item is hidden";
    EXPECT_TRUE(ItemNode(SampleItem()));
    EXPECT_EQ(m_tree->GetSelectedItem(), 0u);
    EXPECT_EQ(m_controller->GetNodeKind(), 0);
    m_controller->ShowNodePage();
    EXPECT_TRUE(m_host.placed.empty()) << "no page before a node";
    Build(LibConnections::FromDataBaseMgr(), true);
    EXPECT_TRUE(ItemNode(ReservedItem()));
}

TEST_F(ExpertViewTest, SelectingANodePlacesItsPageAndShowsIt)
{
    m_tree->SelectItem(ItemNode(SampleItem()));
    EXPECT_EQ(m_controller->GetNodeKind(), EXPLIB_NODE_ITEM);
    // Compares the whole list, so a page placed twice would fail as well.
    EXPECT_EQ(m_host.placed, std::vector<int>{EXPLIB_NODE_ITEM});
    ASSERT_TRUE(m_itemPage.item);
    EXPECT_EQ(m_itemPage.item->GetID(), SampleItem());
    EXPECT_FALSE(m_itemPage.item->GetParamConfigList()) << "basic data only";
    m_tree->SelectItem(FirstConfigNode(SampleItem()));
    EXPECT_EQ(m_host.placed.back(), EXPLIB_NODE_CONFIG);
    // The configuration page is given the id and reads the rest itself, unlike the item page,
    // which is given a loaded item.
    EXPECT_EQ(m_configPage.configID, m_tree->GetItemDataID(FirstConfigNode(SampleItem())));
    EXPECT_EQ(m_configPage.shownPosition, 0);
    EXPECT_TRUE(m_host.boxes.empty());
}

// Goes through the same edit twice, once answered No and once Yes, and checks the database, the
// tree text and the log each time.
TEST_F(ExpertViewTest, LeavingAChangedItemPageAsksAndSavesOnlyAfterYes)
{
    const LibTreeItem item = ItemNode(SampleItem());
    const std::string stored = ItemLoaderName();
    m_tree->SelectItem(item);
    m_itemPage.item->SetName("Renamed item");
    // The flag is set by hand, since the controller goes by it to decide whether to ask.
    m_itemPage.item->SetModified(1);
    m_host.answers = {No};
    // Moving to a child node is already leaving the page, so this line triggers the question.
    m_tree->SelectItem(FirstConfigNode(SampleItem()));
    ASSERT_EQ(m_host.Texts(), std::vector<std::string>{Text(ExpertLibController::AskSaveItemText)});
    EXPECT_EQ(m_host.boxes[0].type, YesNoQuestion);
    EXPECT_EQ(ItemLoaderName(), stored);
    EXPECT_EQ(m_tree->GetItemText(item), stored);
    EXPECT_TRUE(LogOf("Save Expert Library").empty());

    // The first round was declined, so the item is selected again and the edits are made anew.
    m_tree->SelectItem(item);
    m_itemPage.item->SetName("Renamed item");
    m_itemPage.item->SetComment("A comment");
    m_itemPage.item->SetModified(1);
    // Emptied so that the next comparison sees the boxes of the second round alone.
    m_host.boxes.clear();
    m_host.answers = {Yes};
    // Taken before the selection moves, because the save happens during that move.
    const int64_t before = m_itemPage.item->GetModifyTime();
    m_tree->SelectItem(FirstConfigNode(SampleItem()));
    EXPECT_EQ(m_host.Texts(), std::vector<std::string>{Text(ExpertLibController::AskSaveItemText)});
    EXPECT_EQ(ItemLoaderName(), "Renamed item");
    EXPECT_EQ(m_tree->GetItemText(item), "Renamed item");
    EXPECT_EQ(m_itemPage.dateUpdates, 1);
    ExpertLibItemPtr reread = ExpLibItemLoader::LoadExpLibItem(Exp(), SampleItem(), EXPLIB_ITEM_LOAD_BASIC);
    EXPECT_EQ(reread->GetComment(), "A comment");
    // Not a strict comparison, as the two times may fall on the same tick.
    EXPECT_GE(reread->GetModifyTime(), before);
    // Exactly one line: the declined round has left none behind.
    EXPECT_EQ(LogOf("Save Expert Library"), std::vector<std::string>{Text(ExpertLibController::ItemSavedText)});
}

TEST_F(ExpertViewTest, LeavingAChangedConfigurationAsksThroughItsPageAndLogsNothing)
{
    m_tree->SelectItem(FirstConfigNode(SampleItem()));
    m_configPage.modified = true;
    m_tree->SelectItem(ItemNode(SampleItem()));
    // The controller does not show this question itself; it passes 1 to the page, which asks. The
    // Save command passes 0, as the test of all outcomes below checks.
    EXPECT_EQ(m_configPage.lastAsk, 1);
    EXPECT_EQ(m_configPage.stores, 1);
    EXPECT_TRUE(LogOf("Save Expert Library").empty());
}

// On a configuration node the message depends on the rule page that is open, so the table lists
// each rule with its texts. With EXPLIB_NODE_LEAD an unchanged page gives text 15261 and a changed
// one 15262. The nine rows run twice, so the log must end up with eighteen lines.
TEST_F(ExpertViewTest, SaveTellsTheOutcomeOfTheNodeOrRulePageInTheBoxAndTheLog)
{
    struct Case {
        int kind;
        ExpertLibNodeType rule;
        int saved, unchanged;
    } cases[] = {
        {EXPLIB_NODE_ITEM, EXPLIB_NODE_NONE, 15232, 15231},    {EXPLIB_NODE_CONFIG, EXPLIB_NODE_TOOL, 15325, 15324},
        {EXPLIB_NODE_CONFIG, EXPLIB_NODE_LEAD, 15262, 15261},  {EXPLIB_NODE_CONFIG, EXPLIB_NODE_PIERCE, 15267, 15266},
        {EXPLIB_NODE_CONFIG, EXPLIB_NODE_MICROJOINT, 15272, 15271}, {EXPLIB_NODE_CONFIG, EXPLIB_NODE_CORNER, 15277, 15276},
        {EXPLIB_NODE_CONFIG, EXPLIB_NODE_SEQUENCE, 15287, 15286}, {EXPLIB_NODE_CONFIG, EXPLIB_NODE_NC, 15292, 15291},
        {EXPLIB_NODE_CONFIG, EXPLIB_NODE_NESTING, 15257, 15256},
    };
    std::vector<std::string> expectedLog;
    for (const Case& c : cases) {
        // Unchanged comes first, and the changed round must leave the page unmodified again, or
        // the next row would start from a wrong state.
        for (bool changed : {false, true}) {
            SCOPED_TRACE(std::to_string(c.rule) + (changed ? " changed" : " unchanged"));
            m_tree->SelectItem(c.kind == EXPLIB_NODE_ITEM ? ItemNode(SampleItem()) : FirstConfigNode(SampleItem()));
            // Set by the test because the open rule page is not a node of the tree; the selection
            // alone would not tell the rows apart.
            m_configPage.ruleNode = c.rule;
            if (c.kind == EXPLIB_NODE_ITEM && changed) {
                m_itemPage.item->SetComment("changed");
                m_itemPage.item->SetModified(1);
            }
            // Also resets the flag in the item rows and the unchanged rounds.
            m_configPage.modified = c.kind == EXPLIB_NODE_CONFIG && changed;
            EXPECT_EQ(m_controller->IsCurrentPageModified(), changed);
            m_host.boxes.clear();
            m_controller->SaveCurrentPage();
            const std::string text = Text(changed ? c.saved : c.unchanged);
            // A missing text would be empty on both sides of the comparison and let it pass
            // unnoticed.
            ASSERT_FALSE(text.empty());
            ASSERT_EQ(m_host.Texts(), std::vector<std::string>{text});
            EXPECT_EQ(m_host.boxes[0].type, Information);
            EXPECT_FALSE(m_controller->IsCurrentPageModified());
            if (c.kind == EXPLIB_NODE_CONFIG && changed) {
                EXPECT_EQ(m_configPage.lastAsk, 0) << "Save asks nothing";
            }
            expectedLog.push_back(text);
        }
    }
    // Compared once at the end, which checks the order of the lines as well as their number.
    EXPECT_EQ(LogOf("Save Expert Library"), expectedLog);
}

TEST_F(ExpertViewTest, AFailedWriteKeepsTheChangesAndIsNotReportedAsSaved)
{
    LibConnections conns = LibConnections::FromDataBaseMgr();
    // Just the statements that begin with this text fail; reading the library through the same
    // connection still works, so the tree and the page fill as usual.
    conns.exp = FailingConnect::OnSqlPrefix(conns.exp, "update expLib_expLibItem set name");
    Build(conns, false);
    m_tree->SelectItem(ItemNode(SampleItem()));
    // Read from the page before the edit, to compare with the database and the tree afterwards.
    const std::string stored = m_itemPage.item->GetName();
    m_itemPage.item->SetName("Never stored");
    m_itemPage.item->SetModified(1);
    m_controller->SaveCurrentPage();
    // Neither the saved nor the unchanged text may appear. The failure goes to the message sink
    // instead, where its number is looked for.
    EXPECT_TRUE(m_host.boxes.empty());
    ASSERT_FALSE(m_sink->Messages().empty());
    EXPECT_NE(m_sink->LastText().find(std::to_string(ExpertLibController::SaveFailedWarning)), std::string::npos);
    // The page still counts as changed, so the user can try again without entering the edits a
    // second time.
    EXPECT_TRUE(m_controller->IsCurrentPageModified());
    // Read through the installation's own connection, not the failing one.
    EXPECT_EQ(ItemLoaderNameOf(SampleItem()), stored);
    EXPECT_EQ(m_tree->GetItemText(ItemNode(SampleItem())), stored);
    EXPECT_TRUE(LogOf("Save Expert Library").empty());
}

TEST_F(ExpertViewTest, TheContextMenuComesOnlyOnAnItemAndSelectsItFirst)
{
    // A click beside the nodes gives no menu and leaves the selection as it was.
    EXPECT_TRUE(m_controller->OnRightClick(0).empty());
    EXPECT_EQ(m_tree->GetSelectedItem(), 0u);
    // Each entry is a text id followed by its command id. The vectors are compared whole, so the
    // order of the entries counts too.
    const std::vector<LibMenuEntry> itemMenu{{10644, 15431}, {10581, 15433}, {15051, 15420}};
    const std::vector<LibMenuEntry> configMenu{{10643, 15423}, {10644, 15422}, {10645, 15421}};
    EXPECT_EQ(m_controller->OnRightClick(ItemNode(SampleItem())), itemMenu);
    // The test has selected nothing itself, so the right click must have done it. The menu
    // commands work on the selection and would otherwise act on another node.
    EXPECT_EQ(m_tree->GetSelectedItem(), ItemNode(SampleItem()));
    EXPECT_EQ(m_controller->OnRightClick(FirstConfigNode(SampleItem())), configMenu);
    EXPECT_EQ(m_tree->GetSelectedItem(), FirstConfigNode(SampleItem()));
}

TEST_F(ExpertViewTest, ANewConfigurationIsACloneOfTheTemplatesFirstAndClashesAreRefused)
{
    const LibTreeItem item = ItemNode(SampleItem());
    m_tree->SelectItem(item);
    const std::string existing = m_tree->GetItemText(FirstConfigNode(SampleItem()));
    // The names the dialog will return, one for each time it is opened.
    m_dialogs.names = {existing};
    m_controller->OnCommand(ExpertLibController::CmdNewConfig);
    EXPECT_EQ(m_host.Texts(), std::vector<std::string>{Text(ExpertLibController::ConfigExistsText)});
    EXPECT_EQ(m_host.boxes[0].type, Warning);
    // Still the one configuration from the start: the refused name has added nothing.
    EXPECT_EQ(m_tree->At(item).children.size(), 1u);

    m_dialogs.names = {"Thick plates"};
    m_controller->OnCommand(ExpertLibController::CmdNewConfig);
    ASSERT_EQ(m_tree->At(item).children.size(), 2u);
    // New configurations go to the end of the item's children.
    const LibTreeItem added = m_tree->At(item).children.back();
    EXPECT_EQ(m_tree->GetItemText(added), "Thick plates");
    EXPECT_EQ(m_tree->At(added).image, 1);
    EXPECT_EQ(m_tree->GetSelectedItem(), item) << "the selection does not move";
    const int64_t configID = m_tree->GetItemDataID(added);
    EXPECT_EQ(ParamConfigLoader::GetExpLibItemID(Exp(), configID), SampleItem());
    EXPECT_EQ(ParamConfigLoader::GetConfigName(Exp(), configID), "Thick plates");
    // Item 0 of a list entry is the configuration's id; the first entry is the one that gets
    // cloned.
    const int64_t templConfig =
        ParamConfigLoader::GetParamConfigList(Exp(), ReservedItem()).front().GetItem(0).GetValue().ToInt64();
    // The ids of the two configurations differ, so what is compared is the rules stored under each
    // of them.
    EXPECT_EQ(RuleRows(SqlText::Id(configID)), RuleRows(SqlText::Id(templConfig)));

    // Copy under an existing name, then a free one; rename to its own name.
    m_tree->SelectItem(added);
    m_host.boxes.clear();
    m_dialogs.names = {existing, "Copy"};
    // The first command uses up the existing name and is refused, the second takes "Copy". Two
    // commands therefore leave one box and one new node, three children in all.
    m_controller->OnCommand(ExpertLibController::CmdCopyConfig);
    m_controller->OnCommand(ExpertLibController::CmdCopyConfig);
    EXPECT_EQ(m_host.Texts(), std::vector<std::string>{Text(ExpertLibController::ConfigExistsText)});
    ASSERT_EQ(m_tree->At(item).children.size(), 3u);
    // A copy is compared with the selected configuration, its source, and not with the template.
    EXPECT_EQ(RuleRows(SqlText::Id(m_tree->GetItemDataID(m_tree->At(item).children.back()))),
              RuleRows(SqlText::Id(configID)));
    m_host.boxes.clear();
    // Keeping the present name counts as a clash too, so the first rename is refused and the
    // second goes through.
    m_dialogs.names = {"Thick plates", "Thin plates"};
    m_controller->OnCommand(ExpertLibController::CmdRenameConfig);
    // The dialog opens with the current name filled in.
    EXPECT_EQ(m_dialogs.presets.back(), "Thick plates");
    EXPECT_EQ(m_host.Texts(), std::vector<std::string>{Text(ExpertLibController::ConfigExistsText)});
    m_controller->OnCommand(ExpertLibController::CmdRenameConfig);
    EXPECT_EQ(ParamConfigLoader::GetConfigName(Exp(), configID), "Thin plates");
    EXPECT_EQ(m_tree->GetItemText(added), "Thin plates");
}

TEST_F(ExpertViewTest, TheDefaultsAndTheReservedItemAreNotDeletedAndOthersGoAfterYes)
{
    // The reserved item has to be in the tree to be selected, so this test starts with everything
    // shown.
    Build(LibConnections::FromDataBaseMgr(), true);
    const DefaultParamConfigPtr dfl = ParamConfigLoader::LoadDflParamConfig(Exp());
    // The second refusal depends on this: the sample item is kept because the default
    // configuration belongs to it.
    ASSERT_EQ(dfl->GetExpLibItemID(), SampleItem());
    m_tree->SelectItem(m_tree->Find(EXPLIB_NODE_CONFIG, dfl->GetParamConfigID()));
    m_controller->OnCommand(ExpertLibController::CmdDeleteConfig);
    m_tree->SelectItem(ItemNode(SampleItem()));
    m_controller->OnCommand(ExpertLibController::CmdDeleteItem);
    m_tree->SelectItem(ItemNode(ReservedItem()));
    m_controller->OnCommand(ExpertLibController::CmdDeleteItem);
    // In the order of the commands: the default configuration, the item that holds the default,
    // the reserved item. No answer is preset, as a refusal asks nothing.
    EXPECT_EQ(m_host.Texts(), (std::vector<std::string>{Text(15236), Text(15235), Text(15234)}));

    // Another item with a second configuration: the configuration, then the item.
    m_dialogs.machine = SampleMachine();
    // Deleted through the writer, since the controller has just refused to do it. The item created
    // next is then not the one with the default and can be deleted by command.
    ASSERT_TRUE(ExpLibItemWriter::DeleteExpLibItem(Exp(), SampleItem(), 1));
    // The tree still holds the item that was removed behind its back, so it is loaded again.
    Build(LibConnections::FromDataBaseMgr(), false);
    m_controller->OnCommand(ExpertLibController::CmdNewItem);
    const LibTreeItem item = m_tree->GetSelectedItem();
    ASSERT_TRUE(item);
    const int64_t itemID = m_tree->GetItemDataID(item);
    m_dialogs.names = {"Second"};
    m_controller->OnCommand(ExpertLibController::CmdNewConfig);
    const LibTreeItem second = m_tree->At(item).children.back();
    const int64_t secondID = m_tree->GetItemDataID(second);
    m_tree->SelectItem(second);
    m_host.boxes.clear();
    // One answer for each of the two delete commands: after No the node must still be there, after
    // Yes it must be gone.
    m_host.answers = {No, Yes};
    m_controller->OnCommand(ExpertLibController::CmdDeleteConfig);
    EXPECT_TRUE(m_tree->Exists(second));
    m_controller->OnCommand(ExpertLibController::CmdDeleteConfig);
    EXPECT_EQ(m_host.Texts(), (std::vector<std::string>{Text(15241), Text(15241)}));
    EXPECT_EQ(m_host.boxes[0].type, YesNoWarning);
    EXPECT_FALSE(m_tree->Exists(second));
    EXPECT_EQ(ParamConfigLoader::GetExpLibItemID(Exp(), secondID), -1);
    // No configuration has the id -1, so its rows show what an empty result looks like. The
    // deleted configuration must leave the same, with no rules remaining under its id.
    EXPECT_EQ(RuleRows(SqlText::Id(secondID)), RuleRows("-1"));

    m_tree->SelectItem(item);
    m_host.boxes.clear();
    m_host.answers = {Yes};
    m_controller->OnCommand(ExpertLibController::CmdDeleteItem);
    EXPECT_EQ(m_host.Texts(), std::vector<std::string>{Text(15233)});
    EXPECT_FALSE(m_tree->Exists(item));
    EXPECT_EQ(ExpLibItemLoader::GetMacIDByExpLibItem(Exp(), itemID), -1);
    // The item's remaining configurations go with it, though none was deleted by itself.
    EXPECT_EQ(Count(Exp(), "select count(*) from expLib_paramConfig where expLibItemID = " + SqlText::Id(itemID) + ";"), 0);
}

TEST_F(ExpertViewTest, ANewItemCarriesTheMachinesNameAndCopiesOfTheTemplatesConfigurations)
{
    ASSERT_TRUE(ExpLibItemWriter::DeleteExpLibItem(Exp(), SampleItem(), 1));
    Build(LibConnections::FromDataBaseMgr(), false);
    // No machine is preset yet, so the dialog counts as cancelled and the selection stays empty.
    m_controller->OnCommand(ExpertLibController::CmdNewItem);
    EXPECT_EQ(m_tree->GetSelectedItem(), 0u) << "cancelled: nothing";
    m_dialogs.machine = SampleMachine();
    m_controller->OnCommand(ExpertLibController::CmdNewItem);
    const LibTreeItem item = m_tree->GetSelectedItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(m_tree->TopLevel().back(), item);
    const int64_t itemID = m_tree->GetItemDataID(item);
    const std::string machineName = MacItemLoader::LoadMacItem(Mac(), SampleMachine())->GetName();
    EXPECT_EQ(m_tree->GetItemText(item), machineName);
    EXPECT_EQ(ExpLibItemLoader::GetExpLibItemName(Exp(), itemID), machineName);
    EXPECT_EQ(ExpLibItemLoader::GetMacIDByExpLibItem(Exp(), itemID), SampleMachine());
    // The command selects the new node, and the page follows through the same path as a click.
    EXPECT_EQ(m_itemPage.item->GetID(), itemID) << "the selection shows the new item";
    const auto configs = ParamConfigLoader::GetParamConfigList(Exp(), itemID);
    const auto templ = ParamConfigLoader::GetParamConfigList(Exp(), ReservedItem());
    // Checked first, because the comparison of the rules means little when the numbers of
    // configurations differ.
    ASSERT_EQ(configs.size(), templ.size());
    EXPECT_EQ(m_tree->At(item).children.size(), configs.size());
    // RuleRows also takes a select in place of a single id, so the rules of all the configurations
    // are compared in one step.
    EXPECT_EQ(RuleRows("select id from expLib_paramConfig where expLibItemID = " + SqlText::Id(itemID)),
              RuleRows("select id from expLib_paramConfig where expLibItemID = " + SqlText::Id(ReservedItem())));
}

TEST_F(ExpertViewTest, WithoutATemplateNoConfigurationOrItemIsCreated)
{
    // A new configuration needs an item to go into. Without this selection the command could stop
    // before it looks for the template.
    m_tree->SelectItem(ItemNode(SampleItem()));
    ASSERT_TRUE(ExpLibItemWriter::DeleteExpLibItem(Exp(), ReservedItem(), 1));
    // Counted after the reserved item is gone, since its own configurations go with it and would
    // upset the comparison.
    const int64_t configs = Count(Exp(), "select count(*) from expLib_paramConfig;");
    m_dialogs.names = {"New one"};
    m_controller->OnCommand(ExpertLibController::CmdNewConfig);
    // The reserved machine has just lost its item, so it can be offered as the machine of a new
    // one.
    m_dialogs.machine = MacItemLoader::GetReserverdMacItem(Mac());
    m_controller->OnCommand(ExpertLibController::CmdNewItem);
    EXPECT_EQ(Count(Exp(), "select count(*) from expLib_paramConfig;"), configs);
    EXPECT_EQ(m_tree->At(ItemNode(SampleItem())).children.size(), 1u);
    // One warning from each of the two commands, and both must carry the same number.
    ASSERT_EQ(m_sink->Messages().size(), 2u);
    for (const MessageRequest& message : m_sink->Messages())
        EXPECT_NE(message.text.find(std::to_string(ExpertLibController::NoTemplateWarning)), std::string::npos);
}

TEST_F(ExpertViewTest, TheDefaultConfigurationDialogStoresWhatItChose)
{
    const int64_t templConfig =
        ParamConfigLoader::GetParamConfigList(Exp(), ReservedItem()).front().GetItem(0).GetValue().ToInt64();
    // The dialog has no choice preset, which stands for cancelling. That the default differs from
    // the template's configuration also makes the last check meaningful.
    m_controller->OnCommand(ExpertLibController::CmdDefaultConfig);
    EXPECT_NE(ParamConfigLoader::LoadDflParamConfig(Exp())->GetParamConfigID(), templConfig) << "cancelled";
    m_dialogs.defaultItemID = ReservedItem();
    m_dialogs.defaultConfigID = templConfig;
    m_controller->OnCommand(ExpertLibController::CmdDefaultConfig);
    // Loaded again from the database, so it shows what was stored and not what the dialog
    // returned.
    EXPECT_EQ(ParamConfigLoader::LoadDflParamConfig(Exp())->GetParamConfigID(), templConfig);
}

} // namespace
} // namespace Quorvant::Testing
