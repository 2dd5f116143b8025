// The nesting rule: defaults, clones and its 22-column row.
#include "ExpLibFixture.h"

#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The raw inserts below repeat this id as 6060, so both have to change together.
constexpr int64_t kNestingConfig = 6060;

// Twenty distinct values, so that any swap of two columns shows.
NestingRulePtr DistinctRule()
{
    // Apart from the two enums, each number tells the position of its field in this sequence, so
    // 11.5 is the eleventh. The halves would reveal a fraction cut off on the way, and doubles
    // hold them exactly.
    NestingRulePtr r(new NestingRule);
    r->SetParentID(kNestingConfig);
    r->SetToLeft(1.5);
    r->SetToRight(2.5);
    r->SetToTop(3.5);
    r->SetToBottom(4.5);
    r->SetMatMargin(5.5);
    // With an argument this name sets the flag, without one it reads it. The flags get 6, 12, 13
    // and so on instead of 1, so they have to be kept as numbers and not reduced to yes or no.
    r->EnablePartGroup(6);
    r->SetPartHullRatio(7.5);
    r->SetGroupHullRatio(8.5);
    // The corner and the direction cannot follow the numbering. Both differ from the defaults, so
    // a lost value would still show.
    r->SetStartCorner(RECT_RIGHT_TOP);
    r->SetNestDirection(XY_DIRECTION_Y);
    r->SetPartDis(11.5);
    r->IsEnableComcut(12);
    r->IsPartInPart(13);
    r->IsExcludeCAM(14);
    r->SetPartRotStep(15.5);
    r->SetEvalFactor(16);
    r->OnlyUseGridNest(17);
    r->IsCreateGrid(18);
    r->SetAllowedTime(19);
    r->SetAllowedTiltAngle(20.5);
    return r;
}

// Compares the twenty settings only. Id, parent and modified flag are left to the callers, since
// they may rightly differ. A new setting belongs both here and in DistinctRule, or no test will
// notice when it is lost.
void ExpectSame(const NestingRule& a, const NestingRule& b)
{
    EXPECT_EQ(a.GetToLeft(), b.GetToLeft());
    EXPECT_EQ(a.GetToRight(), b.GetToRight());
    EXPECT_EQ(a.GetToTop(), b.GetToTop());
    EXPECT_EQ(a.GetToBottom(), b.GetToBottom());
    EXPECT_EQ(a.GetMatMargin(), b.GetMatMargin());
    EXPECT_EQ(a.EnablePartGroup(), b.EnablePartGroup());
    EXPECT_EQ(a.GetPartHullRatio(), b.GetPartHullRatio());
    EXPECT_EQ(a.GetGroupHullRatio(), b.GetGroupHullRatio());
    EXPECT_EQ(a.GetStartCorner(), b.GetStartCorner());
    EXPECT_EQ(a.GetNestDirection(), b.GetNestDirection());
    EXPECT_EQ(a.GetPartDis(), b.GetPartDis());
    EXPECT_EQ(a.IsEnableComcut(), b.IsEnableComcut());
    EXPECT_EQ(a.IsPartInPart(), b.IsPartInPart());
    EXPECT_EQ(a.IsExcludeCAM(), b.IsExcludeCAM());
    EXPECT_EQ(a.GetPartRotStep(), b.GetPartRotStep());
    EXPECT_EQ(a.GetEvalFactor(), b.GetEvalFactor());
    EXPECT_EQ(a.OnlyUseGridNest(), b.OnlyUseGridNest());
    EXPECT_EQ(a.IsCreateGrid(), b.IsCreateGrid());
    EXPECT_EQ(a.GetAllowedTime(), b.GetAllowedTime());
    EXPECT_EQ(a.GetAllowedTiltAngle(), b.GetAllowedTiltAngle());
}

TEST(NestingRuleModel, CloneKeepsTheParent)
{
    NestingRulePtr rule = DistinctRule();
    EXPECT_EQ(rule->GetParamConfigItemType(), 31);
    auto clone = boost::dynamic_pointer_cast<NestingRule>(rule->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), rule->GetID());
    // Unlike the clone of an NC generation rule, this one stays with its configuration.
    EXPECT_EQ(clone->GetParentID(), kNestingConfig);
    ExpectSame(*rule, *clone);
}

class NestStorage : public ExpLibTest {};

TEST_F(NestStorage, RoundTripOfTwentyDistinctValues)
{
    NestingRulePtr rule = DistinctRule();
    ASSERT_TRUE(ConfigItemWriter::SaveNestConfigItem(Exp(), rule, 1));
    // The second save replaces the first row instead of adding one, whichever number is passed
    // last.
    ASSERT_TRUE(ConfigItemWriter::SaveNestConfigItem(Exp(), rule, 0));
    EXPECT_EQ(rule->IsModified(), 0);
    EXPECT_EQ(Rows("expLib_nestParamInfo"), 1);
    NestingRulePtr loaded = ConfigItemLoader::LoadNestingRule(Exp(), kNestingConfig);
    EXPECT_EQ(loaded->GetID(), rule->GetID());
    EXPECT_EQ(loaded->GetParentID(), kNestingConfig);
    EXPECT_EQ(loaded->IsModified(), 0);
    // This alone would still pass if saving and loading mixed up the same two columns. The query
    // below names its columns and so catches that.
    ExpectSame(*rule, *loaded);
    // The columns are in the table's order, not the fields': column 13 is the rotation step.
    EXPECT_EQ(Count("select count(*) from expLib_nestParamInfo where partRotStep = 15.5 and evalFactor = 16;"), 1);
}

TEST_F(NestStorage, ARowWrittenInTheTableOrderLoadsEveryField)
{
    // Columns 2-21 as the table orders them, holding DistinctRule's values; an earlier row of
    // the configuration with other values loses to it.
    Exec("insert into expLib_nestParamInfo values (8, 6060, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);");
    // Written by hand, so the loader is tested without the writer. After the five margins come
    // corner 4 and direction 2, then part in part 13, exclude CAM 14, part distance 11.5 and
    // common cut 12, and only then the rotation step 15.5 and the grouping values 6, 7.5 and 8.5.
    Exec("insert into expLib_nestParamInfo values (9, 6060, 1.5, 2.5, 3.5, 4.5, 5.5, 4, 2, 13, 14, 11.5, 12, 15.5, 6, "
         "7.5, 8.5, 18, 19, 16, 17, 20.5);");
    NestingRulePtr loaded = ConfigItemLoader::LoadNestingRule(Exp(), kNestingConfig);
    // Two rows belong to this configuration, and the one inserted later, with id 9, is the one
    // loaded.
    EXPECT_EQ(loaded->GetID(), 9);
    EXPECT_EQ(loaded->GetParentID(), kNestingConfig);
    ExpectSame(*DistinctRule(), *loaded);
}

TEST_F(NestStorage, AFailedSaveKeepsTheStoredRow)
{
    NestingRulePtr rule = DistinctRule();
    ASSERT_TRUE(ConfigItemWriter::SaveNestConfigItem(Exp(), rule, 1));
    // Another configuration's row holds the id the new rule brings: its insert fails.
    Exec("insert into expLib_nestParamInfo values (77, 7070, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);");
    NestingRulePtr clash(new NestingRule);
    clash->SetParentID(kNestingConfig);
    // Id 77 is taken by configuration 7070, so removing the rows of 6060 does not free it and the
    // insert has to fail.
    clash->SetID(77);
    EXPECT_FALSE(ConfigItemWriter::SaveNestConfigItem(Exp(), clash, 1));
    EXPECT_EQ(clash->IsModified(), 1);
    NestingRulePtr loaded = ConfigItemLoader::LoadNestingRule(Exp(), kNestingConfig);
    // The old row is back with its own id, so the removal was undone together with the failed
    // insert.
    EXPECT_EQ(loaded->GetID(), rule->GetID());
    ExpectSame(*rule, *loaded);
}

TEST_F(NestStorage, NoRowGivesTheDefaults)
{
    NestingRulePtr loaded = ConfigItemLoader::LoadNestingRule(Exp(), kNestingConfig);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetParentID(), kNestingConfig);
    EXPECT_EQ(loaded->IsModified(), 0);
    // A configuration without a row loads as a newly made rule, with only the parent filled in and
    // the modified flag cleared.
    ExpectSame(NestingRule(), *loaded);
    EXPECT_EQ(loaded->GetStartCorner(), RECT_LEFT_BOTTOM);
    EXPECT_EQ(loaded->GetNestDirection(), XY_DIRECTION_X);
    EXPECT_GT(loaded->GetPartRotStep(), 0.0);
    EXPECT_GT(loaded->GetEvalFactor(), 0);
    EXPECT_GT(loaded->GetAllowedTime(), 0);
    EXPECT_EQ(loaded->GetToLeft() + loaded->GetPartDis() + loaded->IsEnableComcut(), 0);
}

TEST_F(NestStorage, RuleWithoutConfigurationIsRefused)
{
    // Without a parent id the save is refused before any row is written.
    NestingRulePtr rule(new NestingRule);
    EXPECT_FALSE(ConfigItemWriter::SaveNestConfigItem(Exp(), rule, 1));
    EXPECT_EQ(Rows("expLib_nestParamInfo"), 0);
}

} // namespace
