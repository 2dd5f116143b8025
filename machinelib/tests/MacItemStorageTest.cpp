// Machines in the machine-library database: round trips, the filters of the lists and the
// tree, replacement of rows, deletion with every child row, all-or-nothing writers, the
// "C" locale and a reader on a thread of its own.
#include "MacLibFixture.h"

#include "dbwrapper/DBRecord.h"
#include "machinelib/MacItemLoader.h"
#include "machinelib/MacItemWriter.h"
#include "machinelib/SampleMachine.h"

#include <atomic>
#include <clocale>
#include <cstdio>
#include <limits>
#include <thread>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Each test gets its own connection, opened before its body runs. The expected row counts rest on
// the library holding the reserved machine and one sample at the start.
class MacItemStorage : public MacLibTest {
protected:
    MacItemStorage() : m_conn(Connect()) {}

    // A machine of the given name, not reserved, with every part filled.
    MachineItemPtr NewMachine(const std::string& name, int visible = 1)
    {
        // The clone comes with ids of its own, so several such machines can be saved beside the
        // reserved one. Nothing is stored until a test saves the machine. The name and the visible
        // flag set by MakeSample are replaced afterwards.
        auto reserved = MacItemLoader::LoadMacItem(m_conn, MacItemLoader::GetReserverdMacItem(m_conn));
        auto item = SampleMachine::MakeSample(reserved);
        item->SetName(name);
        item->IsVisible(visible);
        return item;
    }

    // Returns the first field of the first row, or 0 when there is no row. The remaining rows are
    // read as well, so that the query is not left half read.
    int64_t Count(const std::string& sql)
    {
        const int handle = m_conn->ExecuteQuery(sql);
        int64_t n = 0;
        if (auto record = m_conn->GetNextRecord(handle)) {
            n = record->GetDBFieldList()->at(0)->AsInt64();
            while (m_conn->GetNextRecord(handle)) {
            }
        }
        return n;
    }

    // The rows a machine has in each of the five tables.
    std::vector<int64_t> RowsOf(int64_t id)
    {
        // The order is machine, parameters, driver package, condition types, NC types. A machine
        // from NewMachine gives {1, 1, 1, 3, 6}, as the reserved machine has three condition types
        // and six NC types; after a delete five zeros are expected.
        const std::string m = std::to_string(id);
        return {Count("select count(*) from macLib_macItem where id = " + m),
                Count("select count(*) from macLib_param where macItemID = " + m),
                Count("select count(*) from macLib_driverData where macItemID = " + m),
                Count("select count(*) from macLib_condType where macItemID = " + m),
                Count("select count(*) from macLib_ncConfigType where macItemID = " + m)};
    }

    boost::shared_ptr<DBConnect> m_conn;
};

// Each part carries its own modified flag, so the flag of the machine says nothing about its parts
// and they are checked one by one. The parts are used without a null check, so the machine has to
// be complete.
void ExpectAllFlagsClear(const MachineItem& m)
{
    EXPECT_EQ(m.IsModified(), 0);
    const MachineParam& p = *m.GetMacParam();
    EXPECT_EQ(p.IsModified(), 0);
    EXPECT_EQ(p.GetMacTable()->IsModified(), 0);
    EXPECT_EQ(p.GetOverTravel()->IsModified(), 0);
    EXPECT_EQ(p.GetClampParam()->IsModified(), 0);
    EXPECT_EQ(p.GetDriverData()->IsModified(), 0);
    EXPECT_EQ(m.GetCondTypeList()->IsModified(), 0);
    EXPECT_EQ(m.GetNCConfigTypeList()->IsModified(), 0);
    for (const auto& t : *m.GetCondTypeList())
        EXPECT_EQ(t->IsModified(), 0);
    for (const auto& t : *m.GetNCConfigTypeList())
        EXPECT_EQ(t->IsModified(), 0);
}

// Takes the machine as it was in memory when saved and as it was loaded. Numbers are compared
// exactly, without a tolerance, so a length must come back to the last bit.
void ExpectSameMachine(const MachineItem& saved, const MachineItem& loaded)
{
    EXPECT_EQ(loaded.GetID(), saved.GetID());
    EXPECT_EQ(loaded.GetName(), saved.GetName());
    EXPECT_EQ(loaded.GetComment(), saved.GetComment());
    EXPECT_EQ(loaded.GetCreateTime(), saved.GetCreateTime());
    EXPECT_EQ(loaded.GetModifyTime(), saved.GetModifyTime());
    EXPECT_EQ(loaded.IsReserved(), saved.IsReserved());
    EXPECT_EQ(loaded.IsVisible(), saved.IsVisible());
    const MachineParam& a = *saved.GetMacParam();
    const MachineParam& b = *loaded.GetMacParam();
    EXPECT_EQ(b.GetID(), a.GetID());
    EXPECT_EQ(b.GetMacTable()->GetTableSizeX(), a.GetMacTable()->GetTableSizeX());
    EXPECT_EQ(b.GetMacTable()->GetTableSizeY(), a.GetMacTable()->GetTableSizeY());
    EXPECT_EQ(b.GetOverTravel()->GetMinOTX(), a.GetOverTravel()->GetMinOTX());
    EXPECT_EQ(b.GetOverTravel()->GetMaxOTY(), a.GetOverTravel()->GetMaxOTY());
    EXPECT_EQ(b.GetClampParam()->GetIsHaveClamp(), a.GetClampParam()->GetIsHaveClamp());
    EXPECT_EQ(b.GetClampParam()->GetClampCenterY(), a.GetClampParam()->GetClampCenterY());
    EXPECT_EQ(b.GetClampParam()->GetClampHeight(), a.GetClampParam()->GetClampHeight());
    // The table size lives in columns of the parameter row, which have no place for an id of its
    // own, so the loaded object gets a new one.
    EXPECT_NE(b.GetMacTable()->GetID(), a.GetMacTable()->GetID());
    EXPECT_EQ(b.GetNCPostfix(), a.GetNCPostfix());
    EXPECT_EQ(b.GetNCCodePage(), a.GetNCCodePage());
    EXPECT_EQ(b.GetDriverData()->GetID(), a.GetDriverData()->GetID());
    EXPECT_EQ(b.GetDriverData()->GetDriName(), a.GetDriverData()->GetDriName());
    EXPECT_EQ(b.GetDriverData()->GetDriData(), a.GetDriverData()->GetDriData());
    // The sizes are asserted before the entries are compared by position, so the index stays
    // within both lists. The order of the types therefore has to survive the round trip as well.
    ASSERT_EQ(loaded.GetCondTypeList()->size(), saved.GetCondTypeList()->size());
    for (size_t i = 0; i < saved.GetCondTypeList()->size(); ++i) {
        const ConditionType& x = *saved.GetCondTypeList()->at(i);
        const ConditionType& y = *loaded.GetCondTypeList()->at(i);
        EXPECT_EQ(y.GetID(), x.GetID());
        EXPECT_EQ(y.GetCondName(), x.GetCondName());
        EXPECT_EQ(y.GetCondCategoryType(), x.GetCondCategoryType());
        EXPECT_EQ(y.GetCondDataType(), x.GetCondDataType());
        EXPECT_EQ(y.GetUniqueID(), x.GetUniqueID());
        EXPECT_EQ(y.GetCondComment(), x.GetCondComment());
    }
    ASSERT_EQ(loaded.GetNCConfigTypeList()->size(), saved.GetNCConfigTypeList()->size());
    for (size_t i = 0; i < saved.GetNCConfigTypeList()->size(); ++i) {
        const NCConfigType& x = *saved.GetNCConfigTypeList()->at(i);
        const NCConfigType& y = *loaded.GetNCConfigTypeList()->at(i);
        EXPECT_EQ(y.GetID(), x.GetID());
        EXPECT_EQ(y.GetNCConfigName(), x.GetNCConfigName());
        EXPECT_EQ(y.GetNCConfigDataType(), x.GetNCConfigDataType());
        EXPECT_EQ(y.GetUniqueID(), x.GetUniqueID());
        EXPECT_EQ(y.GetComment(), x.GetComment());
    }
}

TEST_F(MacItemStorage, ANewMachineComesBackAsItWasSaved)
{
    // Runs with the smallest and the largest package, 0 and MaxFileSize bytes.
    for (size_t size : {size_t(0), DriverPackage::MaxFileSize}) {
        // The apostrophes here, in the comment and in the name of the extra NC type would end an
        // SQL text too early if the writer put them in unescaped. The Chinese characters check the
        // text encoding.
        MachineItemPtr item = NewMachine("O'Brien");
        item->SetComment("零件 'quoted'");
        item->SetCreateTime(1700000000);
        item->SetModifyTime(1700000123);
        item->GetMacParam()->GetMacTable()->SetTableSizeX(3000);
        // 0.1 has no exact binary form, so it compares equal after loading just when enough digits
        // are stored.
        item->GetMacParam()->GetMacTable()->SetTableSizeY(0.1);
        item->GetMacParam()->SetClampParam(ClampParamPtr(new ClampParam(true, -5.5, 7.25, 40, 0.1)));
        // The round without package bytes stores NCEncoding::Chinese, the other one 1250.
        item->GetMacParam()->SetNCCodePage(size ? 1250 : NCEncoding::Chinese);
        DriverData::Bytes bytes(size);
        // Keeps the low byte of i * 7: 0, 7, 14, and at i = 37 the product 259 becomes 3. As 7 and
        // 256 have no common factor, each byte value turns up, zero and the quote character
        // included.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(i * 7);
        item->GetMacParam()->GetDriverData()->SetDriData(bytes);
        auto extra = NCConfigTypePtr(new NCConfigType("It's", BDT_STRING, "x"));
        // A negative id checks that the column is read as a signed number.
        extra->SetUniqueID(-7);
        item->GetNCConfigTypeList()->push_back(extra);

        ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, item, 1, 1));
        EXPECT_EQ(item->IsModified(), 0);
        MachineItemPtr loaded = MacItemLoader::LoadMacItem(m_conn, item->GetID());
        ASSERT_TRUE(loaded);
        ExpectSameMachine(*item, *loaded);
        ExpectAllFlagsClear(*loaded);
        EXPECT_EQ(loaded->GetMacParam()->GetDriverData()->GetDriSize(), static_cast<int>(size));
    }
    // Lengths are stored as reals, whole numbers included.
    EXPECT_EQ(Count("select count(*) from macLib_param where typeof(tableSizeX) <> 'real'"), 0);
}

// The seeded sample machine writes UTF-8. A library stored before the NC encoding was a
// setting reads code page 936 for its machines, as their files were written then; the first
// save of a machine adds the column, and the machines stored before still read 936.
TEST_F(MacItemStorage, TheEncodingIsStoredAndALibraryWithoutItReadsCodePage936)
{
    // The filters 1, 1 leave the visible machines that are not reserved, here the seeded sample.
    // Item 0 of a row is the machine id; -1 stands for an empty list.
    const int64_t sample = [&] {
        std::vector<DataProperty> props;
        MacItemLoader::GetMacItemPropList(m_conn, props, 1, 1);
        return props.empty() ? int64_t(-1) : props.front().GetItem(0).GetValue().ToInt64();
    }();
    ASSERT_NE(sample, -1);
    EXPECT_EQ(MacItemLoader::LoadMacParam(m_conn, sample)->GetNCCodePage(), NCEncoding::Utf8);

    // The parameter table as it was stored before.
    m_conn->ExecuteModify("create table oldParam as select id, macItemID, tableSizeX, tableSizeY, minOTX, minOTY, maxOTX, "
                          "maxOTY, ncPostfix, haveClamp, clampCenterX, clampCenterY, clampWidth, clampHeight from "
                          "macLib_param;", 0);
    // The copy has to exist before the drop, which takes the rows with it. "create table as
    // select" carries over names and values but no keys or constraints, and here it leaves out the
    // encoding column.
    m_conn->ExecuteModify("drop table macLib_param;", 0);
    m_conn->ExecuteModify("alter table oldParam rename to macLib_param;", 0);
    EXPECT_EQ(MacItemLoader::LoadMacParam(m_conn, sample)->GetNCCodePage(), NCEncoding::Stored);
    EXPECT_EQ(NCEncoding::Stored, 936);

    // NewMachine reads the reserved machine from the table without the column, so the clone starts
    // with 936 and not with the UTF-8 that SampleMachine sets.
    MachineItemPtr item = NewMachine("Neu");
    EXPECT_EQ(item->GetMacParam()->GetNCCodePage(), NCEncoding::Stored) << "cloned from the reserved machine as stored";
    item->GetMacParam()->SetNCCodePage(1252);
    ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, item, 1, 1));
    EXPECT_EQ(MacItemLoader::LoadMacParam(m_conn, item->GetID())->GetNCCodePage(), 1252);
    // The save above added the column, but the row of the sample holds no encoding in it and must
    // still read as 936, not as 0 or UTF-8.
    EXPECT_EQ(MacItemLoader::LoadMacParam(m_conn, sample)->GetNCCodePage(), NCEncoding::Stored);
    item->GetMacParam()->SetNCCodePage(NCEncoding::Utf8);
    // With the column in place, saving the parameters alone is enough to change the encoding.
    ASSERT_TRUE(MacItemWriter::SaveMacParam(m_conn, item->GetID(), item->GetMacParam(), 0, 1));
    EXPECT_EQ(MacItemLoader::LoadMacParam(m_conn, item->GetID())->GetNCCodePage(), NCEncoding::Utf8);
}

// What a missing row gives depends on the loader. A machine, its parameters and a single condition
// type come back null; the two type lists come back empty but not null; a driver package and a
// single NC type come back as default objects.
TEST_F(MacItemStorage, MissingRowsGiveTheEmptyResults)
{
    EXPECT_FALSE(MacItemLoader::LoadMacItem(m_conn, 12345));
    EXPECT_FALSE(MacItemLoader::LoadMacParam(m_conn, 12345));
    EXPECT_FALSE(MacItemLoader::LoadMacCond(m_conn, 12345));
    DataProperty prop;
    EXPECT_EQ(MacItemLoader::GetMacItemProp(m_conn, 12345, prop), 0);
    // A lookup that finds nothing adds no property, so the caller's object stays empty.
    EXPECT_EQ(prop.Count(), 0);
    EXPECT_TRUE(MacItemLoader::LoadMacConds(m_conn, 12345)->empty());
    EXPECT_TRUE(MacItemLoader::LoadMacNCConfigType(m_conn, 12345)->empty());
    DriverDataPtr driver = MacItemLoader::LoadDriverData(m_conn, 12345);
    ASSERT_TRUE(driver);
    EXPECT_EQ(driver->GetDriName(), "");
    EXPECT_EQ(driver->GetDriSize(), 0);
    NCConfigTypePtr nc = MacItemLoader::LoadNCConfigTypeByID(m_conn, 12345);
    ASSERT_TRUE(nc);
    // The pointer does not tell a missing NC type from a stored one. What does appear is the
    // unique id 1000 of a fresh object.
    EXPECT_EQ(nc->GetUniqueID(), 1000);
    EXPECT_EQ(nc->IsModified(), 0);

    // A connection that cannot read gives the same.
    EXPECT_FALSE(MacItemLoader::LoadMacItem(nullptr, 1));
    // -1 is the value for "no reserved machine", so callers have to test for it before they use
    // the id.
    EXPECT_EQ(MacItemLoader::GetReserverdMacItem(nullptr), -1);
}

// Adds second rows by hand, since the writers replace a machine's row and would not leave two of
// them.
TEST_F(MacItemStorage, OfSeveralRowsTheLastStoredWins)
{
    MachineItemPtr item = NewMachine("rows");
    ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, item, 1, 1));
    const std::string m = std::to_string(item->GetID());
    // The values go in by position, so they follow the column order of the tables, with the
    // encoding 1257 last in macLib_param. A new or moved column means changing these statements
    // too.
    m_conn->ExecuteModify("insert into macLib_param values (990001, " + m +
                              ", 1111, 2222, 0, 0, 0, 0, 'later', 0, 0, 0, 0, 0, 1257);"
                              "insert into macLib_driverData values (990002, " + m + ", 'Later', x'0102');"
                              "insert into macLib_macItem values (990003, 'second reserved', '', 0, 0, 1, 0);",
                          1);
    MachineParamPtr param = MacItemLoader::LoadMacParam(m_conn, item->GetID());
    ASSERT_TRUE(param);
    EXPECT_EQ(param->GetID(), 990001);
    EXPECT_EQ(param->GetMacTable()->GetTableSizeX(), 1111);
    EXPECT_EQ(param->GetNCPostfix(), "later");
    EXPECT_EQ(param->GetNCCodePage(), 1257);
    EXPECT_EQ(param->GetDriverData()->GetDriName(), "Later");
    DriverDataPtr driver = MacItemLoader::LoadDriverData(m_conn, item->GetID());
    EXPECT_EQ(driver->GetID(), 990002);
    EXPECT_EQ(driver->GetDriData(), (DriverData::Bytes{1, 2}));
    // The added machine has its reserved flag set, so two rows now qualify and the later one is
    // returned.
    EXPECT_EQ(MacItemLoader::GetReserverdMacItem(m_conn), 990003);
}

TEST_F(MacItemStorage, WritersClearTheFlagsOfWhatTheyWroteAndStoreAnEmptyPackageAsABlob)
{
    MachineItemPtr item = NewMachine("flags");
    item->GetMacParam()->GetDriverData()->SetDriData({});
    // Sets the flags by hand on the machine, its parts and one entry of each type list, so that a
    // clear flag after the save comes from the writer and not from a part that was unmodified all
    // along.
    for (auto* data : std::initializer_list<QvData*>{item.get(), item->GetMacParam().get(),
                                                     item->GetMacParam()->GetMacTable().get(),
                                                     item->GetMacParam()->GetDriverData().get(),
                                                     item->GetCondTypeList().get(), item->GetCondTypeList()->at(0).get(),
                                                     item->GetNCConfigTypeList()->at(0).get()})
        data->SetModified(1);
    ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, item, 1, 1));
    ExpectAllFlagsClear(*item);
    // A package without bytes has to be stored as a blob of length 0. A NULL or an empty text
    // would fail the typeof test.
    EXPECT_EQ(Count("select count(*) from macLib_driverData where macItemID = " + std::to_string(item->GetID()) +
                    " and typeof(driverData) = 'blob' and length(driverData) = 0"),
              1);

    // Each part saved on its own clears its own flags.
    item->GetCondTypeList()->SetModified(1);
    // Sets the flag of the list and of one entry, because the writer has to clear both levels.
    item->GetCondTypeList()->at(1)->SetModified(1);
    ASSERT_TRUE(MacItemWriter::SaveMacConds(m_conn, item->GetID(), item->GetCondTypeList(), 0, 1));
    EXPECT_EQ(item->GetCondTypeList()->IsModified(), 0);
    EXPECT_EQ(item->GetCondTypeList()->at(1)->IsModified(), 0);
    item->GetMacParam()->GetDriverData()->SetModified(1);
    ASSERT_TRUE(MacItemWriter::SaveDriverData(m_conn, item->GetID(), item->GetMacParam()->GetDriverData(), 0, 1));
    EXPECT_EQ(item->GetMacParam()->GetDriverData()->IsModified(), 0);
    // The two partial saves replaced rows: three condition types and one package are left, not six
    // and two.
    EXPECT_EQ(RowsOf(item->GetID()), (std::vector<int64_t>{1, 1, 1, 3, 6}));
}

// The caller's property stays at index 0 and the five of the machine follow from index 1, so the
// count is 1 + 5 = 6. Whoever passes an object that is not empty has to shift the indexes by what
// it held.
TEST_F(MacItemStorage, GetMacItemPropAppendsToWhatItIsGiven)
{
    MachineItemPtr item = NewMachine("appended");
    item->SetComment("c");
    ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, item, 1, 1));
    DataProperty prop;
    prop.AddProperty(DataPropItem(1, Variant("caller's")));
    EXPECT_EQ(MacItemLoader::GetMacItemProp(m_conn, item->GetID(), prop), 1);
    ASSERT_EQ(prop.Count(), 6);
    EXPECT_EQ(prop.GetItem(0).GetValue(), Variant("caller's"));
    EXPECT_EQ(prop.GetItem(1).GetValue().ToInt64(), item->GetID());
    EXPECT_EQ(prop.GetItem(2).GetValue(), Variant("appended"));
    EXPECT_EQ(prop.GetItem(3).GetValue(), Variant("c"));
    // A machine that is not found returns 0 and leaves the six properties as they were.
    EXPECT_EQ(MacItemLoader::GetMacItemProp(m_conn, 12345, prop), 0);
    EXPECT_EQ(prop.Count(), 6);
}

// Writes the column by SQL, because the writer takes a bool and could not produce most of these
// values. 1.5 would pass if it were first cut to the integer 1, and 2 and -1 would pass a test for
// "not zero".
TEST_F(MacItemStorage, HasClampIsTrueOnlyForTheInteger1)
{
    MachineItemPtr item = NewMachine("clamp");
    ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, item, 1, 1));
    for (const auto& [value, expected] : std::vector<std::pair<std::string, bool>>{
             {"1", true}, {"2", false}, {"0", false}, {"-1", false}, {"1.5", false}, {"'one'", false}, {"NULL", false}}) {
        m_conn->ExecuteModify("update macLib_param set haveClamp = " + value + " where macItemID = " +
                                  std::to_string(item->GetID()) + ";",
                              1);
        EXPECT_EQ(MacItemLoader::LoadMacParam(m_conn, item->GetID())->GetClampParam()->GetIsHaveClamp(), expected)
            << value;
    }
}

// A cleared flag does not clear the clamp's position and size, which are stored and loaded with
// it, so the numbers are still there when the clamp is switched on again.
TEST_F(MacItemStorage, AClearedClampAndAMissingPackageRowLoadAsSuch)
{
    MachineItemPtr item = NewMachine("no clamp");
    item->GetMacParam()->SetClampParam(ClampParamPtr(new ClampParam(false, 100, 50, 20, 10)));
    ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, item, 1, 1));
    // Removes the package row behind the back of the writer. The machine must still load, with an
    // empty driver object in place of a null one.
    m_conn->ExecuteModify("delete from macLib_driverData where macItemID = " + std::to_string(item->GetID()) + ";", 1);

    MachineItemPtr loaded = MacItemLoader::LoadMacItem(m_conn, item->GetID());
    ASSERT_TRUE(loaded);
    const ClampParam& clamp = *loaded->GetMacParam()->GetClampParam();
    EXPECT_FALSE(clamp.GetIsHaveClamp());
    EXPECT_EQ(clamp.GetClampCenterX(), 100);
    EXPECT_EQ(clamp.GetClampWidth(), 20);
    const DriverDataPtr driver = loaded->GetMacParam()->GetDriverData();
    ASSERT_TRUE(driver);
    EXPECT_EQ(driver->GetDriName(), "");
    EXPECT_EQ(driver->GetDriSize(), 0);
    // The NC types are compared as well, to show that the missing package does not cut the loading
    // short.
    EXPECT_EQ(loaded->GetNCConfigTypeList()->size(), item->GetNCConfigTypeList()->size());
}

TEST_F(MacItemStorage, TheFiltersOfTheListsAndTheTree)
{
    const int64_t reserved = MacItemLoader::GetReserverdMacItem(m_conn);
    ASSERT_NE(reserved, -1);
    MachineItemPtr hidden = NewMachine("hidden", 0);
    ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, hidden, 1, 1));

    // The reserved machine is also hidden, so the filter for visible machines alone leaves it out.
    // It appears just in the last case, where both filters are off.
    struct Case {
        int excludeReserved, visibleOnly;
        std::vector<std::string> names;
    } cases[] = {{1, 1, {"Sample Machine"}},
                 {1, 0, {"Sample Machine", "hidden"}},
                 {0, 1, {"Sample Machine"}},
                 {0, 0, {"Reserved Machine", "Sample Machine", "hidden"}}};
    for (const Case& c : cases) {
        std::vector<DataProperty> rows(1); // kept: the list is not emptied
        EXPECT_EQ(MacItemLoader::GetMacItemPropList(m_conn, rows, c.excludeReserved, c.visibleOnly), 1);
        // One row was in the list before the call, so the machines start at index 1, which is why
        // row i + 1 belongs to name i below.
        ASSERT_EQ(rows.size(), c.names.size() + 1);
        MachineLibNodePtr root = MacItemLoader::LoadMacLibTree(m_conn, c.excludeReserved, c.visibleOnly);
        ASSERT_EQ(root->GetSubNodeList()->size(), c.names.size());
        for (size_t i = 0; i < c.names.size(); ++i) {
            const DataProperty& row = rows[i + 1];
            ASSERT_EQ(row.Count(), 6);
            EXPECT_EQ(row.GetItem(1).GetValue().ToText(), c.names[i]);
            // The id and the last item are 64-bit integers, so an id above the 32-bit range is not
            // cut.
            EXPECT_EQ(row.GetItem(0).GetValue().vt(), VT_I8);
            EXPECT_EQ(row.GetItem(5).GetValue().vt(), VT_I8);
            const MachineLibNode& machine = *root->GetSubNodeList()->at(i);
            EXPECT_EQ(machine.GetNodeName(), c.names[i]);
            EXPECT_EQ(machine.GetMacLibNodeType(), MACLIB_NODE_MACHINE);
            // The tree and the list must agree on the id behind a name, as both are filled with
            // the same filters.
            EXPECT_EQ(machine.GetDataID(), row.GetItem(0).GetValue().ToInt64());
            ASSERT_EQ(machine.GetSubNodeList()->size(), 3u);
            // The three children stand in this fixed order and carry the id of their machine, not
            // that of a parameter or type row. Code that opens one of them therefore loads by
            // machine id and node kind.
            const tagMacLibNodeType kinds[] = {MACLIB_NODE_MAC_PARAM, MACLIB_NODE_MAC_COND, MACLIB_NODE_NC_CONFIG};
            const char* names[] = {"Machine Parameter", "Machine Conditions", "NC Params"};
            for (int k = 0; k < 3; ++k) {
                const MachineLibNode& child = *machine.GetSubNodeList()->at(k);
                EXPECT_EQ(child.GetMacLibNodeType(), kinds[k]);
                EXPECT_EQ(child.GetNodeName(), names[k]);
                EXPECT_EQ(child.GetDataID(), machine.GetDataID());
                // A leaf has no list at all, while a root without machines has an empty one, as
                // the end of this test shows. Code that walks the tree has to test for null.
                EXPECT_FALSE(child.GetSubNodeList());
            }
        }
        EXPECT_EQ(root->GetNodeName(), "Machine List");
        EXPECT_EQ(root->GetMacLibNodeType(), MACLIB_NODE_ROOT);
    }

    DataProperty prop;
    EXPECT_EQ(MacItemLoader::GetMacItemProp(m_conn, hidden->GetID(), prop), 1);
    // The single lookup gives five properties, while a row of the list above has six. The modify
    // time is at index 4 here.
    ASSERT_EQ(prop.Count(), 5);
    EXPECT_EQ(prop.GetItem(4).GetValue().ToInt64(), hidden->GetModifyTime());

    // Only the reserved machine left: nothing for the users' view, a bare root.
    const int64_t sample = MacItemLoader::GetVisibleMacList(m_conn)->at(0);
    ASSERT_TRUE(MacItemWriter::DeleteMacItem(m_conn, sample, 1));
    ASSERT_TRUE(MacItemWriter::DeleteMacItem(m_conn, hidden->GetID(), 1));
    std::vector<DataProperty> rows(2);
    // The result 0 means that no machine passed the filters; the two rows already in the list
    // stay.
    EXPECT_EQ(MacItemLoader::GetMacItemPropList(m_conn, rows, 1, 1), 0);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_TRUE(MacItemLoader::LoadMacLibTree(m_conn, 1, 1)->GetSubNodeList()->empty());
}

// Both the sample and the new machine are visible before the call. A single id left over shows
// that the call also hides the machines that are not listed, and does not merely show those that
// are.
TEST_F(MacItemStorage, SetVisibleMacLeavesExactlyTheListedMachines)
{
    MachineItemPtr other = NewMachine("other");
    ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, other, 1, 1));
    auto ids = IntegerListPtr(new IntegerList);
    ids->AddInt(other->GetID());
    ASSERT_TRUE(MacItemWriter::SetVisibleMac(m_conn, ids));
    IntegerListPtr visible = MacItemLoader::GetVisibleMacList(m_conn);
    ASSERT_EQ(visible->size(), 1u);
    EXPECT_EQ(visible->at(0), other->GetID());
}

TEST_F(MacItemStorage, SavingAgainReplacesTheRows)
{
    MachineItemPtr item = NewMachine("again");
    ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, item, 1, 1));
    // The first flag is 1 for a machine that is not stored yet, and 0 here, where its rows exist
    // and are to be replaced.
    ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, item, 0, 1));
    ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, item, 0, 1));
    EXPECT_EQ(RowsOf(item->GetID()), (std::vector<int64_t>{1, 1, 1, 3, 6}));

    // A replaced parameter object replaces the machine's row, whatever its id.
    auto param = boost::dynamic_pointer_cast<MachineParam>(item->GetMacParam()->Clone());
    param->GetMacTable()->SetTableSizeX(777);
    ASSERT_TRUE(MacItemWriter::SaveMacParam(m_conn, item->GetID(), param, 0, 1));
    EXPECT_EQ(RowsOf(item->GetID()), (std::vector<int64_t>{1, 1, 1, 3, 6}));
    EXPECT_EQ(MacItemLoader::LoadMacParam(m_conn, item->GetID())->GetMacTable()->GetTableSizeX(), 777);

    // An emptied type list leaves no row.
    item->GetCondTypeList()->clear();
    ASSERT_TRUE(MacItemWriter::SaveMacConds(m_conn, item->GetID(), item->GetCondTypeList(), 0, 1));
    EXPECT_TRUE(MacItemLoader::LoadMacConds(m_conn, item->GetID())->empty());
    item->GetNCConfigTypeList()->clear();
    ASSERT_TRUE(MacItemWriter::SaveNCConfigTypes(m_conn, item->GetID(), item->GetNCConfigTypeList(), 0, 1));
    EXPECT_EQ(RowsOf(item->GetID()), (std::vector<int64_t>{1, 1, 1, 0, 0}));

    // Basic data and modify date.
    item->SetName("renamed");
    // Sets the flag so that the next call can be seen to clear it: UpdateBasicData is given the
    // object and knows that it is now stored.
    item->SetModified(1);
    ASSERT_TRUE(MacItemWriter::UpdateBasicData(m_conn, item, 0));
    EXPECT_EQ(item->IsModified(), 0);
    item->SetModified(1);
    // UpdateModifyDate is given just an id, so it cannot reach the object. The flag stays 1, and
    // the time in memory is not the stored one until the machine is loaded again.
    ASSERT_TRUE(MacItemWriter::UpdateModifyDate(m_conn, item->GetID(), 1800000000, 1));
    EXPECT_EQ(item->IsModified(), 1);
    MachineItemPtr loaded = MacItemLoader::LoadMacItem(m_conn, item->GetID());
    // The new name is still there after the date update, which must touch the time alone.
    EXPECT_EQ(loaded->GetName(), "renamed");
    EXPECT_EQ(loaded->GetModifyTime(), 1800000000);
}

TEST_F(MacItemStorage, DeletingAMachineLeavesNoRowAndTheReservedOneIsRefused)
{
    MachineItemPtr item = NewMachine("doomed");
    ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, item, 1, 1));
    ASSERT_TRUE(MacItemWriter::DeleteMacItem(m_conn, item->GetID(), 1));
    EXPECT_EQ(RowsOf(item->GetID()), (std::vector<int64_t>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(MacItemLoader::LoadMacItem(m_conn, item->GetID()));

    // The cascades alone remove the child rows too.
    MachineItemPtr cascaded = NewMachine("cascaded");
    ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, cascaded, 1, 1));
    // Goes past DeleteMacItem with a plain SQL delete of the machine row, so the child rows can
    // vanish just through the foreign keys of the tables.
    m_conn->ExecuteModify("delete from macLib_macItem where id = " + std::to_string(cascaded->GetID()) + ";", 1);
    EXPECT_EQ(RowsOf(cascaded->GetID()), (std::vector<int64_t>{0, 0, 0, 0, 0}));

    const int64_t reserved = MacItemLoader::GetReserverdMacItem(m_conn);
    const std::vector<int64_t> before = RowsOf(reserved);
    // The reserved machine is the template NewMachine clones from, so deleting it has to fail and
    // leave its rows in each table as they were.
    EXPECT_FALSE(MacItemWriter::DeleteMacItem(m_conn, reserved, 1));
    EXPECT_EQ(RowsOf(reserved), before);
    // Makes sure the comparison above was not between two sets of zeros.
    EXPECT_EQ(before[0], 1);
}

TEST_F(MacItemStorage, AFailingStatementUndoesTheWholeSave)
{
    MachineItemPtr first = NewMachine("first");
    ASSERT_TRUE(MacItemWriter::SaveMacItem(m_conn, first, 1, 1));

    // The last NC type carries an id that is stored already: the final insert fails.
    MachineItemPtr second = NewMachine("second");
    // The NC types are written last, so the rows of the machine, its parameters, its package and
    // its condition types are already in when the duplicate id fails. Five zeros then prove that
    // these are taken back.
    second->GetNCConfigTypeList()->back()->SetID(first->GetNCConfigTypeList()->front()->GetID());
    EXPECT_FALSE(MacItemWriter::SaveMacItem(m_conn, second, 1, 1));
    EXPECT_EQ(RowsOf(second->GetID()), (std::vector<int64_t>{0, 0, 0, 0, 0}));
    // The flag has to survive the failed save, or the machine would pass for stored and its
    // changes could be lost.
    EXPECT_EQ(second->IsModified(), 1);

    // A length that is not finite is refused, and a replacement undone whole.
    first->GetMacParam()->GetMacTable()->SetTableSizeX(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(MacItemWriter::SaveMacItem(m_conn, first, 0, 1));
    EXPECT_EQ(RowsOf(first->GetID()), (std::vector<int64_t>{1, 1, 1, 3, 6}));
    EXPECT_EQ(MacItemLoader::LoadMacParam(m_conn, first->GetID())->GetMacTable()->GetTableSizeX(), 3000);

    // The connection is usable again at once.
    second->GetNCConfigTypeList()->pop_back();
    // Without the clashing type the same object can be saved, with 6 - 1 = 5 NC types. A
    // transaction still open from the failed save would get in the way here.
    EXPECT_TRUE(MacItemWriter::SaveMacItem(m_conn, second, 1, 1));
    EXPECT_EQ(RowsOf(second->GetID()), (std::vector<int64_t>{1, 1, 1, 3, 5}));
    EXPECT_FALSE(MacItemWriter::SaveMacItem(nullptr, second, 1, 1));
}

// The reader loads a machine that the writer does not change, so each load must find it complete.
// A failed or partial read during a write is counted in wrong.
TEST_F(MacItemStorage, AWorkerReadsThroughItsOwnConnectionWhileTheLibraryIsWritten)
{
    const int64_t sample = MacItemLoader::GetVisibleMacList(m_conn)->at(0);
    std::atomic<bool> stop{false};
    std::atomic<int> loads{0}, wrong{0};
    std::thread reader([&] {
        // The connection is opened inside the thread, so that it is used by this thread alone and
        // m_conn stays with the writer.
        auto own = Connect();
        // The second condition forces at least one load, even when the twenty saves end before the
        // thread gets to run.
        while (!stop || loads == 0) {
            MachineItemPtr m = MacItemLoader::LoadMacItem(own, sample);
            if (!m || m->GetNCConfigTypeList()->size() != 6 || m->GetMacParam()->GetMacTable()->GetTableSizeX() != 3000)
                ++wrong;
            ++loads;
        }
    });
    for (int i = 0; i < 20; ++i) {
        MachineItemPtr item = NewMachine("writer " + std::to_string(i));
        // An EXPECT, because the early return of an ASSERT would destroy a thread that is not
        // joined yet, which ends the program.
        EXPECT_TRUE(MacItemWriter::SaveMacItem(m_conn, item, 1, 1));
    }
    stop = true;
    // The thread uses local variables by reference, so it has to be joined before they go out of
    // scope and before the counters are judged.
    reader.join();
    EXPECT_GT(loads, 0);
    EXPECT_EQ(wrong, 0);
}

TEST_F(MacItemStorage, LengthsRoundTripUnderAGermanLocale)
{
    // Copied into a string at once, because a later setlocale may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/install-deps generates de_DE.UTF-8";
    char buf[16];
    // Proves that the locale is in force: if 0.5 were still printed with a point, the rest of the
    // test would pass without showing anything.
    std::snprintf(buf, sizeof buf, "%.1f", 0.5);
    EXPECT_STREQ(buf, "0,5");
    MachineItemPtr item = NewMachine("german");
    // Printed with the locale's comma, 1234.5678 would become "1234,5678", which SQL reads as two
    // values. Reading "1234.5678" under this locale would stop at the point.
    item->GetMacParam()->GetMacTable()->SetTableSizeY(1234.5678);
    item->GetMacParam()->GetOverTravel()->SetMinOTX(-0.25);
    // The result is kept and asserted after the locale is back. The locale belongs to the whole
    // process, so a return at this point would leave it German for the tests that follow.
    const bool saved = MacItemWriter::SaveMacItem(m_conn, item, 1, 1);
    MachineItemPtr loaded = MacItemLoader::LoadMacItem(m_conn, item->GetID());
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_TRUE(saved);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetMacParam()->GetMacTable()->GetTableSizeY(), 1234.5678);
    EXPECT_EQ(loaded->GetMacParam()->GetOverTravel()->GetMinOTX(), -0.25);
}

} // namespace
