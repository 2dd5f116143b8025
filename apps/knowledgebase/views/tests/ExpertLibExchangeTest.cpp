// The import and export of expert library items: files from this installation and from a
// second one, broken files, the driver question and a half import.
#include "KbViewsFixture.h"

#include "views/ExpertLibExchange.h"
#include "views/MakeUniqueName.h"

#include "basedata/DatabaseKey.h"
#include "dbwrapper/SQLiteConnect.h"
#include "dbwrapper/SqlText.h"
#include "expertlib/ExpLibItemWriter.h"
#include "importexport/ImportManager.h"
#include "machinelib/MacItemWriter.h"
#include "testsupport/FailingConnect.h"
#include "testsupport/TempDir.h"
#include "utility/BrantZipper.h"

#include <boost/make_shared.hpp>

#include <fstream>
#include <set>

namespace Quorvant::Testing {
namespace {

namespace fs = std::filesystem;

// Drives the export and import commands of ExpertLibExchange on real files and then reads ids,
// names and row counts back from the databases to see what was stored. ExchangeTest exports
// through a throwaway tree and host, but imports into its members m_tree and m_host, so a test
// finds the imported item through the selection left in m_tree. Which installation is open is
// process-wide state: the helpers query whichever one Open last set, so ids and counts must be
// read before switching away. The first test needs no installation and checks only the numbering
// of names.
TEST(MakeUniqueNameTest, KeepsAFreeNameAndOtherwiseTakesTheFirstFreeNumber)
{
    // The numbers start at 1 and the first gap wins: with N and N_2 taken the result is N_1, not
    // N_3. A taken N_1 does not matter while N itself is free, and an empty name is numbered like
    // the others.
    struct Case {
        std::vector<std::string> names;
        std::string name, expected;
        bool changed;
    } cases[] = {
        {{}, "N", "N", false},
        {{"M", "N_1"}, "N", "N", false},
        {{"N"}, "N", "N_1", true},
        {{"N", "N_1"}, "N", "N_2", true},
        {{"N", "N_2"}, "N", "N_1", true},
        {{"N", "N_1", "N_2", "N_3"}, "N", "N_4", true},
        {{""}, "", "_1", true},
    };
    // The output string is new for each case, so the unchanged cases also prove that the function
    // writes the name out and does not merely return false.
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(MakeUniqueName(c.names, c.name, out), c.changed) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

// A test has to end with m_install open. The members of this class are destroyed before the base
// destructor closes the databases, so m_other would otherwise go away while its databases are
// still in use.
class ExchangeTest : public KbInstallation {
protected:
    LibConnections Conns() const { return LibConnections::FromDataBaseMgr(); }

    // Exports the item through the page's command; true on success.
    bool Export(int64_t itemID, const fs::path& path)
    {
        // The command takes the item from the tree's selection, so a tree with one selected node
        // is enough.
        MemoryTree tree;
        tree.SelectItem(tree.AppendChild(0, "item", 0, EXPLIB_NODE_ITEM, itemID));
        // A host of its own keeps the success box of the export out of m_host.boxes, which several
        // tests expect to be empty or to hold exactly one box after an import.
        RecordingHost host;
        host.savePath = path.string();
        return ExpertLibExchange::ExportExpertLibItem(tree, host, Conns());
    }
    // Imports the file with the answers given to the boxes; the host keeps what was shown.
    bool Import(const fs::path& path, std::deque<int> answers = {6})
    {
        // The answers are replaced, so one left over from an earlier import cannot answer this
        // one. The recorded boxes and the tree are not reset and add up over the imports of a
        // test. The default 6 is Yes to the driver question.
        m_host.answers = std::move(answers);
        m_host.openPath = path.string();
        return ExpertLibExchange::ImportExpertLibItem(m_tree, m_host, Conns());
    }
    // Runs the function with the other installation's databases open, then reopens ours.
    void InOther(const std::function<void()>& fn)
    {
        // An ASSERT that fails inside fn returns from fn only, so our installation is reopened in
        // that case too.
        Open(m_other.Root());
        fn();
        Open(m_install.Root());
    }

    static std::string ItemName(int64_t id) { return ExpLibItemLoader::GetExpLibItemName(Exp(), id); }
    static std::string MachineName(int64_t id)
    {
        // An id without a machine gives an empty name, so a comparison fails with a readable
        // message instead of a crash on null.
        MachineItemPtr machine = MacItemLoader::LoadMacItem(Mac(), id);
        return machine ? machine->GetName() : std::string();
    }
    // The type ids named by the item's tool condition values and NC values.
    static std::set<int64_t> CondTypesOfItem(int64_t itemID)
    {
        // Climbs from the condition value over the tool instance and the tool assignment to the
        // configuration, which names the item. The result is a set: ten values of three types give
        // three ids.
        return Ids(Exp(), "select v.condTypeID from expLib_toolInstance_condVal v join expLib_toolInstance t on "
                          "v.toolInstanceID = t.id join expLib_toolAssignInfo a on t.toolAssignInfoID = a.id join "
                          "expLib_paramConfig c on a.paramConfigID = c.id where c.expLibItemID = " +
                              SqlText::Id(itemID) + ";");
    }
    static std::set<int64_t> NcTypesOfItem(int64_t itemID)
    {
        // NC values hang directly on the configuration, so one join reaches the item.
        return Ids(Exp(), "select n.ncConfigTypeID from expLib_ncConfigInfo n join expLib_paramConfig c on "
                          "n.paramConfigID = c.id where c.expLibItemID = " +
                              SqlText::Id(itemID) + ";");
    }
    static std::set<int64_t> CondTypesOfMachine(int64_t macID)
    {
        // The types of a machine live in the machine database and the values that name them in the
        // expert database, so the two id sets are read over separate connections and compared in
        // memory.
        return Ids(Mac(), "select id from macLib_condType where macItemID = " + SqlText::Id(macID) + ";");
    }
    static std::set<int64_t> NcTypesOfMachine(int64_t macID)
    {
        return Ids(Mac(), "select id from macLib_ncConfigType where macItemID = " + SqlText::Id(macID) + ";");
    }
    static std::set<int64_t> Ids(const boost::shared_ptr<DBConnect>& conn, const std::string& sql)
    {
        std::set<int64_t> ids;
        const int handle = conn->ExecuteQuery(sql);
        // Reads to the end of the result and takes the first column of each row, so the select
        // must put the id first.
        while (auto record = conn->GetNextRecord(handle))
            ids.insert((*record->GetDBFieldList())[0]->AsInt64());
        return ids;
    }
    static int64_t Machines() { return Count(Mac(), "select count(*) from macLib_macItem;"); }
    static int64_t Items() { return Count(Exp(), "select count(*) from expLib_expLibItem;"); }
    static int64_t ConfigRows() { return Count(Exp(), "select count(*) from expLib_paramConfig;"); }

    // The item's values all name types of its own machine (and there are some of each).
    static void ExpectBoundToOwnMachine(int64_t itemID)
    {
        // The machine is looked up from the stored item and not passed in, so the check also holds
        // after an import that has moved the item to another machine.
        const int64_t macID = ExpLibItemLoader::GetMacIDByExpLibItem(Exp(), itemID);
        const std::set<int64_t> cond = CondTypesOfItem(itemID), nc = NcTypesOfItem(itemID);
        // Without these two checks an item that lost its values would pass, since the loops below
        // would have nothing to compare.
        ASSERT_FALSE(cond.empty());
        ASSERT_FALSE(nc.empty());
        const std::set<int64_t> macCond = CondTypesOfMachine(macID), macNc = NcTypesOfMachine(macID);
        for (int64_t id : cond)
            EXPECT_TRUE(macCond.count(id)) << "condition type " << id << " is not of machine " << macID;
        for (int64_t id : nc)
            EXPECT_TRUE(macNc.count(id)) << "NC type " << id << " is not of machine " << macID;
    }
    // The item that the last import appended to the tree (selected).
    int64_t ImportedItem() const
    {
        // Handle 0 means that nothing is selected. It has to be caught here because the tree
        // throws for a handle it does not know.
        const LibTreeItem selected = m_tree.GetSelectedItem();
        return selected ? m_tree.GetItemDataID(selected) : -1;
    }

    TempDir m_files;
    TempInstallation m_other;
    MemoryTree m_tree;
    RecordingHost m_host;
};

// Both the machine and the item in the file have ids that are already stored here, so the import
// has to make new entries of both and point the copied values at the types of the new machine.
TEST_F(ExchangeTest, AnItemOfThisInstallationComesBackAsNewEntriesBoundToANewMachine)
{
    const int64_t mac = SampleMachine(), item = SampleItem();
    const std::string macName = MachineName(mac), itemName = ItemName(item);
    const fs::path file = m_files.Path() / "sample.QVExpLib";
    ASSERT_TRUE(Export(item, file));
    // Counted after the export and before the import, so the differences below come from the
    // import alone.
    const int64_t machines = Machines(), items = Items();
    const std::set<int64_t> oldCond = CondTypesOfItem(item);

    ASSERT_TRUE(Import(file));
    const int64_t imported = ImportedItem();
    // The tree is empty before the import, so the selection can only be a node that the import
    // appended.
    ASSERT_NE(imported, item);
    const int64_t newMac = ExpLibItemLoader::GetMacIDByExpLibItem(Exp(), imported);
    EXPECT_NE(newMac, mac);
    EXPECT_EQ(MachineName(newMac), macName + "_1");
    EXPECT_EQ(ItemName(imported), itemName + "_1");
    EXPECT_EQ(Machines(), machines + 1);
    EXPECT_EQ(Items(), items + 1);
    ExpectBoundToOwnMachine(imported);
    // The stored item is as it was.
    EXPECT_EQ(ItemName(item), itemName);
    // Rebinding has to change the copy alone. If it worked on the stored rows, the original item
    // would now name types of the new machine.
    EXPECT_EQ(CondTypesOfItem(item), oldCond);
    ExpectBoundToOwnMachine(item);
    // The node: appended last with its configurations, selected, the focus on the tree.
    ASSERT_FALSE(m_tree.TopLevel().empty());
    EXPECT_EQ(m_tree.TopLevel().back(), m_tree.GetSelectedItem());
    EXPECT_EQ(m_tree.At(m_tree.GetSelectedItem()).text, itemName + "_1");
    // The imported node has one child for each configuration, so the count is compared with the
    // list read back from the database.
    EXPECT_EQ(m_tree.At(m_tree.GetSelectedItem()).children.size(),
              ParamConfigLoader::GetParamConfigList(Exp(), imported).size());
    EXPECT_EQ(m_tree.focusCount, 1);
    // The file dialog had the exchange file's extension and filter.
    EXPECT_EQ(m_host.lastExt, ".QVExpLib");
    EXPECT_EQ(m_host.lastFilter, "Quorvant Expert Library Files (*.QVExpLib)|*.QVExpLib|");

    // Twice: the next free number.
    ASSERT_TRUE(Import(file));
    // The plain name and the one ending in _1 are both taken now, so the second import of the same
    // file ends in _2 for the item and for the machine.
    EXPECT_EQ(ItemName(ImportedItem()), itemName + "_2");
    EXPECT_EQ(MachineName(ExpLibItemLoader::GetMacIDByExpLibItem(Exp(), ImportedItem())), macName + "_2");
    ExpectBoundToOwnMachine(ImportedItem());
}

TEST_F(ExchangeTest, TheDriverPackageIsImportedOnlyAfterYes)
{
    const fs::path file = m_files.Path() / "sample.QVExpLib";
    ASSERT_TRUE(Export(SampleItem(), file));
    MachineItemPtr machine = MacItemLoader::LoadMacItem(Mac(), SampleMachine());
    // Without driver data there would be no question to refuse, and the test would show nothing
    // about the answer No.
    ASSERT_TRUE(machine->GetMacParam() && machine->GetMacParam()->GetDriverData()->GetDriSize() > 0)
        << "the sample machine brings a driver package";
    const int64_t machines = Machines(), items = Items();
    EXPECT_FALSE(Import(file, {7}));
    ASSERT_EQ(m_host.boxes.size(), 1u);
    // The box names the machine as it would be stored, with its number, so the free name has to be
    // found before the question is asked.
    EXPECT_NE(m_host.boxes[0].text.find(machine->GetName() + "_1"), std::string::npos) << m_host.boxes[0].text;
    // A Yes/No box with the warning icon, 0x34 in all.
    EXPECT_EQ(m_host.boxes[0].type, 0x4u | 0x30u);
    // No refuses the whole import and not just the driver: neither the machine nor the item is
    // stored, and the tree gets no node.
    EXPECT_EQ(Machines(), machines);
    EXPECT_EQ(Items(), items);
    EXPECT_TRUE(m_tree.TopLevel().empty());
}

TEST_F(ExchangeTest, AForeignMachineWhoseNameExistsKeepsItsIdsAndTakesANumber)
{
    const fs::path file = m_files.Path() / "foreign.QVExpLib";
    int64_t foreignMac = -1, foreignItem = -1;
    std::string name;
    InOther([&] {
        // A machine of its own there (new ids, the sample's name) with an item bound to it.
        MachineItemPtr sample = MacItemLoader::LoadMacItem(Mac(), SampleMachine());
        auto machine = boost::dynamic_pointer_cast<MachineItem>(sample->Clone());
        // The machine is saved before the item that is bound to it, and the ids are read from the
        // objects only after both are saved.
        ASSERT_TRUE(MacItemWriter::SaveMacItem(Mac(), machine, 1, 1));
        ExpertLibItemPtr templ = ExpLibItemLoader::LoadExpLibItem(Exp(), SampleItem(), EXPLIB_ITEM_LOAD_CONFIGS);
        auto item = boost::dynamic_pointer_cast<ExpertLibItem>(templ->Clone());
        item->SetName("Foreign item");
        item->SetMacItem(machine);
        ASSERT_TRUE(ExpLibItemWriter::SaveExpLibItem(Exp(), item, 1));
        foreignMac = machine->GetID();
        foreignItem = item->GetID();
        name = machine->GetName();
        // The export has to run inside the function, because Conns() gives the connections of the
        // installation that is open at that moment.
        ASSERT_TRUE(Export(foreignItem, file));
    });
    ASSERT_TRUE(Import(file));
    // Neither id is stored here, so both are kept. Only the machine's name clashes and gets a
    // number, while the item's name is free and stays as it is.
    EXPECT_EQ(ImportedItem(), foreignItem);
    EXPECT_EQ(ItemName(foreignItem), "Foreign item");
    EXPECT_EQ(ExpLibItemLoader::GetMacIDByExpLibItem(Exp(), foreignItem), foreignMac);
    EXPECT_EQ(MachineName(foreignMac), name + "_1");
}

TEST_F(ExchangeTest, AnItemForAMachineThatExistsHereIsMovedToTheMachinesClone)
{
    // There: a new item for the seeded sample machine, whose id this installation holds too.
    const fs::path file = m_files.Path() / "foreign.QVExpLib";
    int64_t foreignItem = -1;
    InOther([&] {
        ExpertLibItemPtr templ = ExpLibItemLoader::LoadExpLibItem(Exp(), SampleItem(), EXPLIB_ITEM_LOAD_CONFIGS);
        // The clone gets an id of its own but stays bound to the sample machine, because no other
        // machine is set on it.
        auto item = boost::dynamic_pointer_cast<ExpertLibItem>(templ->Clone());
        item->SetName("Second item");
        ASSERT_TRUE(ExpLibItemWriter::SaveExpLibItem(Exp(), item, 1));
        foreignItem = item->GetID();
        ASSERT_TRUE(Export(foreignItem, file));
    });
    ASSERT_TRUE(Import(file));
    EXPECT_EQ(ImportedItem(), foreignItem) << "the item's id is new here: it keeps it";
    const int64_t mac = ExpLibItemLoader::GetMacIDByExpLibItem(Exp(), foreignItem);
    // The machine's id is taken here, so the machine comes in as a clone. The item keeps its id,
    // but its values have to be moved to the types of that clone.
    EXPECT_NE(mac, SampleMachine());
    ExpectBoundToOwnMachine(foreignItem);
}

TEST_F(ExchangeTest, AnExportImportsIntoAFreshInstallationWithEqualRows)
{
    const int64_t item = SampleItem();
    const fs::path file = m_files.Path() / "sample.QVExpLib";
    ASSERT_TRUE(Export(item, file));
    const auto configs = ParamConfigLoader::GetParamConfigList(Exp(), item);
    // This is the number of distinct condition types that the item uses, not the number of its
    // values.
    const int64_t toolValues = static_cast<int64_t>(CondTypesOfItem(item).size());
    std::map<std::string, int64_t> rows;
    // The query runs on whichever installation is open, so the same function serves for the counts
    // before and after the switch.
    auto rowsOf = [](int64_t itemID) {
        return RuleRows("select id from expLib_paramConfig where expLibItemID = " + SqlText::Id(itemID));
    };
    rows = rowsOf(item);
    EXPECT_EQ(m_host.boxes.size(), 0u);

    // This installation is local to the test and is destroyed before the fixture, hence the
    // reopening of m_install in the last line.
    TempInstallation fresh;
    Open(fresh.Root());
    ASSERT_TRUE(Import(file));
    const int64_t imported = ImportedItem();
    // Compares the number of rows per table, including tables with none. The ids may differ, so
    // they are not part of the comparison.
    EXPECT_EQ(rowsOf(imported), rows);
    EXPECT_EQ(ParamConfigLoader::GetParamConfigList(Exp(), imported).size(), configs.size());
    EXPECT_EQ(static_cast<int64_t>(CondTypesOfItem(imported).size()), toolValues);
    ExpectBoundToOwnMachine(imported);
    Open(m_install.Root());
}

TEST_F(ExchangeTest, TheReservedItemIsNotExportedAndSuccessIsTold)
{
    const int64_t reserved = ExpLibItemLoader::GetExpLibItemID(Exp(), MacItemLoader::GetReserverdMacItem(Mac()));
    ASSERT_NE(reserved, -1);
    // Built by hand instead of through Export, because the test needs to see what the host
    // recorded.
    MemoryTree tree;
    tree.SelectItem(tree.AppendChild(0, "reserved", 0, EXPLIB_NODE_ITEM, reserved));
    RecordingHost host;
    host.savePath = (m_files.Path() / "r.QVExpLib").string();
    EXPECT_FALSE(ExpertLibExchange::ExportExpertLibItem(tree, host, Conns()));
    // The refusal has to come before the file dialog, so the user is not asked for a path that
    // will not be used.
    EXPECT_EQ(host.fileDialogs, 0);
    ASSERT_EQ(host.Texts(), std::vector<std::string>{"Cannot export the reserved expert library item."});
    EXPECT_EQ(host.boxes[0].type, 0x30u);
    EXPECT_FALSE(fs::exists(host.savePath));

    MemoryTree sample;
    sample.SelectItem(sample.AppendChild(0, "sample", 0, EXPLIB_NODE_ITEM, SampleItem()));
    RecordingHost told;
    told.savePath = (m_files.Path() / "s.QVExpLib").string();
    EXPECT_TRUE(ExpertLibExchange::ExportExpertLibItem(sample, told, Conns()));
    ASSERT_EQ(told.Texts(), std::vector<std::string>{"The expert library has been exported successfully!"});
    EXPECT_EQ(told.boxes[0].type, 0x40u);
    // Cancelled: nothing.
    RecordingHost cancelled;
    // This host has an empty save path, which is how a dismissed dialog looks. The dialog is
    // counted, but no box follows.
    EXPECT_FALSE(ExpertLibExchange::ExportExpertLibItem(sample, cancelled, Conns()));
    EXPECT_EQ(cancelled.fileDialogs, 1);
    EXPECT_TRUE(cancelled.boxes.empty());
}

// Makes an archive of the given entries (name -> content file).
void Zip(const fs::path& archive, const std::vector<fs::path>& files)
{
    auto list = boost::make_shared<BrantZipper::StringList>();
    for (const fs::path& f : files)
        list->push_back(f.string());
    ASSERT_TRUE(BrantZipper::ZipFile(list, archive.string()));
}

TEST_F(ExchangeTest, ABrokenFileImportsNothingAndIsNamedInTheLog)
{
    const fs::path good = m_files.Path() / "good.QVExpLib";
    ASSERT_TRUE(Export(SampleItem(), good));
    // The good export is unpacked once, and most of the archives below are put together from its
    // parts, so each differs from a valid file in one respect.
    const fs::path unpacked = m_files.Path() / "unpacked";
    fs::create_directories(unpacked);
    ASSERT_TRUE(BrantZipper::UnZipFile(good.string(), unpacked.string()));

    std::vector<fs::path> broken;
    // Not an archive at all.
    broken.push_back(m_files.Path() / "garbage.QVExpLib");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before it is used.
    std::ofstream(broken.back()) << "this is no exchange file";
    // Cut short.
    broken.push_back(m_files.Path() / "truncated.QVExpLib");
    fs::copy_file(good, broken.back());
    // A zip archive keeps its directory at the end, so cutting off the second half takes the
    // directory with it.
    fs::resize_file(broken.back(), fs::file_size(good) / 2);
    // An entry missing.
    broken.push_back(m_files.Path() / "missing.QVExpLib");
    Zip(broken.back(), {unpacked / "manifest.xml", unpacked / "ExpertLib.db"});
    // An extra entry.
    broken.push_back(m_files.Path() / "extra.QVExpLib");
    std::ofstream(m_files.Path() / "extra.txt") << "x";
    Zip(broken.back(), {unpacked / "manifest.xml", unpacked / "MachineLib.db", unpacked / "ExpertLib.db",
                        m_files.Path() / "extra.txt"});
    // An entry that climbs out of the folder: the manifest's name rewritten in place to
    // "../nifest.xm" (as long as "manifest.xml", so the archive stays readable).
    {
        broken.push_back(m_files.Path() / "climbing.QVExpLib");
        fs::copy_file(good, broken.back());
        std::string bytes;
        {
            // The inner block closes the reader before the same file is opened for writing. Binary
            // mode on both sides keeps the other bytes as they are.
            std::ifstream in(broken.back(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        // A zip stores the name both in front of the entry and in the directory at the end, so
        // each occurrence is replaced. Both names have 12 characters, so no length or offset in
        // the archive changes.
        for (size_t at = bytes.find("manifest.xml"); at != std::string::npos; at = bytes.find("manifest.xml", at + 1))
            bytes.replace(at, 12, "../nifest.xm");
        std::ofstream(broken.back(), std::ios::binary | std::ios::trunc) << bytes;
        // Makes sure the rewriting took effect. Otherwise the file would be refused for some other
        // reason, or not at all.
        ASSERT_EQ(BrantZipper::GetItemListInZip(broken.back().string())->front(), "../nifest.xm");
    }
    // A manifest of another kind.
    {
        broken.push_back(m_files.Path() / "kind.QVExpLib");
        const fs::path copy = m_files.Path() / "kind-src";
        fs::create_directories(copy);
        for (const char* name : {"MachineLib.db", "ExpertLib.db"})
            fs::copy_file(unpacked / name, copy / name);
        std::ofstream(copy / "manifest.xml") << "<?xml version=\"1.0\"?><QvExchange format=\"1\" kind=\"Material\" "
                                                "macID=\"1\" itemID=\"2\"/>";
        Zip(broken.back(), {copy / "manifest.xml", copy / "MachineLib.db", copy / "ExpertLib.db"});
    }
    // A database under another key.
    {
        broken.push_back(m_files.Path() / "key.QVExpLib");
        const fs::path copy = m_files.Path() / "key-src";
        fs::create_directories(copy);
        for (const char* name : {"manifest.xml", "MachineLib.db", "ExpertLib.db"})
            fs::copy_file(unpacked / name, copy / name);
        SQLiteConnect db;
        db.ConnectDB((copy / "ExpertLib.db").string());
        const std::string key = DatabaseKey::Get(), other = "another-key";
        // The present key has to be set before it can be changed, and the connection is closed
        // before the file is packed, so that the archive gets the finished database.
        db.SetPwd(key.data(), static_cast<int>(key.size()));
        db.ChangePwd(other.data(), static_cast<int>(other.size()));
        db.CloseConnection();
        Zip(broken.back(), {copy / "manifest.xml", copy / "MachineLib.db", copy / "ExpertLib.db"});
    }

    const int64_t machines = Machines(), items = Items(), configs = ConfigRows();
    for (const fs::path& file : broken) {
        SCOPED_TRACE(file.filename().string());
        // Each file goes through the import manager directly and then through the page's command,
        // and both have to refuse it.
        EXPECT_FALSE(ImportManager::ImportExpLibItem(file.string()));
        EXPECT_FALSE(Import(file));
        // Each broken file has its own path, so a log entry for an earlier file cannot satisfy
        // this check.
        EXPECT_NE(AllLog().find(file.string()), std::string::npos) << AllLog();
        EXPECT_TRUE(m_host.boxes.empty());
        EXPECT_FALSE(fs::exists(m_files.Path() / "x"));
        EXPECT_FALSE(fs::exists(m_files.Path() / "nifest.xm"));
    }
    EXPECT_EQ(Machines(), machines);
    EXPECT_EQ(Items(), items);
    EXPECT_EQ(ConfigRows(), configs);
    EXPECT_TRUE(m_tree.TopLevel().empty());
}

TEST_F(ExchangeTest, AFailedItemSaveTakesTheNewMachineBackOut)
{
    const fs::path file = m_files.Path() / "sample.QVExpLib";
    ASSERT_TRUE(Export(SampleItem(), file));
    const int64_t machines = Machines(), items = Items(), configs = ConfigRows();
    LibConnections conns = Conns();
    // Only the expert connection is replaced. The machine goes through the real one and is stored
    // before the item fails, so it has to be removed again for the counts to match.
    const FailingConnect::Ptr failing = FailingConnect::AtInsert(conns.exp, 1, "expLib_paramConfig");
    conns.exp = failing;
    // Set by hand because Import() would fetch the ordinary connections.
    m_host.answers = {6};
    m_host.openPath = file.string();
    EXPECT_FALSE(ExpertLibExchange::ImportExpertLibItem(m_tree, m_host, conns));
    // Shows that the planned failure was reached, so the false result does not come from an
    // earlier step.
    EXPECT_TRUE(failing->Failed());
    EXPECT_EQ(Machines(), machines);
    EXPECT_EQ(Items(), items);
    EXPECT_EQ(ConfigRows(), configs);
    EXPECT_TRUE(m_tree.TopLevel().empty());
    ASSERT_FALSE(m_sink->Messages().empty());
    EXPECT_NE(m_sink->LastText().find(std::to_string(ExpertLibExchange::ImportNotSavedCode)), std::string::npos);
}

TEST_F(ExchangeTest, AnItemWhoseConfigurationIdsAreStoredHereIsClonedAndOverwritesNothing)
{
    // There: a new item id whose configurations keep the ids of configurations stored here.
    const fs::path file = m_files.Path() / "clash.QVExpLib";
    const auto localConfigs = ParamConfigLoader::GetParamConfigList(Exp(), SampleItem());
    ASSERT_FALSE(localConfigs.empty());
    // Item 0 of a configuration's properties is its id.
    const int64_t localConfig = localConfigs.front().GetItem(0).GetValue().ToInt64();
    int64_t foreignItem = -1;
    InOther([&] {
        ExpertLibItemPtr templ = ExpLibItemLoader::LoadExpLibItem(Exp(), SampleItem(), EXPLIB_ITEM_LOAD_CONFIGS);
        // A copy and not a Clone(): the configurations have to keep their ids for the clash to
        // arise.
        ExpertLibItemPtr item(new ExpertLibItem(*templ));
        item->SetID(templ->GetID() + 1);
        item->SetName("Clashing");
        item->GetParamConfigList()->SetExpLibItemID(item->GetID());
        // The original is deleted there first, since its configurations hold the same ids that the
        // copy is about to store.
        ASSERT_TRUE(ExpLibItemWriter::DeleteExpLibItem(Exp(), templ->GetID(), 1));
        ASSERT_TRUE(ExpLibItemWriter::SaveExpLibItem(Exp(), item, 1));
        foreignItem = item->GetID();
        ASSERT_TRUE(Export(foreignItem, file));
    });
    const int64_t items = Items(), configs = ConfigRows();
    ASSERT_TRUE(Import(file));
    // The item's own id is free here, yet it cannot be kept, because storing its configurations
    // under their ids would hit the rows of the sample item.
    EXPECT_NE(ImportedItem(), foreignItem);
    EXPECT_EQ(Items(), items + 1);
    // The copy has as many configurations as the sample item, so the table grows by exactly that
    // number. Fewer would mean that rows were overwritten.
    EXPECT_EQ(ConfigRows(), configs + static_cast<int64_t>(localConfigs.size()));
    EXPECT_EQ(ParamConfigLoader::GetExpLibItemID(Exp(), localConfig), SampleItem());
    EXPECT_EQ(ParamConfigLoader::GetParamConfigList(Exp(), SampleItem()).size(), localConfigs.size());
    ExpectBoundToOwnMachine(SampleItem());
    ExpectBoundToOwnMachine(ImportedItem());
}

} // namespace
} // namespace Quorvant::Testing
