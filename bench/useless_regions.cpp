// The merged useless regions of a round sheet (radius 1000: about 1,000 border vertices at
// the arc tolerance) with 200 instances of a 200-vertex outline (radius 20, 5 apart in a grid
// of 15 x 14 about the centre). Measured at distance 2 (the gaps stay: 200 pieces) and 10 (all
// run together: one piece), the regions computed inside the loop.
//
// Anchor: the same enlarged polygons (distance 10) united by one MergePolygon without grouping.
// Measured (the shared 8-core host under load 12; Release / Debug with sanitizers), budget 1 s:
//   distance 2: 339 / 9100 ms   distance 10: 190 / 5100 ms   anchor: 123 / 4500 ms
// Most of it goes to enlarging the polygons, chaining the outlines into loops and the
// border's inclusion test; the box prefilter of the grouping took the distance-2 case in the
// Debug build from 23 s to 9 s.
#include "sheet/SheetProcessor.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "geometrybase/Arc2D.h"
#include "utility/MathEx.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/PolygonProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibWriter.h"
#include "materiallib/PolygonMaterial.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "testsupport/TempInstallation.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct Fixture {
    TempInstallation install;
    SheetFixture layout;
    SheetPtr sheet = boost::make_shared<Sheet>();

    Fixture()
    {
        QvFolderHelper::SetProductPath(install.Root());
        DataBaseMgr* const mgr = DataBaseMgr::GetInstance();
        if (!mgr->InitDB().empty())
            throw std::runtime_error("the installation's databases do not open");
        const boost::shared_ptr<DBConnect> matLib = mgr->GetMatLibDBConnect();
        const IMaterialSizePtr dfl = MatLibLoader::LoadMatSize(matLib, MatLibLoader::GetDflMatSize(matLib));
        auto size = boost::make_shared<PolygonMaterial>(dfl->GetParentID(), "round", 0, 2000, 2000, 1, 1);
        auto outline = boost::make_shared<LineArc2DList>();
        outline->push_back(boost::make_shared<Arc2D>(Point2D(1000, 1000), 1000, 0.0, 2 * MathEx::PI));
        size->SetOuterLoop(outline);
        if (!MatLibWriter::SaveMatSize(matLib, size, 1, 1))
            throw std::runtime_error("the size cannot be stored");

        const PartPtr round = SheetFixture::BuildPart("round", {PointLoop(RoundPoints(200, 20, Point2D(20, 20)))});
        for (int i = 0; i < 200; ++i)
            layout.Place(round, Point2D(662.5 + 45.0 * (i % 15), 685.0 + 45.0 * (i / 15)));
        sheet->SetMatSizeID(size->GetID());
        sheet->SetPartPmts(layout.Placements());
        sheet->SetPartInsts(layout.Instances(1));
        if (SheetProcessor::CalcUselessRegionsA(sheet).size() != 200)
            throw std::runtime_error("not 200 regions");
    }
    ~Fixture()
    {
        DataBaseMgr::GetInstance()->CloseDB();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void MergedUselessRegion(benchmark::State& state)
{
    Fixture& f = Shared();
    const double distance = static_cast<double>(state.range(0));
    size_t pieces = 0;
    for (auto _ : state) {
        pieces = SheetProcessor::MergedUselessRegion(f.sheet, distance).size();
        benchmark::DoNotOptimize(pieces);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(MergedUselessRegion)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

void AnchorOneMerge(benchmark::State& state)
{
    Fixture& f = Shared();
    const SheetProcessor::Regions regions = SheetProcessor::CalcUselessRegionsA(f.sheet);
    for (auto _ : state) {
        auto polygons = boost::make_shared<Poly2DList>();
        for (const auto& region : regions) {
            auto polygon = PolygonBuilder::BuildPolyFromLineArc(region, POLY_FROM_ARC_TANGENT, SheetProcessor::ArcTolerance, 1);
            PolygonProcessor::EnlargePolygon(polygon, 10, SheetProcessor::ArcTolerance, SheetProcessor::MergeTolerance);
            polygons->push_back(polygon);
        }
        benchmark::DoNotOptimize(PolygonProcessor::MergePolygon(polygons, SheetProcessor::MergeTolerance, 1));
    }
}
BENCHMARK(AnchorOneMerge)->Unit(benchmark::kMillisecond);

} // namespace
