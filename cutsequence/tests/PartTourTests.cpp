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
        auto rule = boost::make_shared<CutSequenceGenerationRule>();
        rule->SetStartCorner(r.corner);
        rule->SetPartSeqDir(r.parts);
        rule->SetLoopSeqDir(SEQ_POLICY_SHORTEST);
        rule->SetIsCutEmbededPartsByInnerLoopCutOrder(r.byHoleOrder);
        rule->IsCheckIntf(0);
        ConfigData const config(LeadAssignmentRulePtr(), rule,
                                boost::make_shared<RectMaterial>(1, 1, "sheet", 0, kSheetWidth, kSheetHeight, 1, 1, ""));
        PartInstanceListPtr const insts = sheet.Instances();
        PartInstanceRectMap const rects = insts->GetAllLoopInstanceRect();
        PartTopItemMap items;
        PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(insts, rects, items);
        OuterLoopGeomMap const outer = PartPmtManager::CalcOutLoopGeom(insts);
        auto const list = boost::make_shared<CutSequenceList>();
        ASSERT_EQ(CutSequenceManager::AutoSequence(sheet.Layout().Placements(), insts, list, rects, top.get(), items,
                                                   outer, &config),
                  0);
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

// The loop order across parts: a loop waits for the loops of its part listed before it and
// lying in its box, the first loop is the first part's, and otherwise the nearest pierce
// point is next.
TEST(PartTour, NearestLoopsKeepInnerLoopsFirstAndStartInTheFirstPart)
{
    auto loop = [](double px, double py, double ex, double ey, size_t part, Rect2D box) {
        return PartTourLoop{Point2D(px, py), Point2D(ex, ey), part, box};
    };
    // Part 0, a flange at the origin: the island's hole, the island, the hole round it and the
    // outline, each pierced on its left edge, the outline's pierce point nearest the start.
    // Part 1, a plate to the right with one hole.
    std::vector<PartTourLoop> const loops = {
        loop(45, 50, 45, 50, 0, Rect2D(45, 55, 45, 55)),   // 0 island's hole
        loop(35, 50, 35, 50, 0, Rect2D(35, 65, 35, 65)),   // 1 island
        loop(20, 50, 20, 50, 0, Rect2D(20, 80, 20, 80)),   // 2 hole round the island
        loop(0, 1, 0, 1, 0, Rect2D(0, 100, 0, 100)),       // 3 outline
        loop(130, 50, 130, 50, 1, Rect2D(130, 140, 45, 55)), // 4 plate's hole
        loop(110, 0, 110, 0, 1, Rect2D(110, 160, 0, 100)),   // 5 plate's outline
    };
    struct Case {
        const char* what;
        Point2D start;
        size_t first;
        std::vector<size_t> order;
    } const cases[] = {
        {"inside out from the lower left", Point2D(0, 0), 0, {0, 1, 2, 3, 4, 5}},
        // From the right the plate's hole is nearer, but the flange is the first part.
        {"the first part first", Point2D(200, 50), 0, {0, 1, 2, 3, 4, 5}},
        {"the plate first", Point2D(200, 50), 1, {4, 5, 0, 1, 2, 3}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<size_t> const order = PartTour::NearestLoops(c.start, loops, c.first);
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
        loop(40, 50, 40, 50, 0, Rect2D(35, 45, 45, 55)), loop(0, 0, 0, 100, 0, Rect2D(0, 50, 0, 100)),
        loop(60, 50, 60, 50, 1, Rect2D(55, 65, 45, 55)), loop(100, 100, 100, 0, 1, Rect2D(52, 100, 0, 100)),
    };
    EXPECT_EQ(PartTour::NearestLoops(Point2D(0, 50), pair, 0), (std::vector<size_t>{0, 2, 3, 1}));
}

// Against a nearest-neighbour walk done here over every loop: seeded scatters of plates of a
// hole and a boundary, clustered and spread, the first loop the walk's own.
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
            loops.push_back({c, c, part, Rect2D(c.X() - 1, c.X() + 1, c.Y() - 1, c.Y() + 1)});
            Point2D const low(c.X(), c.Y() - 5);
            loops.push_back({low, low, part, Rect2D(c.X() - 5, c.X() + 5, c.Y() - 5, c.Y() + 5)});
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
        EXPECT_EQ(PartTour::NearestLoops(start, loops, loops[walk.front()].part), walk);
    }
}
