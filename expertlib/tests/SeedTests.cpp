// The expert library of a fresh installation, as the build seeds it.
#include "ExpLibFixture.h"

#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ExpLibSeed.h"
#include "machinelib/MacItemLoader.h"

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Checks a freshly seeded library held in two databases: Mac() holds the machines, Exp() the rules
// configured for them. The constructor sets its flag before SetUp runs, because gtest builds the
// fixture object first. The test finds the sample machine, follows it to its library item and on
// to that item's configuration id, then loads the rules by that id and compares them with the
// expected seed values. Last, it seeds the filled library a second time.
class SeededLibrary : public ExpLibTest {
protected:
    SeededLibrary() { m_keepSeededLibrary = true; }
};

// Reads records until a null one ends the result, so several rows yield the last row's first
// column and an empty result yields -1.
int64_t Single(const boost::shared_ptr<DBConnect>& conn, const std::string& sql)
{
    const int handle = conn->ExecuteQuery(sql);
    int64_t value = -1;
    while (auto record = conn->GetNextRecord(handle))
        value = (*record->GetDBFieldList())[0]->AsInt64();
    return value;
}

TEST_F(SeededLibrary, OneItemPerMachineAndTheSampleConfigurationIsTheDefault)
{
    const int64_t reserved = MacItemLoader::GetReserverdMacItem(Mac());
    ASSERT_NE(reserved, -1);
    const IntegerListPtr visible = MacItemLoader::GetVisibleMacList(Mac());
    // A fatal check, because at(0) below needs an element and the rest of the test depends on this
    // one visible machine.
    ASSERT_EQ(visible->size(), 1u);
    const int64_t sample = visible->at(0);
    // The two items belong to the reserved machine and the visible one, while only one default row
    // exists for the two configurations.
    EXPECT_EQ(Rows("expLib_expLibItem"), 2);
    EXPECT_EQ(Count("select count(*) from expLib_expLibItem where macID = " + SqlText::Id(reserved) + ";"), 1);
    EXPECT_EQ(Rows("expLib_paramConfig"), 2);
    EXPECT_EQ(Rows("expLib_dflParamConfig"), 1);

    // The join goes from machine to item to configuration; the resulting id is the key for the
    // loads below.
    const int64_t configID =
        Single(Exp(), "select c.id from expLib_paramConfig c join expLib_expLibItem i on i.id = c.expLibItemID "
                      "where i.macID = " + SqlText::Id(sample) + ";");
    EXPECT_EQ(Single(Exp(), "select paramConfigID from expLib_dflParamConfig;"), configID);
    EXPECT_EQ(Single(Exp(), "select expLibItemID from expLib_dflParamConfig;"),
              Single(Exp(), "select id from expLib_expLibItem where macID = " + SqlText::Id(sample) + ";"));

    // All eight rules load from stored rows with the configuration as parent.
    const MachineItemPtr machine = MacItemLoader::LoadMacItem(Mac(), sample);
    const auto tool = ConfigItemLoader::LoadToolAssignConfigItem(Exp(), configID, machine->GetCondTypeList());
    EXPECT_FALSE(tool->IsModified()); // stored, not the loader's default
    ASSERT_EQ(tool->GetToolInstanceList()->size(), 1u);
    EXPECT_EQ(tool->GetDefaultTool_4_outerLoop()->GetToolName(), "Default Tool");
    EXPECT_EQ(tool->GetDefaultTool_4_outerLoop()->GetCondValList()->size(), machine->GetCondTypeList()->size());
    const auto lead = ConfigItemLoader::LoadLeadAssignmentRule(Exp(), configID);
    // Line-and-arc leads in and out of every loop, shorter in holes and on the way out.
    struct LeadRow {
        bool inner, leadIn;
        double length;
    };
    // Covers both flags in both states: holes lead in 2.0 and out 1.0, outer loops 3.0 and 1.5, so
    // the way out is half the way in.
    for (LeadRow const& row : {LeadRow{true, true, 2.0}, LeadRow{true, false, 1.0}, LeadRow{false, true, 3.0},
                               LeadRow{false, false, 1.5}}) {
        const LeadInOutDataPtr data = lead->GetLead(row.inner, row.leadIn);
        EXPECT_EQ(data->GetType(), LEAD_LINE_ARC) << row.inner << row.leadIn;
        EXPECT_EQ(data->GetLength(), row.length) << row.inner << row.leadIn;
        EXPECT_EQ(data->GetArcAngle(), 45.0) << row.inner << row.leadIn;
    }
    // A start at a corner leads along the arc that meets it (a corner between arcs has a lead).
    EXPECT_EQ(lead->GetCornerArcAngle_leadIn(), 45.0);
    EXPECT_EQ(lead->GetCornerArcAngle_leadOut(), 45.0);
    EXPECT_EQ(ConfigItemLoader::LoadPierceSetting(Exp(), configID)->GetPierceLocInfoList()->size(), 10u);
    EXPECT_EQ(ConfigItemLoader::LoadBMJSetting(Exp(), configID)->GetRangeList()->size(), 3u);
    const auto corner = ConfigItemLoader::LoadCornerConfigItem(Exp(), configID);
    EXPECT_FALSE(corner->IsModified());
    EXPECT_EQ(corner->GetRangeCornerInfoList()->size(), 6u);
    EXPECT_EQ(ConfigItemLoader::LoadCutSequenceGenerationRule(Exp(), configID)->GetParentID(), configID);
    EXPECT_EQ(ConfigItemLoader::LoadNestingRule(Exp(), configID)->GetParentID(), configID);
    const auto nc = ConfigItemLoader::LoadNcGenerationRule(Exp(), configID, machine->GetNCConfigTypeList());
    for (int uniqueID : {1800, 1801})
        EXPECT_GT(nc->GetNCConfigVal()->GetNCConfigValByUniqueID(uniqueID)->GetNCConfigVal().ToDouble(), 0.0);
    // Ids 1800 to 1805 must each have a non-empty first string; only the first two are also
    // required to be positive numbers.
    for (int uniqueID = 1800; uniqueID <= 1805; ++uniqueID)
        EXPECT_EQ(nc->GetNCConfigVal()->GetNCConfigValByUniqueID(uniqueID)->GetStrValue(0).empty(), false);
    // A loader can return defaults when nothing is stored, so the rows themselves are counted in
    // each table.
    for (const char* table : {"expLib_toolAssignInfo", "expLib_geomLeadInOut", "expLib_pierceLocInfo", "expLib_bmjInfo",
                              "expLib_cornerAssignInfo", "expLib_sequenceInfo", "expLib_ncConfigInfo",
                              "expLib_nestParamInfo"})
        EXPECT_GT(Count(std::string("select count(*) from ") + table + " where paramConfigID = " + SqlText::Id(configID) +
                        ";"),
                  0)
            << table;

    // Seeding again leaves the library as it is.
    EXPECT_TRUE(ExpLibSeed::Seed(Exp(), Mac()));
    // Still two, so a repeated seed reports success without adding an item.
    EXPECT_EQ(Rows("expLib_expLibItem"), 2);
}

} // namespace
