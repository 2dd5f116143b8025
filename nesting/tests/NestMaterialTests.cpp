// A part's material as its loops define it: parts drawn as several separate outlines, the final
// check that builds each copy's material from the part's own loops (and what it catches when the
// engine is given a wrong shape), layouts that check took copies out of never the best, turns of
// rotation step 0, and the parts the engine cannot take refused before the run.
#include "nesting/NestEngine.h"
#include "nesting/NestJob.h"
#include "nesting/tests/NestResultCheck.h"

#include "cutfeature/PartCamData.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "materiallib/RectMaterial.h"
#include "partlayout/tests/support/SheetFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr double kMatTestPi = 3.14159265358979323846;

// The test's own outlines, as drawn: an L of 300 x 300 (arms 120 wide) with a separate square
// of 120 in its notch, 30 from the L all round; two rectangles of 100 x 50, 30 apart.
const NestRing kMatL{{0, 0}, {300, 0}, {300, 120}, {120, 120}, {120, 300}, {0, 300}};
const NestRing kMatNotchSquare{{150, 150}, {270, 150}, {270, 270}, {150, 270}};
const NestRing kMatLower{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
const NestRing kMatUpper{{0, 80}, {100, 80}, {100, 130}, {0, 130}};
const NestRing kMatSmall{{0, 0}, {25, 0}, {25, 25}, {0, 25}};

IPatternLoopPtr MatTestLoop(const NestRing& ring)
{
    std::vector<Point2D> points;
    for (const NestPoint& p : ring)
        points.emplace_back(p.x, p.y);
    return PointLoop(points);
}

PartPtr MatTestPart(const std::string& name, const std::vector<NestRing>& rings)
{
    std::vector<IPatternLoopPtr> loops;
    for (const NestRing& r : rings)
        loops.push_back(MatTestLoop(r));
    return SheetFixture::BuildPart(name, loops);
}

PartCamDataPtr MatTestCam(const PartPtr& part)
{
    const PartCamDataListPtr sets = part->GetCamDataList();
    return sets && !sets->empty() ? sets->front() : PartCamDataPtr();
}

IMaterialSizePtr MatTestSheet(double w, double h, int available)
{
    return boost::make_shared<RectMaterial>(11, 1, "sheet", 0, w, h, available, available, "");
}

NestSettings MatTestFast(NestSettings s)
{
    s.maxGenerations = 2;
    s.populationSize = 4;
    s.threads = 2;
    return s;
}

// The copies' material from the test's own rings (per part, the regions of its rings, holes
// given apart) turned and moved, every pair checked for shared area.
void ExpectNoMaterialOnMaterial(const NestResult& r, const std::vector<std::vector<NestRing>>& material,
                                const std::vector<std::vector<NestRing>>& holes = {})
{
    for (const NestSheetLayout& layout : r.sheets) {
        std::vector<std::pair<NestCheckPolygon, int>> pieces;
        for (const NestPlacement& p : layout.placements)
            for (const NestRing& ring : material.at(static_cast<size_t>(p.part))) {
                NestCheckPolygon poly = NestCheckRing(ring, p.angle, p.x, p.y);
                if (static_cast<size_t>(p.part) < holes.size())
                    for (const NestRing& h : holes[static_cast<size_t>(p.part)]) {
                        const NestCheckPolygon hole = NestCheckRing(h, p.angle, p.x, p.y);
                        poly.inners().emplace_back(hole.outer().rbegin(), hole.outer().rend());
                    }
                bg::correct(poly);
                pieces.emplace_back(poly, static_cast<int>(&p - layout.placements.data()));
            }
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t j = i + 1; j < pieces.size(); ++j)
                if (pieces[i].second != pieces[j].second) {
                    EXPECT_LE(NestCheckSharedArea(pieces[i].first, pieces[j].first), 1e-6)
                        << "copies " << pieces[i].second << " and " << pieces[j].second << " share material: "
                        << bg::wkt(pieces[i].first) << " " << bg::wkt(pieces[j].first);
                }
    }
}

} // namespace

// Each outer loop is material with its own holes, whether parts go into holes or not: nothing is
// laid on the L's square or on either rectangle, though small squares fit in the gaps.
TEST(NestMaterial, EachOuterLoopOfAPartIsMaterial)
{
    const struct {
        const char* name;
        std::vector<NestRing> rings;
    } rows[] = {{"L with a square in its notch", {kMatL, kMatNotchSquare}}, {"two rectangles", {kMatLower, kMatUpper}}};
    for (const auto& row : rows)
        for (bool cutouts : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (cutouts ? ", cutouts on" : ", cutouts off"));
            const PartPtr part = MatTestPart(row.name, row.rings);
            NestPart shape;
            std::string error;
            ASSERT_TRUE(NestJob::PartOf(*part, shape, error)) << error;
            EXPECT_TRUE(shape.holes.empty()) << "neither outline lies inside the other";
            ASSERT_EQ(shape.pieces.size(), 1u);
            EXPECT_EQ(shape.loops.size(), 2u);
            double area = bg::area(NestCheckRing(shape.outer, 0, 0, 0)) + bg::area(NestCheckRing(shape.pieces[0], 0, 0, 0));
            EXPECT_NEAR(area, bg::area(NestCheckRing(row.rings[0], 0, 0, 0)) + bg::area(NestCheckRing(row.rings[1], 0, 0, 0)),
                        1e-6);

            const PartPtr small = MatTestPart("small square", {kMatSmall});
            const std::vector<NestJobPart> job{{part, MatTestCam(part), 3}, {small, MatTestCam(small), 14}};
            std::vector<NestPart> parts;
            std::vector<NestSheet> sheets;
            ASSERT_TRUE(NestJob::Problem(job, {{MatTestSheet(1000, 320, 1), 1}}, parts, sheets, error)) << error;
            NestSettings s;
            s.partsInHoles = cutouts;
            s.partDistance = 2;
            s = MatTestFast(s);
            const NestResult r = NestEngine(parts, sheets, s).Run();
            ExpectValidNest(parts, sheets, s, r);
            EXPECT_EQ(r.UnplacedCount(), 0);
            EXPECT_EQ(r.rejected, 0);
            ExpectNoMaterialOnMaterial(r, {row.rings, {kMatSmall}});
        }
}

// The engine given the L with its square as a hole (the fault the part's loops used to be read
// with): the final check builds the material from the loops, finds the copies laid on the square
// and takes them out, reported as not placed.
TEST(NestMaterial, TheFinalCheckFindsCopiesOnMaterialTheEngineShapeLacks)
{
    NestPart wrong;
    wrong.name = "L";
    wrong.outer = kMatL;
    wrong.holes = {kMatNotchSquare};
    wrong.loops = {kMatL, kMatNotchSquare};
    NestPart small;
    small.name = "small";
    small.outer = kMatSmall;
    small.quantity = 6;
    NestSheet sheet;
    sheet.width = 1000;
    sheet.height = 320;
    NestSettings s;
    s.partsInHoles = true;
    s = MatTestFast(s);

    // By hand: a small square on the L's square.
    NestResult laid;
    laid.unplaced = {0, 5};
    laid.sheets.push_back({});
    laid.sheets[0].placements = {{0, 0, 0, 0}, {1, 0, 180, 180}};
    EXPECT_EQ(NestEngine({wrong, small}, {sheet}, s).CheckLayout(laid), 1);
    ASSERT_EQ(laid.sheets.size(), 1u);
    ASSERT_EQ(laid.sheets[0].placements.size(), 1u);
    EXPECT_EQ(laid.sheets[0].placements[0].part, 0);
    EXPECT_EQ(laid.unplaced[1], 6) << "the copy taken out is reported as not placed";
    EXPECT_EQ(laid.rejected, 1);

    // A run: what it returns as placed lies on no material.
    const NestResult r = NestEngine({wrong, small}, {sheet}, s).Run();
    ExpectNoMaterialOnMaterial(r, {{kMatL, kMatNotchSquare}, {kMatSmall}});
    int placed = 0;
    for (const NestSheetLayout& l : r.sheets)
        placed += static_cast<int>(l.placements.size());
    EXPECT_EQ(placed + r.UnplacedCount(), 7);
}

// A plate the engine is given a hole in that the plate does not have, and one small square: the
// first layout (the plate first) lays the square in that hole and the check takes it out; the
// search lays the square first and the plate beside it; the compaction's shorter layouts put
// the square back in the hole. The layout returned is one the check took nothing out of, with
// every copy placed.
TEST(NestMaterial, ALayoutTheCheckTookCopiesOutOfNeverReplacesTheBest)
{
    const NestRing plate{{0, 0}, {300, 0}, {300, 300}, {0, 300}};
    NestPart wrong;
    wrong.name = "plate";
    wrong.outer = plate;
    wrong.holes = {{{100, 100}, {200, 100}, {200, 200}, {100, 200}}};
    wrong.loops = {plate};
    NestPart small;
    small.name = "small";
    small.outer = kMatSmall;
    NestSheet strip;
    strip.width = 1000;
    strip.height = 300;
    NestSettings s;
    s.partsInHoles = true;
    s.maxGenerations = 6;
    s.populationSize = 8;
    s.threads = 2;
    const NestResult r = NestEngine({wrong, small}, {strip}, s).Run();
    EXPECT_EQ(r.rejected, 0);
    EXPECT_EQ(r.UnplacedCount(), 0);
    ExpectNoMaterialOnMaterial(r, {{plate}, {kMatSmall}});
    EXPECT_GT(r.compactionRounds, 0);
}

// Rotation step 0 turns the parts freely within the tilt angle: a bar drawn 10 degrees off the
// strip's direction fits the strip only turned back by about that much; with no tilt angle it
// is not turned and fits nowhere.
TEST(NestRotation, StepZeroTurnsAPartWithinTheTiltAngle)
{
    const double a = -10 * kMatTestPi / 180;
    NestPart bar;
    bar.name = "tilted bar";
    for (const NestPoint& p : NestRing{{0, 0}, {200, 0}, {200, 20}, {0, 20}})
        bar.outer.push_back({p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)});
    bar.quantity = 2;
    NestSheet strip;
    strip.width = 500;
    strip.height = 24;
    for (const double tilt : {10.0, 0.0}) {
        SCOPED_TRACE("tilt " + std::to_string(tilt));
        NestSettings s = MatTestFast(NestSettings());
        s.rotationStep = 0;
        s.tiltAngle = tilt;
        const NestResult r = NestEngine({bar}, {strip}, s).Run();
        ExpectValidNest({bar}, {strip}, s, r);
        if (tilt == 0) {
            EXPECT_EQ(r.UnplacedCount(), 2);
            continue;
        }
        EXPECT_EQ(r.UnplacedCount(), 0);
        for (const NestSheetLayout& l : r.sheets)
            for (const NestPlacement& p : l.placements) {
                // Straight within the strip's 4 mm to spare: between about 8.9 and 10 degrees.
                EXPECT_GE(p.angle, 8.8);
                EXPECT_LE(p.angle, 10 + 1e-9);
            }
    }
}

// A square far beyond what the engine can take and one larger than every sheet, each among five
// plates of 100: refused before the run with the reason naming it, the plates nested.
TEST(NestJob, PartsTheEngineCannotTakeAreRefusedAndTheOthersNest)
{
    const struct {
        double side;
        const char* reason;
    } rows[] = {{1e15, "beyond the range"}, {1e11, "larger than every chosen sheet"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.side);
        const PartPtr huge = MatTestPart("huge square", {{{0, 0}, {row.side, 0}, {row.side, row.side}, {0, row.side}}});
        const PartPtr plate = MatTestPart("plate", {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}});
        const std::vector<NestJobPart> job{{huge, MatTestCam(huge), 1}, {plate, MatTestCam(plate), 5}};
        const NestSettings s = MatTestFast(NestSettings());
        std::vector<NestPart> parts;
        std::vector<NestSheet> sheets;
        std::vector<std::string> refused;
        std::string error;
        ASSERT_TRUE(NestJob::Problem(job, {{MatTestSheet(1000, 500, 1), 1}}, s, parts, sheets, refused, error)) << error;
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_NE(refused[0].find("\"huge square\""), std::string::npos) << refused[0];
        EXPECT_NE(refused[0].find(row.reason), std::string::npos) << refused[0];
        ASSERT_EQ(parts.size(), 2u) << "the parts keep their places";
        EXPECT_EQ(parts[0].quantity, 0);
        const NestResult r = NestEngine(parts, sheets, s).Run();
        ExpectValidNest(parts, sheets, s, r);
        EXPECT_EQ(r.UnplacedCount(), 0);
        ASSERT_EQ(r.sheets.size(), 1u);
        EXPECT_EQ(r.sheets[0].placements.size(), 5u);
        // Without the settings the first part the engine cannot take ends the problem with its
        // reason (no exception).
        if (row.side > 1e12) {
            EXPECT_FALSE(NestJob::Problem(job, {{MatTestSheet(1000, 500, 1), 1}}, parts, sheets, error));
            EXPECT_NE(error.find("beyond the range"), std::string::npos) << error;
        }
    }
}

// A part whose outline crosses itself (a bow tie, as drawings sometimes hold): the material the
// polygon library cannot take leaves the copies to the check of the engine's rings; the run
// ends with a layout, no exception.
TEST(NestMaterial, AnOutlineThatCrossesItselfEndsTheRunWithALayout)
{
    NestPart tie;
    tie.name = "bow tie";
    tie.outer = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
    tie.loops = {{{0, 0}, {100, 60}, {100, 0}, {0, 60}}};
    tie.quantity = 6;
    NestSheet sheet;
    sheet.width = 400;
    sheet.height = 200;
    for (const double distance : {0.0, 3.0}) {
        NestSettings s = MatTestFast(NestSettings());
        s.partDistance = distance;
        NestResult r;
        EXPECT_NO_THROW(r = NestEngine({tie}, {sheet}, s).Run()) << distance;
        int placed = 0;
        for (const NestSheetLayout& l : r.sheets)
            placed += static_cast<int>(l.placements.size());
        EXPECT_EQ(placed + r.UnplacedCount(), 6);
        EXPECT_GT(placed, 0);
    }
}
