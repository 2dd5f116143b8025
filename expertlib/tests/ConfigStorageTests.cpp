// Parameter configurations in memory and in the expert library database: the item list and
// its lookup by kind, copies and clones, the loader with its lookups, the writer with its
// transactions, and the deletes that leave no row naming what they deleted.
#include "ExpLibLibraryFixture.h"

#include "expertlib/CornerAssignmentRule.h"
#include "expertlib/MicroJointAssignmentRule.h"
#include "expertlib/NcGenerationRule.h"
#include "expertlib/ParamConfigItemList.h"
#include "testsupport/FailingConnect.h"

#include <clocale>
#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The sequence in which a loaded configuration holds its items. Tests compare whole sequences with
// it, so a changed order fails as well as a missing or doubled kind.
const std::vector<ParamConfigItemType> kLoadOrder = {PARAMCONFIG_ITEM_TOOL,      PARAMCONFIG_ITEM_LEAD,
                                                     PARAMCONFIG_ITEM_PIERCE,    PARAMCONFIG_ITEM_MICROJOINT,
                                                     PARAMCONFIG_ITEM_CORNER,    PARAMCONFIG_ITEM_SEQUENCE,
                                                     PARAMCONFIG_ITEM_NC,        PARAMCONFIG_ITEM_NEST};

// Reduces a list to its kinds in list order. It dereferences each item, so the list must have no
// empty entries.
std::vector<ParamConfigItemType> Kinds(const ParamConfigItemList& items)
{
    std::vector<ParamConfigItemType> kinds;
    for (const ParamConfigItemPtr& item : items)
        kinds.push_back(item->GetParamConfigItemType());
    return kinds;
}

// Follows one configuration of three items through lookup, copy and clone, then repeats the clone
// checks on lists of configurations.
TEST(ParamConfigModel, LookupByKindCopiesAndClones)
{
    ParamConfig config("Steel");
    // The configuration holds no items yet, so each kind must give an empty pointer and not a
    // default rule made on demand.
    for (int kind : {10, 11, 12, 13, 14, 15, 21, 22, 31, 99})
        EXPECT_FALSE(config.GetItemByType(static_cast<ParamConfigItemType>(kind))) << kind;
    // Two items of one kind: the lookup has to give the one nearer the front.
    NestingRulePtr front(new NestingRule);
    NestingRulePtr back(new NestingRule);
    config.push_back(RuleDefaults::LeadRule(-1));
    config.push_back(front);
    config.push_back(back);
    EXPECT_EQ(config.GetItemByType(PARAMCONFIG_ITEM_NEST), front);
    EXPECT_FALSE(config.GetItemByType(static_cast<ParamConfigItemType>(11)));
    config.SetParentID(77);
    // The flag is cleared before the rename to show that SetName only stores. Code that renames a
    // configuration has to mark it modified itself.
    config.SetModified(0);
    config.SetName("Renamed");
    EXPECT_EQ(config.IsModified(), 0);

    // A copy keeps the identity and shares the items: an edit is seen through both.
    ParamConfig copy(config);
    EXPECT_EQ(copy.GetID(), config.GetID());
    EXPECT_EQ(copy.GetParentID(), 77);
    EXPECT_EQ(copy.GetName(), "Renamed");
    // The edit goes through the original pointer and is read through the copy, which works only
    // while both hold the same item object.
    front->SetPartDis(9.5);
    EXPECT_DOUBLE_EQ(boost::dynamic_pointer_cast<NestingRule>(copy.GetItemByType(PARAMCONFIG_ITEM_NEST))->GetPartDis(), 9.5);

    // The source has parent id 77 and a clear flag at this point, so -1 and 1 in the clone show
    // that neither value is carried over.
    auto clone = boost::dynamic_pointer_cast<ParamConfig>(config.Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), config.GetID());
    EXPECT_EQ(clone->GetParentID(), -1);
    EXPECT_EQ(clone->IsModified(), 1);
    EXPECT_EQ(clone->GetName(), "Renamed");
    ASSERT_EQ(clone->size(), 3u);
    // Each cloned item has to be another object with another id, and its parent id has to name the
    // clone. Items that still named the source would belong to the wrong configuration.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE((*clone)[i], config[i]);
        EXPECT_NE((*clone)[i]->GetID(), config[i]->GetID());
        EXPECT_EQ((*clone)[i]->GetParentID(), clone->GetID());
    }
    EXPECT_EQ(Kinds(*clone), Kinds(config));

    // Cloning an empty list must give an empty list and not an empty pointer.
    ParamConfigList empty;
    auto emptyClone = boost::dynamic_pointer_cast<ParamConfigList>(empty.Clone());
    ASSERT_TRUE(emptyClone);
    EXPECT_TRUE(emptyClone->empty());
    ParamConfigList list;
    // This entry is a copy with parent id 77 and the three shared items. The list's clone has to
    // reset the parent id to -1 and still bring along all three items.
    list.push_back(ParamConfigPtr(new ParamConfig(config)));
    list.push_back(ParamConfigPtr(new ParamConfig("Other")));
    list.SetExpLibItemID(5);
    auto listClone = boost::dynamic_pointer_cast<ParamConfigList>(list.Clone());
    ASSERT_EQ(listClone->size(), 2u);
    for (const ParamConfigPtr& c : *listClone)
        EXPECT_EQ(c->GetParentID(), -1);
    EXPECT_EQ((*listClone)[0]->size(), 3u);
}

using ConfigStorage = ExpLibLibrary;

// A loaded configuration has all eight kinds, whether or not rules are stored for it. The parent
// ids form a chain: each item names the configuration, and the configuration names its library
// item.
TEST_F(ConfigStorage, EmptyRuleTablesLoadEightItemsInLoadOrder)
{
    ParamConfigPtr config = ParamConfigLoader::LoadParamConfig(Exp(), C2);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->GetID(), C2);
    EXPECT_EQ(config->GetParentID(), T);
    EXPECT_EQ(config->GetName(), "C2");
    // This asks the configuration alone; the flags of its items are not checked here.
    EXPECT_EQ(config->IsModified(), 0);
    EXPECT_EQ(Kinds(*config), kLoadOrder);
    for (const ParamConfigItemPtr& item : *config)
        EXPECT_EQ(item->GetParentID(), C2);

    // The list of an item: its configurations in stored order, flags clear.
    const MachineItemPtr reserved = MacItemLoader::LoadMacItem(Mac(), R);
    // The list loader is handed the condition types and NC configuration types of a machine item,
    // while the loader of a single configuration above needs only the id.
    ParamConfigListPtr list =
        ParamConfigLoader::LoadParamConfigList(Exp(), T, reserved->GetCondTypeList(), reserved->GetNCConfigTypeList());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->GetID(), C1);
    EXPECT_EQ((*list)[1]->GetID(), C2);
    EXPECT_EQ(list->IsModified(), 0);
    for (const ParamConfigPtr& c : *list) {
        EXPECT_EQ(c->IsModified(), 0);
        EXPECT_EQ(Kinds(*c), kLoadOrder);
    }
    // An item id without configurations gives an empty list rather than an empty pointer, so the
    // result can be dereferenced at once.
    EXPECT_TRUE(ParamConfigLoader::LoadParamConfigList(Exp(), 424242, reserved->GetCondTypeList(),
                                                       reserved->GetNCConfigTypeList())
                    ->empty());
    // The raw rows hold the configuration id, the item id and the name at positions 0, 1 and 2.
    // The variant type is checked too, because the ids are 64-bit numbers.
    const std::vector<DataProperty> rows = ParamConfigLoader::GetParamConfigList(Exp(), T);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].GetItem(0).GetValue().vt(), VT_I8);
    EXPECT_EQ(rows[1].GetItem(0).GetValue().ToInt64(), C2);
    EXPECT_EQ(rows[1].GetItem(1).GetValue().ToInt64(), T);
    EXPECT_EQ(rows[1].GetItem(2).GetValue().ToText(), "C2");
}

// Covers an id that was never stored and a configuration whose library item has gone.
TEST_F(ConfigStorage, MissingConfigurationsAndOrphansLoadNothing)
{
    EXPECT_FALSE(ParamConfigLoader::LoadParamConfig(Exp(), 5));
    // An orphan: its item's row went while foreign keys were off.
    Exp()->EnableFKConstraint(0);
    // With foreign keys enforced, this delete would be refused or would take the configuration
    // along, and no orphan would be left to test.
    Exec("delete from expLib_expLibItem where id = " + SqlText::Id(IH) + ";");
    Exp()->EnableFKConstraint(1);
    // The configuration's own row was not deleted, so it is the missing item that makes this load
    // come back empty.
    EXPECT_FALSE(ParamConfigLoader::LoadParamConfig(Exp(), PH));
    DataProperty out;
    // The value put in beforehand shows whether a lookup without a result touches the caller's
    // object: it has to return 0 and leave this one property in place.
    out.AddProperty(DataPropItem(Variant("kept")));
    EXPECT_EQ(ParamConfigLoader::GetParamConfigInfo(Exp(), PH, out), 0);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out.GetItem(0).GetValue().ToText(), "kept");
    EXPECT_EQ(ParamConfigLoader::GetExpLibItemName(Exp(), PH), "");
    // The counterpart: a configuration whose item is still there gets its name, so the empty text
    // above is not simply the answer to everything.
    EXPECT_EQ(ParamConfigLoader::GetExpLibItemName(Exp(), P1), "Sample item");
}

TEST_F(ConfigStorage, LookupByNameIsExactAndUnderItsItem)
{
    // A single quote ends an SQL literal, two dashes begin an SQL comment, %s and %d are printf
    // conversions, and the last name is not ASCII. Each has to be stored and matched as plain
    // text.
    const std::vector<std::string> names = {"O'Brien", "''", "';--", "%s%d", "零件"};
    int64_t id = 5000;
    for (const std::string& name : names)
        AddConfig(id++, I1, name);
    // The five names took the ids 5000 to 5004, so this one gets 5005.
    AddConfig(id, T, "Other item's");
    // Counts through the ids again in the same order, so that the third name, for example, must
    // give 5002. The same name asked for under item T gives -1, because a name counts only within
    // its item.
    id = 5000;
    for (const std::string& name : names) {
        EXPECT_EQ(ParamConfigLoader::GetConfigIDByName(Exp(), I1, name), id) << name;
        EXPECT_EQ(ParamConfigLoader::GetConfigIDByName(Exp(), T, name), -1) << name;
        ++id;
    }
    // The first lookup differs from a stored name in letter case only; the second uses a name that
    // exists, but under item T.
    EXPECT_EQ(ParamConfigLoader::GetConfigIDByName(Exp(), I1, "o'brien"), -1);
    EXPECT_EQ(ParamConfigLoader::GetConfigIDByName(Exp(), I1, "Other item's"), -1);
    // Four configurations were there before; the five names and the one under T make six more.
    EXPECT_EQ(Rows("expLib_paramConfig"), 4 + 6);

    // With two items of one machine the item stored last is the machine's.
    EXPECT_EQ(ExpLibItemLoader::GetExpLibItemID(Exp(), M2), -1);
    // M1 now has two items, and the lookup by machine has to give this later one.
    AddItem(4000, M1, "Second item of M1");
    EXPECT_EQ(ExpLibItemLoader::GetExpLibItemID(Exp(), M1), 4000);
    EXPECT_EQ(ExpLibItemLoader::GetExpLibItemIDByName(Exp(), "Second item of M1"), 4000);
    EXPECT_EQ(ExpLibItemLoader::GetExpLibItemIDByName(Exp(), "second item of m1"), -1);
}

// Saves a configuration unchanged, then without one of its items, and checks what is stored after
// each save.
TEST_F(ConfigStorage, SavesReplaceTheRowAndSkipMissingKinds)
{
    ParamConfigPtr c1 = ParamConfigLoader::LoadParamConfig(Exp(), C1);
    // The reference for the saves below: rules that were loaded and saved without an edit must
    // give the same dump again.
    const auto before = RuleDump(C1);
    ASSERT_GE(before.size(), 12u); // the nine rule tables and the rows that hang on them
    c1->SetModified(1);
    // Saves once with the transaction argument set and once without it. Two saves in a row would
    // also show up as a second configuration row or as doubled rule rows.
    ASSERT_TRUE(ParamConfigWriter::SaveParamConfig(Exp(), c1, 1));
    ASSERT_TRUE(ParamConfigWriter::SaveParamConfig(Exp(), c1, 0));
    EXPECT_EQ(Count("select count(*) from expLib_paramConfig where id = " + SqlText::Id(C1) + ";"), 1);
    EXPECT_EQ(c1->IsModified(), 0);
    EXPECT_EQ(RuleDump(C1), before);

    // Without its lead item the configuration saves and its stored leads stay.
    const int64_t leads = Count("select count(*) from expLib_geomLeadInOut where paramConfigID = " + SqlText::Id(C1) + ";");
    // Without stored leads the later comparison of the counts would prove nothing.
    ASSERT_GT(leads, 0);
    for (auto it = c1->begin(); it != c1->end(); ++it)
        if ((*it)->GetParamConfigItemType() == PARAMCONFIG_ITEM_LEAD) {
            // Erasing can invalidate the iterator, so the loop has to end here and must not go on
            // to its increment.
            c1->erase(it);
            break;
        }
    auto nest = boost::dynamic_pointer_cast<NestingRule>(c1->GetItemByType(PARAMCONFIG_ITEM_NEST));
    // Changes another rule so that the save has something to show: 8.0 read back proves that it
    // took place, while the equal lead count proves that a missing kind is skipped and not
    // deleted.
    nest->SetPartDis(8.0);
    ASSERT_TRUE(ParamConfigWriter::SaveParamConfig(Exp(), c1, 1));
    EXPECT_EQ(Count("select count(*) from expLib_geomLeadInOut where paramConfigID = " + SqlText::Id(C1) + ";"), leads);
    ParamConfigPtr again = ParamConfigLoader::LoadParamConfig(Exp(), C1);
    auto lead = boost::dynamic_pointer_cast<LeadAssignmentRule>(again->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    // A line is a stored value; a default lead rule would have leads of kind none.
    EXPECT_EQ(lead->GetInnerLeadInData()->GetType(), LEAD_LINE);
    EXPECT_DOUBLE_EQ(boost::dynamic_pointer_cast<NestingRule>(again->GetItemByType(PARAMCONFIG_ITEM_NEST))->GetPartDis(), 8.0);

    // A configuration of no item is refused; a rename quotes the name.
    ParamConfigPtr loose(new ParamConfig("Loose"));
    // No parent id was set, so there is no library item that the row could belong to.
    EXPECT_FALSE(ParamConfigWriter::SaveParamConfig(Exp(), loose, 1));
    // The apostrophe would end the SQL literal early if the name were put into the statement as it
    // stands.
    ASSERT_TRUE(ParamConfigWriter::UpdateConfigName(Exp(), C2, "it's C2", 1));
    EXPECT_EQ(ParamConfigLoader::GetConfigName(Exp(), C2), "it's C2");
}

// Saves a list once over a connection that fails midway and once over a working one.
TEST_F(ConfigStorage, AListSavesAllOrNothing)
{
    const MachineItemPtr reserved = MacItemLoader::LoadMacItem(Mac(), R);
    // The clone has new ids, so saving it adds configurations beside those of T instead of
    // replacing them.
    ParamConfigListPtr list = boost::dynamic_pointer_cast<ParamConfigList>(
        ParamConfigLoader::LoadParamConfigList(Exp(), T, reserved->GetCondTypeList(), reserved->GetNCConfigTypeList())
            ->Clone());
    // Sends the cloned configurations to another item than the one they were loaded from.
    list->SetExpLibItemID(I1);
    const int64_t rowsBefore = Rows("expLib_paramConfig");
    const int64_t toolsBefore = Rows("expLib_toolAssignInfo");

    // The fault comes at the second insert into the configuration table, when the first
    // configuration has already been written. Unchanged counts therefore show that finished work
    // is rolled back too.
    boost::shared_ptr<DBConnect> faulty = FailingConnect::AtInsert(Exp(), 2, "expLib_paramConfig");
    EXPECT_FALSE(ParamConfigWriter::SaveParamConfigList(faulty, list, 1));
    EXPECT_EQ(Rows("expLib_paramConfig"), rowsBefore);
    EXPECT_EQ(Rows("expLib_toolAssignInfo"), toolsBefore);
    // The ids are known although nothing was stored, so leftover rule rows can be searched for
    // directly, even those that belong to no configuration.
    for (const ParamConfigPtr& config : *list)
        EXPECT_EQ(RowsNaming("paramConfigID", config->GetID()), 0);
    // The list has to stay marked after the failure, or its contents would look stored.
    EXPECT_EQ(list->IsModified(), 1);

    // The same list object is saved again, so the failed attempt must not have left it in a state
    // that prevents a retry.
    ASSERT_TRUE(ParamConfigWriter::SaveParamConfigList(Exp(), list, 1));
    EXPECT_EQ(Rows("expLib_paramConfig"), rowsBefore + 2);
    EXPECT_EQ(list->IsModified(), 0);
    // Compares two configurations with different ids, so the rules have to agree in content after
    // the way through load, clone and save.
    EXPECT_EQ(RuleDump((*list)[0]->GetID()), RuleDump(C1));
}

TEST_F(ConfigStorage, DefaultConfigurationKeepsOneRowAndReadsTheLast)
{
    // Without a stored default the loader still gives an object, with -1 for both ids.
    DefaultParamConfigPtr none = ParamConfigLoader::LoadDflParamConfig(Exp());
    EXPECT_EQ(none->GetExpLibItemID(), -1);
    EXPECT_EQ(none->GetParamConfigID(), -1);
    ASSERT_TRUE(ParamConfigWriter::SaveDflParamConfig(Exp(), DefaultParamConfigPtr(new DefaultParamConfig(T, C1))));
    // The second save has to replace the first: one row remains, and it names I1 and P1.
    ASSERT_TRUE(ParamConfigWriter::SaveDflParamConfig(Exp(), DefaultParamConfigPtr(new DefaultParamConfig(I1, P1))));
    EXPECT_EQ(Rows("expLib_dflParamConfig"), 1);
    DefaultParamConfigPtr dfl = ParamConfigLoader::LoadDflParamConfig(Exp());
    EXPECT_EQ(dfl->GetExpLibItemID(), I1);
    EXPECT_EQ(dfl->GetParamConfigID(), P1);
    // Adds a second row past the writer, which by itself keeps only one. With two rows the loader
    // has to go by the last.
    Exec("insert into expLib_dflParamConfig values (" + SqlText::Id(T) + ", " + SqlText::Id(C2) + ");");
    dfl = ParamConfigLoader::LoadDflParamConfig(Exp());
    EXPECT_EQ(dfl->GetExpLibItemID(), T);
    EXPECT_EQ(dfl->GetParamConfigID(), C2);
}

TEST_F(ConfigStorage, DeletesLeaveNoRowNamingWhatWasDeleted)
{
    // Makes sure that there are rows to lose; otherwise the zero counts after the delete would
    // hold without any work done.
    ASSERT_GT(RowsNaming("paramConfigID", C1), 0);
    // The default names C1, so deleting C1 has to remove this row as well.
    ASSERT_TRUE(ParamConfigWriter::SaveDflParamConfig(Exp(), DefaultParamConfigPtr(new DefaultParamConfig(T, C1))));
    ASSERT_TRUE(ParamConfigWriter::DeleteConfig(Exp(), C1, 1));
    EXPECT_EQ(RowsNaming("paramConfigID", C1), 0);
    EXPECT_EQ(ForeignKeyFaults(), 0);
    EXPECT_EQ(Rows("expLib_dflParamConfig"), 0);
    EXPECT_EQ(ParamConfigLoader::GetConfigName(Exp(), C1), "");
    // Rules hang on no other configuration's rows.
    for (const char* table : {"expLib_toolInstance", "expLib_toolInstance_condVal", "expLib_rangeCornerInfo",
                                     "expLib_bmjrangeinfo", "expLib_comcutParam"})
        EXPECT_EQ(Rows(table), 0) << table;

    // A default naming another configuration of the item survives a configuration delete
    // but not the item's.
    ASSERT_TRUE(ParamConfigWriter::SaveParamConfig(Exp(), ParamConfigLoader::LoadParamConfig(Exp(), C2), 1));
    ASSERT_TRUE(ParamConfigWriter::SaveDflParamConfig(Exp(), DefaultParamConfigPtr(new DefaultParamConfig(T, 9))));
    // C1 is gone by now and C2 was saved just above, so this delete meets stored rules that it has
    // to remove together with the configuration, the default and the item.
    ASSERT_TRUE(ExpLibItemWriter::DeleteExpLibItem(Exp(), T, 1));
    for (int64_t id : {C1, C2})
        EXPECT_EQ(RowsNaming("paramConfigID", id), 0);
    // The search by item id finds rows that the search by configuration id above would miss.
    EXPECT_EQ(RowsNaming("expLibItemID", T), 0);
    EXPECT_EQ(Rows("expLib_dflParamConfig"), 0);
    EXPECT_EQ(ForeignKeyFaults(), 0);
    EXPECT_EQ(ExpLibItemLoader::GetMacIDByExpLibItem(Exp(), T), -1);
    EXPECT_FALSE(ParamConfigLoader::LoadParamConfig(Exp(), C2));
    // The other items keep theirs.
    EXPECT_TRUE(ParamConfigLoader::LoadParamConfig(Exp(), P1));
}

TEST_F(ConfigStorage, AFailedDeleteLeavesEveryRow)
{
    ASSERT_TRUE(ParamConfigWriter::SaveDflParamConfig(Exp(), DefaultParamConfigPtr(new DefaultParamConfig(T, C1))));
    // Two measures are taken before the deletes: the dump shows changed contents, and the count
    // shows lost or added rows that name the configuration.
    const auto rules = RuleDump(C1);
    const int64_t named = RowsNaming("paramConfigID", C1);
    // The rule rows go first; the statement on the configuration's own row fails.
    for (auto [what, id] : {std::pair{"item", T}, {"configuration", C1}}) {
        // Each round wraps the working connection anew, so each has its own fault. The checks read
        // through the working connection. The second round also relies on the first having
        // restored everything, since both start from the same rows.
        boost::shared_ptr<DBConnect> faulty = FailingConnect::OnSqlPrefix(Exp(), "delete from expLib_paramConfig");
        const bool deleted = std::string(what) == "item" ? ExpLibItemWriter::DeleteExpLibItem(faulty, id, 1)
                                                          : ParamConfigWriter::DeleteConfig(faulty, id, 1);
        EXPECT_FALSE(deleted) << what;
        EXPECT_EQ(RuleDump(C1), rules) << what;
        EXPECT_EQ(RowsNaming("paramConfigID", C1), named) << what;
        EXPECT_EQ(Rows("expLib_dflParamConfig"), 1) << what;
        EXPECT_EQ(ParamConfigLoader::GetConfigName(Exp(), C1), "C1") << what;
    }
}

// Runs its tests under a German locale, where the C library writes and reads a comma as the
// decimal separator. The locale holds for the whole process, so the earlier one is kept and set
// again afterwards.
class ConfigStorageGerman : public ConfigStorage {
protected:
    void SetUp() override
    {
        // The library is set up before the locale changes, so its rows are written under the
        // earlier one.
        ConfigStorage::SetUp();
        // With a null argument setlocale only reports the current locale. The text it points to
        // may be overwritten by the next call, so it is copied into a string first.
        m_previous = std::setlocale(LC_ALL, nullptr);
        // A fatal failure here keeps the test body from running, so a machine without this locale
        // reports the missing locale and not wrong numbers.
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/install-deps generates de_DE.UTF-8";
    }
    void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

    std::string m_previous;
};

TEST_F(ConfigStorageGerman, SaveAndLoadUnderADecimalComma)
{
    ParamConfigPtr c1 = ParamConfigLoader::LoadParamConfig(Exp(), C1);
    // The dump is taken under the same locale as the later one, so a difference can only come from
    // the load and the save between them.
    const auto before = RuleDump(C1);
    ASSERT_TRUE(ParamConfigWriter::SaveParamConfig(Exp(), c1, 1));
    EXPECT_EQ(RuleDump(C1), before);
    ParamConfigPtr again = ParamConfigLoader::LoadParamConfig(Exp(), C1);
    auto tool = boost::dynamic_pointer_cast<ToolAssignmentRule>(again->GetItemByType(PARAMCONFIG_ITEM_TOOL));
    // Widths and distances with a fraction are used because they show the fault: a reader that
    // follows the locale stops "1.25" at the point and gives 1.
    EXPECT_DOUBLE_EQ(tool->GetToolInstanceList()->GetToolByName("Plasma")->GetToolWidth(), 1.25);
    auto lead = boost::dynamic_pointer_cast<LeadAssignmentRule>(again->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    EXPECT_DOUBLE_EQ(lead->GetInnerLeadInData()->GetLength(), 2.5);
    EXPECT_DOUBLE_EQ(boost::dynamic_pointer_cast<NestingRule>(again->GetItemByType(PARAMCONFIG_ITEM_NEST))->GetPartDis(), 3.75);
}

} // namespace
