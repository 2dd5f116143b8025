#pragma once
// A small library over the test installation: machines R (reserved, its item T the template
// with configurations C1 and C2), M1 (visible, item I1 with configuration P1), M2 (visible, no
// item) and H (hidden, item IH with configuration PH). C1 holds values that are not the
// rules' defaults; the others hold what a configuration without rows loads. Helpers read
// the database the way a reviewer would: every row that names a configuration, and a dump of
// a configuration's rule rows without their ids.
#include "ExpLibFixture.h"

#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ExpLibItemWriter.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/NestingRule.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ParamConfigWriter.h"
#include "expertlib/RuleDefaults.h"
#include "expertlib/ToolAssignmentRule.h"
#include "machinelib/MacItemLoader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <vector>

namespace Quorvant::Testing {

class ExpLibLibrary : public ExpLibTest {
protected:
    static constexpr int64_t T = 1000, C1 = 1001, C2 = 1002;
    static constexpr int64_t I1 = 2000, P1 = 2001;
    static constexpr int64_t IH = 3000, PH = 3001;
    static constexpr int64_t M2 = 777002, H = 777003;

    void SetUp() override
    {
        ExpLibTest::SetUp();
        R = MacItemLoader::GetReserverdMacItem(Mac());
        ASSERT_NE(R, -1);
        const IntegerListPtr visible = MacItemLoader::GetVisibleMacList(Mac());
        ASSERT_GT(visible->size(), 0u);
        M1 = visible->at(0);
        for (const auto& [id, name, shown] : {std::tuple{M2, "Second laser", 1}, std::tuple{H, "Hidden press", 0}})
            Mac()->ExecuteModify("insert into macLib_macItem values (" + SqlText::Id(id) + ", " + SqlText::Text(name) +
                                     ", '', 1, 2, 0, " + std::to_string(shown) + ");",
                                 0);
        AddItem(T, R, "Template");
        AddItem(I1, M1, "Sample item");
        AddItem(IH, H, "Hidden item");
        AddConfig(C1, T, "C1");
        AddConfig(C2, T, "C2");
        AddConfig(P1, I1, "P1");
        AddConfig(PH, IH, "PH");
        // C1 gets rules of its own, stored through the writers.
        ParamConfigPtr c1 = ParamConfigLoader::LoadParamConfig(Exp(), C1);
        ASSERT_TRUE(c1);
        auto tool = boost::dynamic_pointer_cast<ToolAssignmentRule>(c1->GetItemByType(PARAMCONFIG_ITEM_TOOL));
        ToolInstancePtr plasma = RuleDefaults::DefaultTool();
        plasma->SetToolName("Plasma");
        plasma->SetToolWidth(1.25);
        tool->GetToolInstanceList()->push_back(plasma);
        tool->SetDefaultTool_4_innerLoop(plasma);
        auto lead = boost::dynamic_pointer_cast<LeadAssignmentRule>(c1->GetItemByType(PARAMCONFIG_ITEM_LEAD));
        lead->GetInnerLeadInData()->SetType(LEAD_LINE);
        lead->GetInnerLeadInData()->SetLength(2.5);
        auto nest = boost::dynamic_pointer_cast<NestingRule>(c1->GetItemByType(PARAMCONFIG_ITEM_NEST));
        nest->SetPartDis(3.75);
        ASSERT_TRUE(ParamConfigWriter::SaveParamConfig(Exp(), c1, 1));
    }

    // Every table of the library with a column of that name.
    static std::vector<std::string> TablesWithColumn(const std::string& column)
    {
        std::vector<std::string> tables;
        const auto names = Exp()->GetTableNameList();
        for (const std::string& table : *names)
            for (const std::string& name : Columns(table))
                if (name == column)
                    tables.push_back(table);
        return tables;
    }
    static std::vector<std::string> Columns(const std::string& table)
    {
        std::vector<std::string> names;
        const int handle = Exp()->ExecuteQuery("PRAGMA table_info(" + SqlText::Identifier(table) + ");");
        while (auto record = Exp()->GetNextRecord(handle))
            names.push_back((*record->GetDBFieldList())[1]->AsText());
        return names;
    }
    // The rows of every table that name the id in a column of that name.
    static int64_t RowsNaming(const std::string& column, int64_t id)
    {
        int64_t n = 0;
        for (const std::string& table : TablesWithColumn(column))
            n += Count("select count(*) from " + SqlText::Identifier(table) + " where " + column + " = " +
                       SqlText::Id(id) + ";");
        return n;
    }
    static int64_t ForeignKeyFaults()
    {
        const int handle = Exp()->ExecuteQuery("PRAGMA foreign_key_check;");
        int64_t n = 0;
        while (Exp()->GetNextRecord(handle))
            ++n;
        return n;
    }

    // The rule rows of a configuration and every row that hangs on them (through foreign
    // keys), table by table in stored order, without the columns that hold ids.
    static std::map<std::string, std::vector<std::string>> RuleDump(int64_t configID)
    {
        std::map<std::string, std::set<int64_t>> owned;
        std::map<std::string, std::vector<std::string>> dump;
        for (const std::string& table : TablesWithColumn("paramConfigID"))
            if (table != "expLib_dflParamConfig")
                Collect(table, "paramConfigID = " + SqlText::Id(configID), owned, dump);
        for (bool grew = true; grew;) {
            grew = false;
            const auto tables = Exp()->GetTableNameList();
            for (const std::string& table : *tables) {
                if (owned.count(table))
                    continue;
                const int handle = Exp()->ExecuteQuery("PRAGMA foreign_key_list(" + SqlText::Identifier(table) + ");");
                std::string where;
                while (auto record = Exp()->GetNextRecord(handle)) {
                    const std::string parent = (*record->GetDBFieldList())[2]->AsText();
                    if (owned.count(parent) && parent != "expLib_expLibItem") {
                        std::string ids;
                        for (int64_t id : owned[parent])
                            ids += (ids.empty() ? "" : ", ") + SqlText::Id(id);
                        where = (*record->GetDBFieldList())[3]->AsText() + " in (" + ids + ")";
                    }
                }
                if (!where.empty()) {
                    Collect(table, where, owned, dump);
                    grew = true;
                }
            }
        }
        return dump;
    }

    int64_t R = -1, M1 = -1;

private:
    static bool IsIdColumn(const std::string& name)
    {
        const std::string lower = [&] {
            std::string s;
            for (char c : name)
                s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return s;
        }();
        return lower == "id" || (lower.size() > 2 && lower.compare(lower.size() - 2, 2, "id") == 0 &&
                                 lower != "cutoutavoid" && lower != "creategrid");
    }
    static void Collect(const std::string& table, const std::string& where, std::map<std::string, std::set<int64_t>>& owned,
                        std::map<std::string, std::vector<std::string>>& dump)
    {
        const std::vector<std::string> columns = Columns(table);
        const bool hasID = std::find(columns.begin(), columns.end(), "id") != columns.end();
        std::string select = hasID ? "select id" : "select rowid";
        for (const std::string& column : columns)
            if (!IsIdColumn(column))
                select += ", quote(" + SqlText::Identifier(column) + ")";
        const int handle =
            Exp()->ExecuteQuery(select + " from " + SqlText::Identifier(table) + " where " + where + " order by rowid;");
        std::set<int64_t>& ids = owned[table];
        while (auto record = Exp()->GetNextRecord(handle)) {
            const auto& fields = *record->GetDBFieldList();
            ids.insert(fields[0]->AsInt64());
            std::string line;
            for (size_t i = 1; i < fields.size(); ++i)
                line += fields[i]->AsText() + "|";
            dump[table].push_back(line);
        }
    }
};

} // namespace Quorvant::Testing
