// NC configuration values: their text forms, the list's lookups and relinking, and the NC
// generation rule's storage.
#include "ExpLibFixture.h"

#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"
#include "utility/DebugWarner.h"

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The storage tests load and save under this configuration id. The raw inserts spell it out as
// 5150, so a new number has to go into both places.
constexpr int64_t kNcConfig = 5150;

// Types made with the default share the unique id 1000. Only the lookup test passes its own ids,
// because there the id decides the match.
NCConfigTypePtr Type(tagBasicDataType dataType, int uniqueID = 1000)
{
    NCConfigTypePtr type(new NCConfigType("key", dataType, ""));
    type->SetUniqueID(uniqueID);
    return type;
}

// The type is linked through SetNCConfigType, which also resets the value to the start value of
// that data type. Callers therefore set a text or number after this call, not before it.
NCConfigValPtr NcConfigValue(const NCConfigTypePtr& type)
{
    NCConfigValPtr value(new NCConfigVal);
    value->SetNCConfigType(type);
    return value;
}

TEST(NCValue, TypeResetsOrKeepsTheValue)
{
    NCConfigValPtr value = NcConfigValue(Type(BDT_DOUBLE));
    EXPECT_EQ(value->GetNCConfigVal().vt(), VT_R8);
    value->SetNCConfigVal(Variant(5.0));
    // Both calls pass a new type object of the same data type. The Ex form keeps the 5.0, while
    // the plain form below starts again at 0.0, so one cannot stand in for the other.
    value->SetNCConfigTypeEx(Type(BDT_DOUBLE));
    EXPECT_EQ(value->GetNCConfigVal().ToDouble(), 5.0);
    value->SetNCConfigType(Type(BDT_DOUBLE));
    EXPECT_EQ(value->GetNCConfigVal().ToDouble(), 0.0);
    // The variant has the kind that fits the data type before anything is assigned, so a reader
    // never has to deal with an empty one after linking a type.
    EXPECT_EQ(NcConfigValue(Type(BDT_STRING))->GetNCConfigVal().vt(), VT_BSTR);
    EXPECT_EQ(NcConfigValue(Type(BDT_INT))->GetNCConfigVal().vt(), VT_I4);
    EXPECT_EQ(NcConfigValue(Type(BDT_BOOL))->GetNCConfigVal().vt(), VT_BOOL);
    EXPECT_EQ(NcConfigValue(Type(BDT_BOOL))->GetStrValue(0), "0");
}

TEST(NCValue, TextForms)
{
    struct Case {
        tagBasicDataType type;
        const char* text;
        // Passed as the second argument of SetNCConfigVal: 0 reads the text as the stored form, 1
        // as the form shown to the user. GetStrValue takes the same two numbers for its output.
        int fromDisplay;
        const char* stored;
        const char* shown;
    };
    // Numbers are read as far as they go: "12abc" gives 12 and "abc" gives 0. Doubles come back
    // with six decimals, so 0.1234567 turns into 0.123457. A stored boolean is true for any of the
    // nonzero numbers tried here and is written back as 1. A displayed boolean is true only for
    // the exact word, so "yes" and even "1" give 0.
    const Case cases[] = {
        {BDT_STRING, "it's 007", 0, "it's 007", "it's 007"},
        {BDT_INT, "12abc", 0, "12", "12"},
        {BDT_INT, "abc", 0, "0", "0"},
        {BDT_INT, "-7", 1, "-7", "-7"},
        {BDT_DOUBLE, "0.1234567", 0, "0.123457", "0.123457"},
        {BDT_DOUBLE, "2.5", 1, "2.500000", "2.500000"},
        {BDT_DOUBLE, "x", 0, "0.000000", "0.000000"},
        {BDT_BOOL, "1", 0, "1", "Yes"},
        {BDT_BOOL, "0", 0, "0", "No"},
        {BDT_BOOL, "7", 0, "1", "Yes"},
        {BDT_BOOL, "2", 0, "1", "Yes"},
        {BDT_BOOL, "Yes", 1, "1", "Yes"},
        {BDT_BOOL, "yes", 1, "0", "No"},
        {BDT_BOOL, "1", 1, "0", "No"},
    };
    for (const Case& c : cases) {
        NCConfigValPtr value = NcConfigValue(Type(c.type));
        value->SetNCConfigVal(c.text, c.fromDisplay);
        EXPECT_EQ(value->GetStrValue(0), c.stored) << c.text;
        EXPECT_EQ(value->GetStrValue(1), c.shown) << c.text;
    }
}

TEST(NCValue, BooleansFollowTheLanguage)
{
    // These two ids supply the words for true and false, so the display form changes with the
    // translator while the stored form remains "0" or "1".
    FakeTranslator german({{10550, "Ja"}, {10551, "Nein"}});
    NCConfigValPtr value = NcConfigValue(Type(BDT_BOOL));
    value->SetNCConfigVal("Yes", 1);
    // The English word no longer matches the translated one and is read as false. Display text is
    // thus only good in the language it was shown in.
    EXPECT_EQ(value->GetStrValue(0), "0");
    value->SetNCConfigVal("Ja", 1);
    EXPECT_EQ(value->GetStrValue(0), "1");
    EXPECT_EQ(value->GetStrValue(1), "Ja");
    value->SetNCConfigVal("0", 0);
    EXPECT_EQ(value->GetStrValue(1), "Nein");
}

TEST(NCValue, CloneKeepsTypeAndValue)
{
    NCConfigValPtr value = NcConfigValue(Type(BDT_INT));
    value->SetNCConfigVal("42", 0);
    auto clone = boost::dynamic_pointer_cast<NCConfigVal>(value->Clone());
    ASSERT_TRUE(clone);
    // The copy gets an id of its own but points to the very same type object, so a change to the
    // type is seen by both values.
    EXPECT_NE(clone->GetID(), value->GetID());
    EXPECT_EQ(clone->GetNCConfigType(), value->GetNCConfigType());
    EXPECT_EQ(clone->GetStrValue(0), "42");
}

TEST(NCValueList, LookupsGiveTheLastMatch)
{
    NCConfigValList list;
    NCConfigValPtr a = NcConfigValue(Type(BDT_INT, 1800)), b = NcConfigValue(Type(BDT_INT, 1800)),
                   c = NcConfigValue(Type(BDT_INT, 1801));
    list.push_back(a);
    list.push_back(b);
    list.push_back(c);
    // a and b share the unique id 1800 and b was added later, so b is the answer. An id without a
    // match gives an empty pointer, which callers have to test.
    EXPECT_EQ(list.GetNCConfigValByUniqueID(1800), b);
    EXPECT_EQ(list.GetNCConfigValByUniqueID(1801), c);
    EXPECT_FALSE(list.GetNCConfigValByUniqueID(1999));
    EXPECT_EQ(list.GetNCConfigValByID(a->GetID()), a);
    EXPECT_FALSE(list.GetNCConfigValByID(-5));

    auto clone = boost::dynamic_pointer_cast<NCConfigValList>(list.Clone());
    ASSERT_EQ(clone->size(), 3u);
    // The values are copied, the types are not: each cloned value is a new object that still
    // refers to the original's type.
    EXPECT_NE((*clone)[0], a);
    EXPECT_EQ((*clone)[0]->GetNCConfigType(), a->GetNCConfigType());
}

TEST(NCValueList, ReplaceTypesRelinksByPosition)
{
    // The sink collects warnings for the checks below, which need silence after the first
    // relinking and a warning after the later ones. Echo is off so that the expected warning does
    // not clutter the test output.
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scoped(sink);

    NCConfigTypeListPtr oldTypes(new NCConfigTypeList), newTypes(new NCConfigTypeList);
    // The new types are clones, equal in data type and position but different objects. That lets
    // the pointer comparisons below tell an old link from a new one.
    for (auto t : {BDT_STRING, BDT_BOOL, BDT_DOUBLE}) {
        oldTypes->push_back(Type(t));
        newTypes->push_back(boost::dynamic_pointer_cast<NCConfigType>(oldTypes->back()->Clone()));
    }
    NCConfigValList list;
    for (const auto& t : *oldTypes)
        list.push_back(NcConfigValue(t));
    list[0]->SetNCConfigVal("abc", 0);
    list[1]->SetNCConfigVal("1", 0);
    list[2]->SetNCConfigVal("1.5", 0);
    // The position of a value's type in the first list picks its type in the second, so the value
    // linked to oldTypes[1] moves to newTypes[1]. The texts set before the call must survive it.
    list.ReplaceNCConfigType(oldTypes, newTypes);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(list[i]->GetNCConfigType(), (*newTypes)[i]);
    EXPECT_EQ(list[0]->GetStrValue(0), "abc");
    EXPECT_EQ(list[1]->GetStrValue(0), "1");
    EXPECT_EQ(list[2]->GetStrValue(0), "1.500000");
    EXPECT_TRUE(sink->Messages().empty());

    // A value whose type is not in the old list, and one past the end of a shorter new list.
    NCConfigTypePtr stranger = Type(BDT_INT);
    list.push_back(NcConfigValue(stranger));
    newTypes->pop_back();
    // One call relinks towards the old types and the next one forward again. The stranger is in
    // neither list, so it keeps its type through both and only causes a warning.
    list.ReplaceNCConfigType(newTypes, oldTypes);
    list.ReplaceNCConfigType(oldTypes, newTypes);
    EXPECT_EQ(list[3]->GetNCConfigType(), stranger);
    EXPECT_EQ(list[2]->GetStrValue(0), "1.500000");
    ASSERT_FALSE(sink->Messages().empty());
    EXPECT_EQ(sink->LastText(), DebugWarner::Text(NCConfigValList::UnmatchedTypeWarning));
}

TEST(NCRule, NewRuleAndClone)
{
    NcGenerationRule rule;
    EXPECT_EQ(rule.GetParamConfigItemType(), 22);
    // A new rule comes with an empty list, so callers can add values without creating one first.
    ASSERT_TRUE(rule.GetNCConfigVal());
    EXPECT_TRUE(rule.GetNCConfigVal()->empty());
    rule.GetNCConfigVal()->push_back(NcConfigValue(Type(BDT_INT)));
    // The parent is set so that the clone's -1 shows it is not carried over. A cloned NC rule
    // needs a configuration again before it can be saved.
    rule.SetParentID(3);
    auto clone = boost::dynamic_pointer_cast<NcGenerationRule>(rule.Clone());
    EXPECT_NE(clone->GetNCConfigVal(), rule.GetNCConfigVal());
    EXPECT_EQ(clone->GetNCConfigVal()->size(), 1u);
    EXPECT_EQ(clone->GetParentID(), -1);
    // The rule's flag is its own: a changed value leaves it.
    rule.SetModified(0);
    // Code that edits a value has to mark the rule itself if the rule's flag is to show the
    // change.
    rule.GetNCConfigVal()->SetModified(1);
    (*rule.GetNCConfigVal())[0]->SetModified(1);
    EXPECT_EQ(rule.IsModified(), 0);
}

// Every test gets new types in the order string, bool, double. Their ids are not fixed, so the
// inserts read them with GetID.
class NcStorage : public ExpLibTest {
protected:
    NcStorage()
    {
        for (auto t : {BDT_STRING, BDT_BOOL, BDT_DOUBLE})
            m_types->push_back(Type(t));
    }
    NCConfigTypeListPtr m_types{new NCConfigTypeList};
};

TEST_F(NcStorage, ValuesFollowTheTypesInOrder)
{
    // Stored values for the first and last type only, and another configuration's row.
    Exec("insert into expLib_ncConfigInfo values (11, 5150, " + SqlText::Id((*m_types)[2]->GetID()) + ", '2.25');");
    // The row of the last type was inserted first, so the order checked below can only come from
    // the type list. The 007 would lose its zeros if it were read as a number.
    Exec("insert into expLib_ncConfigInfo values (12, 5150, " + SqlText::Id((*m_types)[0]->GetID()) + ", '007');");
    // This row has the right type id but the wrong configuration. If it were picked up, the
    // boolean would read "1" instead of its default "0".
    Exec("insert into expLib_ncConfigInfo values (13, 6000, " + SqlText::Id((*m_types)[1]->GetID()) + ", '1');");
    auto rule = ConfigItemLoader::LoadNcGenerationRule(Exp(), kNcConfig, m_types);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->GetParentID(), kNcConfig);
    EXPECT_EQ(rule->IsModified(), 0);
    const auto& values = *rule->GetNCConfigVal();
    ASSERT_EQ(values.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(values[i]->GetNCConfigType(), (*m_types)[i]);
    // A value with a stored row takes over that row's id, here 12.
    EXPECT_EQ(values[0]->GetID(), 12);
    EXPECT_EQ(values[0]->GetStrValue(0), "007");
    EXPECT_EQ(values[1]->GetStrValue(0), "0");
    EXPECT_EQ(values[2]->GetStrValue(0), "2.250000");
    EXPECT_EQ(values[2]->IsModified(), 0);
}

TEST_F(NcStorage, RoundTripReplacesEarlierRows)
{
    // No rows exist yet, so loading gives one default value for each type and a rule that already
    // has its parent, ready for saving.
    auto rule = ConfigItemLoader::LoadNcGenerationRule(Exp(), kNcConfig, m_types);
    auto& values = *rule->GetNCConfigVal();
    // Single quotes end a text in SQL, so this value only survives if the writer escapes them.
    values[0]->SetNCConfigVal("O'Brien's", 0);
    values[1]->SetNCConfigVal("Yes", 1);
    values[2]->SetNCConfigVal("0.1234567", 0);
    // Saving twice must leave three rows, not six: the rows of the configuration are deleted
    // before the new ones go in.
    ASSERT_TRUE(ConfigItemWriter::SaveNCConfigItem(Exp(), rule, 1));
    ASSERT_TRUE(ConfigItemWriter::SaveNCConfigItem(Exp(), rule, 1));
    EXPECT_EQ(Rows("expLib_ncConfigInfo"), 3);
    auto loaded = ConfigItemLoader::LoadNcGenerationRule(Exp(), kNcConfig, m_types);
    const auto& back = *loaded->GetNCConfigVal();
    EXPECT_EQ(back[0]->GetStrValue(0), "O'Brien's");
    EXPECT_EQ(back[0]->GetID(), values[0]->GetID());
    EXPECT_EQ(back[1]->GetStrValue(1), "Yes");
    // The double passes through its six-decimal text, so what returns is the rounded number and
    // the exact comparison holds.
    EXPECT_EQ(back[2]->GetNCConfigVal().ToDouble(), 0.123457);
}

TEST_F(NcStorage, NoTypesGiveAnEmptyRuleWhoseSaveDeletesTheRows)
{
    Exec("insert into expLib_ncConfigInfo values (11, 5150, 1, 'x');");
    auto rule = ConfigItemLoader::LoadNcGenerationRule(Exp(), kNcConfig, NCConfigTypeListPtr(new NCConfigTypeList));
    ASSERT_TRUE(rule && rule->GetNCConfigVal());
    EXPECT_TRUE(rule->GetNCConfigVal()->empty());
    // A null type list is accepted like an empty one, and the rule still has a list object.
    EXPECT_TRUE(ConfigItemLoader::LoadNcGenerationRule(Exp(), kNcConfig, NCConfigTypeListPtr())->GetNCConfigVal());
    // Saving writes exactly what the rule holds, so a rule loaded without its types wipes the
    // stored values of its configuration.
    ASSERT_TRUE(ConfigItemWriter::SaveNCConfigItem(Exp(), rule, 1));
    EXPECT_EQ(Rows("expLib_ncConfigInfo"), 0);
}

TEST_F(NcStorage, AFailedSaveKeepsTheStoredValues)
{
    auto rule = ConfigItemLoader::LoadNcGenerationRule(Exp(), kNcConfig, m_types);
    (*rule->GetNCConfigVal())[0]->SetNCConfigVal("kept", 0);
    ASSERT_TRUE(ConfigItemWriter::SaveNCConfigItem(Exp(), rule, 1));

    // Two values of one id: the second insert fails and the delete before it is undone.
    auto clash = ConfigItemLoader::LoadNcGenerationRule(Exp(), kNcConfig, m_types);
    auto& values = *clash->GetNCConfigVal();
    values[0]->SetNCConfigVal("lost", 0);
    values[1]->SetID(values[0]->GetID());
    // Loading leaves the flag at 0. Setting it here makes the check after the failed save
    // meaningful, as only a successful save may clear it.
    clash->SetModified(1);
    EXPECT_FALSE(ConfigItemWriter::SaveNCConfigItem(Exp(), clash, 1));
    EXPECT_EQ(clash->IsModified(), 1);
    EXPECT_EQ(Rows("expLib_ncConfigInfo"), 3);
    auto loaded = ConfigItemLoader::LoadNcGenerationRule(Exp(), kNcConfig, m_types);
    EXPECT_EQ((*loaded->GetNCConfigVal())[0]->GetStrValue(0), "kept");
}

TEST_F(NcStorage, RuleWithoutConfigurationIsRefused)
{
    // This rule has never been given a parent id. A new rule already counts as modified, and the
    // refusal leaves it that way.
    NcGenerationRulePtr rule(new NcGenerationRule);
    EXPECT_FALSE(ConfigItemWriter::SaveNCConfigItem(Exp(), rule, 1));
    EXPECT_EQ(rule->IsModified(), 1);
}

} // namespace
