// The cut sequence rule: defaults, the global cut direction, clones, and its storage with the
// six parameter records.
#include "ExpLibFixture.h"

#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"

#include <clocale>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Pins down the cut sequence rule and its six parameter records, first in memory and then through
// a save and load. DistinctSequenceRule fills a rule, SaveSeqConfigItem stores it,
// LoadCutSequenceGenerationRule reads it back by configuration id, and ExpectSameRule compares the
// two field by field. Other storage tests insert rows by hand to show how the loader treats
// absent, odd, out-of-range or repeated data. The constant is the configuration id that those
// inserts repeat as the literal 4242, so both must change together.
constexpr int64_t kSequenceConfig = 4242;

// A rule of the configuration with a distinct value in every field of the rule and records.
CutSequenceGenerationRulePtr DistinctSequenceRule()
{
    // Wherever DefaultsOfANewRule states a default, the value here differs from it, so a field
    // dropped by a save or load shows up as a mismatch and cannot pass as a default.
    CutSequenceGenerationRulePtr rule(new CutSequenceGenerationRule);
    rule->SetParentID(kSequenceConfig);
    rule->SetPartSeqDir(SEQ_POLICY_Y);
    rule->SetLoopSeqDir(SEQ_POLICY_X);
    rule->SetStartCorner(RECT_RIGHT_TOP);
    // Called with an argument these names set the flag; without one, as in ExpectSameRule, they
    // read it.
    rule->IsUseComCut(1);
    rule->IsSoftwareOffset(1);
    rule->IsCheckIntf(0);
    rule->IsUseAutoChainCut(1);
    rule->SetIsCutEmbededPartsByInnerLoopCutOrder(0);
    // A new rule already has its records, so they are edited in place through the returned
    // pointers.
    rule->GetComCutParam()->SetCutDir(DIRECTION_CW);
    rule->GetComCutParam()->SetOverCut(0.125);
    rule->GetComCutParam()->SetIsEnableCStyleCut(true);
    auto c = rule->GetCollisionAvoidParam();
    c->SetIsAdjustStartCutPt(1);
    c->SetAdjustStartCutPtType(ADJUST_ALL_CONTOURS);
    c->SetIsGenerateAvoidPath(1);
    c->SetCutOutAvoid(1.1);
    c->SetAvoidDis(2.2);
    c->SetAvoidRatio(0.3);
    rule->GetBdgeCutParam()->SetBdgeWidth(-0.75);
    rule->GetGridCutParam()->IsVertical_4_inner(false);
    rule->GetGridCutParam()->IsCCW_4_outer(false);
    rule->GetFlyCutParam()->IsVerticalCut(true);
    rule->GetFlyCutParam()->SetMax_turing_radius(3.5);
    auto ch = rule->GetChainCutParam();
    ch->IsCutAlongContour(true);
    ch->SetAvoidDis(4.25);
    ch->SetIsOptimaizePartOrderInChainCutSequence(true);
    ch->SetIncludeRatio(0.6);
    ch->SetIsOptimaizeCutDirection(true);
    ch->SetIsCutOffMaterial(true);
    return rule;
}

// Compares ids as well as values, so it suits a rule and its reloaded self but not a clone, whose
// ids are new. The checks are non-fatal, so one run lists every compared field that differs.
// Doubles are compared exactly: 1.1 or 0.3 must come back as the same double, without rounding on
// the way.
void ExpectSameRule(const CutSequenceGenerationRule& a, const CutSequenceGenerationRule& b)
{
    EXPECT_EQ(a.GetID(), b.GetID());
    EXPECT_EQ(a.GetParentID(), b.GetParentID());
    EXPECT_EQ(a.GetPartSeqDir(), b.GetPartSeqDir());
    EXPECT_EQ(a.GetLoopSeqDir(), b.GetLoopSeqDir());
    EXPECT_EQ(a.GetStartCorner(), b.GetStartCorner());
    EXPECT_EQ(a.IsUseComCut(), b.IsUseComCut());
    EXPECT_EQ(a.IsSoftwareOffset(), b.IsSoftwareOffset());
    EXPECT_EQ(a.IsCheckIntf(), b.IsCheckIntf());
    EXPECT_EQ(a.IsUseAutoChainCut(), b.IsUseAutoChainCut());
    EXPECT_EQ(a.GetIsCutEmbededPartsByInnerLoopCutOrder(), b.GetIsCutEmbededPartsByInnerLoopCutOrder());

    EXPECT_EQ(a.GetComCutParam()->GetID(), b.GetComCutParam()->GetID());
    EXPECT_EQ(a.GetComCutParam()->GetCutDir(), b.GetComCutParam()->GetCutDir());
    EXPECT_EQ(a.GetComCutParam()->GetOverCut(), b.GetComCutParam()->GetOverCut());
    EXPECT_EQ(a.GetComCutParam()->GetIsEnableCStyleCut(), b.GetComCutParam()->GetIsEnableCStyleCut());
    auto ca = a.GetCollisionAvoidParam(), cb = b.GetCollisionAvoidParam();
    EXPECT_EQ(ca->GetID(), cb->GetID());
    EXPECT_EQ(ca->GetIsAdjustStartCutPt(), cb->GetIsAdjustStartCutPt());
    EXPECT_EQ(ca->GetAdjustStartCutPtType(), cb->GetAdjustStartCutPtType());
    EXPECT_EQ(ca->GetIsGenerateAvoidPath(), cb->GetIsGenerateAvoidPath());
    EXPECT_EQ(ca->GetCutOutAvoid(), cb->GetCutOutAvoid());
    EXPECT_EQ(ca->GetAvoidDis(), cb->GetAvoidDis());
    EXPECT_EQ(ca->GetAvoidRatio(), cb->GetAvoidRatio());
    EXPECT_EQ(a.GetBdgeCutParam()->GetID(), b.GetBdgeCutParam()->GetID());
    EXPECT_EQ(a.GetBdgeCutParam()->GetBdgeWidth(), b.GetBdgeCutParam()->GetBdgeWidth());
    EXPECT_EQ(a.GetGridCutParam()->GetID(), b.GetGridCutParam()->GetID());
    EXPECT_EQ(a.GetGridCutParam()->IsVertical_4_inner(), b.GetGridCutParam()->IsVertical_4_inner());
    EXPECT_EQ(a.GetGridCutParam()->IsCCW_4_outer(), b.GetGridCutParam()->IsCCW_4_outer());
    EXPECT_EQ(a.GetFlyCutParam()->GetID(), b.GetFlyCutParam()->GetID());
    EXPECT_EQ(a.GetFlyCutParam()->IsVerticalCut(), b.GetFlyCutParam()->IsVerticalCut());
    EXPECT_EQ(a.GetFlyCutParam()->GetMax_turing_radius(), b.GetFlyCutParam()->GetMax_turing_radius());
    auto ha = a.GetChainCutParam(), hb = b.GetChainCutParam();
    EXPECT_EQ(ha->GetID(), hb->GetID());
    EXPECT_EQ(ha->IsCutAlongContour(), hb->IsCutAlongContour());
    EXPECT_EQ(ha->GetAvoidDis(), hb->GetAvoidDis());
    EXPECT_EQ(ha->GetIsOptimaizePartOrderInChainCutSequence(), hb->GetIsOptimaizePartOrderInChainCutSequence());
    EXPECT_EQ(ha->GetIncludeRatio(), hb->GetIncludeRatio());
    EXPECT_EQ(ha->GetIsOptimaizeCutDirection(), hb->GetIsOptimaizeCutDirection());
    EXPECT_EQ(ha->GetIsCutOffMaterial(), hb->GetIsCutOffMaterial());
}

TEST(SequenceRule, DefaultsOfANewRule)
{
    // Nothing is loaded here, but later tests expect many of the same values when the loader finds
    // no rows, so a changed default has to be changed there too.
    CutSequenceGenerationRule rule;
    EXPECT_EQ(rule.GetParamConfigItemType(), 21);
    EXPECT_EQ(rule.GetPartSeqDir(), 1);
    EXPECT_EQ(rule.GetLoopSeqDir(), 0);
    EXPECT_EQ(rule.GetStartCorner(), 1);
    EXPECT_EQ(rule.IsCheckIntf(), 1);
    EXPECT_EQ(rule.GetIsCutEmbededPartsByInnerLoopCutOrder(), 1);
    EXPECT_EQ(rule.IsUseComCut() + rule.IsSoftwareOffset() + rule.IsUseAutoChainCut(), 0);
    EXPECT_EQ(rule.GetComCutParam()->GetCutDir(), DIRECTION_CCW);
    EXPECT_EQ(rule.GetComCutParam()->GetOverCut(), 0.0);
    EXPECT_FALSE(rule.GetComCutParam()->GetIsEnableCStyleCut());
    EXPECT_EQ(rule.GetBdgeCutParam()->GetBdgeWidth(), 0.0);
    EXPECT_TRUE(rule.GetGridCutParam()->IsVertical_4_inner());
    EXPECT_TRUE(rule.GetGridCutParam()->IsCCW_4_outer());
    EXPECT_FALSE(rule.GetFlyCutParam()->IsVerticalCut());
    EXPECT_EQ(rule.GetFlyCutParam()->GetMax_turing_radius(), 0.5);
    EXPECT_EQ(rule.GetChainCutParam()->GetIncludeRatio(), 0.8);
    EXPECT_FALSE(rule.GetChainCutParam()->IsCutAlongContour());
    EXPECT_EQ(rule.GetCollisionAvoidParam()->GetIsGenerateAvoidPath(), 0);
    EXPECT_EQ(rule.GetCollisionAvoidParam()->GetAvoidRatio(), 0.0);
}

TEST(SequenceRule, GlobalCutDirection)
{
    struct Case {
        tagRectCorner corner;
        tagSeqPolicyType partDir;
        tagPosition expected;
    };
    // The X policy moves away from the corner's bottom or top side, the Y policy away from its
    // left or right side. So RECT_RIGHT_BOTTOM gives POSITION_TOP for X and POSITION_LEFT for Y.
    const Case cases[] = {
        {RECT_LEFT_BOTTOM, SEQ_POLICY_X, POSITION_TOP},     {RECT_LEFT_BOTTOM, SEQ_POLICY_Y, POSITION_RIGHT},
        {RECT_RIGHT_BOTTOM, SEQ_POLICY_X, POSITION_TOP},    {RECT_RIGHT_BOTTOM, SEQ_POLICY_Y, POSITION_LEFT},
        {RECT_LEFT_TOP, SEQ_POLICY_X, POSITION_BOTTOM},     {RECT_LEFT_TOP, SEQ_POLICY_Y, POSITION_RIGHT},
        {RECT_RIGHT_TOP, SEQ_POLICY_X, POSITION_BOTTOM},    {RECT_RIGHT_TOP, SEQ_POLICY_Y, POSITION_LEFT},
    };
    for (const Case& c : cases) {
        CutSequenceGenerationRule rule;
        rule.SetStartCorner(c.corner);
        rule.SetPartSeqDir(c.partDir);
        EXPECT_EQ(rule.GetGlobalCutDirection(), c.expected) << "corner " << c.corner << ", direction " << c.partDir;
    }
}

TEST(SequenceRule, CloneKeepsFieldsAndOwnsNewRecords)
{
    CutSequenceGenerationRulePtr source = DistinctSequenceRule();
    auto clone = boost::dynamic_pointer_cast<CutSequenceGenerationRule>(source->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), source->GetID());
    EXPECT_EQ(clone->IsCheckIntf(), 0);
    EXPECT_EQ(clone->GetStartCorner(), RECT_RIGHT_TOP);
    // Different pointers and different ids: the clone has records of its own, which do not take
    // the ids of the source's stored rows.
    EXPECT_NE(clone->GetComCutParam(), source->GetComCutParam());
    EXPECT_NE(clone->GetChainCutParam()->GetID(), source->GetChainCutParam()->GetID());
    EXPECT_NE(clone->GetCollisionAvoidParam()->GetID(), source->GetCollisionAvoidParam()->GetID());
    EXPECT_EQ(clone->GetBdgeCutParam()->GetBdgeWidth(), -0.75);
    EXPECT_EQ(clone->GetFlyCutParam()->GetMax_turing_radius(), 3.5);
    // Edits of the clone stay out of the source.
    clone->GetBdgeCutParam()->SetBdgeWidth(9);
    EXPECT_EQ(source->GetBdgeCutParam()->GetBdgeWidth(), -0.75);
    // A copy shares the records.
    CutSequenceGenerationRule copy(*source);
    // Pointer equality: the copy constructor takes over the record pointers and the id, so an edit
    // through the copy's records also changes the source. Use Clone for an independent rule.
    EXPECT_EQ(copy.GetGridCutParam(), source->GetGridCutParam());
    EXPECT_EQ(copy.GetID(), source->GetID());
}

class SequenceStorage : public ExpLibTest {};

TEST_F(SequenceStorage, RoundTripKeepsIdsAndFields)
{
    CutSequenceGenerationRulePtr rule = DistinctSequenceRule();
    ASSERT_TRUE(ConfigItemWriter::SaveSeqConfigItem(Exp(), rule, 1));
    // A successful save clears the modified flag on the caller's own objects, here the rule and
    // its chain cut record.
    EXPECT_EQ(rule->IsModified(), 0);
    EXPECT_EQ(rule->GetChainCutParam()->IsModified(), 0);
    CutSequenceGenerationRulePtr loaded = ConfigItemLoader::LoadCutSequenceGenerationRule(Exp(), kSequenceConfig);
    ASSERT_TRUE(loaded);
    ExpectSameRule(*rule, *loaded);
    // Filling a loaded rule must not count as an edit, so the flags are expected clear right after
    // loading.
    EXPECT_EQ(loaded->IsModified(), 0);
    EXPECT_EQ(loaded->GetComCutParam()->IsModified(), 0);
    EXPECT_EQ(loaded->GetFlyCutParam()->IsModified(), 0);
}

TEST_F(SequenceStorage, ALoadedRuleAndEveryRecordAreUnmodified)
{
    ASSERT_TRUE(ConfigItemWriter::SaveSeqConfigItem(Exp(), DistinctSequenceRule(), 1));
    // The order matters: the first pass loads the saved rows, the second deletes the rule row and
    // loads again, so the loader falls back to a default rule. The record rows are not deleted for
    // the second pass.
    for (int stored : {1, 0}) {
        if (!stored)
            Exec("delete from expLib_sequenceInfo;");
        auto rule = ConfigItemLoader::LoadCutSequenceGenerationRule(Exp(), kSequenceConfig);
        ASSERT_TRUE(rule);
        const std::pair<const char*, const QvData*> records[] = {
            {"rule", rule.get()},
            {"common cut", rule->GetComCutParam().get()},
            {"bridge", rule->GetBdgeCutParam().get()},
            {"grid", rule->GetGridCutParam().get()},
            {"fly cut", rule->GetFlyCutParam().get()},
            {"chain cut", rule->GetChainCutParam().get()},
            {"collision", rule->GetCollisionAvoidParam().get()},
        };
        for (const auto& [name, record] : records) {
            ASSERT_NE(record, nullptr) << name;
            EXPECT_EQ(record->IsModified(), 0) << name << (stored ? " stored" : " default");
        }
    }
}

TEST_F(SequenceStorage, SavingAgainLeavesOneRowPerTable)
{
    // Three saves follow: a first one, one after a change to a record alone, and one of a clone
    // with new ids. The counts at the end show that old rows are updated or replaced, not added
    // to.
    CutSequenceGenerationRulePtr rule = DistinctSequenceRule();
    ASSERT_TRUE(ConfigItemWriter::SaveSeqConfigItem(Exp(), rule, 1));
    rule->GetFlyCutParam()->SetMax_turing_radius(7.0);
    ASSERT_TRUE(ConfigItemWriter::SaveSeqConfigItem(Exp(), rule, 1));
    // A clone saved in place of the rule replaces it and its records.
    auto clone = boost::dynamic_pointer_cast<CutSequenceGenerationRule>(rule->Clone());
    // The parent is set before the save, as a rule without a configuration is refused.
    clone->SetParentID(kSequenceConfig);
    ASSERT_TRUE(ConfigItemWriter::SaveSeqConfigItem(Exp(), clone, 1));
    for (const char* table : {"expLib_sequenceInfo", "expLib_comcutParam", "expLib_collisionAvoidParam",
                              "expLib_bdgeCutParam", "expLib_gridCutParam", "expLib_flyCutParam",
                              "expLib_chainCutParam"})
        EXPECT_EQ(Rows(table), 1) << table;
    auto loaded = ConfigItemLoader::LoadCutSequenceGenerationRule(Exp(), kSequenceConfig);
    EXPECT_EQ(loaded->GetID(), clone->GetID());
    EXPECT_EQ(loaded->GetFlyCutParam()->GetMax_turing_radius(), 7.0);
}

TEST_F(SequenceStorage, NoRowsGiveDefaultsThatSave)
{
    auto rule = ConfigItemLoader::LoadCutSequenceGenerationRule(Exp(), kSequenceConfig);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->GetParentID(), kSequenceConfig);
    EXPECT_EQ(rule->IsModified(), 0);
    EXPECT_EQ(rule->IsCheckIntf(), 1);
    EXPECT_EQ(rule->GetIsCutEmbededPartsByInnerLoopCutOrder(), 1);
    ASSERT_TRUE(rule->GetComCutParam() && rule->GetBdgeCutParam() && rule->GetGridCutParam() &&
                rule->GetFlyCutParam() && rule->GetChainCutParam() && rule->GetCollisionAvoidParam());
    EXPECT_EQ(rule->GetFlyCutParam()->GetMax_turing_radius(), 0.5);
    EXPECT_EQ(rule->GetGridCutParam()->IsModified(), 0);
    // The rule is unmodified at this point and is still written, so a save must not be skipped on
    // the modified flag alone.
    EXPECT_TRUE(ConfigItemWriter::SaveSeqConfigItem(Exp(), rule, 1));
    EXPECT_EQ(Rows("expLib_chainCutParam"), 1);
}

TEST_F(SequenceStorage, MissingRecordRowsGiveTheirDefaults)
{
    // The values start with rule id 77, configuration 4242, part direction 2, loop direction 1 and
    // start corner 3. No record row refers to 77, so the records take their defaults while the
    // rule keeps its stored fields.
    Exec("insert into expLib_sequenceInfo values (77, 4242, 2, 1, 3, 0, 0, 0, 0, 1);");
    auto rule = ConfigItemLoader::LoadCutSequenceGenerationRule(Exp(), kSequenceConfig);
    EXPECT_EQ(rule->GetID(), 77);
    EXPECT_EQ(rule->GetPartSeqDir(), 2);
    EXPECT_EQ(rule->GetStartCorner(), 3);
    EXPECT_EQ(rule->IsCheckIntf(), 0);
    EXPECT_EQ(rule->GetBdgeCutParam()->GetBdgeWidth(), 0.0);
    EXPECT_TRUE(rule->GetGridCutParam()->IsVertical_4_inner());
    EXPECT_TRUE(rule->GetGridCutParam()->IsCCW_4_outer());
    EXPECT_FALSE(rule->GetFlyCutParam()->IsVerticalCut());
    EXPECT_EQ(rule->GetFlyCutParam()->GetMax_turing_radius(), 0.5);
    EXPECT_EQ(rule->GetChainCutParam()->GetIncludeRatio(), 0.8);
    EXPECT_EQ(rule->GetChainCutParam()->GetAvoidDis(), 0.0);
    EXPECT_EQ(rule->GetComCutParam()->GetCutDir(), DIRECTION_CCW);
    EXPECT_FALSE(rule->GetComCutParam()->GetIsEnableCStyleCut());
}

TEST_F(SequenceStorage, FlagsHoldingTwo)
{
    // The stored 2 separates two ways of reading a flag. The four chain cut flags read it as
    // false, which fits a test for exactly 1; the grid, fly cut and common cut flags read it as
    // true, which fits a test for non-zero. Moving them all to one way would change how such rows
    // load.
    Exec("insert into expLib_sequenceInfo values (77, 4242, 1, 0, 1, 0, 0, 1, 0, 1);");
    Exec("insert into expLib_chainCutParam values (1, 77, 2, 0.5, 2, 0.7, 2, 2);");
    Exec("insert into expLib_gridCutParam values (2, 77, 2, 2);");
    Exec("insert into expLib_flyCutParam values (3, 77, 2, 1.5);");
    Exec("insert into expLib_comcutParam values (4, 77, 0, 0.2, 2);");
    auto rule = ConfigItemLoader::LoadCutSequenceGenerationRule(Exp(), kSequenceConfig);
    auto chain = rule->GetChainCutParam();
    EXPECT_FALSE(chain->IsCutAlongContour());
    EXPECT_FALSE(chain->GetIsOptimaizePartOrderInChainCutSequence());
    EXPECT_FALSE(chain->GetIsOptimaizeCutDirection());
    EXPECT_FALSE(chain->GetIsCutOffMaterial());
    // 0.7 differs from the default 0.8, so the row was read and the false flags above come from
    // the stored 2s.
    EXPECT_EQ(chain->GetIncludeRatio(), 0.7);
    EXPECT_TRUE(rule->GetGridCutParam()->IsVertical_4_inner());
    EXPECT_TRUE(rule->GetGridCutParam()->IsCCW_4_outer());
    EXPECT_TRUE(rule->GetFlyCutParam()->IsVerticalCut());
    EXPECT_TRUE(rule->GetComCutParam()->GetIsEnableCStyleCut());
    EXPECT_EQ(rule->GetComCutParam()->GetID(), 4);
}

TEST_F(SequenceStorage, ValuesOutsideTheirEnumerationGiveDefaults)
{
    // Part direction 9, loop direction -1 and corner 9 lie outside their enumerations, below as
    // well as above. Each falls back to the default of a new rule.
    Exec("insert into expLib_sequenceInfo values (77, 4242, 9, -1, 9, 0, 0, 1, 0, 1);");
    Exec("insert into expLib_comcutParam values (4, 77, 5, 0.2, 0);");
    auto rule = ConfigItemLoader::LoadCutSequenceGenerationRule(Exp(), kSequenceConfig);
    EXPECT_EQ(rule->GetPartSeqDir(), SEQ_POLICY_X);
    EXPECT_EQ(rule->GetLoopSeqDir(), SEQ_POLICY_SHORTEST);
    EXPECT_EQ(rule->GetStartCorner(), RECT_LEFT_BOTTOM);
    EXPECT_EQ(rule->GetComCutParam()->GetCutDir(), DIRECTION_CCW);
    // Only the bad field is replaced: cut direction 5 gives way to DIRECTION_CCW, while 0.2 from
    // the same row is kept.
    EXPECT_EQ(rule->GetComCutParam()->GetOverCut(), 0.2);
}

TEST_F(SequenceStorage, LastStoredRecordRowWins)
{
    Exec("insert into expLib_sequenceInfo values (77, 4242, 1, 0, 1, 0, 0, 1, 0, 1);");
    // Two bridge rows for one rule, the later one with the lower id. The expected id 8 and width
    // 6.0 therefore rule out choosing by highest id or by first insert.
    Exec("insert into expLib_bdgeCutParam values (9, 77, 5.0);");
    Exec("insert into expLib_bdgeCutParam values (8, 77, 6.0);");
    auto rule = ConfigItemLoader::LoadCutSequenceGenerationRule(Exp(), kSequenceConfig);
    EXPECT_EQ(rule->GetBdgeCutParam()->GetID(), 8);
    EXPECT_EQ(rule->GetBdgeCutParam()->GetBdgeWidth(), 6.0);
}

TEST_F(SequenceStorage, RefusedAndFailedSavesLeaveTheStoredRule)
{
    CutSequenceGenerationRulePtr rule = DistinctSequenceRule();
    ASSERT_TRUE(ConfigItemWriter::SaveSeqConfigItem(Exp(), rule, 1));

    // No parent id is set, so the save refuses the rule. Its flag stays at 1, so it still counts
    // as unsaved.
    CutSequenceGenerationRulePtr orphan(new CutSequenceGenerationRule);
    EXPECT_FALSE(ConfigItemWriter::SaveSeqConfigItem(Exp(), orphan, 1));
    EXPECT_EQ(orphan->IsModified(), 1);

    // A second rule of the configuration whose bridge record has the id of another stored
    // record: the insert fails and the whole save is undone.
    Exec("insert into expLib_sequenceInfo values (55, 999, 1, 0, 1, 0, 0, 1, 0, 1);");
    Exec("insert into expLib_bdgeCutParam values (31, 55, 1.0);");
    CutSequenceGenerationRulePtr clash(new CutSequenceGenerationRule);
    clash->SetParentID(kSequenceConfig);
    clash->GetBdgeCutParam()->SetID(31);
    EXPECT_FALSE(ConfigItemWriter::SaveSeqConfigItem(Exp(), clash, 1));
    EXPECT_EQ(clash->IsModified(), 1);
    // The whole first rule, ids included, must still load: whatever the failed save had already
    // changed has to be undone.
    ExpectSameRule(*rule, *ConfigItemLoader::LoadCutSequenceGenerationRule(Exp(), kSequenceConfig));
}

// The German locale of the C library (a decimal comma) for the life of the test.
class SequenceStorageGerman : public SequenceStorage {
protected:
    void SetUp() override
    {
        SequenceStorage::SetUp();
        // A null locale only queries the current one. The result is copied into a std::string
        // because a later setlocale call may overwrite the buffer. It is saved before the
        // assertion, as gtest still runs TearDown after a fatal failure in SetUp.
        m_previous = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/install-deps generates de_DE.UTF-8";
    }
    // The locale is shared by the whole process, so leaving it German would change number
    // formatting in the tests that follow.
    void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

    std::string m_previous;
};

TEST_F(SequenceStorageGerman, RoundTripUnderAGermanLocale)
{
    // Locale-dependent formatting would turn 0.125 into 0,125, which SQL reads as two values, and
    // parsing could stop at the point and lose the fraction. The exact comparison needs both
    // directions to ignore the locale.
    CutSequenceGenerationRulePtr rule = DistinctSequenceRule();
    ASSERT_TRUE(ConfigItemWriter::SaveSeqConfigItem(Exp(), rule, 1));
    ExpectSameRule(*rule, *ConfigItemLoader::LoadCutSequenceGenerationRule(Exp(), kSequenceConfig));
}

} // namespace
