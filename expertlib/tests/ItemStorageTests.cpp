// Expert library items in storage: loading by load type, item lists and the tree with their
// machine filters, and the two flows that make new configurations and items from the
// template item.
#include "ExpLibLibraryFixture.h"

#include "expertlib/ExpLibItemManager.h"
#include "expertlib/ExpertLibNodeList.h"
#include "utility/DateHelper.h"

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using ItemStorage = ExpLibLibrary;

// Reads the data IDs of the root's direct children in list order and goes no deeper, so
// configuration nodes never appear. Callers compare the result with a whole vector, which checks
// the order as well as which items are there. The sub-node list is dereferenced unchecked, so the
// root must have one.
std::vector<int64_t> ItemIds(const IExpertLibNodePtr& root)
{
    std::vector<int64_t> ids;
    for (const auto& node : *root->GetSubNodeList())
        ids.push_back(node->GetDataID());
    return ids;
}

// The loader returns an item object even when it finds nothing to fill it with. A caller therefore
// can't tell a missing row by a null pointer; an empty name and a null machine are what show it.
TEST_F(ItemStorage, LoadTypesAndMissingItems)
{
    // The basic load fills the row's values and binds the machine, but the configuration list
    // stays null, not empty. Code that walks the configurations has to ask for
    // EXPLIB_ITEM_LOAD_CONFIGS.
    ExpertLibItemPtr basic = ExpLibItemLoader::LoadExpLibItem(Exp(), I1, EXPLIB_ITEM_LOAD_BASIC);
    EXPECT_EQ(basic->GetID(), I1);
    EXPECT_EQ(basic->GetName(), "Sample item");
    EXPECT_EQ(basic->GetCreateTime(), 100);
    EXPECT_EQ(basic->GetModifyTime(), 200);
    ASSERT_TRUE(basic->GetMacItem());
    EXPECT_EQ(basic->GetMacItem()->GetID(), M1);
    EXPECT_FALSE(basic->GetParamConfigList());
    EXPECT_EQ(basic->IsModified(), 0);

    ExpertLibItemPtr full = ExpLibItemLoader::LoadExpLibItem(Exp(), T, EXPLIB_ITEM_LOAD_CONFIGS);
    ASSERT_TRUE(full->GetParamConfigList());
    ASSERT_EQ(full->GetParamConfigList()->size(), 2u);
    EXPECT_EQ(full->GetParamConfigList()->front()->GetID(), C1);
    // Each stored configuration comes with eight rule objects. Filling the item and its list must
    // still leave the item unmodified, or a plain load would look like an edit.
    EXPECT_EQ(full->GetParamConfigList()->front()->size(), 8u);
    EXPECT_EQ(full->IsModified(), 0);

    // With these two numbers as load type, nothing of the row is taken over: even the ID differs
    // from I1, although that row exists. The result is a blank, unmodified item and not a null
    // pointer or an exception.
    for (int type : {2, -1}) {
        ExpertLibItemPtr none = ExpLibItemLoader::LoadExpLibItem(Exp(), I1, static_cast<tagExpLibItemLoadType>(type));
        EXPECT_NE(none->GetID(), I1);
        EXPECT_EQ(none->GetName(), "");
        EXPECT_FALSE(none->GetMacItem());
        EXPECT_EQ(none->IsModified(), 0);
    }
    // No item has ID 99. The blank result has the same shape as the one for an unusable load type,
    // and asking for configurations doesn't turn the null list into an empty one.
    ExpertLibItemPtr missing = ExpLibItemLoader::LoadExpLibItem(Exp(), 99, EXPLIB_ITEM_LOAD_CONFIGS);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->GetName(), "");
    EXPECT_FALSE(missing->GetMacItem());
    EXPECT_FALSE(missing->GetParamConfigList());
    EXPECT_EQ(missing->IsModified(), 0);
    // A machine the machine library lacks: the row's values, no machine and no list.
    AddItem(4000, 123456789, "Lost machine");
    ExpertLibItemPtr lost = ExpLibItemLoader::LoadExpLibItem(Exp(), 4000, EXPLIB_ITEM_LOAD_CONFIGS);
    EXPECT_EQ(lost->GetName(), "Lost machine");
    EXPECT_FALSE(lost->GetMacItem());
    EXPECT_FALSE(lost->GetParamConfigList());

    // The given machine is bound whatever the row names.
    MachineItemPtr m2 = MacItemLoader::LoadMacItem(Mac(), M2);
    // The comparison is by pointer, so the caller's machine object itself is kept and no second
    // one is loaded. The two configurations still come from T's own rows.
    ExpertLibItemPtr ex = ExpLibItemLoader::LoadExpLibItemEx(Exp(), T, EXPLIB_ITEM_LOAD_CONFIGS, m2);
    EXPECT_EQ(ex->GetMacItem(), m2);
    ASSERT_TRUE(ex->GetParamConfigList());
    EXPECT_EQ(ex->GetParamConfigList()->size(), 2u);
    // A null machine ends like a machine that can't be found: the configuration list stays null
    // although the load type asks for it.
    EXPECT_FALSE(ExpLibItemLoader::LoadExpLibItemEx(Exp(), T, EXPLIB_ITEM_LOAD_CONFIGS, MachineItemPtr())
                     ->GetParamConfigList());
}

// The tree takes two independent flags: the first drops the item of the reserved machine, the
// second drops items whose machine is not visible. T belongs to the reserved machine and IH to a
// hidden one, so each flag alone gives a different list.
TEST_F(ItemStorage, ListsAndTreeFilterTheReservedAndHiddenMachines)
{
    // The rows come in the order T, I1, IH, which is why index 1 is I1. Field 0 is the item ID, 1
    // the name and 3 the machine ID; both IDs must arrive as VT_I8 to keep their full 64 bits.
    std::vector<DataProperty> all = ExpLibItemLoader::GetExpLibItemInfoList(Exp(), 0);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].GetItem(0).GetValue().vt(), VT_I8);
    EXPECT_EQ(all[1].GetItem(0).GetValue().ToInt64(), I1);
    EXPECT_EQ(all[1].GetItem(1).GetValue().ToText(), "Sample item");
    EXPECT_EQ(all[1].GetItem(2).GetValue().ToText(), "");
    EXPECT_EQ(all[1].GetItem(3).GetValue().vt(), VT_I8);
    EXPECT_EQ(all[1].GetItem(3).GetValue().ToInt64(), M1);
    // With the flag at 1 the three rows shrink to two and I1 moves up to index 0, so the row taken
    // out is the one of T.
    EXPECT_EQ(ExpLibItemLoader::GetExpLibItemInfoList(Exp(), Mac(), 1).size(), 2u);
    EXPECT_EQ(ExpLibItemLoader::GetExpLibItemInfoList(Exp(), Mac(), 1)[0].GetItem(0).GetValue().ToInt64(), I1);

    // Leaving out the reserved machine keeps the hidden machine's IH. Asking for visible machines
    // alone drops T as well as IH, because the reserved machine starts out hidden.
    EXPECT_EQ(ItemIds(ExpLibItemLoader::LoadExpLibTree(Exp(), 1, 0)), (std::vector<int64_t>{I1, IH}));
    EXPECT_EQ(ItemIds(ExpLibItemLoader::LoadExpLibTree(Exp(), 0, 1)), (std::vector<int64_t>{I1}));
    // The reserved machine shown: its item stays with visibleOnly.
    Mac()->ExecuteModify("update macLib_macItem set isVisible = 1 where id = " + SqlText::Id(R) + ";", 0);
    // Now that the reserved machine is visible, the two filters can be told apart: the visibility
    // flag alone lets T through, and it takes the first flag to remove it.
    EXPECT_EQ(ItemIds(ExpLibItemLoader::LoadExpLibTree(Exp(), 0, 1)), (std::vector<int64_t>{T, I1}));
    EXPECT_EQ(ItemIds(ExpLibItemLoader::LoadExpLibTree(Exp(), 1, 1)), (std::vector<int64_t>{I1}));

    AddItem(4000, M2, "No configurations");
    IExpertLibNodePtr root = ExpLibItemLoader::LoadExpLibTree(Exp(), 0, 0);
    // The added item comes last in the tree. Its node has an empty sub-node list and not a null
    // one, so code that walks the tree can iterate below an item without a null check.
    const IExpertLibNodePtr bare = root->GetSubNodeList()->back();
    EXPECT_EQ(bare->GetDataID(), 4000);
    ASSERT_TRUE(bare->GetSubNodeList());
    EXPECT_TRUE(bare->GetSubNodeList()->empty());
}

TEST_F(ItemStorage, ItemWritesAndRollback)
{
    ExpertLibItemPtr item = ExpLibItemLoader::LoadExpLibItem(Exp(), I1, EXPLIB_ITEM_LOAD_BASIC);
    // Both texts contain a single quote, which would end an SQL string literal early if it were
    // pasted in as it is, and the second goes on with a comment mark. Reading them back unchanged
    // shows that they are stored as plain data.
    item->SetName("O'Hara's laser");
    item->SetComment("';--");
    ASSERT_TRUE(ExpLibItemWriter::UpdateBasicData(Exp(), item, 1));
    EXPECT_EQ(ExpLibItemLoader::GetExpLibItemName(Exp(), I1), "O'Hara's laser");
    EXPECT_EQ(ExpLibItemLoader::LoadExpLibItem(Exp(), I1, EXPLIB_ITEM_LOAD_BASIC)->GetComment(), "';--");

    // Saving an item that is stored already fails whole: its configurations stay out.
    ExpertLibItemPtr twin = ExpLibItemLoader::LoadExpLibItem(Exp(), T, EXPLIB_ITEM_LOAD_CONFIGS);
    // The item keeps its stored ID while the list is replaced by a clone, given T as parent. The
    // clash is thus on the item's own row, and configurations written before or after it would
    // show up as extra rows in the count below.
    ParamConfigListPtr fresh = boost::dynamic_pointer_cast<ParamConfigList>(twin->GetParamConfigList()->Clone());
    fresh->SetExpLibItemID(T);
    twin->SetParamConfigList(fresh);
    const int64_t before = Rows("expLib_paramConfig");
    EXPECT_FALSE(ExpLibItemWriter::SaveExpLibItem(Exp(), twin, 1));
    EXPECT_EQ(Rows("expLib_paramConfig"), before);
    EXPECT_EQ(Rows("expLib_expLibItem"), 3);
    twin->SetMacItem(MachineItemPtr());
    EXPECT_FALSE(ExpLibItemWriter::SaveExpLibItem(Exp(), twin, 1));
}

// NewParamConfig first looks for the name under the given item, then clones the first
// configuration of the template item, stores the clone under the given item and hands it back
// through the last argument. The result code tells which step ended the call.
TEST_F(ItemStorage, NewConfigurationIsAStoredCloneOfTheTemplatesFirst)
{
    ParamConfigPtr made;
    // I1 already has a configuration named "P1". The call ends before anything is made: the output
    // pointer stays null and the table keeps its four rows.
    EXPECT_EQ(ExpLibItemManager::NewParamConfig(Exp(), I1, "P1", made), ExpLibItemManager::RESULT_EXISTS);
    EXPECT_FALSE(made);
    EXPECT_EQ(Rows("expLib_paramConfig"), 4);

    ASSERT_EQ(ExpLibItemManager::NewParamConfig(Exp(), I1, "Mild steel", made), ExpLibItemManager::RESULT_DONE);
    ASSERT_TRUE(made);
    // The object handed back is already stored and no longer counts as modified. The lookup by
    // name within I1 must give its ID, so the caller holds the same configuration that is in the
    // database.
    EXPECT_EQ(made->IsModified(), 0);
    const int64_t id = ParamConfigLoader::GetConfigIDByName(Exp(), I1, "Mild steel");
    EXPECT_EQ(id, made->GetID());
    EXPECT_NE(id, C1);
    ParamConfigPtr loaded = ParamConfigLoader::LoadParamConfig(Exp(), id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetParentID(), I1);
    ASSERT_EQ(loaded->size(), 8u);
    ParamConfigPtr c1 = ParamConfigLoader::LoadParamConfig(Exp(), C1);
    // Each rule of the copy needs an ID of its own. With a shared ID, the rows of both
    // configurations would hang on the same rule and a change to one would reach the other.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NE((*loaded)[i]->GetID(), (*c1)[i]->GetID());
    // The same rules; the tools carry a value, at its default, of every condition type of
    // I1's machine (the template has none for that machine).
    auto dump = RuleDump(id);
    const size_t types = MacItemLoader::LoadMacItem(Mac(), M1)->GetCondTypeList()->size();
    ASSERT_GT(types, 0u);
    // There are two tools and each gets one value per condition type, so a machine with 5 types
    // would give 10 rows. C1 has no entry for this table at all, so the entry is erased before the
    // dumps of the other tables are compared.
    EXPECT_EQ(dump["expLib_toolInstance_condVal"].size(), 2 * types);
    EXPECT_EQ(RuleDump(C1).count("expLib_toolInstance_condVal"), 0u);
    dump.erase("expLib_toolInstance_condVal");
    EXPECT_EQ(dump, RuleDump(C1));
    auto tool = boost::dynamic_pointer_cast<ToolAssignmentRule>(loaded->GetItemByType(PARAMCONFIG_ITEM_TOOL));
    EXPECT_EQ(tool->GetDefaultTool_4_innerLoop()->GetToolName(), "Plasma");

    // Without a template, or with one that has no configuration, nothing is made.
    ASSERT_TRUE(ParamConfigWriter::DeleteConfig(Exp(), C1, 1));
    // With both configurations deleted, T still exists but has nothing to clone. T itself goes
    // only afterwards, so that an empty template item and an absent one are each tried in turn;
    // both give RESULT_NO_TEMPLATE.
    ASSERT_TRUE(ParamConfigWriter::DeleteConfig(Exp(), C2, 1));
    EXPECT_EQ(ExpLibItemManager::NewParamConfig(Exp(), I1, "Again", made), ExpLibItemManager::RESULT_NO_TEMPLATE);
    ASSERT_TRUE(ExpLibItemWriter::DeleteExpLibItem(Exp(), T, 1));
    EXPECT_EQ(ExpLibItemManager::NewParamConfig(Exp(), I1, "Again", made), ExpLibItemManager::RESULT_NO_TEMPLATE);
    ExpertLibItemPtr item;
    EXPECT_EQ(ExpLibItemManager::NewExpLibItem(Exp(), MacItemLoader::LoadMacItem(Mac(), M2), item),
              ExpLibItemManager::RESULT_NO_TEMPLATE);
    // The two refused calls left no row behind: -1 is the answer for a name that the item doesn't
    // have.
    EXPECT_EQ(ParamConfigLoader::GetConfigIDByName(Exp(), I1, "Again"), -1);
}

// NewExpLibItem copies the template item with all its configurations, binds the copy to the given
// machine and stores it. The item can then be found by its machine's ID.
TEST_F(ItemStorage, NewItemIsTheTemplateBoundToTheMachine)
{
    ExpertLibItemPtr item;
    EXPECT_EQ(ExpLibItemManager::NewExpLibItem(Exp(), MachineItemPtr(), item), ExpLibItemManager::RESULT_NO_MACHINE);
    // The time is taken before the call as a lower bound. The check is "at least" and not "equal",
    // since the clock may or may not advance before the item is stamped.
    const int64_t before = DateHelper::GetTickCount();
    ASSERT_EQ(ExpLibItemManager::NewExpLibItem(Exp(), MacItemLoader::LoadMacItem(Mac(), M2), item),
              ExpLibItemManager::RESULT_DONE);
    const int64_t id = ExpLibItemLoader::GetExpLibItemID(Exp(), M2);
    ASSERT_EQ(id, item->GetID());
    ExpertLibItemPtr loaded = ExpLibItemLoader::LoadExpLibItem(Exp(), id, EXPLIB_ITEM_LOAD_CONFIGS);
    EXPECT_EQ(loaded->GetName(), "Second laser");
    EXPECT_GE(loaded->GetCreateTime(), before);
    EXPECT_EQ(loaded->GetModifyTime(), loaded->GetCreateTime());
    ASSERT_EQ(loaded->GetParamConfigList()->size(), 2u);
    // The copies must point to the new item as parent and may reuse neither template ID; otherwise
    // saving them would touch the template's own rows.
    for (const ParamConfigPtr& config : *loaded->GetParamConfigList()) {
        EXPECT_EQ(config->GetParentID(), id);
        EXPECT_NE(config->GetID(), C1);
        EXPECT_NE(config->GetID(), C2);
    }
    // Here the dumps must match with no table taken out, unlike for I1 above, so the tools get no
    // condition values for M2 in this library.
    EXPECT_EQ(RuleDump(loaded->GetParamConfigList()->front()->GetID()), RuleDump(C1));
    EXPECT_EQ(ForeignKeyFaults(), 0);
}

// The template's tools carry values of the reserved machine's condition types. An item made
// for another machine, and a configuration made for that item, give every tool that
// machine's types in its order: the template's value where category and name match (read
// by the new data type where that differs), the default otherwise.
TEST_F(ItemStorage, NewItemsAndConfigurationsTakeTheirMachinesConditionTypes)
{
    // The insert names no columns, so the values must follow the column order of macLib_condType.
    // The category and the data type are stored as the numbers of their enumerators.
    auto addType = [](int64_t id, int64_t machine, const char* name, tagCondCategoryType category,
                      tagBasicDataType dataType) {
        Mac()->ExecuteModify("insert into macLib_condType values (" + SqlText::Id(id) + ", " + SqlText::Id(machine) +
                                 ", " + SqlText::Text(name) + ", " + std::to_string(category) + ", " +
                                 std::to_string(dataType) + ", 1000, '');",
                             0);
    };
    // The types of both machines are cleared before the new ones go in, so that their lists hold
    // exactly the rows added below and can be compared by position and count.
    Mac()->ExecuteModify("delete from macLib_condType where macItemID in (" + SqlText::Id(R) + ", " + SqlText::Id(M2) +
                             ");",
                         0);
    addType(501, R, "Speed", COND_CATEGORY_CUT, BDT_DOUBLE);
    addType(502, R, "Gas", COND_CATEGORY_CUT, BDT_STRING);
    addType(503, R, "Delay", COND_CATEGORY_DO_PIERCE, BDT_INT);
    // M2's types cover the cases: Focus has no counterpart, Speed matches in full, Gas matches but
    // changes from text to integer, and Delay has the same name in another category. Speed also
    // sits at another position than on the reserved machine, so matching by position would give
    // wrong values.
    addType(601, M2, "Focus", COND_CATEGORY_CUT, BDT_DOUBLE);
    addType(602, M2, "Speed", COND_CATEGORY_CUT, BDT_DOUBLE);
    addType(603, M2, "Gas", COND_CATEGORY_CUT, BDT_INT);
    addType(604, M2, "Delay", COND_CATEGORY_UN_PIERCE, BDT_INT);

    auto toolsOf = [](const ParamConfigPtr& config) {
        auto rule = boost::dynamic_pointer_cast<ToolAssignmentRule>(config->GetItemByType(PARAMCONFIG_ITEM_TOOL));
        return rule ? rule->GetToolInstanceList() : ToolInstanceListPtr();
    };
    ExpertLibItemPtr templ = ExpLibItemLoader::LoadExpLibItem(Exp(), T, EXPLIB_ITEM_LOAD_CONFIGS);
    // The values below are given by index into this list: Speed, Gas, Delay. The size check guards
    // that indexing.
    const ConditionTypeListPtr reserved = templ->GetMacItem()->GetCondTypeList();
    ASSERT_EQ(reserved->size(), 3u);
    for (const ParamConfigPtr& config : *templ->GetParamConfigList()) {
        ASSERT_GT(toolsOf(config)->size(), 0u);
        for (const ToolInstancePtr& tool : *toolsOf(config)) {
            // Old values are cleared first, so each tool is saved with exactly three. Both
            // template configurations are treated alike, because a new item copies both while a
            // new configuration is cloned from the first.
            tool->GetCondValList()->clear();
            for (auto [type, text] : {std::pair{(*reserved)[0], "2500.5"}, {(*reserved)[1], "42"}, {(*reserved)[2], "7"}}) {
                ConditionValueInfoPtr value(new ConditionValueInfo);
                value->SetCondType(type);
                value->SetCondValue(text, 0);
                tool->GetCondValList()->push_back(value);
            }
            tool->GetCondValList()->SetModified(1);
        }
        ASSERT_TRUE(ParamConfigWriter::SaveParamConfig(Exp(), config, 1));
    }

    // Focus has no source and gets the default of a double, 0.000. Speed carries 2500.5, printed
    // with three decimals. The Gas text "42" is read as the integer 42. Delay's 7 is not taken
    // over, as its category differs, and becomes 0.
    const std::vector<std::string> expected = {"601 0.000", "602 2500.500", "603 42", "604 0"};
    // The lambda returns nothing because ASSERT macros leave the enclosing function with a plain
    // return. A fatal failure thus ends this check alone and the caller goes on with the next
    // configuration. Comparing whole vectors fixes the number and order of the values too.
    auto check = [&](const ParamConfigPtr& config) {
        ASSERT_TRUE(config);
        ASSERT_GT(toolsOf(config)->size(), 0u);
        for (const ToolInstancePtr& tool : *toolsOf(config)) {
            std::vector<std::string> values;
            for (const ConditionValueInfoPtr& value : *tool->GetCondValList())
                values.push_back(std::to_string(value->GetCondType()->GetID()) + " " + value->GetStrValue(0));
            EXPECT_EQ(values, expected) << config->GetName() << " " << tool->GetToolName();
        }
    };
    ExpertLibItemPtr item;
    ASSERT_EQ(ExpLibItemManager::NewExpLibItem(Exp(), MacItemLoader::LoadMacItem(Mac(), M2), item),
              ExpLibItemManager::RESULT_DONE);
    ExpertLibItemPtr loaded = ExpLibItemLoader::LoadExpLibItem(Exp(), item->GetID(), EXPLIB_ITEM_LOAD_CONFIGS);
    ASSERT_EQ(loaded->GetParamConfigList()->size(), 2u);
    for (const ParamConfigPtr& config : *loaded->GetParamConfigList()) {
        // A failure inside the lambda reports the lambda's own line; the trace adds which
        // configuration was being checked.
        SCOPED_TRACE(config->GetName());
        check(ParamConfigLoader::LoadParamConfig(Exp(), config->GetID()));
    }

    ParamConfigPtr made;
    // The clone comes from the template, but the target item belongs to M2, so the same four
    // values are expected as in the copied item.
    ASSERT_EQ(ExpLibItemManager::NewParamConfig(Exp(), item->GetID(), "Stainless", made), ExpLibItemManager::RESULT_DONE);
    SCOPED_TRACE("new configuration");
    check(ParamConfigLoader::LoadParamConfig(Exp(), made->GetID()));
    // The template keeps its own.
    ExpertLibItemPtr again = ExpLibItemLoader::LoadExpLibItem(Exp(), T, EXPLIB_ITEM_LOAD_CONFIGS);
    // If the conversion had worked on the template's own objects and saved them, the first value
    // would now be that of Focus, "0.000".
    EXPECT_EQ(toolsOf(again->GetParamConfigList()->front())->front()->GetCondValList()->front()->GetStrValue(0),
              "2500.500");
    EXPECT_EQ(ForeignKeyFaults(), 0);
}

// The library the build installs: its template item makes items and configurations.
class FreshLibrary : public ExpLibTest {
protected:
    // Set in the constructor because GoogleTest calls SetUp only after construction, so the flag
    // is in place by then.
    FreshLibrary() { m_keepSeededLibrary = true; }
};

TEST_F(FreshLibrary, TemplateConfigurationLoadsWholeAndNewOnesRoundTrip)
{
    ExpertLibItemPtr templateItem = ExpLibItemManager::LoadTemplateItem(Exp());
    ASSERT_TRUE(templateItem);
    ASSERT_FALSE(templateItem->GetParamConfigList()->empty());
    ParamConfigPtr first = ParamConfigLoader::LoadParamConfig(Exp(), templateItem->GetParamConfigList()->front()->GetID());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), "Default");
    std::vector<ParamConfigItemType> kinds;
    for (const ParamConfigItemPtr& item : *first)
        kinds.push_back(item->GetParamConfigItemType());
    // Comparing the whole vector fixes both the set of eight rules and their order within the
    // configuration.
    EXPECT_EQ(kinds, (std::vector<ParamConfigItemType>{PARAMCONFIG_ITEM_TOOL, PARAMCONFIG_ITEM_LEAD,
                                                       PARAMCONFIG_ITEM_PIERCE, PARAMCONFIG_ITEM_MICROJOINT,
                                                       PARAMCONFIG_ITEM_CORNER, PARAMCONFIG_ITEM_SEQUENCE,
                                                       PARAMCONFIG_ITEM_NC, PARAMCONFIG_ITEM_NEST}));

    // A new configuration of the template item saves and reloads equal. (Under an item of
    // another machine the tool's condition values, typed by the reserved machine's condition
    // types, are not that machine's and do not load.)
    ParamConfigPtr made;
    ASSERT_EQ(ExpLibItemManager::NewParamConfig(Exp(), templateItem->GetID(), "Stainless", made),
              ExpLibItemManager::RESULT_DONE);
    const auto tables = {"expLib_toolInstance", "expLib_toolInstance_condVal", "expLib_pierceLocInfo",
                         "expLib_rangeCornerInfo", "expLib_ncConfigInfo", "expLib_comcutParam"};
    // The counts are taken after the new configuration is stored and before it is saved again. The
    // second save has to replace its rows: added duplicates would raise a count, and a part lost
    // in loading would lower one.
    std::vector<int64_t> before;
    for (const char* table : tables)
        before.push_back(Rows(table));
    ParamConfigPtr loaded = ParamConfigLoader::LoadParamConfig(Exp(), made->GetID());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->size(), 8u);
    ASSERT_TRUE(ParamConfigWriter::SaveParamConfig(Exp(), loaded, 1));
    std::vector<int64_t> after;
    for (const char* table : tables)
        after.push_back(Rows(table));
    EXPECT_EQ(after, before);
    EXPECT_EQ(ParamConfigLoader::GetConfigName(Exp(), made->GetID()), "Stainless");
    // It is not the first: new configurations keep coming from "Default".
    EXPECT_EQ(ExpLibItemManager::LoadTemplateItem(Exp())->GetParamConfigList()->front()->GetName(), "Default");
}

} // namespace
