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
    void SequenceAndCheck(Rule const& r, double bound = 1.0)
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
        PartInstanceListPtr const insts = m_sheet.Instances();
        PartInstanceRectMap const rects = insts->GetAllLoopInstanceRect();
        PartTopItemMap items;
        PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(insts, rects, items);
        OuterLoopGeomMap const outer = PartPmtManager::CalcOutLoopGeom(insts);
        auto const list = boost::make_shared<CutSequenceList>();
        ASSERT_EQ(CutSequenceManager::AutoSequence(m_sheet.Layout().Placements(), insts, list, rects, top.get(), items,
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

// On a grid the rows of the X strips stay rows: taken with the holes from centre to centre,
// a plate entered from its right costs more than one entered from its left, so every other
// row is a little dearer than the tour, which turns up the columns where that pays (1.05
// measured); columns and the shortest path keep within the tour.
TEST_F(PartTourTest, AHandLaidGridTravelsNoFurtherThanTheTourButAlongRows)
{
    m_sheet.Layout().PlaceGrid(TourPlate(), Point2D(20, 20), 12, 20, 75, 60);
    m_sheet.RebuildInstances();
    for (Rule const& r : kRules)
        SequenceAndCheck(r, r.parts == SEQ_POLICY_X ? 1.06 : 1.0);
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
