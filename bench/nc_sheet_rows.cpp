// NC rows per minute of the sample driver on a real sheet: 500 plates with two round holes
// and a rectangular one, sequenced automatically over the seeded library of a copy of the
// default installation, its path made as the simulation runs it; the generator is made, run
// and destroyed per iteration, as the sheet's NC task does. Built with the test tree (the
// sheet comes from the tests' fixtures).
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "expertlib/ParamConfigLoader.h"
#include "postprocessor/NCGenerator.h"
#include "postprocessor/tests/support/SheetNCInput.h"
#include "testsupport/TempInstallation.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

namespace {

using namespace Quorvant;
using namespace Quorvant::Testing;

struct Run {
    Run()
    {
        QvFolderHelper::SetProductPath(install.Root());
        DataBaseMgr::GetInstance()->InitDB();
        layout.PlaceGrid(SeqPart::Plate, Point2D(50, 50), 20, 25, 115, 70);
        input = SheetNCInput::Make(
            layout, ParamConfigLoader::LoadDflParamConfig(DataBaseMgr::GetInstance()->GetExpLibDBConnect())->GetParamConfigID());
        if (!input.fault.empty())
            throw std::runtime_error(input.fault);
    }
    ~Run()
    {
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }
    TempInstallation install;
    SeqSheetFixture layout;
    SheetNCInput input;
};

void BM_SampleDriverRowsPerMinute(benchmark::State& state)
{
    static Run run;
    double rows = 0, seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        NCGenerator generator(run.input.parts, run.input.sheet, run.input.config, run.input.machine);
        std::shared_ptr<NCCodeData> code = generator.GenerateNC(run.input.path);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (!code->IsComplete())
            state.SkipWithError("the sample driver reported an error");
        rows += static_cast<double>(code->GetNCRowList()->size());
        seconds += spent.count();
    }
    state.counters["cut_nodes"] = static_cast<double>(run.input.path->size());
    state.counters["rows"] = rows / static_cast<double>(state.iterations());
    state.counters["rows_per_minute"] = rows / seconds * 60.0;
}

BENCHMARK(BM_SampleDriverRowsPerMinute)->Unit(benchmark::kMillisecond);

} // namespace
