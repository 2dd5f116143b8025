// Reading drawings: the fixture drawings through the reader and the whole part pipeline, the
// errors a user sees, numbers under another locale, and what the reader makes of polylines,
// extrusions, blocks and splines.
#include "BoundedRun.h"

#include "dxfdwg/DxfDwgConvertor.h"
#include "dxfdwg/DxfExpansionCount.h"
#include "dxfdwg/DxfGeometryEmitter.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/LoopTopItem.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPattern.h"
#include "options/OptionDefaults.h"
#include "options/QVOptionInfo.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestPaths.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/MathEx.h"
#include "utility/ResourceModule.h"
#include "utility/TextById.h"

#include <gtest/gtest.h>

#include <boost/geometry.hpp>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Quorvant;

namespace {

std::string Fixture(char const* name)
{
    return Testing::FixturePath(std::filesystem::path("dxf") / name).string();
}

DxfDataPtr Read(std::string const& path)
{
    DxfReadError error;
    DxfDataPtr data = DxfDwgConvertor::ExtractPatList(path, DxfDwgConvertor::KindDxf, error);
    EXPECT_TRUE(data) << error.Message();
    return data;
}

boost::shared_ptr<PartCadData> Import(DxfData const& d, int recognise, QVOptionInfoPtr options = {})
{
    ScopedOptionInfo scope(options ? options : boost::make_shared<QVOptionInfo>());
    return PatternLoopBuilder::BuildPartCadData(d.GetPatterns(), d.GetPolylines(), recognise, recognise);
}

// The kinds of the loops' patterns in list order ("202 206 ..."), the boundary loop marked
// with a star.
std::string Kinds(PartCadData const& part)
{
    std::string out;
    for (IPatternLoopPtr const& loop : *part.GetPatternLoopList()) {
        if (!out.empty())
            out += ' ';
        if (loop->GetLoopType() == LOOP_POLYGON)
            out += "poly";
        else
            out += std::to_string(loop->GetPatByNodeIdx(0)->GetPatternType());
        if (loop->IsBoundaryLoop())
            out += '*';
    }
    return out;
}

// The area a closed loop encloses, its arcs as fine chords.
double LoopArea(IPatternLoopPtr const& loop)
{
    PatternLoopProcessor::UpdateCacheEx(loop);
    return std::fabs(
        PolygonBuilder::BuildPolyFromLineArc(loop->GetCacheData()->GetLoopLineArc2Ds(), POLY_FROM_ARC_CHORD, 1e-6, 0)
            ->GetArea());
}

std::string WriteDxf(Testing::TempDir const& dir, char const* name, std::string const& entities,
                     std::string const& blocks = {})
{
    std::string const path = (dir.Path() / name).string();
    std::ofstream out(path);
    if (!blocks.empty())
        out << "0\nSECTION\n2\nBLOCKS\n" << blocks << "0\nENDSEC\n";
    out << "0\nSECTION\n2\nENTITIES\n" << entities << "0\nENDSEC\n0\nEOF\n";
    return path;
}

} // namespace

TEST(DxfImport, FixtureDrawingsBecomeTheirLoopsShapesAndArrays)
{
    struct Row {
        char const* file;
        int recognise;
        std::string kinds;
        std::function<void(PartCadData const&)> check;
    } const rows[] = {
        {"square-lines.dxf", 1, "202*", {}},
        {"square-lines.dxf", 0, "poly*", {}},
        {"plate-holes.dxf", 1, "202* 206 300 205 208 209 209", {}},
        {"bolt-circle.dxf", 1, "302",
         [](PartCadData const& part) {
             auto array = boost::dynamic_pointer_cast<CircleArrayPattern>(
                 part.GetPatternLoopList()->front()->GetPatByNodeIdx(0));
             ASSERT_TRUE(array);
             EXPECT_EQ(array->GetRepeatNum(), 5);
             EXPECT_NEAR(MathEx::GetUnsignedAng(array->GetStartAngle(), 1e-9),
                         MathEx::GetUnsignedAng(-54 * MathEx::PI / 180, 1e-9), 1e-6);
         }},
        {"hole-grid.dxf", 1, "303", {}},
        {"ellipse-poly.dxf", 1, "210*",
         [](PartCadData const& part) {
             auto e = boost::dynamic_pointer_cast<EllipsePattern>(part.GetPatternList()->front());
             ASSERT_TRUE(e);
             EXPECT_EQ(e->GetSegCount(), 36);
             EXPECT_NEAR(e->GetLength(), 40, 1e-6);
         }},
        {"ellipse-even.dxf", 1, "poly*", {}},
        {"bulge-rounded.dxf", 1, "206*", {}},
        {"doubled-back.dxf", 1, "poly",
         [](PartCadData const& part) { EXPECT_EQ(part.GetPatternLoopList()->front()->GetLoopNodes()->size(), 1u); }},
        {"nest.dxf", 1, "202* 202 202",
         [](PartCadData const& part) {
             LoopTopItemListPtr const tree = PatternLoopProcessor::CalcLoopTopStruct(*part.GetPatternLoopList());
             ASSERT_EQ(tree->size(), 1u);
             ASSERT_EQ(tree->front()->GetSubItemList()->size(), 1u);
             EXPECT_EQ(tree->front()->GetSubItemList()->front()->GetSubItemList()->size(), 1u);
             EXPECT_TRUE(PatternLoopProcessor::NeedToSeperate(*tree));
         }},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(std::string(row.file) + (row.recognise ? " recognised" : ""));
        DxfDataPtr const data = Read(Fixture(row.file));
        ASSERT_TRUE(data);
        boost::shared_ptr<PartCadData> const part = Import(*data, row.recognise);
        EXPECT_EQ(Kinds(*part), row.kinds);
        if (row.check)
            row.check(*part);
    }
}

// A hole circle and a square hole each drawn twice keep one loop each, whether the import
// merges them first or, past the merge limit, leaves them to the overlap tests; a square whose
// closing side the node filter drops is closed again, its last end on its first start (the
// side so moved is no longer square to the next: a polygon loop).
TEST(DxfImport, DuplicateShapesKeepOneLoopAndAReopenedLoopClosesAgain)
{
    for (unsigned const mergeLimit : {5000u, 0u}) {
        SCOPED_TRACE(mergeLimit);
        QVOptionInfoPtr options = boost::make_shared<QVOptionInfo>();
        options->GetImpExpConfig()->SetMergeLimit(mergeLimit);
        DxfDataPtr const fresh = Read(Fixture("duplicates.dxf"));
        ASSERT_TRUE(fresh);
        boost::shared_ptr<PartCadData> const part = Import(*fresh, 1, options);
        EXPECT_EQ(Kinds(*part), "204 poly 202 202*");
        IPatternLoopPtr const reopened = (*part->GetPatternLoopList())[1];
        EXPECT_EQ(reopened->GetLoopNodes()->size(), 4u);
        EXPECT_FALSE(reopened->IsOpenPath(1e-12));
    }
}

TEST(DxfImport, AMillimetreDrawingIsScaledIntoAnInchProduct)
{
    DxfDataPtr const data = Read(Fixture("mm-part.dxf"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetInsUnits(), 4);
    QVOptionInfoPtr options = boost::make_shared<QVOptionInfo>();
    options->GetProductParam()->SetLengthUnit(0);
    options->GetImpExpConfig()->SetImportUnit(1);
    boost::shared_ptr<PartCadData> const part = Import(*data, 1, options);
    Rect2D const box = part->GetPatternList()->GetRectBox();
    EXPECT_NEAR(box.GetXMax(), 100 * 0.03937007874015748, 1e-12);
    EXPECT_NEAR(box.GetYMax(), 50 * 0.03937007874015748, 1e-12);
    EXPECT_EQ(Read(Fixture("square-lines.dxf"))->GetInsUnits(), -1);
}

TEST(DxfImport, UnreadableDrawingsGiveAnErrorNamingTheFile)
{
    Testing::TempDir dir;
    struct Row {
        std::string path;
        int kind;
        int error;
    } const rows[] = {
        {Fixture("truncated.dxf"), DxfDwgConvertor::KindDxf, DxfReadError::Damaged},
        {(dir.Path() / "missing.dxf").string(), DxfDwgConvertor::KindDxf, DxfReadError::CannotOpen},
        {dir.Path().string(), DxfDwgConvertor::KindDxf, DxfReadError::CannotOpen},
        {WriteDxf(dir, "part.dwg", ""), DxfDwgConvertor::KindDwg, DxfReadError::DwgNotSupported},
        {Fixture("square-lines.dxf"), 7, DxfReadError::CannotOpen},
        {Fixture("non-finite.dxf"), DxfDwgConvertor::KindDxf, DxfReadError::Damaged},
        // Only text, and an ellipse of no width: nothing is left to cut.
        {WriteDxf(dir, "text.dxf", "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\nhello\n"
                                   "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n0\n40\n0\n41\n0\n42\n1\n"),
         DxfDwgConvertor::KindDxf, DxfReadError::NoCuttingGeometry},
        {WriteDxf(dir, "empty.dxf", ""), DxfDwgConvertor::KindDxf, DxfReadError::NoCuttingGeometry},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.path);
        DxfReadError error;
        EXPECT_FALSE(DxfDwgConvertor::ExtractPatList(row.path, row.kind, error));
        EXPECT_EQ(error.GetTextId(), row.error);
        EXPECT_NE(error.Message().find(row.path), std::string::npos) << error.Message();
    }
    // A later good read clears the error.
    DxfReadError error(DxfReadError::Damaged, "x");
    EXPECT_TRUE(DxfDwgConvertor::ExtractPatList(Fixture("square-lines.dxf"), 0, error));
    EXPECT_EQ(error.GetTextId(), 0);
}

// The counts dxflib allocates at once, as it reads them (a 32-bit integer): announced twice,
// negative, or past what a 32-bit integer holds, they refuse the drawing before dxflib acts on
// them; the counts it only stores or compares leave the drawing as it is. Each drawing is read in a child process, so that a read that crashes (dxflib freeing
// its buffer twice) or asks for gigabytes fails the row instead of ending the test program.
TEST(DxfImport, CountsAnnouncedTwiceOrPastAnIntegerRefuseTheDrawing)
{
    Testing::TempDir dir;
    std::string const square = "10\n20\n20\n20\n10\n40\n20\n20\n10\n40\n20\n40\n10\n20\n20\n40\n";
    auto lw = [&](char const* name, std::string const& counts) {
        return WriteDxf(dir, name, "0\nLWPOLYLINE\n8\n0\n" + counts + "70\n1\n" + square);
    };
    std::string const spline = "0\nSPLINE\n8\n0\n70\n8\n71\n2\n72\n6\n73\n3\n74\n0\n"
                               "40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n";
    std::string const controls = "10\n0\n20\n0\n30\n0\n10\n5\n20\n10\n30\n0\n10\n10\n20\n0\n30\n0\n";
    enum { Read = 0, Damaged = 1, Other = 2 };
    std::string const line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n";
    struct Row {
        std::string path;
        int outcome;
    } const rows[] = {
        // A square hole announced as 4 vertices, then as -2147487648 (a failed allocation,
        // then dxflib frees its buffer twice) or -2784431648 (14 GB asked for).
        {Fixture("repeated-count.dxf"), Damaged},
        {Fixture("repeated-count-huge.dxf"), Damaged},
        {lw("twice.dxf", "90\n4\n90\n4\n"), Damaged},
        {lw("negative.dxf", "90\n-4\n"), Damaged},
        {lw("wraps.dxf", "90\n4294967300\n"), Damaged},
        {lw("beyond.dxf", "90\n99999999999999999999\n"), Damaged},
        {WriteDxf(dir, "knots-twice.dxf", spline + "72\n6\n" + controls), Damaged},
        {WriteDxf(dir, "controls-twice.dxf", spline + "73\n3\n" + controls), Damaged},
        {WriteDxf(dir, "fits-negative.dxf", spline + "74\n-2147483648\n" + controls), Damaged},
        {WriteDxf(dir, "leader-twice.dxf", "0\nLEADER\n8\n0\n76\n2\n76\n-3\n10\n0\n20\n0\n10\n1\n20\n1\n"
                                          "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n"),
         Damaged},
        // 40 vertices announced where the rest of the file holds at most 37 groups.
        {lw("past-the-end.dxf", "90\n40\n"), Damaged},
        // Counts dxflib reads without allocating by them (hatch loops, edges and spline edges,
        // an old-style polyline's mesh sizes, an object's numbers): the drawing is read, its
        // line kept, whatever they say.
        {WriteDxf(dir, "hatch.dxf", line + "0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n71\n0\n91\n-2147487648\n92\n2\n72\n0\n"
                                    "73\n1\n93\n-2784431648\n10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n97\n0\n"),
         Read},
        {WriteDxf(dir, "hatch-spline.dxf", line + "0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n93\n2\n"
                                           "72\n4\n94\n3\n73\n0\n74\n0\n95\n-2784431648\n96\n-2147487648\n40\n0\n"
                                           "10\n0\n20\n0\n10\n1\n20\n1\n97\n-5\n"),
         Read},
        {WriteDxf(dir, "mesh.dxf", line + "0\nPOLYLINE\n8\n0\n66\n1\n70\n0\n71\n-2784431648\n72\n-2147487648\n"
                                   "0\nVERTEX\n8\n0\n10\n0\n20\n0\n0\nVERTEX\n8\n0\n10\n1\n20\n1\n0\nSEQEND\n"),
         Read},
        {WriteDxf(dir, "mtext.dxf", line + "0\nMTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n71\n-2147487648\n3\nabc\n1\ndef\n"), Read},
        // The counts as they should be, two polylines each with its own, and a spline.
        {lw("once.dxf", "90\n4\n"), Read},
        {WriteDxf(dir, "two.dxf", "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n" + square +
                                      "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n" + square),
         Read},
        {WriteDxf(dir, "spline.dxf", spline + controls), Read},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.path);
        Testing::BoundedResult const run = Testing::RunBounded(
            [&] {
                DxfReadError error;
                DxfDataPtr const data = DxfDwgConvertor::ExtractPatList(row.path, DxfDwgConvertor::KindDxf, error);
                if (data && error.GetTextId() == 0)
                    return static_cast<int>(Read);
                std::string const message = error.Message();
                return !data && error.GetTextId() == DxfReadError::Damaged &&
                               message.find("incomplete or damaged") != std::string::npos &&
                               message.find(row.path) != std::string::npos
                           ? static_cast<int>(Damaged)
                           : static_cast<int>(Other);
            },
            std::chrono::seconds(30));
        ASSERT_TRUE(run.ended) << "no end within 30 s";
        EXPECT_EQ(run.code, row.outcome) << "after " << run.took.count() << " ms";
    }

    // Read here, again and again: each refusal leaves no file open behind it.
    auto openFiles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
    };
    auto const before = openFiles();
    for (int k = 0; k < 20; ++k)
        for (char const* name : {"repeated-count.dxf", "repeated-count-huge.dxf"}) {
            DxfReadError error;
            EXPECT_FALSE(DxfDwgConvertor::ExtractPatList(Fixture(name), DxfDwgConvertor::KindDxf, error));
            EXPECT_EQ(error.GetTextId(), DxfReadError::Damaged);
        }
    EXPECT_EQ(openFiles(), before);
}

// dxflib reads "nan" as 0 and "1e999" as the largest double: such a number anywhere in an
// entity makes the drawing damaged, while a number that only underflows reads as it is.
TEST(DxfImport, ANumberThatIsNotFiniteRefusesTheDrawing)
{
    Testing::TempDir dir;
    struct Row {
        char const* text;
        int error;
    } const rows[] = {
        {"nan", DxfReadError::Damaged},      {"-NaN", DxfReadError::Damaged},    {"inf", DxfReadError::Damaged},
        {"-Infinity", DxfReadError::Damaged}, {"1e999", DxfReadError::Damaged},  {"-1e999", DxfReadError::Damaged},
        {"1.#QNAN", DxfReadError::Damaged},  {"-1.#IND", DxfReadError::Damaged}, {"1e-999", 0},
        {" 7.5", 0},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.text);
        // In the model space and in a block.
        std::string const line = std::string("0\nLINE\n8\n0\n10\n0\n20\n0\n11\n") + row.text + "\n21\n5\n";
        for (std::string const& path :
             {WriteDxf(dir, "model.dxf", line),
              WriteDxf(dir, "block.dxf", "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n",
                       "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n" + line + "0\nENDBLK\n")}) {
            DxfReadError error;
            DxfDataPtr const data = DxfDwgConvertor::ExtractPatList(path, DxfDwgConvertor::KindDxf, error);
            EXPECT_EQ(error.GetTextId(), row.error) << path;
            EXPECT_EQ(!data, row.error != 0) << path;
        }
    }
    // Outside the entities a number does not matter: the header is not geometry.
    std::string const path = (dir.Path() / "header.dxf").string();
    std::ofstream(path) << "0\nSECTION\n2\nHEADER\n9\n$EXTMAX\n10\nnan\n20\n1e999\n0\nENDSEC\n"
                           "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDSEC\n0\nEOF\n";
    EXPECT_TRUE(Read(path));
}

// A whole turn stored rounded (the end parameter 6.28318530718 or 6.2831853071 instead of
// 2pi) is a whole ellipse: one closed loop of the full area, drawn as it is or through an
// insert that stretches it; a whole arc the same.
TEST(DxfImport, AWholeTurnStoredRoundedIsAWholeEllipseOrArc)
{
    DxfDataPtr const table = Read(Fixture("table-top.dxf"));
    ASSERT_TRUE(table);
    for (int const recognise : {1, 0}) {
        boost::shared_ptr<PartCadData> const part = Import(*table, recognise);
        ASSERT_EQ(part->GetPatternLoopList()->size(), 1u);
        EXPECT_NEAR(LoopArea(part->GetPatternLoopList()->front()), MathEx::PI * 600 * 400, 1e-4 * MathEx::PI * 600 * 400);
    }

    Testing::TempDir dir;
    for (char const* end : {"6.28318530718", "6.2831853071", "6.283185307179586", "7.28318530718"}) {
        SCOPED_TRACE(end);
        std::string const ellipse = std::string("0\nELLIPSE\n8\n0\n10\n0\n20\n0\n11\n0\n21\n20\n40\n0.5\n41\n") +
                                    (end[0] == '7' ? "1" : "0") + "\n42\n" + end + "\n";
        struct Way {
            std::string path;
            double stretch;
        } const ways[] = {
            {WriteDxf(dir, "e.dxf", ellipse), 1},
            {WriteDxf(dir, "i.dxf", "0\nINSERT\n8\n0\n2\nE\n10\n0\n20\n0\n41\n2\n42\n1\n",
                      "0\nBLOCK\n8\n0\n2\nE\n70\n0\n10\n0\n20\n0\n" + ellipse + "0\nENDBLK\n"),
             2},
        };
        for (Way const& way : ways) {
            DxfDataPtr const d = Read(way.path);
            ASSERT_TRUE(d);
            boost::shared_ptr<PartCadData> const part = Import(*d, 1);
            ASSERT_EQ(part->GetPatternLoopList()->size(), 1u) << way.stretch;
            EXPECT_NEAR(LoopArea(part->GetPatternLoopList()->front()), way.stretch * MathEx::PI * 200,
                        way.stretch * MathEx::PI * 200 * 1e-3);
        }
    }

    for (char const* end : {"360.0000000001", "359.99999999999", "720"}) {
        SCOPED_TRACE(end);
        DxfDataPtr const d =
            Read(WriteDxf(dir, "a.dxf", std::string("0\nARC\n8\n0\n10\n0\n20\n0\n40\n3\n50\n0\n51\n") + end + "\n"));
        ASSERT_TRUE(d);
        auto const arc = boost::dynamic_pointer_cast<ArcPattern>(d->GetPatterns()->front());
        ASSERT_TRUE(arc);
        EXPECT_DOUBLE_EQ(arc->GetMoveAngle(), 2 * MathEx::PI);
    }
}

// The reader's messages are string-table texts, so the translation workbook lists them and
// a translation reaches the user; the English fallback is the table's own text.
TEST(DxfImport, TheReadersMessagesAreTextsOfTheStringTable)
{
    ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load()) << ResourceModule::LastError();
    for (int const id : {DxfReadError::CannotOpen, DxfReadError::Damaged, DxfReadError::DwgNotSupported,
                         DxfReadError::NoCuttingGeometry}) {
        std::string text;
        ASSERT_TRUE(ResourceModule::LoadString(id, text)) << id;
        EXPECT_EQ(text, DxfReadError::English(id)) << id;
    }
    TextById::SetProvider([](int id) {
        return id == DxfReadError::Damaged ? std::string("Die Zeichnung %s ist beschädigt.") : std::string();
    });
    std::string const german = DxfReadError(DxfReadError::Damaged, "/tmp/a.dxf").Message();
    TextById::SetProvider({});
    EXPECT_EQ(german, "Die Zeichnung /tmp/a.dxf ist beschädigt.");
    EXPECT_EQ(DxfReadError(DxfReadError::Damaged, "/tmp/a.dxf").Message(),
              "The drawing /tmp/a.dxf is incomplete or damaged and cannot be read.");
}

TEST(DxfImport, NumbersReadTheSameUnderAGermanLocaleWhichStaysInForce)
{
    auto describe = [](DxfData const& d) {
        std::string out;
        char buf[128];
        boost::shared_ptr<LineArc2DList> const all = d.Calculate2DLineArcs();
        for (auto const& e : *all) {
            std::snprintf(buf, sizeof buf, "%d %.9f %.9f %.9f %.9f|", e->GetType(), e->GetStartPoint().X(),
                          e->GetStartPoint().Y(), e->GetEndPoint().X(), e->GetEndPoint().Y());
            out += buf;
        }
        return out;
    };
    std::string const plain = describe(*Read(Fixture("plate-holes.dxf")));
    std::string const saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8"));
    DxfDataPtr const german = Read(Fixture("plate-holes.dxf"));
    std::string const after = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(german);
    EXPECT_EQ(after, "de_DE.UTF-8");
    EXPECT_EQ(describe(*german), plain);
    EXPECT_EQ(german->GetPatterns()->size(), 29u);
    // Layer and colour come with every pattern, BYLAYER from the layer table.
    EXPECT_EQ(german->GetPatterns()->front()->GetLayerName(), "Outline");
    EXPECT_EQ(german->GetPatterns()->front()->GetColorIndex(), 1);
    EXPECT_EQ(german->GetPatterns()->back()->GetColorIndex(), 3);
}

TEST(DxfImport, PolylinesBulgesAndExtrusions)
{
    Testing::TempDir dir;
    // A closed polyline with a bulge of 1 (a half circle), a repeated vertex, and one point
    // only; an arc under extrusion (0, 0, -1) and a tilted one; text.
    std::string const path = WriteDxf(dir, "p.dxf",
                                       "0\nLWPOLYLINE\n8\n0\n62\n5\n90\n4\n70\n1\n"
                                       "10\n0\n20\n0\n10\n10\n20\n0\n42\n1\n10\n10\n20\n10\n10\n10\n20\n10\n"
                                       "0\nLWPOLYLINE\n8\n0\n90\n1\n70\n0\n10\n3\n20\n3\n"
                                       "0\nARC\n8\n0\n10\n5\n20\n0\n30\n0\n40\n2\n50\n0\n51\n90\n210\n0\n220\n0\n230\n-1\n"
                                       "0\nARC\n8\n0\n10\n5\n20\n0\n30\n0\n40\n2\n50\n0\n51\n90\n210\n0\n220\n1\n230\n1\n"
                                       "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\nhello\n");
    DxfDataPtr const d = Read(path);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->GetPolylines()->size(), 1u);
    auto poly = boost::dynamic_pointer_cast<PolygonPattern>(d->GetPolylines()->front());
    LineArc2DList const& e = *poly->GetConnectedLineArc2Ds();
    ASSERT_EQ(e.size(), 3u); // the zero-length segment is dropped, the closing one added
    EXPECT_EQ(e[1]->GetType(), ARC_2D);
    EXPECT_NEAR(static_cast<Arc2D const&>(*e[1]).GetSweepAngle(), MathEx::PI, 1e-12);
    EXPECT_TRUE(e[2]->GetEndPoint().IsEqual(Point2D(0, 0), 1e-12));
    EXPECT_TRUE(poly->GetIsFromOdDb2dPolyline());
    EXPECT_FALSE(poly->GetIsOpenOdDb2dPolyline());
    EXPECT_EQ(poly->GetColorIndex(), 5);

    ASSERT_EQ(d->GetPatterns()->size(), 1u);
    IPatternPtr const arc = d->GetPatterns()->front();
    EXPECT_TRUE(arc->GetStartPoint().IsEqual(Point2D(-7, 0), 1e-9));
    EXPECT_TRUE(arc->GetEndPoint().IsEqual(Point2D(-5, 2), 1e-9));
    EXPECT_EQ(d->GetSkippedCount(), 2);
}

TEST(DxfImport, BlocksAreExpandedWithTheirPlacementAndRepeats)
{
    Testing::TempDir dir;
    std::string const blocks = "0\nBLOCK\n8\n0\n2\nPEG\n70\n0\n10\n1\n20\n0\n30\n0\n"
                               "0\nLINE\n8\n0\n62\n0\n10\n1\n20\n0\n30\n0\n11\n3\n21\n0\n31\n0\n0\nENDBLK\n";
    std::string const entities = "0\nINSERT\n8\nPegs\n62\n4\n2\nPEG\n10\n10\n20\n10\n30\n0\n41\n2\n42\n2\n50\n90\n"
                                 "70\n2\n71\n3\n44\n100\n45\n50\n"
                                 "0\nINSERT\n8\n0\n2\nNOSUCHBLOCK\n10\n0\n20\n0\n30\n0\n";
    DxfDataPtr const d = Read(WriteDxf(dir, "b.dxf", entities, blocks));
    ASSERT_TRUE(d);
    PatternList const& p = *d->GetPatterns();
    ASSERT_EQ(p.size(), 6u); // 2 columns x 3 rows
    // The block's line from its base point, scaled by 2 and turned a quarter: (10, 10) to
    // (10, 14); columns 100 apart and rows 50 apart in the turned frame.
    EXPECT_TRUE(p[0]->GetStartPoint().IsEqual(Point2D(10, 10), 1e-9));
    EXPECT_TRUE(p[0]->GetEndPoint().IsEqual(Point2D(10, 14), 1e-9));
    EXPECT_TRUE(p[1]->GetStartPoint().IsEqual(Point2D(10, 110), 1e-9));
    EXPECT_TRUE(p[2]->GetStartPoint().IsEqual(Point2D(-40, 10), 1e-9));
    EXPECT_EQ(p[0]->GetLayerName(), "Pegs"); // layer 0 inside a block takes the insert's
    EXPECT_EQ(p[0]->GetColorIndex(), 4);     // BYBLOCK takes the insert's colour
    EXPECT_EQ(d->GetSkippedCount(), 1);      // the insert of a block the drawing lacks
}

// Drawings that would multiply past memory or time: blocks nested to 10^12 lines, a block
// that inserts itself, splines of a degree no drawing program writes or with counts that do
// not fit their degree, item counts far past what the file holds. Each is refused as damaged, naming the file, before anything is made;
// a drawing at the element limit still imports.
TEST(DxfImport, DrawingsThatMultiplyOrHoldImpossibleSplinesAreRefused)
{
    Testing::TempDir dir;
    auto spline = [&](char const* name, int degree, int controls, int knots) {
        std::string text = "0\nSPLINE\n8\n0\n70\n8\n71\n" + std::to_string(degree) + "\n72\n" +
                           std::to_string(knots) + "\n73\n" + std::to_string(controls) + "\n";
        for (int k = 0; k < knots; ++k)
            text += "40\n" + std::string(k <= degree ? "0" : "1") + "\n";
        for (int k = 0; k < controls; ++k)
            text += "10\n" + std::to_string(k) + "\n20\n" + std::to_string(k % 2) + "\n30\n0\n";
        return WriteDxf(dir, name, text);
    };
    std::string const refused[] = {
        Fixture("multiply.dxf"),
        Fixture("self-insert.dxf"),
        Fixture("spline-degree.dxf"),
        spline("degree26.dxf", 26, 27, 54),
        spline("fewknots.dxf", 3, 6, 9),
        spline("fewcontrols.dxf", 3, 3, 7),
        // Counts that dxflib would allocate at once, far past what the file holds.
        WriteDxf(dir, "lwcount.dxf", "0\nLWPOLYLINE\n8\n0\n90\n2000000000\n70\n0\n10\n0\n20\n0\n"),
        WriteDxf(dir, "knotcount.dxf", "0\nSPLINE\n8\n0\n71\n3\n72\n2000000000\n73\n4\n"),
        WriteDxf(dir, "leadercount.dxf", "0\nLEADER\n8\n0\n76\n300000000\n"),
        WriteDxf(dir, "through.dxf", "0\nINSERT\n8\n0\n2\nA\n10\n0\n20\n0\n30\n0\n",
                 "0\nBLOCK\n8\n0\n2\nA\n70\n0\n10\n0\n20\n0\n30\n0\n0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n30\n0\n0\nENDBLK\n"
                 "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n0\nINSERT\n8\n0\n2\nA\n10\n0\n20\n0\n30\n0\n0\nENDBLK\n"),
    };
    for (std::string const& path : refused) {
        SCOPED_TRACE(path);
        DxfReadError error;
        EXPECT_FALSE(DxfDwgConvertor::ExtractPatList(path, DxfDwgConvertor::KindDxf, error));
        EXPECT_EQ(error.GetTextId(), DxfReadError::Damaged);
        EXPECT_NE(error.Message().find(path), std::string::npos) << error.Message();
    }

    // A chain of 5,000 blocks, each with a line and an insert of the next: the expansion stops
    // at its depth limit, and so does the count.
    std::string chain;
    for (int k = 0; k < 5000; ++k)
        chain += "0\nBLOCK\n8\n0\n2\nB" + std::to_string(k) + "\n70\n0\n10\n0\n20\n0\n30\n0\n" +
                 "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n0\nINSERT\n8\n0\n2\nB" +
                 std::to_string(k + 1) + "\n10\n0\n20\n1\n30\n0\n0\nENDBLK\n";
    DxfDataPtr const deep = Read(WriteDxf(dir, "chain.dxf", "0\nINSERT\n8\n0\n2\nB0\n10\n0\n20\n0\n30\n0\n", chain));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->GetPatterns()->size(), static_cast<size_t>(DxfGeometryEmitter::kMaxBlockDepth));
    EXPECT_EQ(deep->GetSkippedCount(), 1);

    // The highest degree read, and the same spline a degree lower.
    for (int degree : {DxfExpansionCount::kMaxSplineDegree, 3}) {
        DxfDataPtr const d = Read(spline("fits.dxf", degree, degree + 4, 2 * degree + 5));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->GetPolylines()->size(), 1u) << degree;
    }

    // 25 plates of 400 holes and a rim of 4 lines: 10,100 elements.
    auto options = boost::make_shared<QVOptionInfo>();
    ScopedOptionInfo scope(options);
    for (unsigned limit : {10100u, OptionDefaults::kImportElementLimit}) {
        options->GetImpExpConfig()->SetImportElementLimit(limit);
        DxfDataPtr const d = Read(Fixture("nested-plates.dxf"));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->GetPatterns()->size(), 10100u);
    }
    options->GetImpExpConfig()->SetImportElementLimit(10099);
    DxfReadError error;
    EXPECT_FALSE(DxfDwgConvertor::ExtractPatList(Fixture("nested-plates.dxf"), DxfDwgConvertor::KindDxf, error));
    EXPECT_EQ(error.GetTextId(), DxfReadError::Damaged);

    // A circle stretched a billion times (unevenly) needs more chords than the limit allows;
    // stretched twice along x it becomes an ellipse of chords.
    std::string const hole = "0\nBLOCK\n8\n0\n2\nHOLE\n70\n0\n10\n0\n20\n0\n30\n0\n"
                             "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n5\n0\nENDBLK\n";
    auto stretched = [&](char const* name, char const* sx, char const* sy) {
        return WriteDxf(dir, name,
                        std::string("0\nINSERT\n8\n0\n2\nHOLE\n10\n0\n20\n0\n30\n0\n41\n") + sx + "\n42\n" + sy + "\n",
                        hole);
    };
    EXPECT_FALSE(
        DxfDwgConvertor::ExtractPatList(stretched("far.dxf", "1e9", "5e8"), DxfDwgConvertor::KindDxf, error));
    EXPECT_EQ(error.GetTextId(), DxfReadError::Damaged);
    DxfDataPtr const twice = Read(stretched("twice.dxf", "2", "1"));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->GetPolylines()->size(), 1u);
}

TEST(DxfImport, ASplineBecomesChordsOnTheCurve)
{
    Testing::TempDir dir;
    // A quadratic B-spline with a clamped knot vector: the parabola from (0, 0) through the
    // control point (5, 10) to (10, 0), y = 2x - 0.2x^2.
    std::string const entities = "0\nSPLINE\n8\n0\n70\n8\n71\n2\n72\n6\n73\n3\n74\n0\n"
                                 "40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n"
                                 "10\n0\n20\n0\n30\n0\n10\n5\n20\n10\n30\n0\n10\n10\n20\n0\n30\n0\n";
    DxfDataPtr const d = Read(WriteDxf(dir, "s.dxf", entities));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->GetPolylines()->size(), 1u);
    auto poly = boost::dynamic_pointer_cast<PolygonPattern>(d->GetPolylines()->front());
    LineArc2DList const& e = *poly->GetConnectedLineArc2Ds();
    ASSERT_GT(e.size(), 8u);
    EXPECT_TRUE(e.front()->GetStartPoint().IsEqual(Point2D(0, 0), 1e-12));
    EXPECT_TRUE(e.back()->GetEndPoint().IsEqual(Point2D(10, 0), 1e-12));
    auto curveDistance = [](Point2D const& p) {
        double best = 1e300;
        for (int k = 0; k <= 20000; ++k) {
            double const x = k * 10.0 / 20000;
            best = std::min(best, p.DistanceTo(Point2D(x, 2 * x - 0.2 * x * x)));
        }
        return best;
    };
    for (auto const& seg : e) {
        EXPECT_LT(curveDistance(seg->GetStartPoint()), 1e-3);
        EXPECT_LE(curveDistance(seg->GetPointByPercent(0.5)), 0.0052 + 1e-3);
    }
}

// What the reader makes of single entities: arc sweeps brought into (0, 2pi], whole and
// partial ellipses, and the old-style polyline with its vertices and closed flag.
TEST(DxfImport, ArcsEllipsesAndOldStylePolylines)
{
    Testing::TempDir dir;
    struct ArcRow {
        double start, end; // degrees, as stored
        double sweep;      // radians
    };
    for (ArcRow const& row : {ArcRow{0, 90, MathEx::PI / 2}, ArcRow{350, 10, 20 * MathEx::PI / 180},
                              ArcRow{90, 0, 1.5 * MathEx::PI}, ArcRow{45, 45, 2 * MathEx::PI},
                              ArcRow{-90, 270, 2 * MathEx::PI}}) {
        SCOPED_TRACE(testing::Message() << row.start << " -> " << row.end);
        std::string const arc = "0\nARC\n8\n0\n10\n1\n20\n2\n30\n0\n40\n3\n50\n" + std::to_string(row.start) + "\n51\n" +
                                std::to_string(row.end) + "\n";
        DxfDataPtr const d = Read(WriteDxf(dir, "a.dxf", arc));
        ASSERT_TRUE(d);
        ASSERT_EQ(d->GetPatterns()->size(), 1u);
        auto const a = boost::dynamic_pointer_cast<ArcPattern>(d->GetPatterns()->front());
        ASSERT_TRUE(a);
        EXPECT_NEAR(a->GetMoveAngle(), row.sweep, 1e-9);
        EXPECT_NEAR(a->GetRadius(), 3, 1e-12);
        double const s = row.start * MathEx::PI / 180;
        EXPECT_TRUE(a->GetStartPoint().IsEqual(Point2D(1 + 3 * std::cos(s), 2 + 3 * std::sin(s)), 1e-9));
    }

    // A whole ellipse about (5, 5), major axis end (4, 3) from the centre, ratio 0.5: a
    // length of 10 at atan2(3, 4) and a width of 5. Then the quarter from parameter 0 to
    // pi/2 of an ellipse a = 10, b = 5 about (0, 0): chords from (10, 0) to (0, 5), open.
    std::string const ellipses = "0\nELLIPSE\n8\n0\n10\n5\n20\n5\n30\n0\n11\n4\n21\n3\n31\n0\n40\n0.5\n41\n0\n42\n"
                                 "6.283185307179586\n"
                                 "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n40\n0.5\n41\n0\n42\n"
                                 "1.5707963267948966\n";
    DxfDataPtr const d = Read(WriteDxf(dir, "e.dxf", ellipses));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->GetPatterns()->size(), 1u);
    auto const whole = boost::dynamic_pointer_cast<EllipsePattern>(d->GetPatterns()->front());
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->GetBasePoint().IsEqual(Point2D(5, 5), 1e-12));
    EXPECT_NEAR(whole->GetLength(), 10, 1e-12);
    EXPECT_NEAR(whole->GetWidth(), 5, 1e-12);
    EXPECT_NEAR(whole->GetAngle(), std::atan2(3.0, 4.0), 1e-12);
    ASSERT_EQ(d->GetPolylines()->size(), 1u);
    auto const quarter = boost::dynamic_pointer_cast<PolygonPattern>(d->GetPolylines()->front());
    LineArc2DList const& chords = *quarter->GetConnectedLineArc2Ds();
    ASSERT_FALSE(chords.empty());
    EXPECT_TRUE(chords.front()->GetStartPoint().IsEqual(Point2D(10, 0), 1e-9));
    EXPECT_TRUE(chords.back()->GetEndPoint().IsEqual(Point2D(0, 5), 1e-9));
    EXPECT_TRUE(quarter->GetIsOpenOdDb2dPolyline());
    for (auto const& c : chords) {
        Point2D const p = c->GetStartPoint(), m = c->GetPointByPercent(0.5);
        EXPECT_NEAR(p.X() * p.X() / 100 + p.Y() * p.Y() / 25, 1, 1e-9) << "vertices on the ellipse";
        EXPECT_GE(p.X(), -1e-9);
        EXPECT_GE(p.Y(), -1e-9);
        // The chord middle lies inside, within 0.0052 of the curve: its distance to the curve
        // is at least (1 - f) times the minor semi-axis, f its normalised radius.
        double const f = std::sqrt(m.X() * m.X() / 100 + m.Y() * m.Y() / 25);
        EXPECT_LE(f, 1 + 1e-12);
        EXPECT_LE((1 - f) * 5, 0.0052 + 1e-9);
    }

    // A 2-D POLYLINE closed by bit 1 of its flag: three vertices give three segments, the
    // last one back to the first vertex; the same left open gives two.
    for (int const flag : {1, 0}) {
        SCOPED_TRACE(flag);
        std::string const poly = "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n70\n" + std::to_string(flag) +
                                 "\n0\nVERTEX\n8\n0\n10\n1\n20\n1\n30\n0\n"
                                 "0\nVERTEX\n8\n0\n10\n11\n20\n1\n30\n0\n"
                                 "0\nVERTEX\n8\n0\n10\n11\n20\n6\n30\n0\n0\nSEQEND\n8\n0\n";
        DxfDataPtr const pd = Read(WriteDxf(dir, "p.dxf", poly));
        ASSERT_TRUE(pd);
        ASSERT_EQ(pd->GetPolylines()->size(), 1u);
        auto const pp = boost::dynamic_pointer_cast<PolygonPattern>(pd->GetPolylines()->front());
        LineArc2DList const& e = *pp->GetConnectedLineArc2Ds();
        ASSERT_EQ(e.size(), flag ? 3u : 2u);
        EXPECT_TRUE(pp->GetIsFromOdDb2dPolyline());
        EXPECT_EQ(pp->GetIsOpenOdDb2dPolyline(), flag == 0);
        EXPECT_TRUE(pp->GetStartPt_of_OdDb2dPolyline().IsEqual(Point2D(1, 1), 1e-12));
        EXPECT_TRUE(e.back()->GetEndPoint().IsEqual(flag ? Point2D(1, 1) : Point2D(11, 6), 1e-12));
    }
}

// The polygons of the imported plate's loops from their caches (a plain loop's holds its
// curves last node first), the clockwise y-obround among them, in each loop's own direction
// and turned counter-clockwise: valid by Boost.Geometry (read in the direction it expects)
// and of the area the drawing's dimensions give.
TEST(DxfImport, ThePlatesLoopsGiveValidPolygonsOfTheirAreas)
{
    namespace bg = boost::geometry;
    using BgPolygon = bg::model::polygon<bg::model::d2::point_xy<double>, false, false>;
    DxfDataPtr const data = Read(Fixture("plate-holes.dxf"));
    ASSERT_TRUE(data);
    double const flatHalf = std::sqrt(15.0 * 15.0 - 10.0 * 10.0);
    // By box width: the outline, the rounded rectangle (60 x 40, radius 5), the radius slot
    // (radii 35 and 45 over 90 degrees, round ends of radius 5), the single-D (radius 15, its
    // flat 10 below the centre), the triangle, the x-obround (52 x 12), the y-obround (12 x 52).
    std::vector<double> const areas = {
        300.0 * 200.0,
        60.0 * 40.0 - (4 - MathEx::PI) * 25.0,
        (45.0 * 45.0 - 35.0 * 35.0) * MathEx::PI / 4 + MathEx::PI * 25.0,
        MathEx::PI * 225.0 - (225.0 * std::acos(10.0 / 15.0) - 10.0 * flatHalf),
        40.0 * 40.0 / 2,
        40.0 * 12.0 + MathEx::PI * 36.0,
        40.0 * 12.0 + MathEx::PI * 36.0,
    };
    for (int const recognise : {1, 0}) {
        SCOPED_TRACE(recognise ? "shapes" : "plain loops");
        boost::shared_ptr<PartCadData> const part = Import(*data, recognise);
        std::vector<double> found;
        bool clockwiseSeen = false;
        for (IPatternLoopPtr const& loop : *part->GetPatternLoopList()) {
            PatternLoopProcessor::UpdateCacheEx(loop);
            for (int const turn : {0, 1}) {
                boost::shared_ptr<LineArc2DList> const curves = loop->GetCacheData()->GetLoopLineArc2Ds()->Clone();
                boost::shared_ptr<Polygon2D> const poly =
                    PolygonBuilder::BuildPolyFromLineArc(curves, POLY_FROM_ARC_CHORD, 1e-4, turn);
                clockwiseSeen = clockwiseSeen || !poly->IsCCW();
                BgPolygon shape;
                for (Point2D const& p : *poly)
                    bg::append(shape.outer(), bg::model::d2::point_xy<double>(p.X(), p.Y()));
                if (!poly->IsCCW())
                    std::reverse(shape.outer().begin(), shape.outer().end());
                std::string why;
                EXPECT_TRUE(bg::is_valid(shape, why)) << loop->GetID() << ": " << why;
                if (turn == 1) {
                    EXPECT_TRUE(poly->IsCCW()) << loop->GetID();
                    found.push_back(bg::area(shape));
                }
            }
        }
        if (!recognise) {
            EXPECT_TRUE(clockwiseSeen) << "the y-obround runs clockwise as drawn";
        }
        ASSERT_EQ(found.size(), areas.size());
        std::vector<double> expected = areas;
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        for (size_t k = 0; k < found.size(); ++k)
            EXPECT_NEAR(found[k], expected[k], 0.05) << k;
    }
}

// Kerf compensation of an imported plate, its holes as shapes and as plain loops: the
// boundary offset outward grows by the half width on every side, every hole offset inward
// loses area, and no loop turns round.
TEST(DxfImport, AnImportedPlateTakesAKerfOffsetOnEveryLoop)
{
    DxfDataPtr const data = Read(Fixture("plate-holes.dxf"));
    ASSERT_TRUE(data);
    for (int const recognise : {1, 0}) {
        SCOPED_TRACE(recognise ? "shapes" : "plain loops");
        boost::shared_ptr<PartCadData> const part = Import(*data, recognise);
        PatternLoopList const loops = *part->GetPatternLoopList();
        ASSERT_EQ(loops.size(), 7u);
        for (IPatternLoopPtr const& loop : loops) {
            bool const boundary = loop->IsBoundaryLoop() != 0;
            SCOPED_TRACE(boundary ? "boundary" : "hole");
            PatternLoopProcessor::UpdateCacheEx(loop);
            Rect2D const box = loop->GetCacheData()->GetLoopRect();
            double const before = LoopArea(loop);
            tagDirection const direction = loop->GetDirection();
            ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(part->GetPatternList(), loop, boundary ? 0 : 1, 0.1), 1);
            PatternLoopProcessor::UpdateCacheEx(loop);
            EXPECT_EQ(loop->GetDirection(), direction);
            if (boundary) {
                Rect2D const grown = loop->GetCacheData()->GetLoopRect();
                EXPECT_NEAR(grown.GetXMin(), box.GetXMin() - 0.1, 1e-9);
                EXPECT_NEAR(grown.GetYMin(), box.GetYMin() - 0.1, 1e-9);
                EXPECT_NEAR(grown.GetXMax(), box.GetXMax() + 0.1, 1e-9);
                EXPECT_NEAR(grown.GetYMax(), box.GetYMax() + 0.1, 1e-9);
            } else {
                EXPECT_LT(LoopArea(loop), before);
            }
        }
    }
}

// Faces whose pieces meet only after the reader's transforms: a turned elliptical arc and one
// that runs on through 2 pi, each closed by its chord, and a U-shaped block inserted turned,
// then turned and mirrored, closing a 10 x 8 rectangle. Each is one closed boundary loop,
// whose area (its vertices' shoelace) is that of the face from its dimensions: an elliptical
// segment of sweep s encloses a b (s - sin s) / 2.
TEST(DxfImport, FacesOfEllipseArcsAndTransformedInsertsCloseIntoOneLoop)
{
    double const a = std::hypot(40.0, 40.0), s = 4.2487413713838835 - 2.0344439357957027;
    struct Row {
        char const* file;
        double area;
    } const rows[] = {
        {"ellipse-arc-face.dxf", a * a * 0.5 * (s - std::sin(s)) / 2},
        {"ellipse-wrap-face.dxf", 100 * 50 * (1.5 * MathEx::PI + 1) / 2},
        {"mirrored-insert-face.dxf", 80},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.file);
        DxfDataPtr const data = Read(Fixture(row.file));
        ASSERT_TRUE(data);
        boost::shared_ptr<PartCadData> const part = Import(*data, 1);
        ASSERT_EQ(part->GetPatternLoopList()->size(), 1u);
        IPatternLoopPtr const loop = part->GetPatternLoopList()->front();
        EXPECT_FALSE(loop->IsOpenPath(1e-4));
        EXPECT_TRUE(loop->IsBoundaryLoop());
        double twice = 0;
        for (PatternLoopNodePtr const& node : *loop->GetLoopNodes()) {
            IPatternPtr const p = node->GetPattern();
            ASSERT_EQ(p->GetPatternType(), PATTERN_LINE);
            Point2D const from = node->GetIsFollowPatternLoopDirection() ? p->GetStartPoint() : p->GetEndPoint();
            Point2D const to = node->GetIsFollowPatternLoopDirection() ? p->GetEndPoint() : p->GetStartPoint();
            twice += from.X() * to.Y() - to.X() * from.Y();
        }
        // Chords within 0.0052 of the curve cut off a sliver of the segment.
        EXPECT_NEAR(std::fabs(twice) / 2, row.area, row.area * 2e-3);
    }
}

// Open lines stay in the part and are cut as open paths: one box names how many there are and their
// layers, with the count on each; a drawing of closed loops only gets no box.
TEST(DxfImport, OpenContoursAreNamedWithTheirCountAndLayers)
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    auto line = [](char const* layer, double x0, double y0, double x1, double y1) {
        return "0\nLINE\n8\n" + std::string(layer) + "\n10\n" + std::to_string(x0) + "\n20\n" + std::to_string(y0) +
               "\n30\n0\n11\n" + std::to_string(x1) + "\n21\n" + std::to_string(y1) + "\n31\n0\n";
    };
    std::string const square =
        line("0", 0, 0, 100, 0) + line("0", 100, 0, 100, 50) + line("0", 100, 50, 0, 50) + line("0", 0, 50, 0, 0);
    Testing::TempDir dir;
    std::string const open = WriteDxf(dir, "open.dxf",
                                      square + line("AUX", -20, 25, 120, 25) + line("0", 10, 10, 30, 10) +
                                          line("AUX", 50, -10, 50, 60));
    DxfDataPtr const data = Read(open);
    ASSERT_TRUE(data);
    ScopedOptionInfo options(boost::make_shared<QVOptionInfo>());
    boost::shared_ptr<PartCadData> const part =
        PatternLoopBuilder::BuildPartCadData(data->GetPatterns(), data->GetPolylines(), 1, 1, "open.dxf");
    ASSERT_EQ(part->GetPatternLoopList()->size(), 4u);
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages().front().text,
              "The drawing \"open.dxf\" holds 3 open contours: they are not closed, and a part that keeps them cuts them as open paths, on their line with no kerf side. Layers: AUX (2), 0 (1).");
    EXPECT_EQ(sink->Messages().front().icon, MessageIcon::Warning);

    // A drawing without a name (the parts of another document) has a sentence of its own, in
    // English and in the language of the texts: no English words inside a translated one.
    struct Unnamed {
        std::map<int, std::string> texts;
        std::string expected;
    };
    Unnamed const unnamed[] = {
        {{}, "The drawing being imported holds 3 open contours: they are not closed, and a part that keeps them cuts them as open paths, on their line with no kerf side. Layers: AUX (2), 0 (1)."},
        {{{21171, "Die Zeichnung %s enthält %s offene Konturen. Layer: %s."},
          {21174, "Die importierte Zeichnung enthält %s offene Konturen. Layer: %s."}},
         "Die importierte Zeichnung enthält 3 offene Konturen. Layer: AUX (2), 0 (1)."},
    };
    for (Unnamed const& row : unnamed) {
        SCOPED_TRACE(row.expected);
        if (!row.texts.empty())
            TextById::SetProvider([&row](int id) {
                auto const it = row.texts.find(id);
                return it == row.texts.end() ? std::string() : it->second;
            });
        sink->Clear();
        PatternLoopBuilder::BuildPartCadData(data->GetPatterns(), data->GetPolylines(), 1, 1, "");
        TextById::SetProvider({});
        ASSERT_EQ(sink->Messages().size(), 1u);
        EXPECT_EQ(sink->Messages().front().text, row.expected);
    }

    sink->Clear();
    DxfDataPtr const closed = Read(WriteDxf(dir, "closed.dxf", square));
    ASSERT_TRUE(closed);
    PatternLoopBuilder::BuildPartCadData(closed->GetPatterns(), closed->GetPolylines(), 1, 1, "closed.dxf");
    EXPECT_TRUE(sink->Messages().empty());
}
