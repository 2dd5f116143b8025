// The micro-joint and corner rules: quantities and arrangements, the range lookups, the
// corner ranges and names, and the storage of both rules.
#include "ExpLibFixture.h"
#include "utility/MathEx.h"

#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/RuleDefaults.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The configuration ID under which the storage tests below save and look for their rules.
constexpr int64_t kJointCornerConfig = 7201;

TEST(MicroJointSetting, QuantitiesAndAngles)
{
    // The number in type serves twice: first as the position type whose angles are read, then as
    // the quantity to set. The angles are compared index by index, so their order counts; type 12,
    // for instance, starts at 90 and not at 0.
    struct Case {
        int type;
        std::vector<double> degrees;
        int quantityGives; // the position type SetQuantity(type) leaves on an info of type 10
    };
    const Case cases[] = {
        {0, {}, 0},
        {1, {270}, 1},
        {2, {270}, 5},
        {3, {90}, 7},
        {4, {0}, 11},
        {5, {90, 270}, 10},
        {6, {0, 180}, 12},
        {7, {90, 240, 300}, 10},
        {8, {30, 180, 330}, 10},
        {9, {60, 120, 270}, 10},
        {10, {0, 150, 210}, 10},
        {11, {0, 90, 180, 270}, 10},
        {12, {90, 180, 225, 270, 0, 45}, 10},
        {13, {90, 135, 180, 270, 315, 0}, 10},
        {14, {}, 10},
    };
    for (const Case& c : cases) {
        MicroJointRangeInfo info;
        info.SetMicroJointPositionType(static_cast<MicroJointPositionType>(c.type));
        const std::vector<double> angles = info.GetAngles();
        ASSERT_EQ(angles.size(), c.degrees.size()) << c.type;
        for (size_t i = 0; i < angles.size(); ++i)
            EXPECT_NEAR(angles[i], c.degrees[i] * MathEx::PI / 180, 1e-12) << c.type;
        // Starting from type 10 shows whether SetQuantity chose a new arrangement. Quantities 0,
        // 1, 2, 3, 4 and 6 select types 0, 1, 5, 7, 11 and 12, each with that many joints. Others,
        // such as 5, leave the type alone, and the quantity is stored either way.
        info.SetMicroJointPositionType(static_cast<MicroJointPositionType>(10));
        info.SetQuantity(c.type);
        EXPECT_EQ(info.GetQuantity(), c.type);
        EXPECT_EQ(info.GetMicroJointPositionType(), c.quantityGives) << c.type;
    }
}

TEST(MicroJointRule, RangeLookups)
{
    MicroJointAssignmentRule rule;
    rule.SetRangeList(RuleDefaults::MicroJointRanges());
    const double limits[] = {50, 100, 200};
    // Gives the three ranges limits of 50, 100 and 200 for both slots, hole and no hole. The first
    // range has no joints; the others get quantity 2, which also sets position type 5, as the
    // clone check further down expects.
    for (int i = 0; i < 3; ++i)
        for (int hole : {0, 1}) {
            const MicroJointRangeInfoPtr info = rule.GetRangeInfo(i, hole);
            info->SetRangeX(limits[i]);
            info->SetRangeY(limits[i]);
            info->SetQuantity(i == 0 ? 0 : 2);
        }
    // The first range fits but has no joints: the second's setting.
    EXPECT_EQ(rule.GetRangeInfo(10.0, 10.0, 1), rule.GetRangeInfo(1, 1));
    // A width of 100 is not below the second range's limit of 100, so the search goes on to the
    // range of 200. At 300 no range is left and the result is null. The lookup by index differs:
    // it throws when the index is outside 0 to 2.
    EXPECT_EQ(rule.GetRangeInfo(100.0, 10.0, 0), rule.GetRangeInfo(2, 0)); // strict limits
    EXPECT_FALSE(rule.GetRangeInfo(300.0, 10.0, 0));
    EXPECT_THROW(rule.GetRangeInfo(3, 1), std::out_of_range);
    EXPECT_THROW(rule.GetRangeInfo(-1, 0), std::out_of_range);

    auto clone = boost::dynamic_pointer_cast<MicroJointAssignmentRule>(rule.Clone());
    // The clone has range objects of its own, so editing them leaves the source untouched.
    // GetIndex counts from 1 while GetRangeInfo counts from 0, hence index 3 for the last range.
    EXPECT_NE(clone->GetRangeInfo(1, 1), rule.GetRangeInfo(1, 1));
    EXPECT_EQ(clone->GetRangeInfo(1, 1)->GetMicroJointPositionType(), 5);
    EXPECT_EQ((*clone->GetRangeList())[2]->GetIndex(), 3);
}

TEST(CornerRanges, AngleInRangeOverTheSixTypes)
{
    // Types 1 and 4 match exactly 90 and 270 degrees, while type 0 and type 2 are open ranges
    // below and above 90. So 90 hits type 1 and 90.5 hits type 2. The angles 0, 180 and 360 lie on
    // borders that belong to no type.
    const double degrees[] = {90, 90.5, 180, 270, 360, 45, 0};
    // expected[angle][range type]
    const int expected[][6] = {
        {0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0},
        {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
    };
    for (size_t a = 0; a < std::size(degrees); ++a)
        for (int type = 0; type < 6; ++type) {
            const RangeCornerInfo setting(static_cast<tagCornerRangeType>(type), CORNER_CROSS, 1);
            EXPECT_EQ(setting.AngleInRange(degrees[a] * MathEx::PI / 180), expected[a][type]) << degrees[a] << " " << type;
        }
    const RangeCornerInfo r4(CORNER_RANGE_270, CORNER_NONE, 0);
    // Reaches 270 degrees by subtraction and not by conversion from degrees, as the two ways may
    // round differently. The angle must still count as 270.
    EXPECT_EQ(r4.AngleInRange(2 * MathEx::PI - MathEx::PI / 2), 1);
    // An open range answers with its midpoint: between 270 and 360 degrees that is 315, or 7/4 of
    // pi.
    EXPECT_DOUBLE_EQ(RangeCornerInfo(CORNER_RANGE_270_360, CORNER_NONE, 0).GetRangeAngle(), 7 * MathEx::PI / 4);

    CornerAssignmentRule rule;
    rule.SetRangeCornerInfoList(*RuleDefaults::CornerRule(1)->GetRangeCornerInfoList());
    // A straight angle of 180 degrees falls in none of the six ranges, so callers must expect a
    // null setting. The right angle finds the entry at index 1, the one for exactly 90.
    EXPECT_FALSE(rule.GetRangeCornerByAngle(MathEx::PI));
    EXPECT_EQ(rule.GetRangeCornerByAngle(MathEx::PI / 2), (*rule.GetRangeCornerInfoList())[1]);
}

TEST(CornerNames, ListsAndLookups)
{
    // Flag 0 gives a list that is one name shorter than the full one. The full list has a name for
    // each type from 0 to 4, and each name leads back to its type. A number outside gives an empty
    // name.
    EXPECT_EQ(RangeCornerInfo::GetAllCornerType(0)->size(), 4u);
    const auto all = RangeCornerInfo::GetAllCornerType(1);
    ASSERT_EQ(all->size(), 5u);
    EXPECT_EQ(all->front(), "None");
    EXPECT_EQ(all->back(), "Loop Corner");
    for (int type = 0; type <= 4; ++type)
        EXPECT_EQ(RangeCornerInfo::GetCornerTypeByStr(RangeCornerInfo::GetNameByType(static_cast<tagCornerType>(type))), type);
    EXPECT_EQ(RangeCornerInfo::GetNameByType(static_cast<tagCornerType>(7)), "");
}

class JointCornerStore : public ExpLibTest {
protected:
    // Returns the whole log, including whatever was written to it earlier. A search should
    // therefore use text that is specific to the case, such as the configuration ID.
    std::string EventLog()
    {
        std::ifstream in(QvFileHelper::GetLogFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The table and key names go into the statement as they are, so they have to be valid
    // identifiers; only the ID passes through SqlText.
    int64_t ConfigRows(const char* table, const char* key, int64_t id)
    {
        return Count(std::string("select count(*) from ") + table + " where " + key + " = " + SqlText::Id(id) + ";");
    }
};

TEST_F(JointCornerStore, MicroJointRangesByNumberAndSlot)
{
    MicroJointAssignmentRulePtr rule = RuleDefaults::MicroJointRule(kJointCornerConfig);
    rule->IsLeadIn(1);
    rule->SetLeadInLen(2.5);
    rule->SetManualWidth(0.7);
    // The order of these two calls matters: SetQuantity(3) sets position type 7, and the type is
    // then set to 9. The other way round, 7 would overwrite the 9.
    rule->GetRangeInfo(1, 1)->SetQuantity(3);
    rule->GetRangeInfo(1, 1)->SetMicroJointPositionType(static_cast<MicroJointPositionType>(9));
    rule->GetRangeInfo(2, 0)->SetRangeX(400);
    ASSERT_TRUE(ConfigItemWriter::SaveMicroJointConfigItem(Exp(), rule, 1));
    // Saving the same rule again must replace its rows. The expected counts are one row for the
    // rule and six for its ranges, three ranges with two slots each.
    ASSERT_TRUE(ConfigItemWriter::SaveMicroJointConfigItem(Exp(), rule, 1));
    EXPECT_EQ(ConfigRows("expLib_bmjInfo", "paramConfigID", kJointCornerConfig), 1);
    EXPECT_EQ(ConfigRows("expLib_bmjrangeinfo", "bmjInfoId", rule->GetID()), 6);
    const int handle = Exp()->ExecuteQuery("select rangeNumber, isHole from expLib_bmjrangeinfo where bmjInfoId = " +
                                           SqlText::Id(rule->GetID()) + " order by rowid;");
    std::string order;
    while (auto record = Exp()->GetNextRecord(handle))
        order += std::to_string((*record->GetDBFieldList())[0]->AsInt64()) +
                 std::to_string((*record->GetDBFieldList())[1]->AsInt64()) + " ";
    // Each pair is the range number followed by the hole flag, in the order the rows were
    // inserted. So the ranges are written from 1 to 3, and the hole slot goes before the other
    // one.
    EXPECT_EQ(order, "11 10 21 20 31 30 ");

    // A row numbered 4 is ignored.
    Exec("insert into expLib_bmjrangeinfo values (77, 4, " + SqlText::Id(rule->GetID()) + ", 2, 1, 1, 1, 5, 1);");
    const MicroJointAssignmentRulePtr loaded = ConfigItemLoader::LoadBMJSetting(Exp(), kJointCornerConfig);
    EXPECT_EQ(loaded->GetID(), rule->GetID());
    EXPECT_FALSE(loaded->IsModified());
    // The extra row belongs to this rule, yet there are still three ranges and the rule isn't
    // marked as modified.
    ASSERT_EQ(loaded->GetRangeList()->size(), 3u);
    EXPECT_EQ(loaded->IsLeadIn(), 1);
    EXPECT_EQ(loaded->GetLeadInLen(), 2.5);
    EXPECT_EQ(loaded->GetManualWidth(), 0.7);
    EXPECT_EQ(loaded->GetRangeInfo(1, 1)->GetQuantity(), 3);
    EXPECT_EQ(loaded->GetRangeInfo(1, 1)->GetMicroJointPositionType(), 9); // the stored type over SetQuantity's
    EXPECT_EQ(loaded->GetRangeInfo(1, 1)->IsHole(), 1);
    EXPECT_EQ(loaded->GetRangeInfo(2, 0)->GetRangeX(), 400);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*loaded->GetRangeList())[static_cast<size_t>(i)]->GetIndex(), i + 1);
}

// When a configuration has no stored rule, the loaders build the default one with the asked ID as
// parent. Callers get a complete rule and no null, and for corners it doesn't count as modified.
TEST_F(JointCornerStore, EmptyConfigurationsGetTheDefaults)
{
    const MicroJointAssignmentRulePtr joints = ConfigItemLoader::LoadBMJSetting(Exp(), kJointCornerConfig);
    EXPECT_EQ(joints->GetParentID(), kJointCornerConfig);
    ASSERT_EQ(joints->GetRangeList()->size(), 3u);
    EXPECT_EQ(joints->GetRangeInfo(2, 1)->GetQuantity(), 0);
    const CornerAssignmentRulePtr corners = ConfigItemLoader::LoadCornerConfigItem(Exp(), kJointCornerConfig);
    EXPECT_EQ(corners->GetParentID(), kJointCornerConfig);
    EXPECT_FALSE(corners->IsModified());
    ASSERT_EQ(corners->GetRangeCornerInfoList()->size(), 6u);
    // The setting for range type k sits at index k. Code elsewhere in these tests indexes the list
    // by range type and depends on that.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ((*corners->GetRangeCornerInfoList())[static_cast<size_t>(k)]->GetCornerRangeType(), k);
        EXPECT_EQ((*corners->GetRangeCornerInfoList())[static_cast<size_t>(k)]->GetCornerType(), CORNER_NONE);
    }
    // Rules straight from their constructors, without the settings that RuleDefaults fills in, are
    // refused with false and not stored half empty.
    EXPECT_FALSE(ConfigItemWriter::SaveCornerConfigItem(Exp(), CornerAssignmentRulePtr(new CornerAssignmentRule), 1));
    EXPECT_FALSE(
        ConfigItemWriter::SaveMicroJointConfigItem(Exp(), MicroJointAssignmentRulePtr(new MicroJointAssignmentRule), 1));
}

TEST_F(JointCornerStore, CornerRoundTripAndOneSetOfRows)
{
    CornerAssignmentRulePtr rule = RuleDefaults::CornerRule(kJointCornerConfig);
    rule->SetDflCornerType(CORNER_TAB);
    rule->SetDflCornerVal(1.5);
    (*rule->GetRangeCornerInfoList())[4]->SetCornerType(CORNER_LOOP);
    (*rule->GetRangeCornerInfoList())[4]->SetCornerVal(2.25);
    // Saved twice so that leftover rows would show: a second save that only added rows would leave
    // twelve settings and not six.
    ASSERT_TRUE(ConfigItemWriter::SaveCornerConfigItem(Exp(), rule, 1));
    ASSERT_TRUE(ConfigItemWriter::SaveCornerConfigItem(Exp(), rule, 1));
    EXPECT_EQ(ConfigRows("expLib_cornerAssignInfo", "paramConfigID", kJointCornerConfig), 1);
    EXPECT_EQ(ConfigRows("expLib_rangeCornerInfo", "cornerAssignInfoid", rule->GetID()), 6);
    const CornerAssignmentRulePtr loaded = ConfigItemLoader::LoadCornerConfigItem(Exp(), kJointCornerConfig);
    EXPECT_EQ(loaded->GetID(), rule->GetID());
    EXPECT_FALSE(loaded->IsModified());
    EXPECT_EQ(loaded->GetDflCornerType(), CORNER_TAB);
    EXPECT_EQ(loaded->GetDflCornerVal(), 1.5);
    EXPECT_EQ((*loaded->GetRangeCornerInfoList())[4]->GetCornerType(), CORNER_LOOP);
    EXPECT_EQ((*loaded->GetRangeCornerInfoList())[4]->GetCornerVal(), 2.25);
    // The setting keeps its own ID through saving and loading, not just its values.
    EXPECT_EQ((*loaded->GetRangeCornerInfoList())[4]->GetID(), (*rule->GetRangeCornerInfoList())[4]->GetID());
}

TEST_F(JointCornerStore, FourStoredSettingsLoadAsSixWithAWarning)
{
    const std::string config = SqlText::Id(kJointCornerConfig);
    Exec("insert into expLib_cornerAssignInfo values (50, " + config + ", 2, 0.5);");
    // Range 3 twice (the later wins), 0 and 5; 1, 2 and 4 missing.
    Exec("insert into expLib_rangeCornerInfo values (51, 50, 3, 1, 1.0);");
    // The values are the row's ID, the rule's ID, the range type, the corner type and the corner
    // value. This row is number 52 for range 0, with corner type 2 and value 2.0.
    Exec("insert into expLib_rangeCornerInfo values (52, 50, 0, 2, 2.0);");
    Exec("insert into expLib_rangeCornerInfo values (53, 50, 3, 3, 3.0);");
    Exec("insert into expLib_rangeCornerInfo values (54, 50, 5, 4, 4.0);");
    const CornerAssignmentRulePtr rule = ConfigItemLoader::LoadCornerConfigItem(Exp(), kJointCornerConfig);
    const auto& settings = *rule->GetRangeCornerInfoList();
    ASSERT_EQ(settings.size(), 6u);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(settings[static_cast<size_t>(k)]->GetCornerRangeType(), k);
    // The rows are placed by range type, not by the order they were read in. Rows 51 and 53 both
    // claim range 3 and 53 replaces 51, so four rows fill three places and the other three get
    // corner type none with value 0.
    EXPECT_EQ(settings[0]->GetID(), 52);
    EXPECT_EQ(settings[3]->GetID(), 53);
    EXPECT_EQ(settings[3]->GetCornerType(), CORNER_TAB);
    EXPECT_EQ(settings[1]->GetCornerType(), CORNER_NONE);
    EXPECT_EQ(settings[4]->GetCornerVal(), 0.0);
    // The completed list no longer matches the stored rows, so the rule counts as modified right
    // after loading, unlike a rule that was stored whole.
    EXPECT_TRUE(rule->IsModified());
    EXPECT_NE(EventLog().find("corner rule of configuration " + config), std::string::npos);
    ASSERT_TRUE(ConfigItemWriter::SaveCornerConfigItem(Exp(), rule, 1));
    // The old rows are replaced, including the duplicate for range 3, so exactly six remain. The
    // next load then finds a full set and leaves the rule unmodified.
    EXPECT_EQ(ConfigRows("expLib_rangeCornerInfo", "cornerAssignInfoid", 50), 6);
    EXPECT_FALSE(ConfigItemLoader::LoadCornerConfigItem(Exp(), kJointCornerConfig)->IsModified());
}

} // namespace
