// Loading the material library: the whole library of 50 materials x 5 thicknesses x 20 sizes,
// a fifth of them polygon sizes of 100 elements and 3 regions, and one such polygon size alone
// (the sheet's most frequent call). Anchor: the same SELECTs stepped through prepared
// statements of the C API, reading every column, without building objects. Nothing is
// cached: each load reads afresh.
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/SQLiteConnect.h"
#include "dbwrapper/SqlText.h"
#include "geometrybase/Line2D.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibWriter.h"
#include "materiallib/PolygonMaterial.h"
#include "materiallib/RectMaterial.h"

#include <sqlcipher/sqlite3.h>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Quorvant;

namespace {

// Together these give 50 x 5 x 20 = 5,000 sizes, of which 1,000 are polygons. With 100 outer lines
// and 3 regions of 8 lines, each polygon holds 124 lines, 124,000 in all.
constexpr int kMaterials = 50;
constexpr int kThicknesses = 5;
constexpr int kSizes = 20;
constexpr int kElements = 100;
constexpr int kRegions = 3;

// A closed polygon of n lines around (x, y).
LineArc2DListPtr Ring(double x, double y, double r, int n)
{
    auto loop = boost::make_shared<LineArc2DList>();
    for (int i = 0; i < n; ++i) {
        // A line's end angle is computed as the next line's start angle is, so neighbours meet
        // exactly. The last line ends at a full turn and meets the first at angle 0 within
        // rounding.
        const double a = 2 * M_PI * i / n, b = 2 * M_PI * (i + 1) / n;
        loop->push_back(boost::make_shared<Line2D>(Point2D(x + r * std::cos(a), y + r * std::sin(a)),
                                                   Point2D(x + r * std::cos(b), y + r * std::sin(b))));
    }
    return loop;
}

// Builds the whole library on disk once and keeps two connections to it: conn for the loader under
// test and raw for the plain SQLite anchors.
struct Library {
    std::filesystem::path root;
    boost::shared_ptr<SQLiteConnect> conn = boost::make_shared<SQLiteConnect>();
    sqlite3* raw = nullptr;
    int64_t polygonId = -1;

    Library()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvbench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        root = pattern;
        std::filesystem::create_directories(root / "Journal");
        QvFolderHelper::SetProductPath(root);
        const std::string file = (root / "MaterialLib.db").string();
        conn->ConnectDB(file, SQLiteConnect::OpenMode::Create);
        std::ifstream schema(std::filesystem::path(QV_BENCH_SOURCE_DIR) / "dbtemplates" / "MaterialLibTemplate.sql");
        std::stringstream text;
        text << schema.rdbuf();
        conn->ExecuteModify(text.str(), 1);
        // One transaction spans all 50 saves, so they reach the file with a single commit instead
        // of many.
        conn->BeginTransaction();
        for (int m = 0; m < kMaterials; ++m) {
            auto material = boost::make_shared<Material>();
            material->SetName("material " + std::to_string(m));
            for (int t = 0; t < kThicknesses; ++t) {
                auto thickness = boost::make_shared<MaterialThickness>();
                // Parent ids are read from the objects before anything is saved; sizes are linked
                // to their thickness in the same way below.
                thickness->SetParentID(material->GetID());
                thickness->SetThickness(t + 1);
                for (int s = 0; s < kSizes; ++s) {
                    IMaterialSizePtr size;
                    // True for s = 0, 5, 10 and 15, which makes 4 of the 20 sizes polygons.
                    if (s % 5 == 0) {
                        auto polygon = boost::make_shared<PolygonMaterial>();
                        polygon->SetOuterLoop(Ring(500, 500, 500, kElements));
                        for (int r = 0; r < kRegions; ++r)
                            polygon->AddUselessRegion(Ring(250 + 250 * r, 500, 50, 8));
                        // The outer ring runs from 0 to 1000 in both directions, and width and
                        // height are set to match by hand. Change them with the radius.
                        polygon->SetWidth(1000);
                        polygon->SetHeight(1000);
                        size = polygon;
                        // Overwritten for each polygon, so it ends as the id of size 15 in the
                        // last thickness of the last material. The single-size benchmarks look
                        // that one up.
                        polygonId = polygon->GetID();
                    } else {
                        auto rect = boost::make_shared<RectMaterial>();
                        rect->SetWidth(3000);
                        rect->SetHeight(1500);
                        size = rect;
                    }
                    size->SetParentID(thickness->GetID());
                    thickness->GetMatSizeList()->push_back(size);
                }
                material->GetMatThickList()->push_back(thickness);
            }
            if (!MatLibWriter::SaveMat(conn, material, 1, 1, 0))
                throw std::runtime_error("save failed");
        }
        // The commit comes before the second connection is used, as that one sees only committed
        // rows.
        conn->CommitTransaction();
        if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the library");
    }
};

// Built on the first call, which each benchmark makes ahead of its timed loop, and then shared by
// all four.
Library& Data()
{
    static Library* data = new Library;
    return *data;
}

// Every row of the statement stepped, every column read as its stored kind.
size_t Step(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    // The statement is prepared and finalized on each call, so the anchor times include compiling
    // the SQL.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    size_t values = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int n = sqlite3_column_count(stmt);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            // Adding the result of a comparison makes the sum depend on each value, so the read
            // cannot be dropped. A row of 7, 0.0 and 'ab' adds 1 + 0 + 1 = 2; the total is no row
            // count.
            case SQLITE_INTEGER: values += sqlite3_column_int64(stmt, c) != 0; break;
            case SQLITE_FLOAT: values += sqlite3_column_double(stmt, c) != 0.0; break;
            // Takes text, blobs and nulls; a null has 0 bytes and adds nothing.
            default: values += sqlite3_column_bytes(stmt, c) > 0; break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return values;
}

void LoadAllMat(benchmark::State& state)
{
    Library& data = Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(MatLibLoader::LoadAllMat(data.conn, 0));
}
BENCHMARK(LoadAllMat)->Unit(benchmark::kMillisecond);

void LoadAllMatAnchor(benchmark::State& state)
{
    Library& data = Data();
    for (auto _ : state) {
        size_t n = 0;
        // Order by 2 and order by 3 name result columns by position. As the queries select *,
        // moving a column in the schema changes the sort.
        for (const char* sql : {"select * from matLib_matThickInfo;", "select * from matLib_matSizeInfo;",
                                "select * from matLib_outerLoop order by 2;",
                                "select * from matLib_uselessRegion order by 3;", "select * from matLib_matInfo;"})
            n += Step(data.raw, sql);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(LoadAllMatAnchor)->Unit(benchmark::kMillisecond);

// Loads the polygon chosen by polygonId, so each pass covers the size with its outer loop and
// regions, not a plain rectangle.
void LoadMatSize(benchmark::State& state)
{
    Library& data = Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(MatLibLoader::LoadMatSize(data.conn, data.polygonId));
}
BENCHMARK(LoadMatSize)->Unit(benchmark::kMicrosecond);

void LoadMatSizeAnchor(benchmark::State& state)
{
    Library& data = Data();
    // The id is turned into text once, outside the timing, but joining the three SQL strings is
    // repeated and measured on each pass.
    const std::string id = SqlText::Id(data.polygonId);
    for (auto _ : state) {
        // One query fetches the size by its own id; the next two fetch its outline and regions by
        // matSizeID.
        size_t n = Step(data.raw, "select * from matLib_matSizeInfo where id = " + id + ";");
        n += Step(data.raw, "select * from matLib_outerLoop where matSizeID = " + id + " order by 2;");
        n += Step(data.raw, "select * from matLib_uselessRegion where matSizeID = " + id + " order by 3;");
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(LoadMatSizeAnchor)->Unit(benchmark::kMicrosecond);

} // namespace
