// Polygon sheet sizes from drawings on the material library page: 20 drawings of one closed
// contour of 2,000 lines each, imported under a thickness of the seeded library of a
// temporary installation. Anchor: reading the same drawings and chaining their loops alone,
// so that the writes and the tree's part show as the difference.
#include "views/tests/KbViewsFixture.h"

#include "dxfdwg/DxfDwgConvertor.h"
#include "geometrybase/GeomLoopMgr.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibNodeType.h"
#include "testsupport/TempDir.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <benchmark/benchmark.h>

#include <cmath>

namespace Quorvant::Testing {
namespace {

// Serves both as the number of files written and as the factor in the items count, so the reported
// rate is drawings per second.
constexpr int Drawings = 20;
constexpr int Curves = 2000;

// Writes one closed outline as separate LINE entities, each starting where the previous one ended,
// so a reader has to chain them into a loop.
void WriteContour(const std::filesystem::path& file, int index)
{
    DL_Dxf dxf;
    DL_WriterA* dw = dxf.out(file.c_str(), DL_Codes::AC1009);
    dxf.writeHeader(*dw);
    dw->sectionEnd();
    dw->sectionEntities();
    const DL_Attributes attrib("0", 256, -1, "BYLAYER", 1.0);
    // The radius grows from 500 to 690 over the 20 drawings, so no two outlines are equal. The
    // wave adds or takes 5 percent: 475 to 525 for index 0.
    const double radius = 500.0 + 10.0 * index;
    auto at = [&](int i) {
        const double a = 2.0 * M_PI * i / Curves;
        // A wavy rim, so that the contour is no rectangle.
        const double r = radius * (1.0 + 0.05 * std::sin(7.0 * a));
        return std::pair{r * std::cos(a), r * std::sin(a)};
    };
    for (int i = 0; i < Curves; ++i) {
        const auto [x1, y1] = at(i);
        // The remainder sends the last line, i = 1999, back to at(0). Its end then equals the
        // first start exactly, where an angle of a full turn would leave a rounding gap.
        const auto [x2, y2] = at((i + 1) % Curves);
        dxf.writeLine(*dw, DL_LineData(x1, y1, 0, x2, y2, 0), attrib);
    }
    dw->sectionEnd();
    dw->dxfEOF();
    dw->close();
    delete dw;
}

// Members are built in the order declared, so sink exists before scope takes it, and all are ready
// when the constructor body runs.
struct Bed {
    Bed()
    {
        sink->SetEchoToStderr(false);
        QvFolderHelper::SetProductPath(install.Root());
        DataBaseMgr::GetInstance()->InitDB();
        for (int i = 0; i < Drawings; ++i) {
            files.push_back((dir.Path() / ("sheet" + std::to_string(i) + ".dxf")).string());
            WriteContour(files.back(), i);
        }
    }
    ~Bed()
    {
        // The database is closed in the body, while the temporary installation still exists; the
        // members are destroyed only afterwards.
        DataBaseMgr::GetInstance()->CloseDB();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }
    TempInstallation install;
    TempDir dir;
    std::vector<std::string> files;
    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scope{sink};
};

// One bed serves both benchmarks and is not rebuilt between runs, so what an import stores is
// still there for the next one.
Bed& TheBed()
{
    static Bed bed;
    return bed;
}

void BM_ImportPolygonSizes(benchmark::State& state)
{
    Bed& bed = TheBed();
    MemoryTree tree;
    RecordingHost host;
    HeldMatPages pages;
    ScriptedMatDialogs dialogs;
    MatLibController controller(tree, host, pages, dialogs, false);
    tree.InitMaterials(controller.LoadLibTree());
    const auto conn = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
    const int64_t thickness = MatLibLoader::GetMatThickID(conn, MatLibLoader::GetDflMatSize(conn));
    // The import works under the selected thickness, so the tree must be filled and this node
    // selected before the command is sent.
    tree.SelectItem(tree.Find(MATLIB_NODE_THICKNESS, thickness));
    dialogs.drawings = bed.files;
    for (auto _ : state)
        controller.OnCommand(MatLibController::CmdImportSizes);
    // The recording host collects message boxes instead of showing them. Any box fails the
    // benchmark with the text of the first.
    if (!host.boxes.empty())
        state.SkipWithError(host.boxes.front().text.c_str());
    state.SetItemsProcessed(state.iterations() * Drawings);
}
BENCHMARK(BM_ImportPolygonSizes)->Unit(benchmark::kMillisecond);

// Reads and chains the same files with no controller, tree or database, so it can be subtracted
// from the import time.
void BM_ReadAndChainOnly(benchmark::State& state)
{
    Bed& bed = TheBed();
    for (auto _ : state)
        for (const std::string& file : bed.files) {
            const DxfDataPtr drawing = DxfDwgConvertor::ExtractPatList(file, DxfDwgConvertor::KindDxf);
            benchmark::DoNotOptimize(GeomLoopMgr::BuildGeomLoop(drawing->Calculate2DLineArcs(), 0.0));
        }
    state.SetItemsProcessed(state.iterations() * Drawings);
}
BENCHMARK(BM_ReadAndChainOnly)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quorvant::Testing
