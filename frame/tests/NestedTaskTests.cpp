// A task made by automatic nesting goes the way of any other: saved (taking its stock),
// reopened, sequenced and turned into NC code, its layout checked on the way. Real drawings
// with their leads, nested under a table of rules, are cut as the NC code says (read back by
// the tests' own G-code reader): no cut runs inside a part, no pierce lies off the sheet.
#include "frame/NestedTaskBuilder.h"
#include "frame/TaskManager.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibWriter.h"
#include "nesting/NestEngine.h"
#include "nesting/tests/NestCutCheck.h"
#include "nesting/tests/NestResultCheck.h"
#include "part/PartBuilder.h"
#include "part/PartManager.h"
#include "part/tests/AssemblyDrawing.h"
#include "postprocessor/NCCodeData.h"
#include "postprocessor/NCRow.h"
#include "postprocessor/tests/support/GCodeReader.h"
#include "sheet/AutoSeqTask.h"
#include "sheet/GenNCTask.h"
#include "sheet/tests/SheetTaskFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class NestedTaskTest : public SheetTaskTest {};

// The rule's part distance and its four margins; the search cut short.
NestSettings NestedSettings(NestingRule rule, double distance, double margin)
{
    rule.SetPartDis(distance);
    rule.SetToLeft(margin);
    rule.SetToRight(margin);
    rule.SetToTop(margin);
    rule.SetToBottom(margin);
    NestSettings settings = NestJob::SettingsOf(rule);
    settings.maxGenerations = 2;
    settings.populationSize = 4;
    return settings;
}

// The beam's path of a program: where each pierce (M07) happens, and the cutting moves until
// the beam goes off (M08) as points at most 0.5 mm apart (arcs every 2 degrees at least).
struct NestedCutRun {
    Point2D pierce;
    std::vector<Point2D> cuts;
};
struct NestedCutPath {
    std::vector<NestedCutRun> runs;
};

// How far the point lies from the material's outlines.
double NestedDepth(const cutcheck::Polygon& material, const cutcheck::Point& p)
{
    double d = cutcheck::bg::distance(p, cutcheck::Line(material.outer().begin(), material.outer().end()));
    for (const auto& hole : material.inners())
        d = std::min(d, cutcheck::bg::distance(p, cutcheck::Line(hole.begin(), hole.end())));
    return d;
}

// The copy a run cuts: the one whose material lies nearest the run's pierce point (a lead's
// pierce lies beside its own loop).
size_t NestedOwner(const std::vector<NestCutCopy>& copies, const Point2D& pierce)
{
    size_t best = copies.size();
    double nearest = 1e300;
    const cutcheck::Point p(pierce.X(), pierce.Y());
    for (size_t k = 0; k < copies.size(); ++k)
        for (const cutcheck::Point& own : copies[k].pierces) {
            const double d = cutcheck::bg::distance(p, own);
            if (d < nearest) {
                nearest = d;
                best = k;
            }
        }
    if (nearest < 1e-2)
        return best;
    for (size_t k = 0; k < copies.size(); ++k) {
        const double d = cutcheck::bg::distance(p, copies[k].material);
        if (d < nearest) {
            nearest = d;
            best = k;
        }
    }
    return best;
}

NestedCutPath NestedReadPath(const std::vector<std::string>& rows)
{
    const GCodeReader reader(rows);
    std::map<size_t, const GCodeReader::Move*> byRow;
    for (const GCodeReader::Move& m : reader.Moves())
        byRow[m.row] = &m;
    NestedCutPath path;
    bool on = false;
    Point2D at(0, 0);
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].find("M07") != std::string::npos) {
            on = true;
            path.runs.push_back({at, {}});
            continue;
        }
        if (rows[r].find("M08") != std::string::npos) {
            on = false;
            continue;
        }
        const auto found = byRow.find(r);
        if (found == byRow.end())
            continue;
        const GCodeReader::Move& m = *found->second;
        const Point2D from(m.startX, m.startY), to(m.x, m.y);
        at = to;
        if (!on || m.g == 0 || path.runs.empty())
            continue;
        std::vector<Point2D>& cuts = path.runs.back().cuts;
        cuts.push_back(from);
        for (const auto& [x, y] : GCodeReader::Samples(m, std::numbers::pi / 90, 0.5))
            cuts.emplace_back(x, y);
    }
    return path;
}

} // namespace

TEST_F(NestedTaskTest, SavedReopenedSequencedAndCutLikeAnyTask)
{
    // Two sheets of the size in stock; the parts fill one of them.
    m_size->SetTotalNum(2);
    m_size->SetAvailableNum(2);
    ASSERT_TRUE(MatLibWriter::SaveMatSize(MatLib(), m_size, 0, 1));
    std::vector<NestJobPart> job;
    for (auto [kind, count] : {std::pair{SeqPart::Plate, 5}, std::pair{SeqPart::Ring, 3}, std::pair{SeqPart::Frame, 2}}) {
        const PartPtr part = m_seq.GetPart(kind);
        job.push_back({part, part->GetCamDataList()->front(), count});
    }
    const std::vector<NestJobSheet> stock{{m_size, m_size->GetAvailableNum()}};
    std::vector<NestPart> parts;
    std::vector<NestSheet> sheets;
    std::string error;
    ASSERT_TRUE(NestJob::Problem(job, stock, parts, sheets, error)) << error;
    const NestSettings settings = NestedSettings(NestingRule(), 5, 10);
    const NestResult result = NestEngine(parts, sheets, settings).Run();
    ExpectValidNest(parts, sheets, settings, result);
    ASSERT_EQ(result.UnplacedCount(), 0);
    ASSERT_EQ(result.sheets.size(), 1u);

    const TaskPtr task = NestedTaskBuilder::Build("Nested", result, job, stock, ConfigID(), false);
    ASSERT_EQ(task->GetSheetList()->size(), 1u);
    const DataItemPtr item = TaskManager::SaveNewTask(task, Folder(), error);
    ASSERT_TRUE(item) << error;
    EXPECT_EQ(MatLibLoader::LoadMatSize(MatLib(), SizeID())->GetAvailableNum(), 1) << "the save took one sheet";

    const TaskPtr reopened = TaskManager::LoadTask(*item, error);
    ASSERT_TRUE(reopened) << error;
    ASSERT_EQ(reopened->GetSheetList()->size(), 1u);
    m_sheet = reopened->GetSheetList()->front();
    EXPECT_EQ(m_sheet->GetMatSizeID(), SizeID());
    EXPECT_EQ(m_sheet->GetParamConfigID(), ConfigID());
    EXPECT_EQ(m_sheet->GetPartInsts()->size(), 10u);
    for (size_t k = 0; k < job.size(); ++k)
        EXPECT_EQ(m_sheet->GetPartInstCount(job[k].part->GetID()), job[k].quantity);
    EXPECT_GT(m_sheet->CalcMatUtil(), 0.1);

    Run(MakeTask<AutoSeqTask>());
    EXPECT_FALSE(m_sheet->GetCutSeqs()->empty());
    const GenNCTaskPtr nc = MakeTask<GenNCTask>();
    Run(nc);
    ASSERT_TRUE(nc->GetNCCodeData());
    EXPECT_TRUE(nc->GetNCCodeData()->IsComplete());
    EXPECT_GT(nc->GetNCCodeData()->GetNCRowList()->size(), 10u);
    for (const MessageRequest& m : Messages())
        ADD_FAILURE() << m.text;
}

// Drawings of the fixtures with the test configuration's leads, nested with parts inside
// cutouts under a distance and margins, and with none (the seeded rule's 0 and 0): the saved
// and reopened sheet sequenced and its NC read back. No cutting move (contours, leads, corner
// loops) runs inside another part's material (the kerf aside), no pierce lies in material, and
// every pierce lies on the sheet inside the margins.
// The first rule turns the parts by quarters (a lead turned the other way round than its part
// shows there), the second by halves: each turn step the parts may take multiplies the no-fit
// polygons the engine computes, and those are nearly all of this test's time.
TEST_F(NestedTaskTest, NestedDrawingsWithLeadsCutNoNeighbourAndPierceOnTheSheet)
{
    namespace bg = cutcheck::bg;
    m_size->SetTotalNum(4);
    m_size->SetAvailableNum(4);
    ASSERT_TRUE(MatLibWriter::SaveMatSize(MatLib(), m_size, 0, 1));
    std::vector<NestJobPart> job;
    for (auto [file, count] : {std::pair{"flange-rings.dxf", 2}, std::pair{"plate-l-hole.dxf", 3}, std::pair{"plate-holes.dxf", 3},
                               std::pair{"notched.dxf", 3}, std::pair{"washer.dxf", 6}}) {
        const PartCadDataPtr geometry = ReadAssemblyDrawing(file);
        ASSERT_TRUE(geometry) << file;
        const PartPtr part = PartBuilder::BuildPart(file, geometry, ConfigID(), 0);
        ASSERT_TRUE(PartManager::SaveNewPart(part, Folder(), 0)) << file;
        job.push_back({part, part->GetCamDataList()->front(), count});
    }
    const struct {
        const char* name;
        double distance, margin, turn;
    } rules[] = {{"distance 5, margins 10, quarter turns", 5, 10, 90}, {"distance 0, margins 0, half turns", 0, 0, 180}};
    for (const auto& row : rules) {
        SCOPED_TRACE(row.name);
        const std::vector<NestJobSheet> stock{{m_size, 2}};
        std::vector<NestPart> parts;
        std::vector<NestSheet> sheets;
        std::string error;
        ASSERT_TRUE(NestJob::Problem(job, stock, parts, sheets, error)) << error;
        NestingRule rule;
        rule.IsPartInPart(1);
        rule.SetPartRotStep(row.turn);
        const NestSettings settings = NestedSettings(rule, row.distance, row.margin);
        const NestResult result = NestEngine(parts, sheets, settings).Run();
        ExpectValidNest(parts, sheets, settings, result);
        ASSERT_FALSE(result.sheets.empty());
        // Copies lie turned by the rule's step, or its turns would show nothing.
        EXPECT_TRUE(std::any_of(result.sheets.begin(), result.sheets.end(), [&](const NestSheetLayout& layout) {
            return std::any_of(layout.placements.begin(), layout.placements.end(), [&](const NestPlacement& p) {
                return std::fabs(std::remainder(p.angle, 2 * row.turn)) > 1e-6;
            });
        })) << "no copy is turned by " << row.turn << " degrees";

        const TaskPtr task = NestedTaskBuilder::Build(std::string("Nested ") + row.name, result, job, stock, ConfigID(), false);
        const DataItemPtr item = TaskManager::SaveNewTask(task, Folder(), error);
        ASSERT_TRUE(item) << error;
        const TaskPtr reopened = TaskManager::LoadTask(*item, error);
        ASSERT_TRUE(reopened) << error;
        ASSERT_EQ(reopened->GetSheetList()->size(), result.sheets.size());
        for (const SheetPtr& sheet : *reopened->GetSheetList()) {
            m_sheet = sheet;
            Run(MakeTask<AutoSeqTask>());
            const GenNCTaskPtr nc = MakeTask<GenNCTask>();
            Run(nc);
            ASSERT_TRUE(nc->GetNCCodeData());
            std::vector<std::string> rows;
            for (const NCRowPtr& r : *nc->GetNCCodeData()->GetNCRowList())
                rows.emplace_back(r->GetNCRow());
            const NestedCutPath path = NestedReadPath(rows);
            EXPECT_GE(path.runs.size(), [&] {
                size_t loops = 0;
                for (const PartInstancePtr& instance : *sheet->GetPartInsts())
                    loops += LoopInstManager::GetLoopInstList(instance)->size();
                return loops;
            }()) << "every loop is pierced (micro-joints pierce again)";
            // Each part's material pulled in by a tolerance: a cut on its contour, or kerf-wide
            // beside it, lies outside.
            // At distance 0 neighbours share their outline, and the kerf beside it reaches half
            // the tool's width into the neighbour.
            const double beside = row.distance > 0 ? 0.05 : 0.15;
            std::vector<std::pair<cutcheck::Box, bg::model::multi_polygon<cutcheck::Polygon>>> inner;
            std::vector<std::string> names;
            for (const PartInstancePtr& instance : *sheet->GetPartInsts())
                names.push_back(instance->GetPartPlacement()->GetPart()->GetName());
            const std::vector<NestCutCopy> copies = NestCutCopies(*sheet->GetPartInsts());
            for (const NestCutCopy& copy : copies) {
                inner.emplace_back();
                bg::buffer(copy.material, inner.back().second, bg::strategy::buffer::distance_symmetric<double>(-beside),
                           bg::strategy::buffer::side_straight(), bg::strategy::buffer::join_miter(),
                           bg::strategy::buffer::end_flat(), bg::strategy::buffer::point_square());
                bg::envelope(inner.back().second, inner.back().first);
            }
            std::string what;
            auto inPart = [&](const Point2D& p, size_t except) {
                const cutcheck::Point q(p.X(), p.Y());
                for (size_t k = 0; k < inner.size(); ++k)
                    if (k != except && bg::covered_by(q, inner[k].first) && bg::within(q, inner[k].second)) {
                        what = names[k] + ", " + std::to_string(NestedDepth(copies[k].material, q)) + " deep";
                        return true;
                    }
                return false;
            };
            int inside = 0;
            for (const NestedCutRun& run : path.runs) {
                const size_t owner = NestedOwner(copies, run.pierce);
                for (const Point2D& p : run.cuts)
                    if (inPart(p, owner) && ++inside <= 5)
                        ADD_FAILURE() << "a cut at (" << p.X() << ", " << p.Y() << ") of " << names[owner]
                                      << " runs inside another part: " << what;
            }
            EXPECT_EQ(inside, 0) << "cut points inside other parts";
            const double tol = 1e-3;
            for (const NestedCutRun& run : path.runs) {
                const Point2D& p = run.pierce;
                EXPECT_TRUE(p.X() >= row.margin - tol && p.X() <= SheetFixture::SheetWidth - row.margin + tol &&
                            p.Y() >= row.margin - tol && p.Y() <= SheetFixture::SheetHeight - row.margin + tol)
                    << "the pierce at (" << p.X() << ", " << p.Y() << ") lies off the sheet's usable region";
                EXPECT_FALSE(inPart(p, inner.size())) << "the pierce at (" << p.X() << ", " << p.Y() << ") lies in a part: " << what;
            }
        }
    }
    for (const MessageRequest& m : Messages())
        ADD_FAILURE() << m.text;
}
