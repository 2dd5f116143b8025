// The lead and pierce rules: the lead names, the pierce position helpers and the storage of
// both rules.
#include "ExpLibFixture.h"
#include "utility/MathEx.h"

#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Lead and pierce rules are checked here first as plain objects, then through the expert library
// database. The store tests write rows under this one configuration id, load them with
// ConfigItemLoader and save them back with ConfigItemWriter. No test adds a configuration row for
// the id, and the fixture empties the expert library tables before each store test, so the rows
// found under it are the test's own.
constexpr int64_t kCutConfig = 7101;

// The two lists have a display order of their own, while the names array is indexed by the numeric
// lead type. "Line & Arc" stands third in the lead-in list, yet its type is 4, so a list index
// must not be used as a type.
TEST(LeadNames, ListsAndLookups)
{
    EXPECT_EQ(*LeadInOutData::GetAllLeadInType(),
              (std::vector<std::string>{"Line", "Two Lines", "Line & Arc", "Hook", "None"}));
    EXPECT_EQ(*LeadInOutData::GetAllLeadOutType(), (std::vector<std::string>{"Line", "Arc", "Line & Arc", "None"}));
    const char* names[] = {"None", "Line", "Two Lines", "Arc", "Line & Arc", "Hook"};
    for (int type = 0; type <= 5; ++type) {
        EXPECT_EQ(LeadInOutData::GetNameByType(static_cast<tagLeadInOutType>(type)), names[type]);
        EXPECT_EQ(LeadInOutData::GetTypeByName(names[type]), type);
    }
    EXPECT_EQ(LeadInOutData::GetNameByType(static_cast<tagLeadInOutType>(6)), "");
    // An unknown name gives the same answer as "None", and the match is case-sensitive, so a
    // caller can't tell a misspelt name from a lead that is switched off.
    EXPECT_EQ(LeadInOutData::GetTypeByName("Spiral"), LEAD_NONE);
    EXPECT_EQ(LeadInOutData::GetTypeByName("line"), LEAD_NONE);
}

// Changing the clone's length to 9 must leave the source at 3, which holds only if the lead data
// is copied and not shared. Plain values carry over, but the clone gets an id of its own.
TEST(LeadRule, CloneSharesNothing)
{
    LeadAssignmentRule rule;
    rule.GetInnerLeadInData()->SetLength(3);
    rule.SetOverCutAtCorner(-0.5);
    auto clone = boost::dynamic_pointer_cast<LeadAssignmentRule>(rule.Clone());
    clone->GetInnerLeadInData()->SetLength(9);
    EXPECT_EQ(rule.GetInnerLeadInData()->GetLength(), 3);
    EXPECT_EQ(clone->GetOverCutAtCorner(), -0.5);
    EXPECT_NE(clone->GetID(), rule.GetID());
    EXPECT_EQ(clone->GetParamConfigItemType(), PARAMCONFIG_ITEM_LEAD);
}

// Positions 1 to 16 go round the circle in steps of PI/8 starting at angle 0, so position 5 lies
// at 4 * PI/8 = PI/2. Numbers outside that range give -1, and angles that match no position give
// 0.
TEST(PiercePosition, AnglesPositionsAndCorners)
{
    EXPECT_DOUBLE_EQ(PierceLocationInfo::PositionToAngle(PIERCE_POSITION_FIRST), 0.0);
    EXPECT_DOUBLE_EQ(PierceLocationInfo::PositionToAngle(static_cast<tagPIERCE_POSITION>(5)), MathEx::PI / 2);
    EXPECT_EQ(PierceLocationInfo::PositionToAngle(PIERCE_POSITION_NONE), -1.0);
    EXPECT_EQ(PierceLocationInfo::PositionToAngle(static_cast<tagPIERCE_POSITION>(17)), -1.0);
    for (int p = 1; p <= 16; ++p)
        EXPECT_EQ(PierceLocationInfo::AngleToPosition(PierceLocationInfo::PositionToAngle(static_cast<tagPIERCE_POSITION>(p))), p);
    struct Case {
        double angle;
        int position;
    };
    // The angle must hit a position almost exactly: 0.00001 beyond PI/8 still counts as position
    // 2, 0.0001 beyond does not. Angles are not wrapped either, so a full turn is not position 1
    // and -PI/8 is not position 16.
    for (const Case& c : {Case{MathEx::PI / 2, 5}, Case{0.1, 0}, Case{2 * MathEx::PI, 0}, Case{-MathEx::PI / 8, 0},
                          Case{MathEx::PI / 8 + 0.00001, 2}, Case{MathEx::PI / 8 + 0.0001, 0}})
        EXPECT_EQ(PierceLocationInfo::AngleToPosition(c.angle), c.position) << c.angle;

    struct Snap {
        int shape;
        double angle, expected;
    };
    // The allowed angles depend on the shape. A tie goes up: PI/4 lies halfway between 0 and PI/2,
    // and shape 1 takes PI/2. Near the full turn the result stays at the last allowed angle
    // instead of wrapping to 0, so 350 degrees becomes 270 for shape 1, and 6.0 becomes 7 * PI/4
    // for shape 6.
    for (const Snap& c : {Snap{5, 3.6, 5 * MathEx::PI / 4}, Snap{1, MathEx::PI / 4, MathEx::PI / 2}, Snap{5, 4.0, 5 * MathEx::PI / 4},
                          Snap{1, 350 * MathEx::PI / 180, 3 * MathEx::PI / 2}, Snap{2, 0.8, MathEx::PI / 4}, Snap{2, MathEx::PI / 8, MathEx::PI / 4},
                          Snap{10, 0.2, MathEx::PI / 8}, Snap{6, 6.0, 7 * MathEx::PI / 4}})
        EXPECT_DOUBLE_EQ(PierceLocationInfo::NormalizeAngle(static_cast<tagPIERCE_SHAPETYPE>(c.shape), c.angle), c.expected)
            << c.shape << " " << c.angle;

    // Even numbers count as corners, 0 included, so a position that is not set also reports true.
    for (int p = 0; p <= 16; ++p)
        EXPECT_EQ(PierceLocationInfo(PIERCE_SHAPE_ROUND_HOLE, static_cast<tagPIERCE_POSITION>(p)).IsAtCorner(), p % 2 == 0);
}

// An empty list yields a null pointer, but once there is an entry a shape without its own gets the
// last one. The order of the list therefore matters, and a clone has to keep it while copying the
// entries themselves.
TEST(PierceRule, LookupFallsBackToTheLastEntry)
{
    PierceConfigItem item;
    EXPECT_FALSE(item.GetPierceLocInfo(PIERCE_SHAPE_RAD_RECT));
    item.GetPierceLocInfoList()->push_back(PierceLocationInfoPtr(new PierceLocationInfo(PIERCE_SHAPE_ROUND_HOLE, PIERCE_POSITION_FIRST)));
    item.GetPierceLocInfoList()->push_back(PierceLocationInfoPtr(new PierceLocationInfo(PIERCE_SHAPE_RECT_HOLE, PIERCE_POSITION_FIRST)));
    EXPECT_EQ(item.GetPierceLocInfo(PIERCE_SHAPE_ROUND_HOLE), item.GetPierceLocInfoList()->front());
    EXPECT_EQ(item.GetPierceLocInfo(PIERCE_SHAPE_RAD_RECT), item.GetPierceLocInfoList()->back());
    auto clone = boost::dynamic_pointer_cast<PierceConfigItem>(item.Clone());
    EXPECT_NE(clone->GetPierceLocInfoList()->front(), item.GetPierceLocInfoList()->front());
    EXPECT_EQ(clone->GetPierceLocInfoList()->back()->GetPierceShape(), PIERCE_SHAPE_RECT_HOLE);
}

using CutRuleStore = ExpLibTest;

TEST_F(CutRuleStore, LeadsComeBackByTheirFlags)
{
    // Rows stored in reverse order, each lead telling itself apart by its length.
    const std::string config = SqlText::Id(kCutConfig);
    // The two values after the configuration are innerLoop and leadIn, so this row is the outer
    // lead-out. The loader must place leads by these flags, since ids and row order run the other
    // way here.
    Exec("insert into expLib_geomLeadInOut values (1, " + config + ", 0, 0, 3, 4, 0, 1.5, 90, 0, -0.2);");
    Exec("insert into expLib_geomLeadInOut values (2, " + config + ", 0, 1, 1, 3, 30, 0, 0, 0, 0);");
    Exec("insert into expLib_geomLeadInOut values (3, " + config + ", 1, 0, 4, 2, 0, 0, 45, 0, 0.1);");
    Exec("insert into expLib_geomLeadInOut values (4, " + config + ", 1, 1, 2, 1, 10, 0, 0, 50, 0);");
    Exec("insert into expLib_cornerLeadInOut values (" + config + ", 1, 2, 3, 4, 5);");
    const LeadAssignmentRulePtr rule = ConfigItemLoader::LoadLeadAssignmentRule(Exp(), kCutConfig);
    EXPECT_EQ(rule->GetParentID(), kCutConfig);
    // Filling a rule from the database must not mark it as changed.
    EXPECT_FALSE(rule->IsModified());
    EXPECT_EQ(rule->GetInnerLeadInData()->GetType(), LEAD_TWO_LINES);
    EXPECT_EQ(rule->GetInnerLeadInData()->GetLineSplit(), 50);
    EXPECT_EQ(rule->GetInnerLeadOutData()->GetType(), LEAD_LINE_ARC);
    EXPECT_EQ(rule->GetOuterLeadInData()->GetAngle(), 30);
    EXPECT_EQ(rule->GetOuterLeadOutData()->GetArcRadius(), 1.5);
    EXPECT_EQ(rule->GetOuterLeadOutData()->GetOverCut(), -0.2);
    EXPECT_EQ(rule->GetCornerLineLen_leadIn(), 1);
    EXPECT_EQ(rule->GetOverCutAtCorner(), 5);

    // Saved again: the order (1, 1), (1, 0), (0, 1), (0, 0), one set of rows.
    ASSERT_TRUE(ConfigItemWriter::SaveLeadSetting(Exp(), rule, 1));
    // Saving twice shows that the writer replaces the rows; appending would leave eight leads and
    // two corner rows.
    ASSERT_TRUE(ConfigItemWriter::SaveLeadSetting(Exp(), rule, 1));
    EXPECT_EQ(Count("select count(*) from expLib_geomLeadInOut where paramConfigID = " + config + ";"), 4);
    EXPECT_EQ(Count("select count(*) from expLib_cornerLeadInOut where paramConfigID = " + config + ";"), 1);
    // Count returns the first field of the last record, so it can read a value as well. Both flags
    // are packed into one number: 1 * 2 + 1 = 3 means that the inner lead-in was stored first.
    EXPECT_EQ(Count("select innerLoop * 2 + leadIn from expLib_geomLeadInOut where paramConfigID = " + config +
                    " order by rowid limit 1;"),
              3);
    const LeadAssignmentRulePtr again = ConfigItemLoader::LoadLeadAssignmentRule(Exp(), kCutConfig);
    EXPECT_EQ(again->GetOuterLeadOutData()->GetArcAngle(), 90);
    EXPECT_EQ(again->GetCornerArcAngle_leadOut(), 4);
}

TEST_F(CutRuleStore, EmptyConfigurationsGetTheDefaults)
{
    const LeadAssignmentRulePtr lead = ConfigItemLoader::LoadLeadAssignmentRule(Exp(), kCutConfig);
    EXPECT_EQ(lead->GetParentID(), kCutConfig);
    EXPECT_EQ(lead->GetOuterLeadOutData()->GetType(), LEAD_NONE);
    EXPECT_EQ(lead->GetOuterLeadOutData()->GetLength(), 0);
    const PierceConfigItemPtr pierce = ConfigItemLoader::LoadPierceSetting(Exp(), kCutConfig);
    EXPECT_EQ(pierce->GetParentID(), kCutConfig);
    EXPECT_FALSE(pierce->IsModified());
    ASSERT_EQ(pierce->GetPierceLocInfoList()->size(), 10u);
    for (int shape = 1; shape <= 10; ++shape) {
        // Comparing the shape is what proves that each entry exists, because a lookup for a
        // missing shape would quietly return the last entry.
        EXPECT_EQ(pierce->GetPierceLocInfo(static_cast<tagPIERCE_SHAPETYPE>(shape))->GetPierceShape(), shape);
        EXPECT_EQ(pierce->GetPierceLocInfo(static_cast<tagPIERCE_SHAPETYPE>(shape))->GetPiercePos(), 1);
    }
    // Writers refuse a rule without a configuration.
    EXPECT_FALSE(ConfigItemWriter::SaveLeadSetting(Exp(), LeadAssignmentRulePtr(new LeadAssignmentRule), 1));
    EXPECT_FALSE(ConfigItemWriter::SavePierceConfigItem(Exp(), PierceConfigItemPtr(new PierceConfigItem), 1));
}

// The directions and the sheet flag belong to the item but are stored in each of its location
// rows, so both rows must carry them and the loader takes them back from there.
TEST_F(CutRuleStore, PierceRoundTripWithTheItemWideValues)
{
    PierceConfigItemPtr item(new PierceConfigItem);
    item->SetParentID(kCutConfig);
    for (auto [shape, position] : {std::pair{PIERCE_SHAPE_ROUND_HOLE, 5}, {PIERCE_SHAPE_OUTSIDE_PERIMETER, 12}})
        item->GetPierceLocInfoList()->push_back(
            PierceLocationInfoPtr(new PierceLocationInfo(shape, static_cast<tagPIERCE_POSITION>(position))));
    item->SetInsideDir(DIRECTION_CCW);
    item->SetOutSideDir(DIRECTION_CW);
    item->SetIs_SetPiercePosBasedOnSheet(1);
    ASSERT_TRUE(ConfigItemWriter::SavePierceConfigItem(Exp(), item, 1));
    ASSERT_TRUE(ConfigItemWriter::SavePierceConfigItem(Exp(), item, 1));
    EXPECT_FALSE(item->IsModified());
    EXPECT_EQ(Count("select count(*) from expLib_pierceLocInfo where paramConfigID = " + SqlText::Id(kCutConfig) +
                    " and insideDir = 1 and outsideDir = 0 and basedOnSheet = 1;"),
              2);
    const PierceConfigItemPtr loaded = ConfigItemLoader::LoadPierceSetting(Exp(), kCutConfig);
    ASSERT_EQ(loaded->GetPierceLocInfoList()->size(), 2u);
    EXPECT_EQ(loaded->GetID(), item->GetPierceLocInfoList()->back()->GetID()); // the last row's id
    EXPECT_EQ(loaded->GetPierceLocInfo(PIERCE_SHAPE_OUTSIDE_PERIMETER)->GetPiercePos(), 12);
    // Location ids survive the round trip, so entries in memory still name their stored rows after
    // the second save.
    EXPECT_EQ(loaded->GetPierceLocInfoList()->front()->GetID(), item->GetPierceLocInfoList()->front()->GetID());
    EXPECT_EQ(loaded->GetInsideDir(), DIRECTION_CCW);
    EXPECT_EQ(loaded->GetOutSideDir(), DIRECTION_CW);
    EXPECT_EQ(loaded->GetIs_SetPiercePosBasedOnSheet(), 1);
}

} // namespace
