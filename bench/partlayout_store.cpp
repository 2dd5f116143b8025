// Saving and loading the layout of a sheet of about 1,000 copies (a 20 x 25 grid of the small
// square and 500 placements of the fixture parts) in one transaction of a sheet file: the
// placement rows with their CAM data sets (each set once) and the instance rows; loading them
// back with a CAM data set object per placement.
//
// Anchor: the same placement and instance rows written as plain statements and read back with
// one select per table, without any object.
#include "BenchPartFolder.h"

#include "basedata/LogMgr.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SqlText.h"
#include "partlayout/model/PartInstLoader.h"
#include "partlayout/model/PartInstWriter.h"
#include "partlayout/model/PartPmtLoader.h"
#include "partlayout/model/PartPmtWriter.h"
#include "partlayout/tests/support/SheetFixture.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct Fixture {
    BenchPartFolder folder{std::string(),
                           {"SheetTemplate.sql", "common/CutFeatureTables.sql", "common/PartCamDataTables.sql"}};
    SheetFixture sheet;
    PartInstanceListPtr instances;
    PartList parts;
    std::vector<std::string> anchorRows;

    Fixture()
    {
        sheet.GenerateLayout(75, 501);
        instances = sheet.Instances();
        for (SheetPart kind : {SheetPart::R, SheetPart::P, SheetPart::L, SheetPart::Ring, SheetPart::Open, SheetPart::A,
                               SheetPart::S, SheetPart::Bar})
            parts.push_back(sheet.GetPart(kind));
        // The anchor's statements: the rows the writers produce, captured once.
        Save();
        for (const char* table : {"partLayout_partPmtData", "partLayout_partInstData"}) {
            int const h = folder.Conn()->ExecuteQuery(std::string("select * from ") + table + ";");
            while (auto row = folder.Conn()->GetNextRecord(h)) {
                std::string sql = std::string("insert into ") + table + " values (";
                const DBFieldList& fields = *row->GetDBFieldList();
                const bool placementRow = std::string(table) == "partLayout_partPmtData";
                for (size_t i = 0; i < fields.size(); ++i) {
                    const bool real = placementRow && ((i >= 2 && i <= 10) || i == 14 || i == 15);
                    sql += i ? ", " : "";
                    sql += real ? SqlText::Real(fields[i]->AsDouble()) : SqlText::Id(fields[i]->AsInt64());
                }
                anchorRows.push_back(sql + ");");
            }
        }
    }
    void Clear()
    {
        // Every table by name: this connection does not run with foreign keys on.
        std::string sql = "delete from partLayout_partPmtData; delete from partLayout_partInstData; "
                          "delete from qvPart_partCamData;";
        for (const char* table : {"loopFeatureData", "loopToolData", "loopConditionInfo", "loopSECutData",
                                  "leadInOutData", "loopBMJData", "bmjData", "loopCornerData", "cornerData"})
            sql += std::string(" delete from cutfeature_") + table + ";";
        folder.Conn()->ExecuteModify(sql, 1);
    }
    [[noreturn]] static void Fail()
    {
        LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
        for (LogMessagePtr const& m : *log)
            std::cerr << m->GetMsgContent() << '\n';
        throw std::runtime_error("save failed");
    }
    void Save()
    {
        Clear();
        DBTransaction transaction(folder.Conn());
        WrittenCamDataMap written;
        for (const PartPlacementPtr& p : *sheet.Placements())
            if (!PartPmtWriter::SavePartPmt(folder.Conn(), p, &written))
                Fail();
        if (!PartInstWriter::SavePartInstList(folder.Conn(), 1, instances))
            Fail();
        transaction.Commit();
    }
};

Fixture& Data()
{
    static Fixture* data = new Fixture;
    return *data;
}

void SaveLayout(benchmark::State& state)
{
    Fixture& data = Data();
    for (auto _ : state)
        data.Save();
}
BENCHMARK(SaveLayout)->Unit(benchmark::kMillisecond);

void LoadLayout(benchmark::State& state)
{
    Fixture& data = Data();
    data.Save();
    for (auto _ : state) {
        auto placements = boost::make_shared<PartPlacementList>();
        PartPmtLoader::LoadPartPmts(data.folder.Conn(), &data.parts, placements);
        auto instances = boost::make_shared<PartInstanceList>();
        PartInstLoader::LoadPartInstList(data.folder.Conn(), placements, instances);
        if (placements->size() != data.sheet.Placements()->size() || instances->size() != data.instances->size())
            throw std::runtime_error("the layout did not come back whole");
        benchmark::DoNotOptimize(instances);
    }
}
BENCHMARK(LoadLayout)->Unit(benchmark::kMillisecond);

// Anchor: the same rows as plain statements in one transaction, then one select per table.
void PlainRows(benchmark::State& state)
{
    Fixture& data = Data();
    DBConnect& conn = *data.folder.Conn();
    for (auto _ : state) {
        data.Clear();
        {
            DBTransaction transaction(conn);
            for (const std::string& sql : data.anchorRows)
                conn.ExecuteModify(sql, 0);
            transaction.Commit();
        }
        size_t rows = 0;
        for (const char* table : {"partLayout_partPmtData", "partLayout_partInstData"}) {
            int const h = conn.ExecuteQuery(std::string("select * from ") + table + ";");
            while (conn.GetNextRecord(h))
                ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(PlainRows)->Unit(benchmark::kMillisecond);

} // namespace
