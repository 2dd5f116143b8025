#pragma once
// Tests of the library pages' controllers over a private copy of the default installation
// (its seeded machine and expert libraries), with the resource module's texts, a headless
// message sink, and the parts that a page's window would give: a tree in memory, a host that
// records its boxes and answers them and its file dialogs, and pages that hold what they show.
#include "views/ExpertLibController.h"
#include "views/MacMgrController.h"
#include "views/MatLibController.h"
#include "views/KbText.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/SqlText.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ExpertLibNodeList.h"
#include "machinelib/MacItemLoader.h"
#include "materiallib/MaterialLibNodeList.h"
#include "testsupport/TempInstallation.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/ResourceModule.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace Quorvant::Testing {

// A tree in memory with the handles of the window tree's interface.
class MemoryTree : public IExpertLibTree, public IMacLibTree, public IMatLibTree {
public:
    // A parent of 0 puts the node at the top level. The children are kept in the order in which
    // they were appended.
    struct Node {
        std::string text;
        int image = 0;
        int kind = 0;
        int64_t dataID = -1;
        LibTreeItem parent = 0;
        std::vector<LibTreeItem> children;
    };

    // Called as the window's selection event would be: (old, new).
    std::function<void(LibTreeItem, LibTreeItem)> onSelChanged;

    LibTreeItem GetSelectedItem() const override { return m_selected; }
    // Selecting the selected item again raises no event, so a handler that selects its own item
    // does not call itself without end.
    void SelectItem(LibTreeItem item) override
    {
        const LibTreeItem old = m_selected;
        if (old == item)
            return;
        // Set before the event is raised, so a handler that asks for the selection already gets
        // the new item.
        m_selected = item;
        if (onSelChanged)
            onSelChanged(old, item);
    }
    // At() throws std::out_of_range for a handle that is not in the tree, 0 included. A query
    // about no item or a deleted one therefore shows up in the test instead of giving default
    // values.
    int GetItemKind(LibTreeItem item) const override { return At(item).kind; }
    int64_t GetItemDataID(LibTreeItem item) const override { return At(item).dataID; }
    std::string GetItemText(LibTreeItem item) const override { return At(item).text; }
    void SetItemText(LibTreeItem item, const std::string& text) override { m_nodes.at(item).text = text; }
    LibTreeItem GetParentItem(LibTreeItem item) const override { return At(item).parent; }
    LibTreeItem AppendChild(LibTreeItem parent, const std::string& text, int image, int kind, int64_t dataID) override
    {
        // Handles count up from 1 and are not reused after a deletion, so 0 stays free for "no
        // item" and an old handle cannot meet a newer node.
        const LibTreeItem item = ++m_next;
        m_nodes[item] = Node{text, image, kind, dataID, parent, {}};
        (parent ? m_nodes.at(parent).children : m_top).push_back(item);
        return item;
    }
    void DeleteItem(LibTreeItem item) override
    {
        // Runs over a copy of the list, because each nested call erases its child from the
        // original. The children go first, while their parent still exists to be looked up.
        for (LibTreeItem child : std::vector<LibTreeItem>(At(item).children))
            DeleteItem(child);
        auto& siblings = At(item).parent ? m_nodes.at(At(item).parent).children : m_top;
        std::erase(siblings, item);
        m_nodes.erase(item);
        // The selection is dropped without raising onSelChanged. Since the children pass through
        // here too, a selected child of a deleted item is also cleared.
        if (m_selected == item)
            m_selected = 0;
    }
    void SetFocus() override { ++focusCount; }
    LibTreeItem AppendExpLibItemNode(const IExpertLibNodePtr& node, int64_t) override
    {
        // Takes the node and one level below it; anything deeper is not added. The second
        // parameter of the interface is ignored.
        const LibTreeItem item = AppendChild(0, node->GetNodeName(), 0, node->GetNodeType(), node->GetDataID());
        if (node->GetSubNodeList())
            for (const IExpertLibNodePtr& sub : *node->GetSubNodeList())
                AppendChild(item, sub->GetNodeName(), 1, sub->GetNodeType(), sub->GetDataID());
        return item;
    }

    LibTreeItem AppendMachineNode(LibTreeItem parent, const MachineLibNodePtr& node) override
    {
        const LibTreeItem item = AppendChild(parent, node->GetNodeName(), 1, node->GetMacLibNodeType(), node->GetDataID());
        if (node->GetSubNodeList())
            for (const MachineLibNodePtr& sub : *node->GetSubNodeList())
                AppendChild(item, sub->GetNodeName(), 2, sub->GetMacLibNodeType(), sub->GetDataID());
        return item;
    }
    LibTreeItem AppendMatNode(const IMaterialLibNodePtr& node) override { return AppendMatNodeUnder(0, node); }
    LibTreeItem AppendMatNodeUnder(LibTreeItem parent, const IMaterialLibNodePtr& node)
    {
        // The image follows from the node type: type 20 gives image 0, type 22 gives image 2.
        const int image = node->GetMatLibNodeType() - 20;
        const LibTreeItem item = AppendChild(parent, node->GetNodeName(), image, node->GetMatLibNodeType(), node->GetDataID());
        // Goes down through all levels, unlike the expert and machine nodes, which stop one level
        // below the node.
        if (node->GetSubNodeList())
            for (const IMaterialLibNodePtr& sub : *node->GetSubNodeList())
                AppendMatNodeUnder(item, sub);
        return item;
    }
    // The material tree: no root, the materials at the top level.
    void InitMaterials(const IMaterialLibNodePtr& root)
    {
        if (root && root->GetSubNodeList())
            for (const IMaterialLibNodePtr& material : *root->GetSubNodeList())
                AppendMatNode(material);
    }

    // The machine tree: the root shown, its machines below.
    void InitMachines(const MachineLibNodePtr& root)
    {
        // The root is used without a check, so it must not be null here, whereas the other two
        // trees stay empty for a null root.
        const LibTreeItem top = AppendChild(0, root->GetNodeName(), 0, root->GetMacLibNodeType(), root->GetDataID());
        if (root->GetSubNodeList())
            for (const MachineLibNodePtr& machine : *root->GetSubNodeList())
                AppendMachineNode(top, machine);
    }

    // The top level from a loaded root.
    void Init(const IExpertLibNodePtr& root)
    {
        if (root && root->GetSubNodeList())
            for (const IExpertLibNodePtr& node : *root->GetSubNodeList())
                AppendExpLibItemNode(node, -1);
    }
    const std::vector<LibTreeItem>& TopLevel() const { return m_top; }
    const Node& At(LibTreeItem item) const { return m_nodes.at(item); }
    bool Exists(LibTreeItem item) const { return m_nodes.count(item) != 0; }
    // The first item of the kind and data id; 0 when none.
    LibTreeItem Find(int kind, int64_t dataID) const
    {
        // The map is ordered by handle, so the first match is the one that was appended earliest,
        // wherever it stands in the tree.
        for (const auto& [item, node] : m_nodes)
            if (node.kind == kind && node.dataID == dataID)
                return item;
        return 0;
    }
    int focusCount = 0;

private:
    std::map<LibTreeItem, Node> m_nodes;
    std::vector<LibTreeItem> m_top;
    LibTreeItem m_selected = 0;
    LibTreeItem m_next = 0;
};

// Answers in place of the user and keeps what was shown. The records only grow, so a test that
// makes several calls on one host sees the boxes of all of them.
class RecordingHost : public ILibViewHost {
public:
    struct Box {
        std::string text;
        unsigned int type;
    };
    int ShowBox(const std::string& text, unsigned int type) override
    {
        boxes.push_back({text, type});
        // The low four bits hold the button set. Without an answer set, a Yes/No box gets 7 (No)
        // and another box gets 1 (OK): type 0x34 gives 4 and so No, type 0x40 gives 0 and so OK. A
        // question that the test did not expect is thus refused.
        if (answers.empty())
            return (type & 0xF) == 0x4 ? 7 : 1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void PlacePage(int kind) override { placed.push_back(kind); }
    std::string ChooseOpenFile(const std::string& ext, const std::string& filter) override
    {
        ++fileDialogs;
        lastExt = ext;
        lastFilter = filter;
        // An empty path, the default, stands for a cancelled dialog. Opening and saving share the
        // counter and the last extension and filter, so these describe the latest dialog of either
        // kind.
        return openPath;
    }
    std::string ChooseSaveFile(const std::string& ext, const std::string& filter) override
    {
        ++fileDialogs;
        lastExt = ext;
        lastFilter = filter;
        return savePath;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Box& box : boxes)
            texts.push_back(box.text);
        return texts;
    }

    std::vector<Box> boxes;
    std::deque<int> answers;
    std::vector<int> placed;
    std::string openPath, savePath, lastExt, lastFilter;
    int fileDialogs = 0;
};

// Holds the pointer it was given and returns the same one, so changes to the held item are seen by
// whoever else shares it.
class HeldItemPage : public IExpLibItemPage {
public:
    void DisplayExpLibItem(ExpertLibItemPtr shown) override { item = std::move(shown); }
    ExpertLibItemPtr GetExpLibItem() override { return item; }
    void UpdateModifyDate() override { ++dateUpdates; }
    ExpertLibItemPtr item;
    int dateUpdates = 0;
};

// A configuration page that says what a test sets: the rule node on display and whether it
// holds changes; a save clears them (or fails when told to).
class HeldConfigPage : public IParamConfigPage {
public:
    // Both fields start at -1, so a test can tell a page that has not been displayed from one that
    // shows position 0.
    void DisplayPage(int64_t id, int position) override
    {
        configID = id;
        shownPosition = position;
    }
    ExpertLibNodeType GetCurNodeType() const override { return ruleNode; }
    int DocModified() override { return modified ? 1 : 0; }
    int SaveModification(int ask) override
    {
        lastAsk = ask;
        // Nothing to save and a failed save both return 0. LastStoreFailed() tells them apart, and
        // a failed save leaves the changes marked as modified.
        if (!modified || failStore)
            return 0;
        modified = false;
        ++stores;
        return 1;
    }
    // Reports the switch that the test has set, whether or not a save was tried.
    bool LastStoreFailed() const override { return failStore; }
    int64_t configID = -1;
    int shownPosition = -1;
    ExpertLibNodeType ruleNode = EXPLIB_NODE_TOOL;
    bool modified = false;
    bool failStore = false;
    int lastAsk = -1;
    int stores = 0;
};

// The machine pages: they hold what they were given, as the real ones do.
class HeldMacPages : public IMacPages {
public:
    // The rows are copied, while the machine and its parts below are held by pointer, so edits to
    // those reach the shared objects.
    void DisplayMacList(const std::vector<DataProperty>& shown) override { rows = shown; }
    void DisplayMac(const MachineItemPtr& shown) override { machine = shown; }
    MachineItemPtr GetMac() override { return machine; }
    void UpdateModifyDate() override { ++dateUpdates; }
    void DisplayMacParam(const MachineParamPtr& shown) override { param = shown; }
    MachineParamPtr GetMacParam() override { return param; }
    void DisplayMacConds(const ConditionTypeListPtr& shown) override { conds = shown; }
    ConditionTypeListPtr GetMacConds() override { return conds; }
    void DisplayNCConfigTypeList(const NCConfigTypeListPtr& shown) override { ncTypes = shown; }
    NCConfigTypeListPtr GetNCConfigTypeList() override { return ncTypes; }
    std::vector<DataProperty> rows;
    MachineItemPtr machine;
    MachineParamPtr param;
    ConditionTypeListPtr conds;
    NCConfigTypeListPtr ncTypes;
    int dateUpdates = 0;
};

// The material pages: they hold what they show and a modified flag that the test sets, as the
// real pages set theirs when an edit leaves its field.
class HeldMatPages : public IMatPages {
public:
    void DisplayMatType(const DataProperty& shown, const std::vector<DataProperty>& rows) override
    {
        material = shown;
        thicknessRows = rows;
        // Displaying a material starts it as unmodified, so a test has to set the flag after the
        // display and not before.
        materialModified = false;
    }
    bool IsMatModified() override { return materialModified; }
    DataProperty GetMatProp() override { return material; }
    void DisplayMatThick(const DataProperty& shown, const std::vector<DataProperty>& rows) override
    {
        thickness = shown;
        sizeRows = rows;
        thicknessModified = false;
    }
    bool IsThickModified() override { return thicknessModified; }
    DataProperty GetMatThickProp() override { return thickness; }
    void DisplayMatSize(const IMaterialSizePtr& shown) override { size = shown; }
    IMaterialSizePtr GetMatSize() override { return size; }
    // Sets item i of a shown property.
    static void Set(DataProperty& prop, int index, const Variant& value)
    {
        // The item is taken out as a copy, changed and put back. The modified flag is not touched;
        // a test that plays an edit sets it separately.
        DataPropItem item = prop.GetItem(index);
        item.SetValue(value);
        prop.SetItem(index, item);
    }
    DataProperty material, thickness;
    std::vector<DataProperty> thicknessRows, sizeRows;
    IMaterialSizePtr size;
    bool materialModified = false, thicknessModified = false;
};

// Each dialog returns what the test has put into its field, and the same object again on a second
// call.
class ScriptedMatDialogs : public IMatDialogs {
public:
    MaterialPtr NewMaterial() override { return material; }
    MaterialThicknessPtr NewThickness() override { return thickness; }
    IMaterialSizePtr NewSize() override { return size; }
    bool ChooseDefaultSize(int64_t& id) override
    {
        // The id comes in as the preset and goes out as the choice. The preset is recorded even if
        // the dialog is then dismissed, in which case the id stays as it was.
        shownDefault = id;
        if (chosenDefault == -2)
            return false;
        id = chosenDefault;
        return true;
    }
    std::vector<std::string> ChooseDrawings() override { return drawings; }
    MaterialPtr material;
    MaterialThicknessPtr thickness;
    IMaterialSizePtr size;
    // For the choice, -2 means dismissed, which leaves -1 free as an id that can be chosen. A
    // shown default of -3 means that the dialog has not been opened.
    int64_t shownDefault = -3, chosenDefault = -2;
    std::vector<std::string> drawings;
};

class ScriptedMacDialogs : public IMacDialogs {
public:
    MachineItemPtr NewMachine() override { return next; }
    MachineItemPtr next;
};

class ScriptedDialogs : public IExpertLibDialogs {
public:
    bool AskConfigName(const std::string& preset, std::string& name) override
    {
        // The preset is recorded before the answer is looked up, so a refused question leaves a
        // trace too. Each question uses up one name, and with none left the answer is a refusal.
        presets.push_back(preset);
        if (names.empty())
            return false;
        name = names.front();
        names.pop_front();
        return true;
    }
    bool ChooseMachine(int64_t& id) override
    {
        // -1 stands for a dismissed dialog and leaves the caller's id unchanged.
        if (machine == -1)
            return false;
        id = machine;
        return true;
    }
    bool EditDefaultConfig(const DefaultParamConfigPtr& config) override
    {
        // The configuration id alone decides whether the dialog is confirmed. If only the item id
        // is set, the dialog counts as dismissed and the object is not changed.
        if (defaultConfigID == -1)
            return false;
        config->SetExpLibItemID(defaultItemID);
        config->SetParamConfigID(defaultConfigID);
        return true;
    }
    std::deque<std::string> names;
    std::vector<std::string> presets;
    int64_t machine = -1;
    int64_t defaultItemID = -1, defaultConfigID = -1;
};

// The default installation in a temporary folder with its databases open.
class KbInstallation : public ::testing::Test {
protected:
    // Runs once per test suite. The tests compare messages word for word, so the texts have to be
    // loaded before the first of them runs.
    static void SetUpTestSuite() { ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError(); }

    KbInstallation() { m_sink->SetEchoToStderr(false); }
    // The destructor body runs before the members are destroyed, so the databases are closed while
    // the temporary folder of m_install still exists.
    ~KbInstallation() override { Close(); }

    void SetUp() override { Open(m_install.Root()); }

    void Open(const std::filesystem::path& root)
    {
        // The order matters: the old instance goes first, then the path changes, and only then
        // does GetInstance() make an instance that opens the databases under the new path. Calling
        // this again is how a test switches installations.
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath(root);
        ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
    }
    static void Close()
    {
        // The pointer is tested directly, because GetInstance() would create an instance just to
        // close it.
        if (DataBaseMgr::pDataBaseMgr)
            DataBaseMgr::GetInstance()->CloseDB();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    static boost::shared_ptr<DBConnect> Exp() { return DataBaseMgr::GetInstance()->GetExpLibDBConnect(); }
    static boost::shared_ptr<DBConnect> Mac() { return DataBaseMgr::GetInstance()->GetMacLibDBConnect(); }
    static int64_t Count(const boost::shared_ptr<DBConnect>& conn, const std::string& sql)
    {
        const int handle = conn->ExecuteQuery(sql);
        // Meant for a select that gives one number; without a row the result is 0.
        int64_t n = 0;
        while (auto record = conn->GetNextRecord(handle))
            n = (*record->GetDBFieldList())[0]->AsInt64();
        return n;
    }
    // The contents of the log entries of a task, oldest first.
    static std::vector<std::string> LogOf(const std::string& task)
    {
        std::vector<std::string> lines;
        const LogMessageListPtr all = LogMgr::ReadAllLogMsg();
        for (const LogMessagePtr& message : *all)
            if (message->GetTaskName() == task)
                lines.push_back(message->GetMsgContent());
        return lines;
    }
    static std::string AllLog()
    {
        std::string text;
        const LogMessageListPtr all = LogMgr::ReadAllLogMsg();
        // One line per entry, the task and the content joined by a colon, so a test can search the
        // whole log with a single find().
        for (const LogMessagePtr& message : *all)
            text += message->GetTaskName() + ": " + message->GetMsgContent() + "\n";
        return text;
    }

    // The number of rows per table that hangs on a configuration, for the configurations the
    // select gives.
    static std::map<std::string, int64_t> RuleRows(const std::string& configSelect)
    {
        // The tables are found by their paramConfigID column and not from a fixed list, so a new
        // table of that kind is counted without a change here. The select is placed inside
        // brackets, so it must give one column of ids and must not end in a semicolon.
        std::map<std::string, int64_t> counts;
        const auto tables = Exp()->GetTableNameList();
        for (const std::string& table : *tables) {
            bool hasConfig = false;
            const int handle = Exp()->ExecuteQuery("PRAGMA table_info(" + SqlText::Identifier(table) + ");");
            while (auto record = Exp()->GetNextRecord(handle))
                hasConfig |= (*record->GetDBFieldList())[1]->AsText() == "paramConfigID";
            // A table without matching rows is entered with 0, so comparing two of these maps
            // compares the sets of tables as well as the counts.
            if (hasConfig && table != "expLib_dflParamConfig")
                counts[table] = Count(Exp(), "select count(*) from " + SqlText::Identifier(table) +
                                                 " where paramConfigID in (" + configSelect + ");");
        }
        return counts;
    }

    // The first visible machine that is not reserved (the seeded sample machine) and its item.
    static int64_t SampleMachine()
    {
        std::vector<DataProperty> rows;
        MacItemLoader::GetMacItemPropList(Mac(), rows, 1, 1);
        // Item 0 of a row is the machine's id; -1 means that the list is empty.
        return rows.empty() ? -1 : rows.front().GetItem(0).GetValue().ToInt64();
    }
    // Looked up on each call in the installation that is open, so after a switch it gives the
    // sample item of that installation.
    static int64_t SampleItem() { return ExpLibItemLoader::GetExpLibItemID(Exp(), SampleMachine()); }

    // The order of these members matters: the scope takes the sink, so it is declared after it and
    // is destroyed before it, and the installation's folder outlives both.
    TempInstallation m_install;
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_sinkScope{m_sink};
};

// The answers and the styles of a message box, as the message sink sees them.
constexpr int Yes = 6, No = 7;
// The buttons are in the low four bits and the icon in the next four, so YesNoWarning is 0x34 and
// masking it with 0xF gives the 4 that RecordingHost looks for.
constexpr unsigned int Warning = 0x30, Information = 0x40, YesNoQuestion = 0x4 | 0x20, YesNoWarning = 0x4 | 0x30;

} // namespace Quorvant::Testing
