// Saving and loading the cut features of a CAM data set of 5,000 circle loops (tool with a
// condition, start cut with two leads, two micro-joints each) in one transaction of a part
// file, against the anchor of reading the same rows back with one select per table.
#include "BenchPartFolder.h"

#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/PatternLoopCutFeatureLoader.h"
#include "cutfeature/PatternLoopCutFeatureWriter.h"
#include "cutfeature/tests/support/CutLoopFactory.h"
#include "dbwrapper/DBTransaction.h"

#include <benchmark/benchmark.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kLoops = 5000;
// Save and Load must use the same id, since it is the key under which the features are stored and
// found again.
constexpr int64_t kCamData = 1;

// Holds the part folder with its connection, the loops and the features built on them. The loops
// are kept in a list of their own because loading takes them as input, next to the connection and
// the id.
struct Fixture {
    BenchPartFolder folder;
    CutLoopFactory factory;
    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
    PatternLoopCutFeatureListPtr features = boost::make_shared<PatternLoopCutFeatureList>();

    Fixture()
    {
        for (int i = 0; i < kLoops; ++i) {
            IPatternLoopPtr const loop = factory.Circle(Point2D(20.0 * (i % 100), 20.0 * (i / 100)), 5);
            loops->push_back(loop);
            auto feature = boost::make_shared<PatternLoopCutFeature>(loop);
            feature->GetLoopTool()->SetToolName("T1");
            feature->GetLoopTool()->GetCondNodeList()->push_back(boost::make_shared<ConditionNode>(1, "on"));
            // The start cut and both joints refer to the circle by this pattern id, not by a
            // pointer, so it has to be taken from the loop the feature was made for.
            int64_t const pattern = CutLoopFactory::PatternIdOf(loop, 0);
            PatternLoopStartCutPtr const cut = feature->GetLoopStartCutData();
            cut->SetLoopStartCutPt(boost::make_shared<GeometryStartCutPt>(pattern, PatternPosition(0, 0.5), 0.0, 1));
            cut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 2.0, 90.0));
            cut->SetLeadOut(boost::make_shared<LeadInOutArc>(LEAD_TYPE_OUT, 1.0, 45.0));
            // The joints lie a quarter of the pattern to either side of the start cut at 0.5, so
            // no two features share a position.
            for (double at : {0.25, 0.75})
                feature->GetLoopMicroJoint()->GetMicroJointList()->push_back(
                    boost::make_shared<MicroJoint>(pattern, PatternPosition(0, at), 0.5));
            features->push_back(feature);
        }
    }
    // One transaction spans all 5,000 features. When the writer reports failure, the exception
    // leaves before Commit is reached, and the benchmark stops instead of timing a failed save.
    void Save()
    {
        DBTransaction transaction(folder.Conn());
        if (!PatternLoopCutFeatureWriter::SaveLoopFeature(folder.Conn(), kCamData, features))
            throw std::runtime_error("save failed");
        transaction.Commit();
    }
};

// Built on first use and shared by the three benchmarks, so they work on one connection and one
// set of rows. Each calls it ahead of its timed loop, which keeps the building out of the figures.
Fixture& Data()
{
    static Fixture* data = new Fixture;
    return *data;
}

// Every pass writes the same features under the same id, so after the first save the passes run on
// tables that already hold data.
void Save(benchmark::State& state)
{
    Fixture& data = Data();
    for (auto _ : state)
        data.Save();
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond);

void Load(benchmark::State& state)
{
    Fixture& data = Data();
    // Saving first, untimed, lets this benchmark run alone, for example under a name filter,
    // without relying on Save having run before it.
    data.Save();
    for (auto _ : state)
        benchmark::DoNotOptimize(PatternLoopCutFeatureLoader::LoadLoopFeatures(data.folder.Conn(), kCamData, data.loops));
}
BENCHMARK(Load)->Unit(benchmark::kMillisecond);

// Anchor: every stored row read back, one select per table.
void SelectPerTable(benchmark::State& state)
{
    Fixture& data = Data();
    data.Save();
    DBConnect& conn = *data.folder.Conn();
    for (auto _ : state) {
        // Rows are only stepped over and counted; no column is read and no object is built, which
        // is what keeps this below the work of a real load.
        size_t rows = 0;
        for (const char* table : {"cutfeature_loopFeatureData", "cutfeature_loopToolData", "cutfeature_loopConditionInfo",
                                  "cutfeature_loopSECutData", "cutfeature_leadInOutData", "cutfeature_loopBMJData",
                                  "cutfeature_bmjData", "cutfeature_loopCornerData", "cutfeature_cornerData"}) {
            int const h = conn.ExecuteQuery(std::string("select * from ") + table + ";");
            while (conn.GetNextRecord(h))
                ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(SelectPerTable)->Unit(benchmark::kMillisecond);

} // namespace
