// Every program loads the translation workbook at start-up, and every missing string pays a
// full save of it. Loading 1,500 rows × 21 columns on each sheet is timed against openpyxl's
// load_workbook of the same file (best of five, in the same run); the ratio is reported.
#include "utility/HeadlessMessageSink.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/StringMenuSource.h"
#include "xlsx/XlsxBook.h"
#include "xlsx/tests/XlsxTestTool.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace Quorvant;

struct Workbook {
    std::filesystem::path dir;
    std::string path;
    double openpyxlSeconds = -1;

    Workbook()
    {
        char tmpl[] = "/tmp/qvbenchXXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        path = (dir / "TranslationLib.xlsx").string();
        if (!Testing::RunXlsxTool({"bench", path, "1500"}))
            return;
        std::string out;
        if (Testing::RunXlsxTool({"time-load", path, "5"}, &out))
            openpyxlSeconds = std::stod(out);
    }
    ~Workbook()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Workbook& Shared()
{
    static Workbook wb;
    return wb;
}

// The English texts of the workbook's ids (10002 on), as the resource module would give them.
class BenchStrings : public StringMenuSource {
public:
    bool LoadString(int id, std::string& text) const override
    {
        text = "English text " + std::to_string(id);
        return true;
    }
    std::unique_ptr<wxMenu> LoadMenu(int) const override { throw std::logic_error("no menus"); }
};

MultiLanguageMgr* FreshManager()
{
    MultiLanguageMgr::DeleteInstance();
    MultiLanguageMgr* mgr = MultiLanguageMgr::GetInstance();
    mgr->SetStringMenuSource(std::make_shared<BenchStrings>());
    return mgr;
}

std::shared_ptr<HeadlessMessageSink> QuietSink()
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    return sink;
}

void BM_LoadTranslationData(benchmark::State& state)
{
    Workbook& wb = Shared();
    ScopedMessageSink scope(QuietSink());
    double best = 1e30;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FreshManager()->LoadTranslationData(wb.path, LANG_GERMAN);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(MultiLanguageMgr::GetInstance()->GetTranslationData_2().size());
    }
    MultiLanguageMgr::DeleteInstance();
    state.counters["openpyxl_best_s"] = wb.openpyxlSeconds;
    state.counters["ours_best_s"] = best;
    state.counters["openpyxl_over_ours"] = wb.openpyxlSeconds > 0 ? wb.openpyxlSeconds / best : 0;
}
BENCHMARK(BM_LoadTranslationData)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One missing string: its box and the save of the whole workbook with one more row.
void BM_AppendMissingId(benchmark::State& state)
{
    Workbook& wb = Shared();
    ScopedMessageSink scope(QuietSink());
    MultiLanguageMgr* mgr = FreshManager();
    mgr->LoadTranslationData(wb.path, LANG_GERMAN);
    int id = 500000;
    for (auto _ : state)
        benchmark::DoNotOptimize(mgr->TranslateString(id++));
    MultiLanguageMgr::DeleteInstance();
}
BENCHMARK(BM_AppendMissingId)->Unit(benchmark::kMillisecond);

} // namespace
