/*
 * Lays small made-up parts on small sheets with NestEngine and asserts what must come out: counts,
 * positions, or equality of two runs. Where a run's layout is judged, ExpectValidNest first checks
 * it against the parts, sheets and settings, and the test then adds its own figures. Two tests
 * start from layouts written by hand instead, one to show that ExpectValidNest fails when it
 * should, the other to drive the engine's CheckLayout. Results refer to parts and sheets by index,
 * so the vectors given to the engine must also be the ones given to the checks.
 */
#include "nesting/NestEngine.h"
#include "nesting/NestJob.h"
#include "expertlib/NestingRule.h"
#include "nesting/tests/NestResultCheck.h"
#include "nesting/tests/NestShopParts.h"
#include "testsupport/EventLogCapture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Concave: arms 10 thick fill 600 of the 40 x 30 bounding box's 1200, so other parts can reach
// into its notch.
NestPart EngineTestL(int quantity)
{
    NestPart p;
    p.name = "L";
    p.outer = {{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 30}, {0, 30}};
    p.quantity = quantity;
    return p;
}

// Brings in a slanted edge; its area is 375.
NestPart EngineTestTriangle(int quantity)
{
    NestPart p;
    p.name = "triangle";
    p.outer = {{0, 0}, {30, 0}, {0, 25}};
    p.quantity = quantity;
    return p;
}

// A square frame 60 x 60 with a square hole of 40 x 40.
NestPart EngineTestFrame(int quantity)
{
    NestPart p;
    p.name = "frame";
    p.outer = {{0, 0}, {60, 0}, {60, 60}, {0, 60}};
    // The hole runs clockwise, against the counter-clockwise outline, and leaves walls 10 wide.
    p.holes = {{{10, 10}, {10, 50}, {50, 50}, {50, 10}}};
    p.quantity = quantity;
    return p;
}

// The name is only a label and drops decimals: 1000 by 95.5 becomes 1000x95.
NestSheet EngineTestSheet(double w, double h, int stock = 1)
{
    NestSheet s;
    s.name = std::to_string(int(w)) + "x" + std::to_string(int(h));
    s.width = w;
    s.height = h;
    s.stock = stock;
    return s;
}

// The three generations are meant to end a run, with the 30 seconds only as a backstop, so that
// results do not hang on the speed of the machine.
NestSettings EngineTestSettings()
{
    NestSettings s;
    s.timeLimitSeconds = 30;
    s.maxGenerations = 3;
    s.populationSize = 6;
    s.threads = 2;
    return s;
}

// Thirteen copies with a total area of 2400 + 1800 + 1500 + 1120 = 6820.
std::vector<NestPart> EngineTestMix()
{
    return {NestShopRect("plate", 30, 20, 4), EngineTestL(3), EngineTestTriangle(4), NestShopRect("bar", 70, 8, 2)};
}

// Builds a new engine for each run, so nothing carries over from one run to the next; no stop flag
// or progress callback is passed.
NestResult EngineTestRun(const std::vector<NestPart>& parts, const std::vector<NestSheet>& sheets, const NestSettings& s)
{
    NestEngine engine(parts, sheets, s);
    return engine.Run();
}

// Starts inside out, so the first copy sets all four sides. For a layout without copies it stays
// that way.
struct EngineTestBox {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
};

// Measures the copies as placed, turning included, rather than adding part sizes to positions.
EngineTestBox EngineTestBounds(const std::vector<NestPart>& parts, const NestSheetLayout& layout)
{
    EngineTestBox b;
    for (const NestPlacement& p : layout.placements) {
        NestCheckPolygon poly = NestCheckPlaced(parts[static_cast<size_t>(p.part)], p, false);
        bg::model::box<NestCheckPoint> e;
        bg::envelope(poly, e);
        b.x0 = std::min(b.x0, e.min_corner().x());
        b.y0 = std::min(b.y0, e.min_corner().y());
        b.x1 = std::max(b.x1, e.max_corner().x());
        b.y1 = std::max(b.y1, e.max_corner().y());
    }
    return b;
}

} // namespace

TEST(NestEngine, MixedPartsAllPlacedWithoutOverlap)
{
    const std::vector<NestPart> parts = EngineTestMix();
    const std::vector<NestSheet> sheets{EngineTestSheet(200, 100)};
    const NestSettings s = EngineTestSettings();
    const NestResult r = EngineTestRun(parts, sheets, s);
    ExpectValidNest(parts, sheets, s, r);
    EXPECT_EQ(r.UnplacedCount(), 0);
    // Asserted, not just expected, because the next line reads the first sheet.
    ASSERT_EQ(r.sheets.size(), 1u);
    // The copies cover 6820 of 20000, about 0.34, so 0.2 is a loose floor and not a measure of
    // quality.
    EXPECT_GT(r.sheets[0].Utilization(), 0.2);
    EXPECT_EQ(r.generations, 3);
}

// Only the thread count differs between the two runs, so a result that depends on which thread
// finishes first would show up here. Copies are compared by index, which means their order has to
// match as well as their places.
TEST(NestEngine, SameSeedSameLayoutWhateverTheThreads)
{
    const std::vector<NestPart> parts = EngineTestMix();
    const std::vector<NestSheet> sheets{EngineTestSheet(120, 100)};
    NestSettings s = EngineTestSettings();
    s.seed = 7;
    s.threads = 1;
    const NestResult a = EngineTestRun(parts, sheets, s);
    s.threads = 4;
    const NestResult b = EngineTestRun(parts, sheets, s);
    // The sizes are asserted before the loops use them, since b is read with indices taken from a.
    ASSERT_EQ(a.sheets.size(), b.sheets.size());
    for (size_t i = 0; i < a.sheets.size(); ++i) {
        ASSERT_EQ(a.sheets[i].placements.size(), b.sheets[i].placements.size());
        for (size_t k = 0; k < a.sheets[i].placements.size(); ++k) {
            EXPECT_EQ(a.sheets[i].placements[k].part, b.sheets[i].placements[k].part);
            EXPECT_DOUBLE_EQ(a.sheets[i].placements[k].x, b.sheets[i].placements[k].x);
            EXPECT_DOUBLE_EQ(a.sheets[i].placements[k].y, b.sheets[i].placements[k].y);
            EXPECT_DOUBLE_EQ(a.sheets[i].placements[k].angle, b.sheets[i].placements[k].angle);
        }
    }
}

TEST(NestEngine, SheetsInOrderUntilTheStockRunsOut)
{
    // Twelve plates of 45 x 45: four go on a 100 x 100 sheet; two such sheets and one of
    // 50 x 50 hold nine, three are left over.
    const std::vector<NestPart> parts{NestShopRect("plate", 45, 45, 12)};
    // The 40 x 40 sheets are too small for a 45 plate, so despite their stock of 5 they must not
    // appear in the result.
    const std::vector<NestSheet> sheets{EngineTestSheet(100, 100, 2), EngineTestSheet(50, 50, 1), EngineTestSheet(40, 40, 5)};
    const NestSettings s = EngineTestSettings();
    const NestResult r = EngineTestRun(parts, sheets, s);
    ExpectValidNest(parts, sheets, s, r);
    ASSERT_EQ(r.sheets.size(), 3u);
    // The field is an index into the sheets given, not a running number, so the first kind shows
    // up twice for its stock of 2.
    EXPECT_EQ(r.sheets[0].sheet, 0);
    EXPECT_EQ(r.sheets[1].sheet, 0);
    EXPECT_EQ(r.sheets[2].sheet, 1);
    EXPECT_EQ(r.unplaced[0], 3);
}

TEST(NestEngine, PolygonSheetWithUnusableRegion)
{
    // An L-shaped sheet (a 100 x 100 square less its upper right 50 x 50) with a bad spot.
    NestSheet sheet;
    sheet.name = "L sheet";
    // The outline encloses 7500 and the bad spot takes 400 of it, against 4725 for all fifteen
    // copies.
    sheet.outline = {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}};
    sheet.unusable = {{{10, 10}, {30, 10}, {30, 30}, {10, 30}}};
    sheet.width = 100;
    sheet.height = 100;
    const std::vector<NestPart> parts{NestShopRect("plate", 20, 15, 12), EngineTestTriangle(3)};
    NestSettings s = EngineTestSettings();
    s.marginPolygon = 2;
    s.partDistance = 1;
    const std::vector<NestSheet> sheets{sheet};
    const NestResult r = EngineTestRun(parts, sheets, s);
    ExpectValidNest(parts, sheets, s, r);
    // A floor well below the fifteen copies asked for. Using at() makes an empty result throw and
    // fail the test instead of reading past the end.
    EXPECT_GT(r.sheets.at(0).placements.size(), 8u);
}

// The callback raises the stop flag at the first report, when a layout already exists. The run
// then has to end as stopped and still return a valid layout with every copy placed.
TEST(NestEngine, StopKeepsTheFirstLayout)
{
    const std::vector<NestPart> parts = EngineTestMix();
    const std::vector<NestSheet> sheets{EngineTestSheet(200, 100)};
    NestSettings s = EngineTestSettings();
    s.maxGenerations = 0;
    s.timeLimitSeconds = 60;
    // Atomic because it is written in the callback while the engine may be reading it.
    std::atomic<bool> stop{false};
    int reports = 0;
    NestEngine engine(parts, sheets, s);
    const NestResult r = engine.Run(&stop, [&](const NestResult&, double u) {
        ++reports;
        EXPECT_GT(u, 0.0);
        stop = true;
    });
    EXPECT_TRUE(r.stopped);
    // At least one, not exactly one, so a further report before the engine notices the flag is
    // allowed.
    EXPECT_GE(reports, 1);
    ExpectValidNest(parts, sheets, s, r);
    EXPECT_EQ(r.UnplacedCount(), 0);
}

// Each rule field changes the layout as it says.
struct EngineRuleCase {
    const char* name;
    // Receives the common test settings and two empty lists; it has to fill in both the parts and
    // the sheets.
    std::function<void(NestSettings&, std::vector<NestPart>&, std::vector<NestSheet>&)> setUp;
    // Receives the parts again because placements only hold indices and positions, not shapes.
    std::function<void(const std::vector<NestPart>&, const NestResult&)> expect;
};

TEST(NestEngine, RuleFieldsChangeTheLayout)
{
    // Four small squares leave most of the sheet free, so the rule and not a lack of room decides
    // where they go. The unequal sides of 100 and 80 keep a mix-up of right and top from passing
    // unseen.
    auto squares = [](NestSettings&, std::vector<NestPart>& parts, std::vector<NestSheet>& sheets) {
        parts = {NestShopRect("square", 10, 10, 4)};
        sheets = {EngineTestSheet(100, 80)};
    };
    // Returns a set-up step that captures the corner and the squares helper by value, since it is
    // called long after this lambda has returned.
    auto corner = [squares](NestCorner c) {
        return [squares, c](NestSettings& s, std::vector<NestPart>& p, std::vector<NestSheet>& sh) {
            squares(s, p, sh);
            s.startCorner = c;
        };
    };
    const std::vector<EngineRuleCase> cases{
        {"lower left corner", corner(NestCorner::LeftBottom),
         [](const std::vector<NestPart>& p, const NestResult& r) {
             const EngineTestBox b = EngineTestBounds(p, r.sheets.at(0));
             EXPECT_NEAR(b.x0, 0, 1e-6);
             EXPECT_NEAR(b.y0, 0, 1e-6);
         }},
        {"lower right corner", corner(NestCorner::RightBottom),
         [](const std::vector<NestPart>& p, const NestResult& r) {
             const EngineTestBox b = EngineTestBounds(p, r.sheets.at(0));
             EXPECT_NEAR(b.x1, 100, 1e-6);
             EXPECT_NEAR(b.y0, 0, 1e-6);
         }},
        {"upper left corner", corner(NestCorner::LeftTop),
         [](const std::vector<NestPart>& p, const NestResult& r) {
             const EngineTestBox b = EngineTestBounds(p, r.sheets.at(0));
             EXPECT_NEAR(b.x0, 0, 1e-6);
             EXPECT_NEAR(b.y1, 80, 1e-6);
         }},
        {"upper right corner", corner(NestCorner::RightTop),
         [](const std::vector<NestPart>& p, const NestResult& r) {
             const EngineTestBox b = EngineTestBounds(p, r.sheets.at(0));
             EXPECT_NEAR(b.x1, 100, 1e-6);
             EXPECT_NEAR(b.y1, 80, 1e-6);
         }},
        {"direction X fills a column and grows along X",
         [squares](NestSettings& s, std::vector<NestPart>& p, std::vector<NestSheet>& sh) {
             squares(s, p, sh);
             s.direction = NestAxis::X;
         },
         [](const std::vector<NestPart>& p, const NestResult& r) {
             const EngineTestBox b = EngineTestBounds(p, r.sheets.at(0));
             // The four squares stand in one column, 10 wide and 4 x 10 = 40 high.
             EXPECT_NEAR(b.x1 - b.x0, 10, 1e-6);
             EXPECT_NEAR(b.y1 - b.y0, 40, 1e-6);
         }},
        {"direction Y fills a row and grows along Y",
         [squares](NestSettings& s, std::vector<NestPart>& p, std::vector<NestSheet>& sh) {
             squares(s, p, sh);
             s.direction = NestAxis::Y;
         },
         [](const std::vector<NestPart>& p, const NestResult& r) {
             const EngineTestBox b = EngineTestBounds(p, r.sheets.at(0));
             EXPECT_NEAR(b.x1 - b.x0, 40, 1e-6);
             EXPECT_NEAR(b.y1 - b.y0, 10, 1e-6);
         }},
        {"part distance keeps the copies apart",
         [squares](NestSettings& s, std::vector<NestPart>& p, std::vector<NestSheet>& sh) {
             squares(s, p, sh);
             // The direction is left at its default, and the height of 4 x 10 + 3 x 5 = 55
             // expected below relies on that default stacking a column.
             s.partDistance = 5;
         },
         [](const std::vector<NestPart>& p, const NestResult& r) {
             const EngineTestBox b = EngineTestBounds(p, r.sheets.at(0));
             EXPECT_NEAR(b.y1 - b.y0, 55, 1e-6); // four squares, three gaps of 5
             EXPECT_NEAR(b.y0, 0, 1e-6);         // no gap at the sheet's edge
         }},
        {"common edges lay the copies edge to edge whatever the part distance",
         [squares](NestSettings& s, std::vector<NestPart>& p, std::vector<NestSheet>& sh) {
             squares(s, p, sh);
             s.partDistance = 5;
             // With the distance still at 5, a height of 40 can only come about if the gap between
             // copies is dropped.
             s.commonEdge = true;
             s.marginBottom = 2;
         },
         [](const std::vector<NestPart>& p, const NestResult& r) {
             const EngineTestBox b = EngineTestBounds(p, r.sheets.at(0));
             EXPECT_NEAR(b.y1 - b.y0, 40, 1e-6); // four squares on three shared lines
             EXPECT_NEAR(b.y0, 2, 1e-6);         // the margin still holds
             // Each square shares its whole lower edge with the one below it.
             std::vector<double> ys;
             for (const NestPlacement& q : r.sheets.at(0).placements)
                 ys.push_back(q.y);
             std::sort(ys.begin(), ys.end());
             for (size_t k = 1; k < ys.size(); ++k)
                 EXPECT_NEAR(ys[k] - ys[k - 1], 10, 1e-6);
         }},
        {"margins keep the copies off the edges",
         [squares](NestSettings& s, std::vector<NestPart>& p, std::vector<NestSheet>& sh) {
             squares(s, p, sh);
             // Two different margins, so that swapping left and bottom would be noticed.
             s.marginLeft = 7;
             s.marginBottom = 3;
         },
         [](const std::vector<NestPart>& p, const NestResult& r) {
             const EngineTestBox b = EngineTestBounds(p, r.sheets.at(0));
             EXPECT_NEAR(b.x0, 7, 1e-6);
             EXPECT_NEAR(b.y0, 3, 1e-6);
         }},
        {"rotation step 90 turns a bar that fits only across",
         [](NestSettings& s, std::vector<NestPart>& p, std::vector<NestSheet>& sh) {
             // At 150 long the bar exceeds the width of 100 but not the height of 200, so it has
             // to be turned.
             p = {NestShopRect("bar", 150, 10, 1)};
             sh = {EngineTestSheet(100, 200)};
             s.rotationStep = 90;
         },
         [](const std::vector<NestPart>&, const NestResult& r) {
             // A failed assertion leaves only this lambda, before the placement is read; the
             // remaining rows still run.
             ASSERT_EQ(r.UnplacedCount(), 0);
             const double a = r.sheets.at(0).placements.at(0).angle;
             // Both quarter turns give the bar the same upright shape, so either is accepted.
             EXPECT_TRUE(a == 90 || a == 270) << a;
         }},
        {"rotation step 0 leaves that bar unturned and unplaced",
         [](NestSettings& s, std::vector<NestPart>& p, std::vector<NestSheet>& sh) {
             p = {NestShopRect("bar", 150, 10, 1)};
             sh = {EngineTestSheet(100, 200)};
             s.rotationStep = 0;
         },
         [](const std::vector<NestPart>&, const NestResult& r) {
             EXPECT_EQ(r.UnplacedCount(), 1);
             // A sheet on which nothing could be laid must not be listed as used.
             EXPECT_TRUE(r.sheets.empty());
         }},
        {"parts inside cutouts fill the frame's hole",
         [](NestSettings& s, std::vector<NestPart>& p, std::vector<NestSheet>& sh) {
             // The frame covers the whole 60 x 60 sheet, so the squares can only go into its 40 x
             // 40 hole, where two by two they take 30 x 30.
             p = {EngineTestFrame(1), NestShopRect("square", 15, 15, 4)};
             sh = {EngineTestSheet(60, 60, 1)};
             s.partsInHoles = true;
         },
         [](const std::vector<NestPart>&, const NestResult& r) { EXPECT_EQ(r.UnplacedCount(), 0); }},
        {"without parts inside cutouts the hole stays empty",
         [](NestSettings& s, std::vector<NestPart>& p, std::vector<NestSheet>& sh) {
             p = {EngineTestFrame(1), NestShopRect("square", 15, 15, 4)};
             sh = {EngineTestSheet(60, 60, 1)};
             s.partsInHoles = false;
         },
         [](const std::vector<NestPart>&, const NestResult& r) { EXPECT_EQ(r.unplaced.at(1), 4); }},
        {"grid nesting lays each part as a grid",
         [](NestSettings& s, std::vector<NestPart>& p, std::vector<NestSheet>& sh) {
             p = {EngineTestL(6), EngineTestTriangle(5)};
             sh = {EngineTestSheet(200, 100)};
             s.gridOnly = true;
         },
         [](const std::vector<NestPart>&, const NestResult& r) {
             ASSERT_EQ(r.UnplacedCount(), 0);
             const NestSheetLayout& l = r.sheets.at(0);
             for (const NestPlacement& a : l.placements) {
                 ASSERT_GE(a.grid, 0);
                 // Copies with the same grid and row must share one y, so rows run along X. A copy
                 // is also compared with itself, which does no harm.
                 for (const NestPlacement& b : l.placements)
                     if (a.grid == b.grid && a.gridRow == b.gridRow) {
                         EXPECT_DOUBLE_EQ(a.y, b.y);
                     }
             }
         }},
    };
    for (const EngineRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings and lists are made anew for each row, so one row's rule cannot leak into the
        // next.
        NestSettings s = EngineTestSettings();
        std::vector<NestPart> parts;
        std::vector<NestSheet> sheets;
        c.setUp(s, parts, sheets);
        const NestResult r = EngineTestRun(parts, sheets, s);
        // Validity comes before the row's own expectation, so a position that looks right in an
        // invalid layout still fails.
        ExpectValidNest(parts, sheets, s, r, c.name);
        c.expect(parts, r);
    }
}

// Tests the test helper. If ExpectValidNest let bad layouts through, the other tests that lean on
// it would prove little.
TEST(NestEngine, TheCheckSeesOverlapsAndStrays)
{
    const std::vector<NestPart> parts{NestShopRect("square", 10, 10, 2)};
    const std::vector<NestSheet> sheets{EngineTestSheet(50, 50)};
    const NestSettings s = EngineTestSettings();
    NestResult r;
    r.unplaced = {0};
    NestSheetLayout layout;
    // The fields read part, angle, x, y. The second square starts at (5,5) and covers a 5 x 5
    // corner of the first.
    layout.placements = {NestPlacement{0, 0, 0, 0}, NestPlacement{0, 0, 5, 5}};
    r.sheets = {layout};
    // The macro wants exactly one failure with this text, so each layout here may break just one
    // rule.
    EXPECT_NONFATAL_FAILURE(ExpectValidNest(parts, sheets, s, r), "overlap");
    // Starting at 45 the square ends at 55, beyond the sheet's 50, and is clear of the first one.
    r.sheets[0].placements[1] = NestPlacement{0, 0, 45, 10};
    EXPECT_NONFATAL_FAILURE(ExpectValidNest(parts, sheets, s, r), "leaves the sheet");
    r.sheets[0].placements[1] = NestPlacement{0, 0, 10, 0};
    ExpectValidNest(parts, sheets, s, r); // touching is fine
}

// The engine's own final check, fed layouts with faults: each faulty copy is taken out and
// counted as not placed, the rest stand, and the fault goes to the event log.
TEST(NestEngine, FinalCheckTakesFaultyCopiesOut)
{
    struct Row {
        const char* name;
        std::function<void(NestSettings&, std::vector<NestSheet>&)> setUp;
        std::vector<NestPlacement> placements; // of the 10 x 10 square (part 0) or the frame (part 1)
        // Indices into placements of the copies that must survive, in their original order.
        std::vector<size_t> kept;
    };
    auto none = [](NestSettings&, std::vector<NestSheet>&) {};
    auto distance3 = [](NestSettings& s, std::vector<NestSheet>&) { s.partDistance = 3; };
    // Placements read part, angle, x, y on a 70 x 70 sheet. A square at x 65 would end at 75.
    // Around the region from 30 to 34, the square at 28 covers it while the one at 34 only touches
    // its corner. With a distance of 3, x 12 leaves a gap of 2 and the later copy goes, whereas x
    // 13 leaves exactly 3 and stands.
    const std::vector<Row> rows{
        {"touching copies stand", none, {{0, 0, 0, 0}, {0, 0, 10, 0}, {0, 0, 0, 10}}, {0, 1, 2}},
        {"the later of two overlapping copies goes", none, {{0, 0, 0, 0}, {0, 0, 5, 5}, {0, 0, 20, 0}}, {0, 2}},
        {"a copy off the sheet goes", none, {{0, 0, 0, 0}, {0, 0, 65, 20}}, {0}},
        {"a copy turned off the sheet goes", none, {{0, 90, 5, 0}}, {}},
        {"a copy on an unusable region goes",
         [](NestSettings&, std::vector<NestSheet>& sh) { sh[0].unusable = {{{30, 30}, {34, 30}, {34, 34}, {30, 34}}}; },
         {{0, 0, 0, 0}, {0, 0, 28, 28}, {0, 0, 34, 34}}, {0, 2}},
        {"a copy within the margin goes", [](NestSettings& s, std::vector<NestSheet>&) { s.marginLeft = 2; },
         {{0, 0, 1, 20}, {0, 0, 2, 0}}, {1}},
        {"copies nearer than the part distance: the later goes", distance3, {{0, 0, 0, 0}, {0, 0, 12, 0}}, {0}},
        {"copies the part distance apart stand", distance3, {{0, 0, 0, 0}, {0, 0, 13, 0}, {0, 0, 0, 13}}, {0, 1, 2}},
        {"a copy in the frame's cutout stands when parts go inside cutouts",
         [](NestSettings& s, std::vector<NestSheet>&) { s.partsInHoles = true; }, {{1, 0, 0, 0}, {0, 0, 20, 20}}, {0, 1}},
        {"a copy in the frame's cutout goes when they do not", none, {{1, 0, 0, 0}, {0, 0, 20, 20}}, {0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<NestPart> parts{NestShopRect("square", 10, 10, 4), EngineTestFrame(1)};
        std::vector<NestSheet> sheets{EngineTestSheet(70, 70)};
        NestSettings s = EngineTestSettings();
        row.setUp(s, sheets);
        NestResult r;
        r.unplaced = {4, 1};
        NestSheetLayout layout;
        layout.placements = row.placements;
        // Starts from the full quantities and takes off one per placement, so placed and unplaced
        // add up to the quantity before the check runs. CheckLayout must keep that sum when it
        // takes copies out.
        for (const NestPlacement& p : row.placements)
            --r.unplaced[static_cast<size_t>(p.part)];
        r.sheets = {layout};
        const NestEngine engine(parts, sheets, s);
        // Must exist before CheckLayout runs to catch its messages; being local to the row, it
        // starts empty for each one.
        Testing::EventLogCapture log;
        const int out = engine.CheckLayout(r);
        // Three placements of which two are kept must give 1, and the result's own counter must
        // say the same.
        EXPECT_EQ(out, static_cast<int>(row.placements.size() - row.kept.size()));
        EXPECT_EQ(r.rejected, out);
        std::vector<NestPlacement> expected;
        for (size_t k : row.kept)
            expected.push_back(row.placements[k]);
        const std::vector<NestPlacement> none{};
        // When every copy was taken out the sheet itself may be gone, and that counts as no
        // copies.
        const std::vector<NestPlacement>& got = r.sheets.empty() ? none : r.sheets[0].placements;
        ASSERT_EQ(got.size(), expected.size());
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].part, expected[k].part);
            // Compared exactly: the check may remove copies but must not move those that stay.
            EXPECT_EQ(got[k].x, expected[k].x);
            EXPECT_EQ(got[k].y, expected[k].y);
        }
        // What stands passes the independent check; every copy is placed or reported.
        ExpectValidNest(parts, sheets, s, r, row.name);
        // The log has entries exactly when something was taken out, so a good layout stays silent.
        EXPECT_EQ(log.lines.empty(), out == 0);
        if (out > 0) {
            EXPECT_NE(log.lines.at(0).find("Nesting"), std::string::npos) << log.lines.at(0);
        }
    }
}

// "Enable Common Edge" of the rule: copies edge to edge, the part distance kept for the page
// (which greys it out) but not between copies; off, the distance holds.
TEST(NestEngine, CommonEdgeComesFromTheRule)
{
    NestingRule rule;
    rule.SetPartDis(6);
    for (int comcut : {0, 1}) {
        // With an argument this sets the switch, in spite of its name.
        rule.IsEnableComcut(comcut);
        const NestSettings s = NestJob::SettingsOf(rule);
        EXPECT_EQ(s.commonEdge, comcut == 1);
        EXPECT_EQ(s.partDistance, 6);
        // The distance between copies is derived from both settings: 0 with common edges, 6
        // without, while partDistance keeps its 6 either way.
        EXPECT_EQ(s.CopyDistance(), comcut == 1 ? 0.0 : 6.0);
    }
}

// A part that fits a cutout with exactly the part distance all round lies in it; one a tenth of
// a millimetre larger does not. The sheet leaves no room beside the plate, so the part can only
// lie in the cutout.
TEST(NestEngine, ExactFitInACutoutIsAPlace)
{
    struct Case {
        std::string name;
        NestRing cutout; // in a 500 x 500 plate
        // Makes the part for a given growth: 0 for the exact fit, 0.1 for the one that must stay
        // out.
        std::function<NestRing(double grow)> part;
        double distance;
    };
    auto square = [](double x0, double y0, double x1, double y1) { return NestRing{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; };
    // The square cutout is 350 wide, less 5 on both sides 340; the 400 x 60 slot leaves 390 x 50.
    // The discs are polygons of 48 sides, and moving the sides in by 5 moves the corners by 5 /
    // cos(pi / 48), about 5.011, so the radius is about 144.989 and not 145. At distance 0 the
    // part has the cutout's own size.
    const std::vector<Case> cases{
        {"a square in a square cutout, 5 mm all round", square(75, 75, 425, 425),
         [&](double g) { return square(0, 0, 340 + g, 340 + g); }, 5},
        {"a disc in a round cutout", NestShopDisk(150, 48, 250, 250),
         [&](double g) { return NestShopDisk(150 - 5 / std::cos(3.14159265358979323846 / 48) + g, 48); }, 5},
        {"a bar in a slot of its width", square(50, 220, 450, 280),
         [&](double g) { return square(0, 0, 390, 50 + g); }, 5},
        {"a square in a cutout of its size at distance 0", square(75, 75, 425, 425),
         [&](double g) { return square(0, 0, 350 + g, 350 + g); }, 0},
        {"a bar in a slot of its width at distance 0", square(50, 220, 450, 280),
         [&](double g) { return square(0, 0, 400, 60 + g); }, 0},
    };
    for (const Case& c : cases)
        for (const double grow : {0.0, 0.1}) {
            SCOPED_TRACE(c.name + (grow > 0 ? ", 0.1 mm too large" : ""));
            NestPart plate = NestShopRect("plate", 500, 500, 1);
            plate.holes = {c.cutout};
            NestPart inner;
            inner.name = "inner";
            inner.outer = c.part(grow);
            inner.quantity = 1;
            const std::vector<NestPart> parts{plate, inner};
            const std::vector<NestSheet> sheets{EngineTestSheet(502, 502, 1)};
            NestSettings s = EngineTestSettings();
            s.partsInHoles = true;
            s.partDistance = c.distance;
            const NestResult r = EngineTestRun(parts, sheets, s);
            ExpectValidNest(parts, sheets, s, r);
            // The fit has to be found cleanly: a copy laid and then removed by the engine's final
            // check would count as rejected.
            EXPECT_EQ(r.rejected, 0);
            EXPECT_EQ(r.unplaced.at(0), 0);
            // Index 1 is the inner part. The larger one has to be reported as left over, not
            // squeezed in.
            EXPECT_EQ(r.unplaced.at(1), grow > 0 ? 1 : 0);
        }
}

// Copies that fit exactly between each other and the sheet's edges at the part distance (or
// edge to edge at distance 0) are all laid, each 0.1 mm larger not: every layout reported
// passes the independent check, and the result lies within the margins and keeps the distance
// to a tenth of a micrometre.
TEST(NestEngine, ExactFitAgainstTheSheetsEdgesIsAPlace)
{
    struct Case {
        std::string name;
        double width, height; // the part's, grown along its width
        bool frame;           // a frame with a 350 cutout (500 x 500 only), parts in holes
        int quantity;
        // The one margin applies to all four sides of the sheet.
        double sheetWidth, sheetHeight, margin, distance;
        // How many copies of the tested part are laid at its exact size and when 0.1 wider.
        int laidExact, laidLarger;
        NestCorner corner = NestCorner::LeftBottom;
        bool polygon = false;      // the sheet as an outline
        double unusableFrom = 0;   // the sheet unusable beyond this along x (0: none)
        // Between two plates laid before: L-shaped, full height, their stems 300 wide at the
        // sheet's sides and their 800 x 300 feet side by side below, none turned.
        bool between = false;
    };
    // The sizes add up without slack: 2 x 500 + 5 = 1005, 3 x 330 + 2 x 5 = 1000, 10 x 95.5 + 9 x
    // 5 = 1000. Stacked, 2 x 237.5 + 5 = 480 is the height of 500 less both margins. Between the
    // stems, 300 + 3 + 997 + 3 + 300 = 1603. Where the larger count is 0, even a single copy is
    // too wide.
    const std::vector<Case> cases{
        {"two 500 squares across 1005, 5 apart", 500, 500, false, 2, 1005, 500, 0, 5, 2, 1},
        {"two 500 frames across 1005, 5 apart", 500, 500, true, 2, 1005, 500, 0, 5, 2, 1},
        {"two 500 squares across 1025 less margins of 10", 500, 500, false, 2, 1025, 520, 10, 5, 2, 1},
        {"three 330 squares across 1000", 330, 330, false, 3, 1000, 330, 0, 5, 3, 2},
        {"three 330 squares across 1000 from the right top", 330, 330, false, 3, 1000, 330, 0, 5, 3, 2,
         NestCorner::RightTop},
        {"ten 95.5 squares across 1000", 95.5, 95.5, false, 10, 1000, 95.5, 0, 5, 10, 9},
        {"two 500 squares across a polygon sheet 1005 wide", 500, 500, false, 2, 1005, 500, 0, 5, 2, 1,
         NestCorner::LeftBottom, true},
        {"two 500 squares before an unusable region from 1005", 500, 500, false, 2, 1105, 500, 0, 5, 2, 1,
         NestCorner::LeftBottom, false, 1005},
        {"two 500 squares before an unusable region from the right top", 500, 500, false, 2, 1105, 500, 0, 5, 2, 1,
         NestCorner::RightTop, true, 1005},
        {"two copies of the usable width, above each other", 980, 237.5, false, 2, 1000, 500, 10, 5, 2, 0},
        {"two 500 squares across 1000 at distance 0", 500, 500, false, 2, 1000, 500, 0, 0, 2, 1},
        {"two 500 frames across 1000 at distance 0", 500, 500, true, 2, 1000, 500, 0, 0, 2, 1},
        {"a plate between two plates laid before, 3 apart", 997, 300, false, 1, 1603, 1000, 0, 3, 1, 0,
         NestCorner::LeftBottom, false, 0, true},
        {"a plate between two plates laid before at distance 0", 1000, 300, false, 1, 1600, 1000, 0, 0, 1, 0,
         NestCorner::LeftBottom, false, 0, true},
    };
    for (const Case& c : cases)
        for (const double grow : {0.0, 0.1}) {
            SCOPED_TRACE(c.name + (grow > 0 ? ", 0.1 mm too large" : ""));
            // Only the width grows. Turning the part is no way out, since 500.1 does not fit a
            // usable height of 500 either.
            NestPart part = NestShopRect("part", c.width + grow, c.height, c.quantity);
            if (c.frame)
                part.holes = {{{75, 75}, {75, 425}, {425, 425}, {425, 75}}};
            std::vector<NestPart> parts{part};
            if (c.between) {
                NestPart left, right;
                left.name = "left plate";
                left.outer = {{0, 0}, {800, 0}, {800, 300}, {300, 300}, {300, 1000}, {0, 1000}};
                right.name = "right plate";
                // The mirror image of the left plate, listed so that it still runs
                // counter-clockwise.
                right.outer = {{800, 1000}, {500, 1000}, {500, 300}, {0, 300}, {0, 0}, {800, 0}};
                // The plates go in after the tested part, which therefore keeps index 0 for the
                // counts below.
                parts.push_back(left);
                parts.push_back(right);
                for (NestPart& p : parts)
                    p.rotations = {0};
            }
            NestSheet sheet = EngineTestSheet(c.sheetWidth, c.sheetHeight, 1);
            // The same rectangle given as an outline, so the expected counts do not change.
            if (c.polygon)
                sheet.outline = {{0, 0}, {c.sheetWidth, 0}, {c.sheetWidth, c.sheetHeight}, {0, c.sheetHeight}};
            if (c.unusableFrom > 0)
                sheet.unusable = {{{c.unusableFrom, 0}, {c.sheetWidth, 0}, {c.sheetWidth, c.sheetHeight},
                                   {c.unusableFrom, c.sheetHeight}}};
            const std::vector<NestSheet> sheets{sheet};
            NestSettings s = EngineTestSettings();
            // Frames may hold parts, but a 500 frame does not fit a 350 cutout, so the counts
            // still depend on the sheet's width alone.
            s.partsInHoles = c.frame;
            s.partDistance = c.distance;
            s.marginLeft = s.marginRight = s.marginTop = s.marginBottom = c.margin;
            s.startCorner = c.corner;
            NestEngine engine(parts, sheets, s);
            // Validates each layout as it is reported, since a faulty one on the way could be
            // hidden by a good final result.
            const NestResult r = engine.Run(nullptr, [&](const NestResult& reported, double) {
                ExpectValidNest(parts, sheets, s, reported, "a layout reported");
            });
            ExpectValidNest(parts, sheets, s, r);
            EXPECT_EQ(r.rejected, 0);
            // Quantity less leftovers gives the copies laid; expecting an exact number catches one
            // too many as well as one too few.
            EXPECT_EQ(c.quantity - r.unplaced.at(0), grow > 0 ? c.laidLarger : c.laidExact);
            // Only the cases with two plates have further parts, and both plates must be laid
            // whatever the size of the part between them.
            for (size_t p = 1; p < parts.size(); ++p)
                EXPECT_EQ(r.unplaced.at(p), 0);
            // Exact to a tenth of a micrometre: within the margins, apart by the distance.
            constexpr double near = 1e-4;
            for (const NestSheetLayout& layout : r.sheets) {
                const EngineTestBox b = EngineTestBounds(parts, layout);
                EXPECT_GE(b.x0, c.margin - near);
                EXPECT_GE(b.y0, c.margin - near);
                EXPECT_LE(b.x1, c.sheetWidth - c.margin + near);
                EXPECT_LE(b.y1, c.sheetHeight - c.margin + near);
                // Each pair is measured once. At distance 0 this cannot fail, because a distance
                // is never negative; overlaps are left to ExpectValidNest.
                for (size_t i = 0; i < layout.placements.size(); ++i)
                    for (size_t j = i + 1; j < layout.placements.size(); ++j)
                        EXPECT_GE(bg::distance(NestCheckPlaced(parts.at(layout.placements[i].part), layout.placements[i], false),
                                               NestCheckPlaced(parts.at(layout.placements[j].part), layout.placements[j], false)),
                                  c.distance - near);
            }
        }
}

// The shop's frames inside each other: two 500 frames leave the sheet no room for a 340 frame
// beside them, so each has to lie in a 500 frame's 350 cutout (5 mm all round), each 180 frame
// wherever room is left.
TEST(NestEngine, ShopFramesLieInsideEachOther)
{
    NestShopMix mix;
    mix.sizeStep = 20;
    mix.sizes = 17;
    const std::vector<NestPart> shop = NestShopParts(17, 2, mix);
    // These positions depend on the step and number of sizes set above, so a change there can pick
    // other frames.
    const std::vector<NestPart> parts{shop.at(11), shop.at(7), shop.at(3)}; // 500, 340 and 180 frames
    // Two 500 frames and the gap need 1005 of the 1010, and the height is used up entirely.
    const std::vector<NestSheet> sheets{EngineTestSheet(1010, 500, 1)};
    NestSettings s = EngineTestSettings();
    s.partsInHoles = true;
    s.partDistance = 5;
    const NestResult r = EngineTestRun(parts, sheets, s);
    ExpectValidNest(parts, sheets, s, r);
    EXPECT_EQ(r.rejected, 0);
    // All copies placed means the nesting inside cutouts worked, as the 340 frames have nowhere
    // else to go.
    EXPECT_EQ(r.UnplacedCount(), 0);
}
