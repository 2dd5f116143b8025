// The compaction after the search: it shortens the used length of the last sheet toward the
// rule's start corner, in every corner and direction, on a strip and on sheets with unusable
// regions, and every layout it returns passes the independent check. The used lengths are
// measured here from the placed copies' outlines, not taken from the engine.
#include "nesting/NestEngine.h"
#include "nesting/tests/NestResultCheck.h"
#include "nesting/tests/NestShopParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Seeded random star-shaped outlines, concave, a few copies of each.
std::vector<NestPart> CompactStars(std::uint64_t seed, int kinds)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<NestPart> parts;
    for (int k = 0; k < kinds; ++k) {
        NestPart p;
        p.name = "star " + std::to_string(k + 1);
        const int n = 5 + static_cast<int>(u(rng) * 6);
        const double r = 3 + 5 * u(rng);
        for (int i = 0; i < n; ++i) {
            const double a = 2 * 3.14159265358979323846 * (i + 0.3 * u(rng)) / n;
            const double rr = r * (i % 2 ? 0.45 + 0.3 * u(rng) : 1.0);
            p.outer.push_back({rr * std::cos(a), rr * std::sin(a)});
        }
        p.quantity = 2 + static_cast<int>(u(rng) * 3);
        parts.push_back(p);
    }
    return parts;
}

// The extent of the copies on the layout from the start corner along the direction.
double CompactUsedLength(const std::vector<NestPart>& parts, const NestSheet& sheet, const NestSettings& s,
                         const NestSheetLayout& layout)
{
    const bool left = s.startCorner == NestCorner::LeftBottom || s.startCorner == NestCorner::LeftTop;
    const bool bottom = s.startCorner == NestCorner::LeftBottom || s.startCorner == NestCorner::RightBottom;
    double length = 0;
    for (const NestPlacement& p : layout.placements) {
        bg::model::box<NestCheckPoint> e;
        bg::envelope(NestCheckPlaced(parts[static_cast<size_t>(p.part)], p, false), e);
        if (s.direction == NestAxis::X)
            length = std::max(length, left ? e.max_corner().x() - s.marginLeft
                                           : sheet.width - s.marginRight - e.min_corner().x());
        else
            length = std::max(length, bottom ? e.max_corner().y() - s.marginBottom
                                             : sheet.height - s.marginTop - e.min_corner().y());
    }
    return length;
}

// A search of a few generations (and as many rounds of each phase after it) on 3 threads,
// with time to spare.
NestSettings BoundedRun(int generations, NestAxis direction, NestCorner corner)
{
    NestSettings s;
    s.timeLimitSeconds = 60;
    s.maxGenerations = generations;
    s.populationSize = 4;
    s.threads = 3;
    s.direction = direction;
    s.startCorner = corner;
    return s;
}

// A run on the sheet: every layout it reports passes the independent check and takes no more
// sheets than the one before (their counts in `sheets`), and so does the result, with every
// copy placed and none taken out by the engine's own check.
NestResult RunCheckingEveryLayout(const std::vector<NestPart>& parts, const NestSheet& sheet, const NestSettings& s,
                                  const std::string& name, std::vector<size_t>& sheets)
{
    NestEngine engine(parts, {sheet}, s);
    const NestResult r = engine.Run(nullptr, [&](const NestResult& best, double) {
        ExpectValidNest(parts, {sheet}, s, best, name);
        sheets.push_back(best.sheets.size());
    });
    ExpectValidNest(parts, {sheet}, s, r, name);
    EXPECT_EQ(r.UnplacedCount(), 0);
    EXPECT_EQ(r.rejected, 0);
    for (size_t k = 1; k < sheets.size(); ++k)
        EXPECT_LE(sheets[k], sheets[k - 1]);
    return r;
}

} // namespace

TEST(NestCompaction, ShortensTheLastSheetTowardTheStartCorner)
{
    struct Case {
        const char* name;
        std::vector<NestPart> parts;
        NestSheet sheet;
        NestCorner corner;
        NestAxis direction;
        double rotationStep;
        double distance;
    };
    auto sheetOf = [](double w, double h, std::vector<NestRing> unusable = {}) {
        NestSheet s;
        s.name = "sheet";
        s.width = w;
        s.height = h;
        s.unusable = std::move(unusable);
        return s;
    };
    const NestRing hole{{40, 12}, {46, 12}, {46, 18}, {40, 18}};
    const std::vector<Case> cases{
        {"guillotine pieces on a strip", NestGuillotinePieces(3, 20, 20, 14), sheetOf(200, 20), NestCorner::LeftBottom,
         NestAxis::X, 90, 0},
        {"guillotine pieces from the right top", NestGuillotinePieces(5, 20, 20, 12), sheetOf(200, 20), NestCorner::RightTop,
         NestAxis::X, 90, 0},
        {"stars upward from the right bottom", CompactStars(11, 5), sheetOf(40, 200), NestCorner::RightBottom,
         NestAxis::Y, 45, 0.5},
        {"stars along x round an unusable region", CompactStars(17, 6), sheetOf(200, 30, {hole}),
         NestCorner::LeftTop, NestAxis::X, 90, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NestSettings s;
        s.timeLimitSeconds = 60;
        s.maxGenerations = 3;
        s.populationSize = 6;
        s.threads = 3;
        s.startCorner = c.corner;
        s.direction = c.direction;
        s.rotationStep = c.rotationStep;
        s.partDistance = c.distance;
        s.marginLeft = s.marginBottom = 1;
        s.marginRight = s.marginTop = 2;
        // The layout the search ends with is the one reported last before the compaction.
        NestEngine engine(c.parts, {c.sheet}, s);
        std::vector<double> reported;
        const NestResult r = engine.Run(nullptr, [&](const NestResult& best, double) {
            ASSERT_EQ(best.sheets.size(), 1u);
            reported.push_back(CompactUsedLength(c.parts, c.sheet, s, best.sheets[0]));
        });
        ExpectValidNest(c.parts, {c.sheet}, s, r, c.name);
        EXPECT_EQ(r.UnplacedCount(), 0);
        EXPECT_EQ(r.rejected, 0);
        ASSERT_EQ(r.sheets.size(), 1u);
        EXPECT_EQ(r.compactionRounds, 3);
        EXPECT_GT(r.compactions, 0);
        ASSERT_GT(reported.size(), static_cast<size_t>(r.compactions));
        const double searched = reported[reported.size() - 1 - static_cast<size_t>(r.compactions)];
        const double compacted = CompactUsedLength(c.parts, c.sheet, s, r.sheets[0]);
        EXPECT_DOUBLE_EQ(compacted, reported.back());
        EXPECT_LT(compacted, searched);
        // Every compaction made the layout shorter than the one before.
        for (size_t k = reported.size() - static_cast<size_t>(r.compactions); k < reported.size(); ++k)
            EXPECT_LT(reported[k], reported[k - 1]);
        // The shrinks counted by kind are the run's own: none separated that was not tried, at
        // least one separated for every layout made shorter, and a second run of the engine
        // (bounded, so the same) counts the same again rather than on top.
        const auto counts = [](const NestResult& x) {
            return std::vector<int>{x.shrinksPushed.tried, x.shrinksPushed.separated, x.shrinksCut.tried,
                                    x.shrinksCut.separated, x.shrinksRelaid.tried, x.shrinksRelaid.separated};
        };
        const std::vector<int> n = counts(r);
        EXPECT_LE(n[1], n[0]);
        EXPECT_LE(n[3], n[2]);
        EXPECT_LE(n[5], n[4]);
        EXPECT_GE(n[1] + n[3] + n[5], r.compactions);
        EXPECT_GT(r.shrinksPushed.seconds + r.shrinksCut.seconds + r.shrinksRelaid.seconds, 0.0);
        if (&c == &cases.front()) {
            EXPECT_EQ(counts(engine.Run()), n);
        }
    }
}

// The same settings and seed give the same compacted layout on any number of threads: on a
// strip, and on sheets whose last one is emptied into the others.
TEST(NestCompaction, SameLayoutWhateverTheThreads)
{
    std::vector<NestPart> squares = NestGuillotinePieces(7, 100, 100, 9);
    for (NestPart& p : NestGuillotinePieces(8, 100, 100, 9))
        squares.push_back(p);
    struct Case {
        const char* name;
        std::vector<NestPart> parts;
        double width, height;
    };
    const std::vector<Case> cases{{"stars on a strip", CompactStars(23, 5), 200, 30},
                                  {"pieces of two squares on squares", squares, 100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NestSheet sheet;
        sheet.width = c.width;
        sheet.height = c.height;
        sheet.stock = 5;
        NestSettings s;
        s.timeLimitSeconds = 60;
        s.maxGenerations = 2;
        s.populationSize = 4;
        s.rotationStep = 90;
        std::vector<NestResult> results;
        for (int threads : {1, 4}) {
            s.threads = threads;
            results.push_back(NestEngine(c.parts, {sheet}, s).Run());
            ExpectValidNest(c.parts, {sheet}, s, results.back(), c.name);
        }
        ASSERT_EQ(results[0].sheets.size(), results[1].sheets.size());
        EXPECT_EQ(results[0].sheetMoves, results[1].sheetMoves);
        for (size_t k = 0; k < results[0].sheets.size(); ++k) {
            const std::vector<NestPlacement>& a = results[0].sheets[k].placements;
            const std::vector<NestPlacement>& b = results[1].sheets[k].placements;
            ASSERT_EQ(a.size(), b.size());
            for (size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].part, b[i].part);
                EXPECT_DOUBLE_EQ(a[i].angle, b[i].angle);
                EXPECT_DOUBLE_EQ(a[i].x, b[i].x);
                EXPECT_DOUBLE_EQ(a[i].y, b[i].y);
            }
        }
    }
}

// Pieces of a rectangle cut up fill the strip at 100 %: the compaction's shrinks come to fail in
// a row, and the shrinks after them lay a band along the length again (the copies in it at
// free places among the others, then separated). Across either direction and from other corners,
// every layout reported passes the independent check, and each is shorter than the one before.
TEST(NestCompaction, LayoutsStayValidWhileBandsAreLaidAgain)
{
    struct Case {
        const char* name;
        std::uint64_t seed;
        NestAxis direction;
        NestCorner corner;
        double distance;
    };
    const std::vector<Case> cases{
        {"upward from the left bottom at a distance", 43, NestAxis::Y, NestCorner::LeftBottom, 0.25},
        {"along x from the left top", 47, NestAxis::X, NestCorner::LeftTop, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool alongX = c.direction == NestAxis::X;
        const std::vector<NestPart> parts = NestGuillotinePieces(c.seed, alongX ? 40 : 20, alongX ? 20 : 40, 16);
        NestSheet sheet;
        sheet.name = "strip";
        sheet.width = alongX ? 200 : 20 + 2 * c.distance;
        sheet.height = alongX ? 20 + 2 * c.distance : 200;
        NestSettings s = BoundedRun(6, c.direction, c.corner);
        s.rotationStep = 90;
        s.partDistance = c.distance;
        NestEngine engine(parts, {sheet}, s);
        std::vector<double> reported;
        const NestResult r = engine.Run(nullptr, [&](const NestResult& best, double) {
            ExpectValidNest(parts, {sheet}, s, best, c.name);
            ASSERT_EQ(best.sheets.size(), 1u);
            reported.push_back(CompactUsedLength(parts, sheet, s, best.sheets[0]));
        });
        ExpectValidNest(parts, {sheet}, s, r, c.name);
        EXPECT_EQ(r.UnplacedCount(), 0);
        EXPECT_EQ(r.rejected, 0);
        ASSERT_GT(reported.size(), static_cast<size_t>(r.compactions));
        for (size_t k = reported.size() - static_cast<size_t>(r.compactions); k < reported.size(); ++k)
            EXPECT_LT(reported[k], reported[k - 1]);
    }
}

// Fewest sheets: the pieces of two squares cut up (less a few) on sheets of that square; when
// the first layout takes a third sheet, its copies are moved into the first two. Every layout
// reported is valid, and none takes more sheets than the one before it.
TEST(NestCompaction, EmptiesTheLastSheetIntoTheEarlierOnes)
{
    struct Case {
        const char* name;
        std::uint64_t seed;
        int pieces;
        int dropped;
        double distance;
        NestCorner corner;
    };
    const std::vector<Case> cases{
        {"pieces of two squares", 1, 9, 2, 0, NestCorner::LeftBottom},
        {"pieces of two squares at a distance", 13, 10, 2, 0.5, NestCorner::RightTop},
        {"many pieces of two squares from the left top", 31, 16, 3, 0, NestCorner::LeftTop},
        {"many pieces of two squares from the left bottom", 37, 16, 3, 0, NestCorner::LeftBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NestPart> parts;
        for (std::uint64_t k = 0; k < 2; ++k) {
            std::vector<NestPart> cut = NestGuillotinePieces(c.seed + k, 100, 100, c.pieces);
            std::sort(cut.begin(), cut.end(), [](const NestPart& a, const NestPart& b) {
                return a.outer[2].x * a.outer[2].y > b.outer[2].x * b.outer[2].y;
            });
            cut.resize(cut.size() - static_cast<size_t>(c.dropped));
            for (NestPart& p : cut)
                p.name += k == 0 ? " a" : " b";
            parts.insert(parts.end(), cut.begin(), cut.end());
        }
        NestSheet sheet;
        sheet.name = "square";
        sheet.width = sheet.height = 100 + 2 * c.distance;
        sheet.stock = 5;
        NestSettings s;
        s.timeLimitSeconds = 60;
        s.maxGenerations = 6;
        s.populationSize = 6;
        s.threads = 3;
        s.rotationStep = 90;
        s.partDistance = c.distance;
        s.startCorner = c.corner;
        std::vector<size_t> sheets;
        const NestResult r = RunCheckingEveryLayout(parts, sheet, s, c.name, sheets);
        // The search ends with a third sheet on each of these; the later phases empty it.
        EXPECT_EQ(sheets.front(), 3u);
        EXPECT_EQ(r.sheets.size(), 2u);
        EXPECT_GE(r.emptiedSheets, 1);
        EXPECT_GE(r.sheetMoves + r.rearrangeEmptied + r.relayEmptied + r.joinedEmptied, r.emptiedSheets);
    }
}

// Fewest sheets where no copy fits a gap as the first layout leaves it: strips of the whole
// sheet's width across the direction (no turns) on sheets 100.5 long, the first layout (the
// largest first) on four sheets, every gap narrower than a strip, so that moving copies into
// gaps cannot empty the fourth.
// - 51, 27, 26 and 23 long (two, two, two and four of them): the first layout takes 51 27,
//   51 27, 26 26 23 23, 23; laying earlier sheets again with the fourth's copies empties it
//   (51 26 23, 51 26 23, 27 27 23 23).
// - 51, 38, 32 and 22 long (one, two, three and three of them): 51 38, 38 32 22, 32 32 22, 22;
//   three sheets need every earlier sheet changed (51 22 22, 38 38 22, 32 32 32), which neither
//   the moves into gaps, nor laying one or two earlier sheets again, nor the separation over
//   the joined sheets reach in six bounded rounds (a run without laying every sheet again ends
//   on four); laid again from the start with the fourth sheet's copy first, the earlier sheets
//   form around it.
// Along either direction and from either start corner, in six bounded rounds: every layout
// reported passes the independent check, none takes more sheets than the one before, and the
// fourth sheet is emptied by the move the case is for.
TEST(NestCompaction, LayingSheetsAgainEmptiesTheLast)
{
    using Strips = std::vector<std::pair<double, int>>;
    const Strips relayed{{51, 2}, {27, 2}, {26, 2}, {23, 4}};
    const Strips rearranged{{51, 1}, {38, 2}, {32, 3}, {22, 3}};
    struct Case {
        const char* name;
        const Strips& strips;
        bool everySheet; // emptied by laying every sheet again, else by laying earlier ones again
        NestAxis direction;
        NestCorner corner;
    };
    const std::vector<Case> cases{
        {"earlier sheets, along x from the left bottom", relayed, false, NestAxis::X, NestCorner::LeftBottom},
        {"earlier sheets, upward from the right top", relayed, false, NestAxis::Y, NestCorner::RightTop},
        {"every sheet, along x from the left bottom", rearranged, true, NestAxis::X, NestCorner::LeftBottom},
        {"every sheet, upward from the right top", rearranged, true, NestAxis::Y, NestCorner::RightTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool alongX = c.direction == NestAxis::X;
        std::vector<NestPart> parts;
        for (const auto& [length, copies] : c.strips) {
            NestPart p = NestShopRect("strip " + std::to_string(static_cast<int>(length)), alongX ? length : 100,
                                      alongX ? 100 : length, copies);
            p.rotations = {0};
            parts.push_back(p);
        }
        const NestSheet sheet = NestRectSheet("sheet", alongX ? 100.5 : 100, alongX ? 100 : 100.5, 6);
        const NestSettings s = BoundedRun(6, c.direction, c.corner);
        std::vector<size_t> sheets;
        const NestResult r = RunCheckingEveryLayout(parts, sheet, s, c.name, sheets);
        ASSERT_FALSE(sheets.empty());
        EXPECT_EQ(sheets.front(), 4u);
        EXPECT_EQ(r.sheets.size(), 3u);
        EXPECT_EQ(r.rearrangeEmptied, c.everySheet ? 1 : 0);
        EXPECT_EQ(r.relayEmptied, c.everySheet ? 0 : 1);
        EXPECT_EQ(r.emptiedSheets, 1);
    }
}

// One sheet fewer where neither moving copies into gaps nor laying sheets again finds it:
// rectangles cut from a 100 x 100 square by seeded guillotine cuts (turns of 90 degrees), on
// sheets 4 % longer than the square (at distance 0 they fill 96 % of one; 10 % with two copies
// of each piece). Without the separation over the earlier sheets joined, the run on the polygon
// sheet ends on one sheet more than here and the compaction empties the others' last sheet
// later (copies that fit edge to edge keep their places); with it the last sheet's copies find
// places on the others first. Along either direction, on a polygon sheet and on
// one whose far end is unusable (the joined sheets' obstacles, each in its place), from three
// sheets to two (two sheets joined), and from eleven to ten, where a join reaches only three of
// the ten earlier sheets (the roomiest; the others stay as they are; without the new rounds
// the later phases empty this one too): every layout reported passes the independent check, none takes
// more sheets than the one before, and the last sheet is emptied by the new rounds.
TEST(NestCompaction, SeparatingOverTheJoinedSheetsEmptiesTheLast)
{
    struct Case {
        const char* name;
        std::uint64_t seed;
        int pieces, copies;
        NestAxis direction;
        NestCorner corner;
        double length; // the sheet along the direction, 100 across
        bool polygon;
        double unusableFrom; // the sheet is unusable beyond this along x (0: none)
        size_t sheets;
        int generations = 4;
    };
    const std::vector<Case> cases{
        {"along x from the left bottom", 1, 12, 1, NestAxis::X, NestCorner::LeftBottom, 104, false, 0, 1},
        {"upward from the right top", 9, 12, 1, NestAxis::Y, NestCorner::RightTop, 104, false, 0, 1},
        {"polygon sheet", 5, 12, 1, NestAxis::X, NestCorner::LeftBottom, 104, true, 0, 1},
        {"far end unusable", 1, 12, 1, NestAxis::X, NestCorner::LeftBottom, 110, false, 104, 1},
        {"three sheets to two", 2, 8, 2, NestAxis::X, NestCorner::LeftBottom, 110, false, 0, 2},
        {"eleven sheets to ten", 4, 12, 9, NestAxis::X, NestCorner::LeftBottom, 104, false, 0, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NestPart> parts = NestGuillotinePieces(c.seed, 100, 100, c.pieces);
        for (NestPart& p : parts) {
            p.rotations = {0, 90};
            p.quantity = c.copies;
        }
        const bool alongX = c.direction == NestAxis::X;
        NestSheet sheet = NestRectSheet("sheet", alongX ? c.length : 100, alongX ? 100 : c.length, 12);
        if (c.polygon)
            sheet.outline = {{0, 0}, {sheet.width, 0}, {sheet.width, sheet.height}, {0, sheet.height}};
        if (c.unusableFrom > 0)
            sheet.unusable = {{{c.unusableFrom, 0}, {sheet.width, 0}, {sheet.width, 100}, {c.unusableFrom, 100}}};
        const NestSettings s = BoundedRun(c.generations, c.direction, c.corner);
        std::vector<size_t> sheets;
        const NestResult r = RunCheckingEveryLayout(parts, sheet, s, c.name, sheets);
        ASSERT_FALSE(sheets.empty());
        EXPECT_EQ(r.sheets.size(), c.sheets);
        EXPECT_EQ(r.joinedEmptied, 1);
        EXPECT_EQ(r.joinedOverlapLeft, 0.0);
    }
}

// The shop's sheets: 17 kinds of plates, brackets, disks and frames, 11 copies each, on
// 3000 x 1500 sheets at part distance 5 and margins 10, smaller parts inside the frames'
// cutouts. Every layout the run reports, the first one and those after the moves into earlier
// sheets among them, passes the independent check, and none takes more sheets than the one
// before it.
TEST(NestCompaction, ShopSheetsStayValidWhileTheLastIsEmptied)
{
    NestShopMix mix;
    mix.sizeStep = 20;
    mix.sizes = 17;
    const std::vector<NestPart> parts = NestShopParts(17, 11, mix);
    const NestSheet sheet = NestRectSheet("3000x1500", 3000, 1500, 20);
    NestSettings s;
    s.timeLimitSeconds = 600;
    s.maxGenerations = 2;
    s.populationSize = 4;
    s.threads = 2;
    s.partDistance = 5;
    s.marginLeft = s.marginRight = s.marginTop = s.marginBottom = 10;
    s.partsInHoles = true;
    s.rotationStep = 90;
    std::vector<size_t> sheets;
    NestEngine engine(parts, {sheet}, s);
    const NestResult r = engine.Run(nullptr, [&](const NestResult& best, double) {
        ExpectValidNest(parts, {sheet}, s, best, "reported");
        sheets.push_back(best.sheets.size());
    });
    ExpectValidNest(parts, {sheet}, s, r, "final");
    EXPECT_EQ(r.UnplacedCount(), 0);
    EXPECT_EQ(r.rejected, 0);
    ASSERT_FALSE(sheets.empty());
    for (size_t k = 1; k < sheets.size(); ++k)
        EXPECT_LE(sheets[k], sheets[k - 1]);
    EXPECT_EQ(r.sheets.size(), sheets.back());
}

// The cutouts packed as their frames are laid: a frame's cutout takes a plate (the largest copy
// after the frame) or a bracket with a square in its crook, not both, and beside the frame only
// the plate fits (turned). Laid the largest first into each free place, the plate takes the
// cutout and the bracket and the square go onto a sheet of their own (the first layout
// reported); with each cutout packed on its own, the packing that lays the most area there is
// kept, and the next layout reported takes one sheet, every cutout holding a bracket and a
// square (by Boost.Geometry on the laid copies). Both nesting directions; with six and eight of
// each the bounded search and the later phases do not reach one sheet from the plain layout.
TEST(NestCutouts, EachCutoutIsPackedOnItsOwnAsItsFrameIsLaid)
{
    struct Case {
        const char* name;
        int copies;
        NestAxis direction;
        NestCorner corner;
    };
    const std::vector<Case> cases{
        {"one of each along x from the left bottom", 1, NestAxis::X, NestCorner::LeftBottom},
        {"six of each along x from the left bottom", 6, NestAxis::X, NestCorner::LeftBottom},
        {"eight of each upward from the right top", 8, NestAxis::Y, NestCorner::RightTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NestPart frame = NestShopRect("frame", 100, 100, c.copies);
        frame.holes = {{{10, 10}, {10, 90}, {90, 90}, {90, 10}}};
        NestPart bracket;
        bracket.name = "bracket";
        bracket.outer = {{0, 0}, {74, 0}, {74, 20}, {20, 20}, {20, 74}, {0, 74}};
        bracket.quantity = c.copies;
        const std::vector<NestPart> parts{frame, NestShopRect("plate", 74, 40, c.copies), bracket,
                                          NestShopRect("square", 50, 50, c.copies)};
        const double length = 148.0 * c.copies;
        const bool alongX = c.direction == NestAxis::X;
        const NestSheet sheet = NestRectSheet("sheet", alongX ? length : 100, alongX ? 100 : length, 4);
        NestSettings s = BoundedRun(2, c.direction, c.corner);
        s.partDistance = 2;
        s.partsInHoles = true;
        s.rotationStep = 90;
        std::vector<NestResult> reported;
        NestEngine engine(parts, {sheet}, s);
        const NestResult r = engine.Run(nullptr, [&](const NestResult& best, double) {
            ExpectValidNest(parts, {sheet}, s, best, c.name);
            reported.push_back(best);
        });
        ExpectValidNest(parts, {sheet}, s, r, c.name);
        EXPECT_EQ(r.UnplacedCount(), 0);
        EXPECT_EQ(r.sheets.size(), 1u);
        ASSERT_GE(reported.size(), 2u);
        EXPECT_EQ(reported[0].sheets.size(), 2u);
        const NestResult& packed = reported[1];
        EXPECT_EQ(packed.sheets.size(), 1u);
        EXPECT_EQ(packed.UnplacedCount(), 0);
        const double held = 74 * 20 + 20 * 54 + 50 * 50; // a bracket and a square
        for (const NestSheetLayout& layout : packed.sheets)
            for (const NestPlacement& f : layout.placements) {
                if (f.part != 0)
                    continue;
                NestCheckPolygon hole = NestCheckRing(frame.holes[0], f.angle, f.x, f.y);
                bg::correct(hole);
                double inside = 0;
                for (const NestPlacement& o : layout.placements) {
                    NestCheckMulti in;
                    bg::intersection(hole, NestCheckPlaced(parts[static_cast<size_t>(o.part)], o, true), in);
                    inside += bg::area(in);
                }
                EXPECT_NEAR(inside, held, 1e-6) << "the frame at " << f.x << ", " << f.y;
            }
    }
}
