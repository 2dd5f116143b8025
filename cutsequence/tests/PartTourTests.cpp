// The order of parts across a sheet: on sheets laid by automatic nesting and on hand-laid
// grids, automatic sequencing travels no further between cuts than a simple tour does. The
// tour is computed here from the machine path alone: from the start corner, always to the
// nearest pierce point not cut yet, a part's boundary only after all of its holes; after each
// loop the head stands where that loop's cut ends. The first part cut is the one nearest the
// start corner of the parts' region.
//
// The nesting engine's layouts come from the seeded first generation, so the sheets are the
// same on every run.
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSequenceManager.h"
#include "cutsequence/PartTour.h"
#include "cutsequence/tests/support/HeadTour.h"
#include "cutsequence/tests/support/PathChecker.h"
#include "expertlib/CollisionAvoidParam.h"
#include "expertlib/ComCutParam.h"

#include "materiallib/RectMaterial.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr double kSheetWidth = 3000, kSheetHeight = 1500;

// Distance from a point to a part instance's outline.
double DistanceToOutline(OuterLoopGeomMap const& outer, int64_t part, Point2D const& p)
{
    double d = std::numeric_limits<double>::infinity();
    for (auto const& element : *outer.at(part))
        d = std::min(d, element->Distance(p));
    return d;
}

struct Rule {
    const char* what;
    tagRectCorner corner;
    tagSeqPolicyType parts;
    int byHoleOrder;
};

// The rule of the case, holes by the shortest path.
CutSequenceGenerationRulePtr RuleOf(Rule const& r)
{
    auto rule = boost::make_shared<CutSequenceGenerationRule>();
    rule->SetStartCorner(r.corner);
    rule->SetPartSeqDir(r.parts);
    rule->SetLoopSeqDir(SEQ_POLICY_SHORTEST);
    rule->SetIsCutEmbededPartsByInnerLoopCutOrder(r.byHoleOrder);
    rule->IsCheckIntf(0);
    return rule;
}

// Sequences the whole sheet into the list on a width x height material; the loops left uncut.
int Sequence(SequenceSheet& sheet, CutSequenceGenerationRulePtr const& rule, double width, double height,
             CutSequenceListPtr const& list)
{
    ConfigData const config(LeadAssignmentRulePtr(), rule,
                            boost::make_shared<RectMaterial>(1, 1, "sheet", 0, width, height, 1, 1, ""));
    PartInstanceListPtr const insts = sheet.Instances();
    PartInstanceRectMap const rects = insts->GetAllLoopInstanceRect();
    PartTopItemMap items;
    PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(insts, rects, items);
    OuterLoopGeomMap const outer = PartPmtManager::CalcOutLoopGeom(insts);
    return CutSequenceManager::AutoSequence(sheet.Layout().Placements(), insts, list, rects, top.get(), items, outer,
                                            &config);
}

class PartTourTest : public ::testing::Test {
protected:
    void Nest(std::vector<PartPtr> const& kinds, int count, std::uint64_t seed)
    {
        ASSERT_TRUE(NestOnSheet(m_sheet, kinds, count, seed, kSheetWidth, kSheetHeight));
        ASSERT_EQ(m_sheet.Instances()->size(), static_cast<size_t>(count));
    }

    // Sequences the sheet under the rule and checks its path against the tour.
    void SequenceAndCheck(Rule const& r, double bound = 1.0) { SequenceAndCheck(m_sheet, r, bound); }
    void SequenceAndCheck(SequenceSheet& sheet, Rule const& r, double bound = 1.0)
    {
        SCOPED_TRACE(r.what);
        auto const list = boost::make_shared<CutSequenceList>();
        ASSERT_EQ(Sequence(sheet, RuleOf(r), kSheetWidth, kSheetHeight, list), 0);
        PartInstanceListPtr const insts = sheet.Instances();
        OuterLoopGeomMap const outer = PartPmtManager::CalcOutLoopGeom(insts);
        Point2D const start = Rect2D(0, kSheetWidth, 0, kSheetHeight).GetCornerPt(r.corner);
        HeadPath const path = ReadHeadPath(start, *CutNodeManager::CutSequences2CutNodes(start, list), *list);

        // Every loop cut once, each part's holes before its boundary.
        size_t loops = 0;
        for (PartInstancePtr const& inst : *insts)
            loops += SequenceSheet::LoopsOf(inst)->size();
        ASSERT_EQ(path.loops.size(), loops);
        std::map<int64_t, bool> boundaryCut;
        for (PathLoop const& l : path.loops) {
            ASSERT_NE(l.part, -1);
            EXPECT_FALSE(boundaryCut[l.part]) << "a loop of part instance " << l.part << " after its boundary";
            boundaryCut[l.part] = boundaryCut[l.part] || l.boundary;
        }

        double const tour = NearestNeighbourTour(start, path.loops, true);
        EXPECT_LE(path.rapid, bound * tour) << "rapid " << path.rapid << " against the tour " << tour << ", ratio "
                                    << path.rapid / tour;
        RecordProperty(std::string(r.what) + " ratio", std::to_string(path.rapid / tour));

        // The first part: the one nearest the corner of the region around the parts.
        Rect2D region;
        bool first = true;
        for (auto const& [id, geom] : outer) {
            Rect2D const box = geom->GetRectBox();
            region = first ? box
                           : Rect2D(std::min(region.GetXMin(), box.GetXMin()), std::max(region.GetXMax(), box.GetXMax()),
                                    std::min(region.GetYMin(), box.GetYMin()), std::max(region.GetYMax(), box.GetYMax()));
            first = false;
        }
        Point2D const corner = region.GetCornerPt(r.corner);
        double nearest = std::numeric_limits<double>::infinity();
        for (auto const& [id, geom] : outer)
            nearest = std::min(nearest, DistanceToOutline(outer, id, corner));
        EXPECT_NEAR(DistanceToOutline(outer, path.loops.front().part, corner), nearest, 1e-6);
    }

    SequenceSheet m_sheet;
};

// The rules of the sheets below: every start corner, strips along X and Y, the shortest path,
// both orders of nested parts.
Rule const kRules[] = {
    {"X strips from the lower left", RECT_LEFT_BOTTOM, SEQ_POLICY_X, 1},
    {"X strips from the lower right", RECT_RIGHT_BOTTOM, SEQ_POLICY_X, 0},
    {"X strips from the upper left", RECT_LEFT_TOP, SEQ_POLICY_X, 1},
    {"Y strips from the upper right", RECT_RIGHT_TOP, SEQ_POLICY_Y, 0},
    {"Y strips from the lower left", RECT_LEFT_BOTTOM, SEQ_POLICY_Y, 1},
    {"shortest path from the lower right", RECT_RIGHT_BOTTOM, SEQ_POLICY_SHORTEST, 1},
};

} // namespace

TEST_F(PartTourTest, ANestedSheetOf200PlatesTravelsNoFurtherThanTheTour)
{
    Nest({TourPlate()}, 200, 11);
    for (Rule const& r : kRules)
        SequenceAndCheck(r);
}

TEST_F(PartTourTest, ANestedSheetOfMixedPartsTravelsNoFurtherThanTheTour)
{
    Nest({TourPlate(), TourSlotPlate(), TourLPart(), TourDisc()}, 200, 5);
    for (Rule const& r : kRules)
        SequenceAndCheck(r);
}

// On a grid the rows of the X strips stay rows as parts: taken with the holes from centre to
// centre, a plate entered from its right costs more than one entered from its left, so the
// part by part order is a little dearer than the tour (1.05 measured); the loops then go in
// the tour's own order, within it under every rule.
TEST_F(PartTourTest, AHandLaidGridTravelsNoFurtherThanTheTour)
{
    m_sheet.Layout().PlaceGrid(TourPlate(), Point2D(20, 20), 12, 20, 75, 60);
    m_sheet.RebuildInstances();
    for (Rule const& r : kRules)
        SequenceAndCheck(r);
}

// Seeded scatters of frames holding parts in their windows (a disc, a small plate with a hole,
// a ring holding a disc), the four parts and 2 x 2 blocks one kerf apart, sequenced with
// common-line cutting, chains, start-cut adjustment and planned rapid moves. The machine path
// runs (every move from where the one before ended); read from it, every sequence comes after
// the sequences whose loops lie inside its own, and the rapid length is no more than the
// nearest-neighbour tour from the start corner over the pieces (a loop, a chain, a common-cut
// group's sequences in their order) with the moves inside them.
TEST_F(PartTourTest, ScattersWithPartsInHolesCommonCutChainsAndAvoidanceTravelNoFurtherThanTheTour)
{
    struct Kind {
        const char* what;
        Rule rule;
        bool blocks = false, comCut = false, chain = false, avoid = false;
    } const kinds[] = {
        {"parts in holes, nested parts first", {"", RECT_LEFT_BOTTOM, SEQ_POLICY_X, 0}},
        {"parts in holes, with the hole around them", {"", RECT_RIGHT_BOTTOM, SEQ_POLICY_SHORTEST, 1}},
        {"common cut", {"", RECT_RIGHT_TOP, SEQ_POLICY_Y, 0}, true, true},
        {"chains", {"", RECT_LEFT_BOTTOM, SEQ_POLICY_X, 1}, false, false, true},
        {"start cuts adjusted, rapid moves planned", {"", RECT_LEFT_TOP, SEQ_POLICY_SHORTEST, 0}, false, false, false,
         true},
        {"common cut and avoidance", {"", RECT_LEFT_BOTTOM, SEQ_POLICY_X, 1}, true, true, false, true},
        // The tour takes over here, and the start cuts are adjusted again for its order.
        {"chains and avoidance", {"", RECT_RIGHT_BOTTOM, SEQ_POLICY_Y, 0}, false, false, true, true},
    };
    for (std::uint64_t seed : {3u, 17u, 29u}) {
        for (Kind const& k : kinds) {
            SCOPED_TRACE(std::string(k.what) + ", seed " + std::to_string(seed));
            SequenceSheet sheet;
            ScatterOnSheet(sheet, seed, 1500, 1000, k.blocks);
            CutSequenceGenerationRulePtr const rule = RuleOf(k.rule);
            rule->IsUseComCut(k.comCut ? 1 : 0);
            if (k.comCut)
                rule->SetComCutParam(boost::make_shared<ComCutParam>());
            rule->IsUseAutoChainCut(k.chain ? 1 : 0);
            if (k.avoid) {
                auto const avoid = boost::make_shared<CollisionAvoidParam>();
                avoid->SetIsAdjustStartCutPt(1);
                avoid->SetIsGenerateAvoidPath(1);
                rule->SetCollisionAvoidParam(avoid);
            }
            auto const list = boost::make_shared<CutSequenceList>();
            ASSERT_EQ(Sequence(sheet, rule, 1500, 1000, list), 0);
            Point2D const start = Rect2D(0, 1500, 0, 1000).GetCornerPt(k.rule.corner);
            CutNodeListPtr const nodes = CutNodeManager::CutSequences2CutNodes(start, list);
            // A path the machine can run: a common-cut group entered by its own lead-in on a
            // shared edge goes on with the beam off to where its first cut begins.
            EXPECT_EQ(PathChecker(*nodes).Check(), "");
            HeadPath const path = ReadHeadPath(start, *nodes, *list);
            ASSERT_EQ(path.pieces.size(), list->size()) << "one piece for each sequence, its pierces together";
            std::vector<std::vector<size_t>> const after = PiecesInside(path, *list);
            size_t waiting = 0;
            for (size_t p = 0; p < after.size(); ++p)
                for (size_t q : after[p]) {
                    ++waiting;
                    EXPECT_LT(q, p) << "a piece cut before one that lies inside it";
                }
            EXPECT_GT(waiting, 0u);
            // The tour over the pieces, a common-cut group's sequences one piece with the
            // moves between them: the path travels no further.
            HeadPath const joined = JoinGroups(path, *list);
            double const tour = PieceTour(start, joined, PiecesInside(joined, *list)) + joined.within;
            EXPECT_LE(path.rapid, tour + 1e-6) << "ratio " << path.rapid / tour;
            RecordProperty(std::string(k.what) + " " + std::to_string(seed) + " ratio", std::to_string(path.rapid / tour));
        }
    }
}

TEST(PartTour, AnOrderIsNeverMadeLongerAndItsFirstStopStays)
{
    // Seeded scatters of stops with one to four entries; the strips' stand-in is the order of
    // the stops by x.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> x(0, 1000), y(0, 500), off(-20, 20);
        std::uniform_int_distribution<int> entries(1, 4);
        std::vector<PartTourStop> stops(150);
        for (PartTourStop& s : stops) {
            Point2D const c(x(rng), y(rng));
            s.exit = Point2D(c.X() + off(rng), c.Y() + off(rng));
            for (int k = entries(rng); k > 0; --k)
                s.entries.emplace_back(c.X() + off(rng), c.Y() + off(rng));
        }
        std::vector<size_t> order(stops.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return stops[a].exit.X() < stops[b].exit.X(); });
        Point2D const start(0, 0);
        std::vector<size_t> const better = PartTour::Improve(start, stops, order);
        ASSERT_EQ(better.size(), order.size());
        EXPECT_EQ(better.front(), order.front());
        std::vector<size_t> sorted = better;
        std::sort(sorted.begin(), sorted.end());
        for (size_t k = 0; k < sorted.size(); ++k)
            ASSERT_EQ(sorted[k], k);
        // The length measured here, not by the tour's own sum.
        auto length = [&](std::vector<size_t> const& o) {
            double l = 0;
            Point2D at = start;
            for (size_t s : o) {
                double d = std::numeric_limits<double>::infinity();
                for (Point2D const& e : stops[s].entries)
                    d = std::min(d, at.DistanceTo(e));
                l += d;
                at = stops[s].exit;
            }
            return l;
        };
        EXPECT_LT(length(better), 0.6 * length(order));
    }
}

// Seeded scatters of the four parts on the sheet: cells of a 110 grid, some left empty, each
// part moved about inside its cell. Every rule keeps within the tour.
TEST_F(PartTourTest, SeededScattersOfPartsTravelNoFurtherThanTheTour)
{
    for (std::uint64_t seed : {3u, 17u, 29u, 41u}) {
        SCOPED_TRACE(seed);
        SequenceSheet sheet;
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> jitter(0, 15), fill(0, 1);
        std::uniform_int_distribution<int> kind(0, 3);
        PartPtr const kinds[] = {TourPlate(), TourSlotPlate(), TourLPart(), TourDisc()};
        for (double y = 20; y + 110 < kSheetHeight; y += 110)
            for (double x = 20; x + 110 < kSheetWidth; x += 110)
                if (fill(rng) < 0.6)
                    sheet.Layout().Place(kinds[kind(rng)], Point2D(x + jitter(rng), y + jitter(rng)));
        sheet.RebuildInstances();
        for (Rule const& r : kRules)
            SequenceAndCheck(sheet, r);
    }
}

// The order of the pieces of a cut: a piece waits for the pieces it is given, and otherwise the
// nearest pierce point is next, of equally near ones the one listed first.
TEST(PartTour, NearestLoopsWaitForTheLoopsInsideAndTakeTheNearest)
{
    auto loop = [](double px, double py, double ex, double ey, std::vector<size_t> after = {}) {
        return PartTourLoop{Point2D(px, py), Point2D(ex, ey), std::move(after)};
    };
    // A flange at the origin: the island's hole, the island, the hole round it and the
    // outline, each pierced on its left edge, the outline's pierce point nearest the start.
    // A plate to the right with one hole.
    std::vector<PartTourLoop> const loops = {
        loop(45, 50, 45, 50),              // 0 island's hole
        loop(35, 50, 35, 50, {0}),         // 1 island
        loop(20, 50, 20, 50, {0, 1}),      // 2 hole round the island
        loop(0, 1, 0, 1, {0, 1, 2}),       // 3 outline
        loop(130, 50, 130, 50),            // 4 plate's hole
        loop(110, 0, 110, 0, {4}),         // 5 plate's outline
    };
    struct Case {
        const char* what;
        Point2D start;
        std::vector<size_t> order;
    } const cases[] = {
        {"inside out from the lower left", Point2D(0, 0), {0, 1, 2, 3, 4, 5}},
        {"from the right the plate first", Point2D(200, 50), {4, 5, 0, 1, 2, 3}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<size_t> const order = PartTour::NearestLoops(c.start, loops);
        EXPECT_EQ(order, c.order);
        double expected = 0;
        Point2D at = c.start;
        for (size_t k : c.order) {
            expected += at.DistanceTo(loops[k].pierce);
            at = loops[k].end;
        }
        EXPECT_DOUBLE_EQ(PartTour::LoopsLength(c.start, loops, order), expected);
    }
    // Two plates side by side whose holes lie nearer each other than their outlines' pierce
    // points: the holes are taken by turns.
    std::vector<PartTourLoop> const pair = {
        loop(40, 50, 40, 50), loop(0, 0, 0, 100, {0}), loop(60, 50, 60, 50), loop(100, 100, 100, 0, {2}),
    };
    EXPECT_EQ(PartTour::NearestLoops(Point2D(0, 50), pair), (std::vector<size_t>{0, 2, 3, 1}));
    // Equally near: the one listed first, wherever it lies.
    std::vector<PartTourLoop> const tie = {loop(10, 0, 10, 0), loop(-10, 0, -10, 0), loop(0, 10, 0, 10)};
    EXPECT_EQ(PartTour::NearestLoops(Point2D(0, 0), tie).front(), 0u);
    // Pieces that wait for one another in a ring are left out; the others are ordered.
    std::vector<PartTourLoop> const ring = {loop(0, 0, 0, 0, {1}), loop(5, 0, 5, 0, {0}), loop(9, 0, 9, 0)};
    EXPECT_EQ(PartTour::NearestLoops(Point2D(0, 0), ring), (std::vector<size_t>{2}));
}

// Against a nearest-neighbour walk done here over every loop: seeded scatters of plates of a
// hole and a boundary, clustered and spread.
TEST(PartTour, NearestLoopsIsTheNearestNeighbourWalk)
{
    for (std::uint64_t seed : {5u, 6u, 7u}) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> x(0, seed == 7 ? 50 : 3000), y(0, seed == 6 ? 0 : 1500);
        std::vector<PartTourLoop> loops;
        for (size_t part = 0; part < 400; ++part) {
            Point2D const c(x(rng), y(rng));
            // The hole pierced and left at its centre, the boundary pierced and left below it.
            loops.push_back({c, c, {}});
            Point2D const low(c.X(), c.Y() - 5);
            loops.push_back({low, low, {loops.size() - 1}});
        }
        Point2D const start(0, 0);
        std::vector<size_t> walk;
        std::vector<bool> done(loops.size(), false);
        Point2D at = start;
        while (walk.size() < loops.size()) {
            size_t next = loops.size();
            double best = std::numeric_limits<double>::infinity();
            for (size_t i = 0; i < loops.size(); ++i) {
                bool const waits = i % 2 == 1 && !done[i - 1];
                double const d = at.DistanceTo(loops[i].pierce);
                if (!done[i] && !waits && d < best) {
                    best = d;
                    next = i;
                }
            }
            done[next] = true;
            walk.push_back(next);
            at = loops[next].end;
        }
        EXPECT_EQ(PartTour::NearestLoops(start, loops), walk);
    }
}

// Grids of copies 10 apart of plates with many holes (rows and columns of round and square
// holes): the holes taken from the strips stay within the tour.
TEST_F(PartTourTest, GridsOfPlatesWithManyHolesTravelNoFurtherThanTheTour)
{
    struct Plate {
        double width, height;
        HoleGrid holes;
    };
    Plate const plates[] = {
        {100, 80, {true, 6, 6, 6, 8, 11}},
        {120, 60, {false, 5, 8, 4, 10, 11}},
        {60, 60, {true, 4, 4, 8, 8, 7}},
    };
    for (Plate const& p : plates) {
        SequenceSheet sheet;
        PartPtr const part = SheetFixture::HolePlatePart(p.width, p.height, p.holes);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                sheet.Layout().Place(part, Point2D(20 + c * (p.width + 10), 20 + r * (p.height + 10)));
        sheet.RebuildInstances();
        for (Rule const& r : kRules)
            SequenceAndCheck(sheet, r);
    }
}

// Small seeded scatters of nine stops (an entry and an exit apart, so a move's cost depends on
// its way), each against every order that keeps the first stop first: the improved order is
// the shortest of them on most of the scatters and never far above it. Turning runs round
// (2-opt) is what finds the shortest on some of them (33 of 40 with it, 30 without).
TEST(PartTour, SmallScattersGetTheShortestOrderOnMostOfThem)
{
    int shortest = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> x(0, 100), off(-15, 15);
        size_t const n = 9;
        std::vector<PartTourStop> stops(n);
        for (PartTourStop& s : stops) {
            Point2D const c(x(rng), x(rng));
            s.exit = Point2D(c.X() + off(rng), c.Y() + off(rng));
            s.entries.emplace_back(c.X() + off(rng), c.Y() + off(rng));
        }
        std::vector<size_t> order(n);
        for (size_t k = 0; k < n; ++k)
            order[k] = k;
        Point2D const start(0, 0);
        // The length measured here, not by the tour's own sum.
        auto length = [&](std::vector<size_t> const& o) {
            double l = start.DistanceTo(stops[o.front()].entries.front());
            for (size_t k = 1; k < o.size(); ++k)
                l += stops[o[k - 1]].exit.DistanceTo(stops[o[k]].entries.front());
            return l;
        };
        std::vector<size_t> rest(order.begin() + 1, order.end());
        double best = std::numeric_limits<double>::infinity();
        do {
            std::vector<size_t> o{order.front()};
            o.insert(o.end(), rest.begin(), rest.end());
            best = std::min(best, length(o));
        } while (std::next_permutation(rest.begin(), rest.end()));
        std::vector<size_t> const improved = PartTour::Improve(start, stops, order);
        ASSERT_EQ(improved.size(), n);
        EXPECT_EQ(improved.front(), order.front());
        double const got = length(improved);
        EXPECT_LE(got, 1.07 * best);
        shortest += got <= best + 1e-9 ? 1 : 0;
    }
    EXPECT_GE(shortest, 33) << "scatters of 40 given the shortest order";
}
