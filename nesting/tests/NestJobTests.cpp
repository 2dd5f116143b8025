/*
 * Drives the bridge between part data and the nesting engine from end to end. NestJob::Problem or
 * PartOf turns parts and materials into plain rings, SettingsOf turns a rule into engine settings,
 * NestEngine lays the copies, and PlacementsOf turns a sheet layout back into part placements. The
 * results are measured against geometry sampled again from the parts, so the bridge is not checked
 * by its own output. The helpers at the top build job entries and sheets, collect leads and
 * pierces, and keep the engine runs short.
 */
#include "nesting/NestEngine.h"
#include "nesting/NestJob.h"
#include "nesting/tests/NestCutCheck.h"
#include "nesting/tests/NestResultCheck.h"

#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopStartCutList.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "materiallib/PolygonMaterial.h"
#include "materiallib/RectMaterial.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/tests/support/SheetFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The cutting data set goes into the job beside the part because placements are expected to hand
// back this same pointer once the layout is turned into placements.
NestJobPart JobTestPart(const SheetFixture& f, SheetPart kind, int quantity)
{
    return {f.GetPart(kind), f.GetCamData(kind), quantity};
}

// The count given here belongs to the material itself. NestJob::Problem takes a second count
// paired with the sheet, and the tests pass the same number in both places.
IMaterialSizePtr JobTestRect(double w, double h, int available)
{
    return boost::make_shared<RectMaterial>(11, 1, "sheet", 0, w, h, available, available, "");
}

// The data set's leads and pierce points in part coordinates, sampled here.
struct JobTestFeatures {
    std::vector<cutcheck::Line> leads;
    std::vector<cutcheck::Point> pierces;
};

// Walks the start cuts and gathers their leads as sampled lines and their pierces as points, so
// that a test can ask point by point whether a nesting shape covers them.
JobTestFeatures JobTestFeaturesOf(const PartCamData& camData)
{
    JobTestFeatures f;
    // Held in a named pointer for the whole loop: dereferencing a returned temporary in the range
    // expression could let the list die before the first pass.
    const PatternLoopStartCutListPtr startCuts = camData.GetLoopStartCutDataList(); // a list of its own
    for (const PatternLoopStartCutPtr& startCut : *startCuts) {
        // A null start cut gives a null cache and is skipped along with start cuts that have no
        // cached geometry, so one bare entry does not end the walk.
        const PatternLoopStartCutCachePtr cache = startCut ? startCut->GetCacheData() : PatternLoopStartCutCachePtr();
        if (!cache)
            continue;
        // Lead-in and lead-out are treated alike. Either may be null or empty, and then adds no
        // line, so no entry in leads comes from missing geometry.
        for (const boost::shared_ptr<LineArc2DList>& lead : {cache->GetLeadInGeom(), cache->GetLeadOutGeom()})
            if (lead && !lead->empty())
                f.leads.push_back(NestCutSample(*lead));
        // The pierce is recorded even where both leads are absent, so pierces can outnumber the
        // start cuts that have leads.
        f.pierces.emplace_back(cache->GetPiercePt().X(), cache->GetPiercePt().Y());
    }
    return f;
}

cutcheck::Polygon JobTestPolygon(const NestRing& ring)
{
    cutcheck::Polygon p;
    for (const NestPoint& q : ring)
        p.outer().emplace_back(q.x, q.y);
    // Closes the ring and turns it the way the polygon type expects. Without this the area could
    // come out negative and the inside tests could not be relied on.
    cutcheck::bg::correct(p);
    return p;
}

// Cuts the search down to two generations of four layouts on two threads. The settings come in by
// value, so margins, distance and the other fields pass through unchanged and the caller's copy
// stays as it was.
NestSettings JobTestFast(NestSettings s)
{
    s.maxGenerations = 2;
    s.populationSize = 4;
    s.threads = 2;
    return s;
}

} // namespace

// Checks both outcomes of PartOf: a closed part gives one outer ring with its holes listed apart,
// and a part without a closed contour gives false and a message.
TEST(NestJob, PartsBecomeOuterLoopsWithHoles)
{
    SheetFixture f;
    NestPart plate;
    std::string error;
    ASSERT_TRUE(NestJob::PartOf(*f.GetPart(SheetPart::P), plate, error)) << error;
    // The area is that of the outer ring alone, 200 x 100 = 20000; the holes are not taken off
    // because they lie in a list of their own.
    EXPECT_NEAR(bg::area(NestCheckRing(plate.outer, 0, 0, 0)), 200 * 100, 1e-6);
    EXPECT_EQ(plate.holes.size(), 2u); // the rectangular hole and the round one
    NestPart open;
    EXPECT_FALSE(NestJob::PartOf(*f.GetPart(SheetPart::Open), open, error));
    EXPECT_NE(error.find("no closed outer contour"), std::string::npos);
}

// The four margins, the polygon margin and the part distance get six different values, 1 to 6, so
// two fields swapped in the mapping would show up as a wrong number.
TEST(NestJob, RuleFieldsBecomeSettings)
{
    NestingRule rule;
    rule.SetToLeft(1);
    rule.SetToRight(2);
    rule.SetToTop(3);
    rule.SetToBottom(4);
    rule.SetMatMargin(5);
    rule.SetPartDis(6);
    rule.SetStartCorner(RECT_RIGHT_TOP);
    rule.SetNestDirection(XY_DIRECTION_Y);
    rule.IsPartInPart(1);
    rule.SetPartRotStep(45);
    rule.SetAllowedTiltAngle(3);
    rule.OnlyUseGridNest(1);
    rule.IsCreateGrid(1);
    rule.SetAllowedTime(12);
    const NestSettings s = NestJob::SettingsOf(rule);
    EXPECT_EQ(s.marginLeft, 1);
    EXPECT_EQ(s.marginRight, 2);
    EXPECT_EQ(s.marginTop, 3);
    EXPECT_EQ(s.marginBottom, 4);
    EXPECT_EQ(s.marginPolygon, 5);
    EXPECT_EQ(s.partDistance, 6);
    EXPECT_EQ(s.startCorner, NestCorner::RightTop);
    EXPECT_EQ(s.direction, NestAxis::Y);
    EXPECT_TRUE(s.partsInHoles);
    // A step of 45 gives 360 / 45 = 8 turns, from 0 to 315 with 360 left out as a repeat of 0. The
    // tilt angle of 3 set on the rule adds no turn to this list.
    EXPECT_EQ(NestRotations(s), (std::vector<double>{0, 45, 90, 135, 180, 225, 270, 315}));
    EXPECT_TRUE(s.gridOnly);
    EXPECT_TRUE(s.createGrids);
    EXPECT_EQ(s.timeLimitSeconds, 12);
}

// Follows a layout through to placements and compares bounding boxes, so a wrong shift, turn or
// reference point in PlacementsOf shows as a box that has moved.
TEST(NestJob, PlacementsLayTheCopiesWhereTheEngineDid)
{
    SheetFixture f;
    const std::vector<NestJobPart> job{JobTestPart(f, SheetPart::P, 2), JobTestPart(f, SheetPart::L, 3),
                                       JobTestPart(f, SheetPart::S, 4)};
    std::vector<NestPart> parts;
    std::vector<NestSheet> sheets;
    std::string error;
    // The outlines alone, so that the engine's boxes are the parts' own.
    ASSERT_TRUE(NestJob::Problem(job, {{JobTestRect(400, 250, 3), 3}}, parts, sheets, error, false)) << error;
    NestingRule rule;
    rule.SetPartDis(4);
    rule.SetToLeft(10);
    rule.SetToBottom(10);
    rule.IsPartInPart(1);
    const NestSettings s = JobTestFast(NestJob::SettingsOf(rule));
    const NestResult r = NestEngine(parts, sheets, s).Run();
    ExpectValidNest(parts, sheets, s, r);
    // All nine copies (2 + 3 + 4) have to be laid, otherwise the loop below would compare only
    // some of them and still pass.
    ASSERT_EQ(r.UnplacedCount(), 0);
    for (const NestSheetLayout& layout : r.sheets) {
        // With false as the last argument one placement per copy is expected, in the layout's
        // order. The size check that follows must hold before index i may be used on both lists.
        const PartPlacementListPtr placements = NestJob::PlacementsOf(layout, job, false);
        ASSERT_EQ(placements->size(), layout.placements.size());
        for (size_t i = 0; i < placements->size(); ++i) {
            // p.part indexes the engine's parts and the job alike, which relies on Problem keeping
            // the parts in job order.
            const NestPlacement& p = layout.placements[i];
            bg::model::box<NestCheckPoint> e;
            bg::envelope(NestCheckPlaced(parts[static_cast<size_t>(p.part)], p, false), e);
            const Rect2D box = (*placements)[i]->GetRectBox();
            // Round holes aside, the parts are straight-sided: their boxes agree.
            EXPECT_NEAR(box.GetXMin(), e.min_corner().x(), 1e-6);
            EXPECT_NEAR(box.GetYMin(), e.min_corner().y(), 1e-6);
            EXPECT_NEAR(box.GetXMax(), e.max_corner().x(), 1e-6);
            EXPECT_NEAR(box.GetYMax(), e.max_corner().y(), 1e-6);
            EXPECT_EQ((*placements)[i]->GetCamData(), job[static_cast<size_t>(p.part)].camData);
        }
    }
}

// Checks that copies laid as a grid come back as grid placements, and that expanding those
// placements restores the exact number ordered.
TEST(NestJob, GridNestingGivesGridPlacements)
{
    SheetFixture f;
    const std::vector<NestJobPart> job{JobTestPart(f, SheetPart::R, 7)};
    std::vector<NestPart> parts;
    std::vector<NestSheet> sheets;
    std::string error;
    // By the outlines alone, three rows need 3 x 40 + 2 x 2 = 124 of the 130 height and three
    // columns need 3 x 100 + 2 x 2 = 304 of the 320 width, which is nine places for seven copies.
    // The leads, counted here, take up part of that slack.
    ASSERT_TRUE(NestJob::Problem(job, {{JobTestRect(320, 130, 1), 1}}, parts, sheets, error)) << error;
    NestingRule rule;
    rule.OnlyUseGridNest(1);
    rule.IsCreateGrid(1);
    rule.SetPartDis(2);
    const NestSettings s = JobTestFast(NestJob::SettingsOf(rule));
    const NestResult r = NestEngine(parts, sheets, s).Run();
    ExpectValidNest(parts, sheets, s, r);
    ASSERT_EQ(r.sheets.size(), 1u);
    const PartPlacementListPtr placements = NestJob::PlacementsOf(r.sheets[0], job, true);
    // Three rows of 100 x 40 in 130 (two columns of three and one copy left over).
    int grids = 0;
    for (const PartPlacementPtr& p : *placements)
        grids += p->IsGrid();
    EXPECT_GE(grids, 1);
    // A grid placement stands for several copies, so there must be fewer placements than copies.
    // Seven would mean that nothing was gathered into a grid.
    EXPECT_LT(placements->size(), 7u);
    // Expanding the placements must give back each copy once: a grid filled past the demand, or a
    // leftover copy dropped, would change this count.
    EXPECT_EQ(PartPmtManager::BuildPartInsts(placements)->size(), 7u);
}

// Takes a sheet that is no rectangle, with a blocked square in it, through the bridge, and checks
// that both contours arrive and that the engine respects them.
TEST(NestJob, PolygonSheetWithUnusableRegion)
{
    SheetFixture f;
    auto size = boost::make_shared<PolygonMaterial>(1, "offcut", 1, 300, 200, 1, 1);
    auto outline = boost::make_shared<LineArc2DList>();
    const std::vector<Point2D> corners{{0, 0}, {300, 0}, {300, 100}, {150, 200}, {0, 200}};
    // The modulo joins the last corner to the first, so the five corners give five lines and a
    // closed loop.
    for (size_t i = 0; i < corners.size(); ++i)
        outline->push_back(boost::make_shared<Line2D>(corners[i], corners[(i + 1) % corners.size()]));
    size->SetOuterLoop(outline);
    auto bad = boost::make_shared<LineArc2DList>();
    const std::vector<Point2D> spot{{20, 20}, {60, 20}, {60, 60}, {20, 60}};
    for (size_t i = 0; i < spot.size(); ++i)
        bad->push_back(boost::make_shared<Line2D>(spot[i], spot[(i + 1) % spot.size()]));
    size->AddUselessRegion(bad);
    const std::vector<NestJobPart> job{JobTestPart(f, SheetPart::R, 6)};
    std::vector<NestPart> parts;
    std::vector<NestSheet> sheets;
    std::string error;
    ASSERT_TRUE(NestJob::Problem(job, {{size, 1}}, parts, sheets, error)) << error;
    ASSERT_EQ(sheets[0].outline.size(), 5u);
    ASSERT_EQ(sheets[0].unusable.size(), 1u);
    NestSettings s = JobTestFast(NestSettings());
    // This test builds its settings without a rule, so the margin along the polygon's edge is set
    // directly.
    s.marginPolygon = 3;
    const NestResult r = NestEngine(parts, sheets, s).Run();
    ExpectValidNest(parts, sheets, s, r);
    // Five of the six copies are enough, since so short a search need not find room for the last.
    // Calling at(0) throws if no sheet was laid, where a plain index would read past the end.
    EXPECT_GE(r.sheets.at(0).placements.size(), 5u);
}

// Builds each shape with and without its cutting data and holds it against leads and pierces
// sampled separately: the outer ring has to take them in, and the holes left for other parts have
// to stay out of their way.
TEST(NestJob, CuttingFeaturesLieInTheShapeAndOutOfItsHoles)
{
    namespace bg = cutcheck::bg;
    SheetFixture f;
    CutSetup corner;
    corner.startCut = CutSetup::StartCut::Corner;
    // Rows with an empty data set use the first one of the part itself; the fixture's parts bring
    // their own.
    const struct {
        const char* name;
        PartPtr part;
        PartCamDataPtr camData;
    } rows[] = {
        {"plate with two holes", f.GetPart(SheetPart::P), f.GetCamData(SheetPart::P)},
        {"notched square", f.GetPart(SheetPart::L), f.GetCamData(SheetPart::L)},
        {"ring", f.GetPart(SheetPart::Ring), f.GetCamData(SheetPart::Ring)},
        {"rectangle, start at a corner", SheetFixture::RectanglePart(120, 50, corner), {}},
        {"rounded rectangle", SheetFixture::RoundedRectanglePart(90, 60, 15), {}},
        {"plate of round holes", SheetFixture::HolePlatePart(150, 80, HoleGrid{true, 12, 12, 2, 3, 30}), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const PartCamDataPtr camData = row.camData ? row.camData : row.part->GetCamDataList()->front();
        const JobTestFeatures features = JobTestFeaturesOf(*camData);
        // Without this check a part with no leads would pass the loops below, as they would have
        // nothing to test.
        ASSERT_FALSE(features.leads.empty()) << "the part is cut with leads";
        NestPart plain, counted;
        std::string error;
        ASSERT_TRUE(NestJob::PartOf(*row.part, plain, error)) << error;
        ASSERT_TRUE(NestJob::PartOf(*row.part, camData.get(), counted, error)) << error;
        // The part's own outline, sampled here.
        const IPatternLoopPtr boundary = row.part->GetCadData()->GetPatternLoopList()->GetBoundaryLoopEx();
        const cutcheck::Line sampled = NestCutSample(*boundary->GetCacheData()->GetLoopLineArc2Ds());
        cutcheck::Polygon outline;
        outline.outer().assign(sampled.begin(), sampled.end());
        bg::correct(outline);
        const cutcheck::Polygon shape = JobTestPolygon(counted.outer);
        // The shape holds the outline and every lead and pierce.
        EXPECT_GT(bg::area(shape), bg::area(outline));
        // Subtracts the shape from the outline and measures what is left over. A small area is
        // tolerated because rounding along shared edges can leave thin slivers that a strict
        // containment test would reject.
        bg::model::multi_polygon<cutcheck::Polygon> outlineLeft;
        bg::difference(outline, shape, outlineLeft);
        EXPECT_LT(bg::area(outlineLeft), 1e-3) << "the shape holds the outline";
        for (const cutcheck::Line& lead : features.leads)
            for (const cutcheck::Point& p : lead)
                EXPECT_TRUE(bg::covered_by(p, shape)) << bg::wkt(p) << " of " << bg::wkt(lead);
        for (const cutcheck::Point& p : features.pierces)
            EXPECT_TRUE(bg::covered_by(p, shape)) << bg::wkt(p);
        // The holes keep clear of every lead and pierce.
        EXPECT_GE(counted.holes.size(), plain.holes.size() > 0 ? 1u : 0u);
        // The test here is within, which does not count the boundary, so a lead may touch a hole's
        // edge but not enter it. The outer shape above is tested with covered_by, which does count
        // the boundary.
        for (const NestRing& h : counted.holes) {
            const cutcheck::Polygon hole = JobTestPolygon(h);
            for (const cutcheck::Line& lead : features.leads)
                for (const cutcheck::Point& p : lead)
                    EXPECT_FALSE(bg::within(p, hole)) << bg::wkt(p) << " in the hole " << bg::wkt(hole);
            for (const cutcheck::Point& p : features.pierces)
                EXPECT_FALSE(bg::within(p, hole)) << bg::wkt(p);
        }
        // Without the data set, the outline alone.
        NestPart none;
        // A null data set is valid input and must give the same number of outline points and holes
        // as the overload that takes no data set.
        ASSERT_TRUE(NestJob::PartOf(*row.part, nullptr, none, error));
        EXPECT_EQ(none.outer.size(), plain.outer.size());
        EXPECT_EQ(none.holes.size(), plain.holes.size());
    }
}

// Runs the same job through Problem twice, with the last argument left at its default and then set
// to false, and compares both with the plain outline from PartOf.
TEST(NestJob, ExcludedCuttingFeaturesLeaveTheOutlines)
{
    SheetFixture f;
    const std::vector<NestJobPart> job{JobTestPart(f, SheetPart::P, 1), JobTestPart(f, SheetPart::R, 1)};
    std::vector<NestPart> counted, excluded;
    std::vector<NestSheet> sheets;
    std::string error;
    ASSERT_TRUE(NestJob::Problem(job, {{JobTestRect(400, 250, 1), 1}}, counted, sheets, error)) << error;
    ASSERT_TRUE(NestJob::Problem(job, {{JobTestRect(400, 250, 1), 1}}, excluded, sheets, error, false)) << error;
    for (size_t k = 0; k < job.size(); ++k) {
        NestPart plain;
        ASSERT_TRUE(NestJob::PartOf(*job[k].part, plain, error));
        const double plainArea = cutcheck::bg::area(JobTestPolygon(plain.outer));
        // With the features excluded the area has to match the plain outline almost exactly, while
        // the counted shape must exceed it by more than 0.1, far beyond what rounding could add.
        EXPECT_NEAR(cutcheck::bg::area(JobTestPolygon(excluded[k].outer)), plainArea, 1e-9);
        EXPECT_GT(cutcheck::bg::area(JobTestPolygon(counted[k].outer)), plainArea + 0.1) << "the outer lead adds to the shape";
    }
}

namespace {

// A random simple part: a star-shaped outline about its centre (concave where the radii
// jump), sometimes with a square hole in the middle, cut with the fixture's leads.
PartPtr JobRandomPart(std::mt19937_64& random, int index)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Gives 5 to 12 corners, as the draw lies below 1 and the product is cut down to 0 to 7.
    const int corners = 5 + static_cast<int>(unit(random) * 8);
    // The inner radius lies between 15 and 45 and the outer one is 1.2 to 2.5 times as large, so a
    // part measures at most 2 x 112.5 = 225 across.
    const double rmin = 15 + 30 * unit(random);
    const double rmax = rmin * (1.2 + 1.3 * unit(random));
    std::vector<Point2D> outline;
    for (int k = 0; k < corners; ++k) {
        // Angles at most 1.2 steps apart, so that the middle stays inside by rmin cos(36 deg).
        const double a = 2 * 3.14159265358979323846 * (k + 0.4 * (unit(random) - 0.5)) / corners;
        const double r = rmin + (rmax - rmin) * unit(random);
        // The centre sits at (rmax, rmax) and no radius exceeds rmax, so the coordinates do not
        // fall below zero beyond rounding.
        outline.emplace_back(rmax + r * std::cos(a), rmax + r * std::sin(a));
    }
    std::vector<IPatternLoopPtr> loops{PointLoop(outline)};
    // With six corners or more, the outline stays at least 0.81 rmin from the centre. The square's
    // corners reach only 0.35 x 1.414 = 0.49 rmin, so the hole cannot cut through the outline: for
    // rmin 20 that is 9.9 against 16.2. With five corners the second draw is not made, which
    // shifts the draws after it.
    if (corners >= 6 && unit(random) < 0.6) {
        const double h = 0.35 * rmin;
        loops.push_back(SheetFixture::RectangleLoop(rmax - h, rmax - h, rmax + h, rmax + h));
    }
    CutSetup setup;
    setup.startCut = unit(random) < 0.5 ? CutSetup::StartCut::Geometry : CutSetup::StartCut::Corner;
    setup.leadOut = unit(random) < 0.7;
    return SheetFixture::BuildPart("random " + std::to_string(index), loops, setup);
}

} // namespace

// Seeded random parts, demands, distances, margins and turns through the bridge and the
// engine: every copy as it will be cut (its own outline, leads and pierces, placed through the
// placements) on the sheet inside the margins and clear of every other copy's material by the
// part distance.
TEST(NestJobProperty, SeededLayoutsCutClearOfNeighboursAndInsideTheMargins)
{
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each seed starts its own generator, so a failing seed can be run alone. Adding, removing
        // or reordering a draw changes everything drawn after it, and the standard does not fix
        // how the distribution maps raw numbers, so another library may give other parts for the
        // same seed.
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::vector<NestJobPart> job;
        const int kinds = 1 + static_cast<int>(unit(random) * 3);
        for (int k = 0; k < kinds; ++k) {
            const PartPtr part = JobRandomPart(random, k);
            part->SetID(100 + k);
            // One to five copies of each of the one to three kinds, so a job holds at most fifteen
            // copies.
            job.push_back({part, part->GetCamDataList()->front(), 1 + static_cast<int>(unit(random) * 5)});
        }
        const double width = 300 + 300 * unit(random), height = 200 + 200 * unit(random);
        NestingRule rule;
        const double distances[] = {0, 2, 5};
        rule.SetPartDis(distances[static_cast<int>(unit(random) * 3)]);
        const double margin = unit(random) < 0.5 ? 0.0 : 5.0;
        rule.SetToLeft(margin);
        rule.SetToRight(unit(random) < 0.5 ? 0.0 : 3.0);
        rule.SetToTop(margin);
        rule.SetToBottom(unit(random) < 0.5 ? 0.0 : 3.0);
        rule.IsPartInPart(unit(random) < 0.5 ? 1 : 0);
        rule.SetPartRotStep(unit(random) < 0.5 ? 90 : 180);
        rule.SetStartCorner(RECT_LEFT_BOTTOM);
        rule.SetNestDirection(XY_DIRECTION_X);
        std::vector<NestPart> parts;
        std::vector<NestSheet> sheets;
        std::string error;
        ASSERT_TRUE(NestJob::Problem(job, {{JobTestRect(width, height, 2), 2}}, parts, sheets, error)) << error;
        const NestSettings s = JobTestFast(NestJob::SettingsOf(rule));
        const NestResult r = NestEngine(parts, sheets, s).Run();
        // There is one unplaced entry per job part, including parts that were laid in full; the
        // sum of the entries is what UnplacedCount is used for below.
        ASSERT_EQ(r.unplaced.size(), job.size());
        // The engine's own layout of the shapes, checked on its own terms first.
        ExpectValidNest(parts, sheets, s, r, "the shapes");
        int placed = 0;
        for (const NestSheetLayout& layout : r.sheets) {
            placed += static_cast<int>(layout.placements.size());
            const PartPlacementListPtr placements = NestJob::PlacementsOf(layout, job, false);
            const PartInstanceListPtr instances = PartPmtManager::BuildPartInsts(placements);
            // The limits are read from the rule and not from the engine settings, so a margin or
            // distance lost in SettingsOf shows up as a fault here.
            NestCutLimits limits;
            limits.width = width;
            limits.height = height;
            limits.left = rule.GetToLeft();
            limits.right = rule.GetToRight();
            limits.top = rule.GetToTop();
            limits.bottom = rule.GetToBottom();
            limits.distance = rule.GetPartDis();
            // Each fault is reported without ending the test, so one run lists the faults of all
            // sheets and of the seeds that follow.
            for (const std::string& fault : NestCutFaults(NestCutCopies(*instances), limits))
                ADD_FAILURE() << fault;
        }
        // Two sheets need not hold the whole job, so unplaced copies are allowed. Laid and
        // unplaced together must still equal the demand, which catches copies that were lost or
        // laid twice.
        int wanted = 0;
        for (const NestJobPart& p : job)
            wanted += p.quantity;
        EXPECT_EQ(placed + r.UnplacedCount(), wanted);
        EXPECT_GT(placed, 0);
    }
}

// Loops in loops: the ring's hole around an island is no room for other parts (the island is
// material), the island's own hole is.
TEST(NestJob, OnlyHolesInMaterialThatHoldNoIslandTakeParts)
{
    namespace bg = cutcheck::bg;
    // From the outside in: material up to radius 80, a gap down to 60, the island down to 20, then
    // the island's own hole. The corner square's nearest point to the centre is (15, 15), about
    // 120 away, so it lies wholly in the outer material.
    const PartPtr part = SheetFixture::BuildPart(
        "ring around an island",
        {SheetFixture::RectangleLoop(0, 0, 200, 200), SheetFixture::CircleLoop(Point2D(100, 100), 80),
         SheetFixture::CircleLoop(Point2D(100, 100), 60), SheetFixture::CircleLoop(Point2D(100, 100), 20),
         SheetFixture::RectangleLoop(5, 5, 15, 15)});
    NestPart shape;
    std::string error;
    ASSERT_TRUE(NestJob::PartOf(*part, shape, error)) << error;
    std::vector<double> areas;
    for (const NestRing& h : shape.holes)
        areas.push_back(bg::area(JobTestPolygon(h)));
    // Sorted so that the check does not depend on the order in which PartOf lists the holes.
    std::sort(areas.begin(), areas.end());
    ASSERT_EQ(areas.size(), 2u) << "the corner square and the island's hole";
    EXPECT_NEAR(areas[0], 100, 1e-6);
    // The full circle has 400 pi, about 1256.6, and chords inside it enclose slightly less. The
    // gap around the island, if wrongly listed, would come to about 20106 and stand out.
    EXPECT_NEAR(areas[1], 3.14159265358979 * 400, 3.0) << "the circle by its chords";
}

// A lead that stands apart from the outline makes the shape the hull of both. The hull was
// once gathered from rings already freed, so a copy's outline differed from build to build
// (a vertex far off, the copy then not laid): the same part gives the same outline every
// time, within the box of the outline and the lead, and its copies are laid.
TEST(NestJob, ALeadApartFromTheOutlineGivesOneOutlineEveryTime)
{
    namespace bg = cutcheck::bg;
    SheetFixture f;
    const PartPtr part = SheetFixture::RectanglePart(40, 30);
    const PartCamDataPtr camData = part->GetCamDataList()->front();
    const PatternLoopStartCutListPtr startCuts = camData->GetLoopStartCutDataList();
    ASSERT_TRUE(startCuts && !startCuts->empty());
    // The cache is changed in place below, and PartOf has to see the change through camData. The
    // area check against the hull fails if the new lead does not reach it.
    const PatternLoopStartCutCachePtr cache = startCuts->front()->GetCacheData();
    ASSERT_TRUE(cache);
    // A ring of 240 short lines 15 mm off the rectangle's right side, its pierce at its centre.
    const Point2D centre(70, 15);
    auto lead = boost::make_shared<LineArc2DList>();
    // Each line ends at the angle where the next begins, and the last ends at a full turn, so the
    // ring closes up to rounding. A line is about 2 pi x 12 / 240 = 0.31 long.
    for (int k = 0; k < 240; ++k) {
        const double a = 2 * 3.14159265358979 * k / 240, b = 2 * 3.14159265358979 * (k + 1) / 240;
        lead->push_back(boost::make_shared<Line2D>(Point2D(centre.X() + 12 * std::cos(a), centre.Y() + 12 * std::sin(a)),
                                                   Point2D(centre.X() + 12 * std::cos(b), centre.Y() + 12 * std::sin(b))));
    }
    cache->SetLeadInBaseGeom(lead);
    // The lead-out is emptied so that the ring is the only lead that can widen the shape. The
    // pierce at its centre lies inside the ring, so the hull computed below needs no point for it.
    cache->SetLeadOutBaseGeom(boost::make_shared<LineArc2DList>());
    cache->SetPiercePt(centre);
    // The hull of the outline and the lead, computed here.
    bg::model::multi_point<cutcheck::Point> all;
    for (const cutcheck::Point& p : NestCutSample(*part->GetCadData()->GetPatternLoopList()->GetBoundaryLoopEx()
                                                       ->GetCacheData()->GetLoopLineArc2Ds()))
        all.push_back(p);
    for (const cutcheck::Point& p : NestCutSample(*lead))
        all.push_back(p);
    cutcheck::Polygon hull;
    bg::convex_hull(all, hull);
    bg::model::box<cutcheck::Point> box;
    bg::envelope(hull, box);
    // The shape may reach 0.2 beyond the exact box, which leaves room for a small allowance around
    // the hull but not for a stray vertex.
    const double minX = bg::get<bg::min_corner, 0>(box) - 0.2, maxX = bg::get<bg::max_corner, 0>(box) + 0.2;
    const double minY = bg::get<bg::min_corner, 1>(box) - 0.2, maxY = bg::get<bg::max_corner, 1>(box) + 0.2;
    NestRing first;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        // Blocks of other sizes between the builds, so that freed memory is handed out anew.
        std::vector<std::vector<double>> clutter;
        // The block sizes grow with the round, from 7 to 448 numbers in the first to 56 to 3584 in
        // the last. The fill of -1e300 makes a coordinate read from reused memory land far outside
        // the box.
        for (int k = 1; k <= 64; ++k)
            clutter.emplace_back(static_cast<size_t>(k * (round + 1) * 7), -1e300);
        NestPart shape;
        std::string error;
        ASSERT_TRUE(NestJob::PartOf(*part, camData.get(), shape, error)) << error;
        ASSERT_GE(shape.outer.size(), 3u);
        for (const NestPoint& p : shape.outer) {
            EXPECT_TRUE(p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY) << p.x << " " << p.y;
        }
        EXPECT_GE(bg::area(JobTestPolygon(shape.outer)), bg::area(hull) - 1e-3);
        // Growing a convex shape outward by d adds about d times its perimeter, so this bound
        // allows an outward allowance of roughly 0.15 on average.
        EXPECT_LE(bg::area(JobTestPolygon(shape.outer)), bg::area(hull) + 0.15 * bg::perimeter(hull));
        if (round == 0)
            first = shape.outer;
        // Sizes must agree before the points are compared by index, and the points are then
        // compared without tolerance: the same input has to give the same numbers to the last bit.
        ASSERT_EQ(shape.outer.size(), first.size());
        for (size_t k = 0; k < first.size(); ++k) {
            EXPECT_EQ(shape.outer[k].x, first[k].x) << k;
            EXPECT_EQ(shape.outer[k].y, first[k].y) << k;
        }
        // Only rounds 0 and 4 run the engine, as the outline comparison does not need it and
        // nesting takes longer than building a shape.
        if (round % 4 == 0) {
            shape.quantity = 2;
            std::vector<NestSheet> sheets;
            std::vector<NestPart> none;
            // An empty job is passed just to get the sheet in the engine's form. The shape built
            // above goes to the engine directly, which is why its quantity is set by hand.
            ASSERT_TRUE(NestJob::Problem({}, {{JobTestRect(300, 200, 1), 1}}, none, sheets, error)) << error;
            const NestSettings s = JobTestFast(NestSettings());
            const NestResult r = NestEngine({shape}, sheets, s).Run();
            ExpectValidNest({shape}, sheets, s, r);
            EXPECT_EQ(r.UnplacedCount(), 0) << "both copies fit the sheet";
        }
    }
}
