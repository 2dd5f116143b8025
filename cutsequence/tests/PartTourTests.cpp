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
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopSequence.h"
#include "cutsequence/PartTour.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "expertlib/CollisionAvoidParam.h"
#include "geometryfeature/IPatternLoop.h"
#include "materiallib/RectMaterial.h"
#include "nesting/NestEngine.h"
#include "nesting/NestJob.h"
#include "partlayout/model/LoopInstance.h"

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

// One loop as the machine path cuts it.
struct PathLoop {
    Point2D pierce, end;
    int64_t part = -1;
    bool boundary = false;
};

struct HeadPath {
    double rapid = 0; // from the start to every pierce point, from where the cut before ended
    std::vector<PathLoop> loops;
};

// The pierce and un-pierce points of the path in order; which part and loop each belongs to
// from the sequence that made the node.
HeadPath ReadHeadPath(Point2D const& start, CutNodeList const& nodes, CutSequenceList const& seqs)
{
    std::map<int64_t, LoopInstancePtr> loopOf;
    for (ICutSequencePtr const& seq : seqs)
        if (auto const loop = boost::dynamic_pointer_cast<LoopSequence>(seq))
            loopOf[seq->GetID()] = loop->GetLoopInst();
    HeadPath path;
    Point2D head = start;
    for (ICutNodePtr const& node : nodes) {
        if (auto const pierce = boost::dynamic_pointer_cast<DoPierceNode>(node)) {
            PathLoop loop;
            loop.pierce = loop.end = pierce->GetDoPiercePt();
            path.rapid += head.DistanceTo(loop.pierce);
            auto const found = loopOf.find(node->GetParentID());
            if (found != loopOf.end()) {
                loop.part = found->second->GetPartInstanceID();
                loop.boundary = found->second->CachedLoop()->IsBoundaryLoop() != 0;
            }
            path.loops.push_back(loop);
            head = loop.pierce;
        } else if (auto const unPierce = boost::dynamic_pointer_cast<UnPierceNode>(node)) {
            head = unPierce->GetUnPiercePt();
            if (!path.loops.empty())
                path.loops.back().end = head;
        }
    }
    return path;
}

// The holes-first nearest-neighbour tour of the path's loops from the start: always to the
// nearest pierce point of the part being cut (its holes, then its boundary), and when it is
// done, to the nearest pierce point of a part not yet begun (of its holes, or its boundary
// when it has none). With interleaved, a part's holes and those of others may be mixed: the
// nearest pierce point of any hole not cut yet, or of a boundary whose holes are all cut.
double NearestNeighbourTour(Point2D const& start, std::vector<PathLoop> const& loops, bool interleaved = false)
{
    std::map<int64_t, int> holesLeft, loopsLeft;
    for (PathLoop const& l : loops) {
        holesLeft[l.part] += l.boundary ? 0 : 1;
        ++loopsLeft[l.part];
    }
    std::vector<bool> done(loops.size(), false);
    Point2D at = start;
    int64_t current = -1;
    double length = 0;
    for (size_t step = 0; step < loops.size(); ++step) {
        size_t next = loops.size();
        double best = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < loops.size(); ++i) {
            if (done[i] || (loops[i].boundary && holesLeft[loops[i].part] > 0) ||
                (!interleaved && current != -1 && loops[i].part != current))
                continue;
            double const d = at.DistanceTo(loops[i].pierce);
            if (d < best) {
                best = d;
                next = i;
            }
        }
        done[next] = true;
        length += best;
        at = loops[next].end;
        int64_t const part = loops[next].part;
        if (!loops[next].boundary)
            --holesLeft[part];
        current = --loopsLeft[part] > 0 ? part : -1;
    }
    return length;
}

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
    // Lays count copies of the parts (round robin) on the 3000 x 1500 sheet by the nesting
    // engine with the seed, quarter turns allowed, 5 apart.
    void Nest(std::vector<PartPtr> const& kinds, int count, std::uint64_t seed)
    {
        std::vector<NestJobPart> job;
        for (size_t k = 0; k < kinds.size(); ++k)
            job.push_back({kinds[k], kinds[k]->GetCamDataList()->front(),
                           count / static_cast<int>(kinds.size()) + (static_cast<int>(k) < count % static_cast<int>(kinds.size()) ? 1 : 0)});
        auto const size = boost::make_shared<RectMaterial>(1, 1, "sheet", 0, kSheetWidth, kSheetHeight, 1, 1, "");
        std::vector<NestPart> parts;
        std::vector<NestSheet> sheets;
        std::string error;
        ASSERT_TRUE(NestJob::Problem(job, {{size, 1}}, parts, sheets, error)) << error;
        NestSettings settings;
        settings.partDistance = 5;
        settings.marginLeft = settings.marginRight = settings.marginTop = settings.marginBottom = 10;
        settings.rotationStep = 90;
        settings.seed = seed;
        settings.maxGenerations = 1;
        settings.populationSize = 2;
        settings.threads = 2;
        NestResult const result = NestEngine(parts, sheets, settings).Run();
        ASSERT_EQ(result.UnplacedCount(), 0);
        ASSERT_EQ(result.sheets.size(), 1u);
        PartPlacementListPtr const placed = NestJob::PlacementsOf(result.sheets.front(), job, false);
        for (PartPlacementPtr const& p : *placed)
            m_sheet.Layout().Placements()->push_back(p);
        m_sheet.RebuildInstances();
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

PartPtr HolePlate()
{
    HoleGrid holes;
    holes.width = 8;
    holes.rows = 2;
    holes.columns = 2;
    holes.spacing = 20;
    return SheetFixture::HolePlatePart(60, 40, holes);
}

PartPtr SlotPlate()
{
    HoleGrid holes;
    holes.round = false;
    holes.width = 30;
    holes.height = 6;
    holes.rows = 3;
    holes.spacing = 14;
    return SheetFixture::HolePlatePart(90, 60, holes);
}

} // namespace

TEST_F(PartTourTest, ANestedSheetOf200PlatesTravelsNoFurtherThanTheTour)
{
    Nest({HolePlate()}, 200, 11);
    for (Rule const& r : kRules)
        SequenceAndCheck(r);
}

TEST_F(PartTourTest, ANestedSheetOfMixedPartsTravelsNoFurtherThanTheTour)
{
    Nest({HolePlate(), SlotPlate(), SheetFixture::LPart(80, 80, 30, 5), SheetFixture::CirclePart(40)}, 200, 5);
    for (Rule const& r : kRules)
        SequenceAndCheck(r);
}

// On a grid the rows of the X strips stay rows: taken with the holes from centre to centre,
// a plate entered from its right costs more than one entered from its left, so every other
// row is a little dearer than the tour, which turns up the columns where that pays (1.05
// measured); columns and the shortest path keep within the tour.
TEST_F(PartTourTest, AHandLaidGridTravelsNoFurtherThanTheTourButAlongRows)
{
    m_sheet.Layout().PlaceGrid(HolePlate(), Point2D(20, 20), 12, 20, 75, 60);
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
