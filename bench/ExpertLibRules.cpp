// Loading the rules of one configuration as the sheet's NC generation does for every sheet:
// the cut sequence rule with its six records, the NC generation rule of a machine with 100 NC
// configuration types, and the nesting rule, from an expert library that holds 50
// configurations. LoadRules is the loaders as they are (one query for the configuration's NC
// rows, matched to the types in memory); PerTypeQueries is one NC query per type, the way the
// NC rule was first read, for comparison. LoadToolRule reads a tool rule of 20 tools with 30
// condition values each and 50 size rules (tools and values in one joined query), and
// LoadConfiguration all eight rules of a configuration, as the sheet's NC task does for every
// sheet. Aim: LoadRules and LoadConfiguration below 50 ms.
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/DBRecord.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SqlText.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/RuleDefaults.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace Quorvant;
namespace fs = std::filesystem;

namespace {

// Every configuration gets one NC value per type, so Fill hands 100 x 50 = 5,000 values to the
// writer, and a load of one configuration has to pick its 100 out of them.
constexpr int kTypes = 100;
constexpr int kConfigs = 50;
// Fill numbers the configurations from this id up to kConfigs, so it must stay within 1 to 50, and
// a higher start would leave fewer configurations in the library.
constexpr int64_t kConfig = 1;
constexpr int kTools = 20;
constexpr int kCondTypes = 30;
constexpr int kSizeRules = 50;

// A private copy of the built expert library template with the installation's key setting.
class BenchLibrary {
public:
    BenchLibrary()
    {
        // mkdtemp overwrites the six X characters in place and creates the folder, so it needs a
        // writable buffer; afterwards the string holds the real name.
        std::string pattern = (fs::temp_directory_path() / "qvbench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_root = pattern;
        const fs::path bin = QV_BENCH_BIN_DIR;
        // copy_file does not create missing parent folders, so Option has to exist before the key
        // file is copied into it.
        fs::create_directories(m_root / "Option");
        fs::copy_file(bin / "Option" / "Database.key", m_root / "Option" / "Database.key");
        fs::copy_file(bin / "Data" / "DbTemplate" / "ExpertLibTemplate.db", m_root / "ExpertLib.db");
        // The product path points at the copy before the connection opens, so whatever is resolved
        // against it during ConnectDB or Fill lands in the temporary folder.
        QvFolderHelper::SetProductPath(m_root);
        m_conn = DataBaseMgr::ConnectDB(m_root / "ExpertLib.db");
        Fill();
    }
    // The connection is closed before the folder that holds its database file is removed, and the
    // product path is reset so that it no longer names the deleted folder. remove_all takes an
    // error code because an exception leaving a destructor would end the program.
    ~BenchLibrary()
    {
        m_conn->CloseConnection();
        QvFolderHelper::SetProductPath({});
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    const boost::shared_ptr<DBConnect>& Conn() const { return m_conn; }
    const NCConfigTypeListPtr& Types() const { return m_types; }
    const ConditionTypeListPtr& CondTypes() const { return m_condTypes; }

private:
    // All configurations are written in one transaction, and Commit is reached only when every
    // save has returned true.
    void Fill()
    {
        // The kinds repeat every four entries: type 5 gets kinds[1], BDT_INT. The 100 NC types
        // therefore split into 25 of each kind.
        static const tagBasicDataType kinds[] = {BDT_STRING, BDT_INT, BDT_BOOL, BDT_DOUBLE};
        for (int i = 0; i < kTypes; ++i)
            m_types->push_back(NCConfigTypePtr(new NCConfigType("key" + std::to_string(i), kinds[i % 4], "")));
        for (int i = 0; i < kCondTypes; ++i)
            m_condTypes->push_back(ConditionTypePtr(
                new ConditionType("cond" + std::to_string(i), COND_CATEGORY_CUT, kinds[i % 4], "")));
        DBTransaction transaction(m_conn);
        for (int64_t config = kConfig; config <= kConfigs; ++config) {
            CutSequenceGenerationRulePtr seq(new CutSequenceGenerationRule);
            seq->SetParentID(config);
            NestingRulePtr nest(new NestingRule);
            nest->SetParentID(config);
            NcGenerationRulePtr nc(new NcGenerationRule);
            nc->SetParentID(config);
            for (const NCConfigTypePtr& type : *m_types) {
                NCConfigValPtr value(new NCConfigVal);
                value->SetNCConfigType(type);
                value->SetNCConfigVal("12", 0);
                nc->GetNCConfigVal()->push_back(value);
            }
            // These are the eight rules that LoadConfiguration reads back. The || chain stops at
            // the first save that fails, and the throw then leaves the constructor.
            if (!ConfigItemWriter::SaveSeqConfigItem(m_conn, seq, 0) || !ConfigItemWriter::SaveNestConfigItem(m_conn, nest, 0) ||
                !ConfigItemWriter::SaveNCConfigItem(m_conn, nc, 0) ||
                !ConfigItemWriter::SaveToolAssignConfigItem(m_conn, ToolRule(config), 0) ||
                !ConfigItemWriter::SaveLeadSetting(m_conn, RuleDefaults::LeadRule(config), 0) ||
                !ConfigItemWriter::SavePierceConfigItem(m_conn, RuleDefaults::PierceRule(config), 0) ||
                !ConfigItemWriter::SaveMicroJointConfigItem(m_conn, RuleDefaults::MicroJointRule(config), 0) ||
                !ConfigItemWriter::SaveCornerConfigItem(m_conn, RuleDefaults::CornerRule(config), 0))
                throw std::runtime_error("cannot fill the library");
        }
        transaction.Commit();
    }

    // Builds a fresh rule with its own tools and 20 x 30 = 600 condition values on each call; only
    // the condition types are shared between configurations.
    ToolAssignmentRulePtr ToolRule(int64_t config)
    {
        ToolInstanceListPtr tools(new ToolInstanceList);
        for (int t = 0; t < kTools; ++t) {
            ConditionValueInfoListPtr values(new ConditionValueInfoList);
            for (const ConditionTypePtr& type : *m_condTypes) {
                ConditionValueInfoPtr value(new ConditionValueInfo);
                value->SetCondType(type);
                value->SetCondValue("1.5", 0);
                values->push_back(value);
            }
            tools->push_back(ToolInstancePtr(
                new ToolInstance("tool " + std::to_string(t), TOOL_TYPE_DEFAULT, 0.1, 0, values, CUT_OFFSET_AUTO)));
        }
        MapsOfPatternLoopAndToolPtr inner(new MapsOfPatternLoopAndTool), outer(new MapsOfPatternLoopAndTool);
        // Odd r goes to inner and even r to outer, 25 rules each, and the tools are reused in
        // turn. For example, r = 23 goes to inner with sizes of 230.0 and tool 23 % 20 = 3.
        for (int r = 0; r < kSizeRules; ++r)
            (r % 2 ? inner : outer)->push_back(MapOfPatternLoopAndToolPtr(
                new MapOfPatternLoopAndTool(r % 2 != 0, 10.0 * r, 10.0 * r, (*tools)[static_cast<size_t>(r % kTools)])));
        // front() and back() need a non-empty list, so kTools must be at least 1.
        ToolAssignmentRulePtr rule(new ToolAssignmentRule(tools, tools->front(), outer, tools->back(), inner,
                                                          DXF_MAP_NONE, DxfLayerToolMapPtr(new DxfLayerToolMap)));
        rule->SetParentID(config);
        return rule;
    }

    fs::path m_root;
    boost::shared_ptr<DBConnect> m_conn;
    // Both lists are created before the constructor body runs, so Fill can append to them straight
    // away.
    NCConfigTypeListPtr m_types{new NCConfigTypeList};
    ConditionTypeListPtr m_condTypes{new ConditionTypeList};
};

BenchLibrary& Library()
{
    // Built on the first call and kept until the program exits, so all benchmarks share one filled
    // library. They call Library() ahead of their timed loops, which keeps the filling out of the
    // measured time.
    static BenchLibrary library;
    return library;
}

void LoadRules(benchmark::State& state)
{
    BenchLibrary& lib = Library();
    for (auto _ : state) {
        // The three results live until the end of the iteration, so releasing them is part of the
        // measured time.
        auto seq = ConfigItemLoader::LoadCutSequenceGenerationRule(lib.Conn(), kConfig);
        auto nc = ConfigItemLoader::LoadNcGenerationRule(lib.Conn(), kConfig, lib.Types());
        auto nest = ConfigItemLoader::LoadNestingRule(lib.Conn(), kConfig);
        benchmark::DoNotOptimize(seq);
        benchmark::DoNotOptimize(nc);
        benchmark::DoNotOptimize(nest);
    }
}
BENCHMARK(LoadRules)->Unit(benchmark::kMillisecond);

void LoadToolRule(benchmark::State& state)
{
    BenchLibrary& lib = Library();
    for (auto _ : state) {
        // The condition types passed in are the same objects Fill attached to the saved values.
        auto tool = ConfigItemLoader::LoadToolAssignConfigItem(lib.Conn(), kConfig, lib.CondTypes());
        benchmark::DoNotOptimize(tool);
    }
}
BENCHMARK(LoadToolRule)->Unit(benchmark::kMillisecond);

void LoadConfiguration(benchmark::State& state)
{
    BenchLibrary& lib = Library();
    for (auto _ : state) {
        // Each result is a temporary that is released at the end of its own statement, so the
        // eight rules are never all held at once.
        benchmark::DoNotOptimize(ConfigItemLoader::LoadCutSequenceGenerationRule(lib.Conn(), kConfig));
        benchmark::DoNotOptimize(ConfigItemLoader::LoadNcGenerationRule(lib.Conn(), kConfig, lib.Types()));
        benchmark::DoNotOptimize(ConfigItemLoader::LoadNestingRule(lib.Conn(), kConfig));
        benchmark::DoNotOptimize(ConfigItemLoader::LoadToolAssignConfigItem(lib.Conn(), kConfig, lib.CondTypes()));
        benchmark::DoNotOptimize(ConfigItemLoader::LoadLeadAssignmentRule(lib.Conn(), kConfig));
        benchmark::DoNotOptimize(ConfigItemLoader::LoadPierceSetting(lib.Conn(), kConfig));
        benchmark::DoNotOptimize(ConfigItemLoader::LoadBMJSetting(lib.Conn(), kConfig));
        benchmark::DoNotOptimize(ConfigItemLoader::LoadCornerConfigItem(lib.Conn(), kConfig));
    }
}
BENCHMARK(LoadConfiguration)->Unit(benchmark::kMillisecond);

// One iteration runs 100 queries and only fetches the records; no rule object is built from them,
// so the time covers the database side alone.
void PerTypeQueries(benchmark::State& state)
{
    BenchLibrary& lib = Library();
    for (auto _ : state) {
        for (const NCConfigTypePtr& type : *lib.Types()) {
            const int handle = lib.Conn()->ExecuteQuery(
                "select * from expLib_ncConfigInfo where paramConfigID = " + SqlText::Id(kConfig) +
                " and ncConfigTypeID = " + SqlText::Id(type->GetID()) + " order by rowid;");
            // Reads until no record comes back, so fetching the full result of each query is
            // counted.
            while (auto record = lib.Conn()->GetNextRecord(handle))
                benchmark::DoNotOptimize(record);
        }
    }
}
BENCHMARK(PerTypeQueries)->Unit(benchmark::kMillisecond);

} // namespace
