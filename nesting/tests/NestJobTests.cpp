#include "nesting/NestEngine.h"
#include "nesting/NestJob.h"
#include "nesting/tests/NestResultCheck.h"

#include "geometrybase/Line2D.h"
#include "materiallib/PolygonMaterial.h"
#include "materiallib/RectMaterial.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/tests/support/SheetFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

NestJobPart JobTestPart(const SheetFixture& f, SheetPart kind, int quantity)
{
    return {f.GetPart(kind), f.GetCamData(kind), quantity};
}

IMaterialSizePtr JobTestRect(double w, double h, int available)
{
    return boost::make_shared<RectMaterial>(11, 1, "sheet", 0, w, h, available, available, "");
}

NestSettings JobTestFast(NestSettings s)
{
    s.maxGenerations = 2;
    s.populationSize = 4;
    s.threads = 2;
    return s;
}

} // namespace

TEST(NestJob, PartsBecomeOuterLoopsWithHoles)
{
    SheetFixture f;
    NestPart plate;
    std::string error;
    ASSERT_TRUE(NestJob::PartOf(*f.GetPart(SheetPart::P), plate, error)) << error;
    EXPECT_NEAR(bg::area(NestCheckRing(plate.outer, 0, 0, 0)), 200 * 100, 1e-6);
    EXPECT_EQ(plate.holes.size(), 2u); // the rectangular hole and the round one
    NestPart open;
    EXPECT_FALSE(NestJob::PartOf(*f.GetPart(SheetPart::Open), open, error));
    EXPECT_NE(error.find("no closed outer contour"), std::string::npos);
}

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
    EXPECT_EQ(NestRotations(s), (std::vector<double>{0, 45, 90, 135, 180, 225, 270, 315}));
    EXPECT_TRUE(s.gridOnly);
    EXPECT_TRUE(s.createGrids);
    EXPECT_EQ(s.timeLimitSeconds, 12);
}

TEST(NestJob, PlacementsLayTheCopiesWhereTheEngineDid)
{
    SheetFixture f;
    const std::vector<NestJobPart> job{JobTestPart(f, SheetPart::P, 2), JobTestPart(f, SheetPart::L, 3),
                                       JobTestPart(f, SheetPart::S, 4)};
    std::vector<NestPart> parts;
    std::vector<NestSheet> sheets;
    std::string error;
    ASSERT_TRUE(NestJob::Problem(job, {{JobTestRect(400, 250, 3), 3}}, parts, sheets, error)) << error;
    NestingRule rule;
    rule.SetPartDis(4);
    rule.SetToLeft(10);
    rule.SetToBottom(10);
    rule.IsPartInPart(1);
    const NestSettings s = JobTestFast(NestJob::SettingsOf(rule));
    const NestResult r = NestEngine(parts, sheets, s).Run();
    ExpectValidNest(parts, sheets, s, r);
    ASSERT_EQ(r.UnplacedCount(), 0);
    for (const NestSheetLayout& layout : r.sheets) {
        const PartPlacementListPtr placements = NestJob::PlacementsOf(layout, job, false);
        ASSERT_EQ(placements->size(), layout.placements.size());
        for (size_t i = 0; i < placements->size(); ++i) {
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

TEST(NestJob, GridNestingGivesGridPlacements)
{
    SheetFixture f;
    const std::vector<NestJobPart> job{JobTestPart(f, SheetPart::R, 7)};
    std::vector<NestPart> parts;
    std::vector<NestSheet> sheets;
    std::string error;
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
    EXPECT_LT(placements->size(), 7u);
    EXPECT_EQ(PartPmtManager::BuildPartInsts(placements)->size(), 7u);
}

TEST(NestJob, PolygonSheetWithUnusableRegion)
{
    SheetFixture f;
    auto size = boost::make_shared<PolygonMaterial>(1, "offcut", 1, 300, 200, 1, 1);
    auto outline = boost::make_shared<LineArc2DList>();
    const std::vector<Point2D> corners{{0, 0}, {300, 0}, {300, 100}, {150, 200}, {0, 200}};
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
    s.marginPolygon = 3;
    const NestResult r = NestEngine(parts, sheets, s).Run();
    ExpectValidNest(parts, sheets, s, r);
    EXPECT_GE(r.sheets.at(0).placements.size(), 5u);
}
