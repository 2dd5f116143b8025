// A part of 2,000 loops (1,999 pentagon holes in a square plate) with features on every loop
// written to and read from a part file in one transaction by the part writer and loader,
// against the anchor of the geometry and cut-feature writers and loaders alone on the same
// rows: the part's own rows and calls should add under 10 % to them.
#include "BenchPartFolder.h"

#include "cutfeature/PatternLoopCutFeatureLoader.h"
#include "cutfeature/PatternLoopCutFeatureWriter.h"
#include "cutfeature/tests/support/CutRules.h"
#include "dbwrapper/DBTransaction.h"
#include "geometryfeature/PatternLoader.h"
#include "geometryfeature/PatternLoopLoader.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PatternLoopWriter.h"
#include "geometryfeature/PatternWriter.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "part/PartBuilder.h"
#include "part/PartLoader.h"
#include "part/PartWriter.h"
#include "utility/HeadlessMessageSink.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The plate makes the 2,000th loop.
constexpr int kHoles = 1999;

// Members are initialised in the order they are declared, so sink has to stay above scoped, which
// is built from it. The constructor builds the part and saves it once, so a load benchmark finds
// rows even when it is run alone.
struct Fixture {
    BenchPartFolder folder;
    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped{sink};
    PartPtr part;

    Fixture()
    {
        // Echo goes off before the part is built, so messages raised while building or saving stay
        // off stderr.
        sink->SetEchoToStderr(false);
        auto loops = boost::make_shared<PatternLoopList>();
        loops->push_back(SquareLoop(Point2D(-10, -10), 1020));
        for (int i = 0; i < kHoles; ++i)
            loops->push_back(PointLoop(RoundPoints(5, 4, Point2D(10.0 * (i % 100), 10.0 * (i / 100)))));
        PatternLoopProcessor::UpdateCacheEx(loops);
        loops->UpdateBoundaryLoop();
        ParamConfigPtr const config = CutRules::Config();
        part = PartBuilder::BuildPart("Bench", boost::make_shared<PartCadData>(loops->GetPatList(), loops),
                                      config.get(), 0);
        // The loads read what one save left.
        DBTransaction transaction(Conn());
        // The || stops at the first save that fails, and the throw then leaves before Commit is
        // reached.
        if (!PartWriter::SaveCadData(Conn(), part->GetCadData(), 0) || !PartWriter::SaveCamData(Conn(), Set(), 0))
            throw std::runtime_error("the part could not be written");
        transaction.Commit();
    }
    boost::shared_ptr<DBConnect> Conn() const { return folder.Conn(); }
    // Usable only after part has been assigned, and only while its list holds at least one set,
    // since front() on an empty list is undefined.
    PartCamDataPtr Set() const { return part->GetCamDataList()->front(); }
};

Fixture& Data()
{
    // Created on first use and never deleted, so its destructor does not run: the quiet sink stays
    // in place to the end of the process, and all four benchmarks share one part and one file.
    static Fixture* data = new Fixture;
    return *data;
}

// Turns a false result into an exception that leaves the benchmark loop, so a write that failed
// cannot be timed as a fast one.
void Require(bool done)
{
    if (!done)
        throw std::runtime_error("the part could not be written");
}

// Every pass writes the same part with the same ids, so the rows of the pass before have to go
// first. It opens no transaction of its own: the caller's covers the deletes and the inserts with
// a single commit. Both write benchmarks call it, so the deletes weigh equally on each side.
void ClearRows(Fixture& data)
{
    Require(PartWriter::DeleteCadData(data.Conn(), 0));
    Require(PartWriter::DeleteCamData(data.Conn(), data.Set()->GetID(), 0));
    Require(PartWriter::DeleteExtProp(data.Conn(), 0));
}

void PartWrite(benchmark::State& state)
{
    Fixture& data = Data();
    for (auto _ : state) {
        DBTransaction transaction(data.Conn());
        ClearRows(data);
        Require(PartWriter::SaveExtProp(data.Conn(), data.part->GetExtPropValList(), 0));
        Require(PartWriter::SaveCadData(data.Conn(), data.part->GetCadData(), 0));
        Require(PartWriter::SaveCamData(data.Conn(), data.Set(), 0));
        transaction.Commit();
    }
}
BENCHMARK(PartWrite)->Unit(benchmark::kMillisecond);

void AnchorWrite(benchmark::State& state)
{
    Fixture& data = Data();
    for (auto _ : state) {
        DBTransaction transaction(data.Conn());
        ClearRows(data);
        // The same pattern, loop and feature objects as in PartWrite, handed straight to their
        // writers; the time PartWrite takes beyond this is the part's own share.
        data.part->GetCadData()->GetPatternList()->Accept(boost::make_shared<PatternWriter>(data.Conn()));
        PatternLoopWriter::SavePatLoop(data.Conn(), data.part->GetCadData()->GetPatternLoopList(), 0);
        Require(PatternLoopCutFeatureWriter::SaveLoopFeature(data.Conn(), data.Set()->GetID(),
                                                             data.Set()->GetLoopFeatureList()));
        transaction.Commit();
    }
}
BENCHMARK(AnchorWrite)->Unit(benchmark::kMillisecond);

void PartLoad(benchmark::State& state)
{
    Fixture& data = Data();
    for (auto _ : state) {
        // The geometry comes first because the cut data is loaded against it. What a pass loads is
        // also freed within the timed loop, here as in AnchorLoad.
        PartCadDataPtr const cad = PartLoader::LoadPartCadData(data.Conn(), 1);
        benchmark::DoNotOptimize(PartLoader::LoadPartCamDataList(data.Conn(), cad, 0));
        benchmark::DoNotOptimize(PartLoader::LoadExtPropVals(data.Conn()));
        benchmark::DoNotOptimize(PartLoader::LoadPreviewData(data.Conn()));
    }
}
BENCHMARK(PartLoad)->Unit(benchmark::kMillisecond);

void AnchorLoad(benchmark::State& state)
{
    Fixture& data = Data();
    for (auto _ : state) {
        // New lists for each pass, since the loaders fill the list they are given. The order is
        // fixed by the arguments: loops need the loaded patterns, and features need the loaded
        // loops.
        auto patterns = boost::make_shared<PatternList>();
        PatternLoader::LoadPatternList(data.Conn(), patterns);
        auto loops = boost::make_shared<PatternLoopList>();
        PatternLoopLoader::LoadPatLoops(data.Conn(), patterns, loops);
        benchmark::DoNotOptimize(PatternLoopCutFeatureLoader::LoadLoopFeatures(data.Conn(), data.Set()->GetID(), loops));
    }
}
BENCHMARK(AnchorLoad)->Unit(benchmark::kMillisecond);

} // namespace
