// The cutting order as the machine sees it: drawings with loops nested in holes, copies of a
// part whose kerf offset changes its patterns, and notched parts with rapid-move avoidance,
// sequenced automatically and written by the seeded sample driver; the NC rows are read back
// and every cut is matched to the loop it runs along.
#include "sheet/tests/SheetTestInstallation.h"
#include "sheet/tests/NCRuns.h"

#include "basedata/testing/RecordingProgressWnd.h"
#include "expertlib/CollisionAvoidParam.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ParamConfigLoader.h"
#include "cutfeature/MicroJoint.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/ILineArc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopCache.h"
#include "part/PartBuilder.h"
#include "part/PartManager.h"
#include "part/tests/AssemblyDrawing.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "postprocessor/NCCodeData.h"
#include "postprocessor/NCRow.h"
#include "postprocessor/tests/support/GCodeReader.h"
#include "cutsequence/CutSequenceType.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "expertlib/ComCutParam.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "sheet/AutoSeqTask.h"
#include "sheet/GenNCTask.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// One loop of the sheet in sheet coordinates.
struct OrderLoop {
    std::string name; // "part instance / loop index"
    int64_t instance = 0;
    bool boundary = false;
    boost::shared_ptr<LineArc2DList> contour; // the exact lines and arcs
    boost::shared_ptr<Polygon2D> polygon;
    Rect2D box;
    double perimeter = 0;
    double joints = 0; // the widths of its micro-joints, left uncut
    Point2D pierce;
};

double DistanceToOutline(const OrderLoop& loop, const Point2D& p)
{
    double d = std::numeric_limits<double>::infinity();
    for (const auto& element : *loop.contour)
        d = std::min(d, element->Distance(p));
    return d;
}

std::string Elements(const OrderLoop& loop)
{
    std::string out;
    for (const auto& e : *loop.contour)
        out += " (" + std::to_string(e->GetStartPoint().X()) + "," + std::to_string(e->GetStartPoint().Y()) + ")-(" +
               std::to_string(e->GetEndPoint().X()) + "," + std::to_string(e->GetEndPoint().Y()) + ")";
    return out;
}

// A encloses B: B's box in A's and a vertex of B inside A.
bool OrderEncloses(const OrderLoop& a, const OrderLoop& b)
{
    if (&a == &b || !a.box.IncludeRect(b.box) || b.polygon->empty())
        return false;
    for (const Point2D& v : *b.polygon) {
        const PtPolygonPos pos = a.polygon->GetPointPos(v);
        if (pos != PT_POLYGON_ON_BOUNDARY)
            return pos == PT_POLYGON_INSIDE;
    }
    return false;
}

class CuttingOrderNC : public SheetTestInstallation {
protected:
    void SetUp() override
    {
        SheetTestInstallation::SetUp();
        if (HasFatalFailure())
            return;
        m_rule->SetParentID(ConfigID());
        m_rule->SetStartCorner(RECT_LEFT_BOTTOM);
    }

    // The drawing's part with the test configuration's features (or those of the given
    // configuration), saved.
    PartPtr DrawingPart(const std::string& file, int64_t config = -1,
                        const std::function<void(PartCadData&)>& edit = {})
    {
        PartCadDataPtr const geometry = ReadAssemblyDrawing(file);
        EXPECT_TRUE(geometry) << file;
        if (!geometry)
            return {};
        if (edit)
            edit(*geometry);
        PartPtr const part = PartBuilder::BuildPart(file, geometry, config == -1 ? ConfigID() : config, 0);
        EXPECT_TRUE(PartManager::SaveNewPart(part, Folder(), 0));
        return part;
    }
    PartPtr Saved(PartPtr part)
    {
        EXPECT_TRUE(PartManager::SaveNewPart(part, Folder(), 0));
        return part;
    }

    // Sequences the layout under the rule (or, given a configuration, under that one as it is
    // stored) and writes its NC; the rows.
    std::vector<std::string> Program(int64_t config = -1)
    {
        if (config == -1) {
            EXPECT_TRUE(ConfigItemWriter::SaveSeqConfigItem(ExpLib(), m_rule, 1));
        }
        m_sheet = MakeSheet(m_layout);
        if (config != -1)
            m_sheet->SetParamConfigID(config);
        m_sheet->SetName("Cutting order");
        const std::vector<std::string> rows = SequencedNC(m_sheet, std::chrono::seconds(120));
        EXPECT_GT(rows.size(), 3u);
        if (const char* dump = std::getenv("QV_DUMP_NC")) {
            std::ofstream out(dump);
            for (const std::string& r : rows)
                out << r << "\n";
        }
        return rows;
    }

    // Every loop of the sheet's part instances, as placed.
    std::vector<OrderLoop> Loops() const
    {
        std::vector<OrderLoop> loops;
        for (const PartInstancePtr& instance : *m_sheet->GetPartInsts()) {
            LoopInstanceListPtr const own = LoopInstManager::GetLoopInstList(instance);
            for (size_t k = 0; k < own->size(); ++k) {
                const LoopInstancePtr& li = (*own)[k];
                OrderLoop loop;
                loop.name = std::to_string(instance->GetID()) + "/" + std::to_string(k);
                loop.instance = instance->GetID();
                loop.boundary = li->CachedLoop() && li->CachedLoop()->IsBoundaryLoop();
                if (!li->CachedLoop() || !li->CachedLoop()->GetCacheData())
                    continue;
                loop.contour = li->CachedLoop()->GetCacheData()->GetLoopLineArc2Ds()->Clone();
                loop.contour->Transform(li->GetTransformMat());
                loop.perimeter = loop.contour->GetTotalLength();
                loop.polygon = PolygonBuilder::BuildPolyFromLineArc(loop.contour, POLY_FROM_ARC_CHORD, 0.001, 0);
                if (!loop.polygon)
                    continue;
                loop.box = loop.polygon->GetBoundaryRect();
                loop.pierce = LoopInstManager::GetPiercePt(li.get());
                if (PatternLoopMicroJointPtr const set = li->GetCacheData()->GetLoopMicroJoint())
                    for (const MicroJointPtr& joint : *set->GetMicroJointList())
                        loop.joints += joint->GetWidth();
                loops.push_back(loop);
            }
        }
        return loops;
    }

    // The cut of each loop: the runs along it in a row (a micro-joint breaks a loop's cut into
    // several runs), every run matched to the loop most of its samples lie on (within tol).
    struct LoopCut {
        int first = -1; // index of its first run, -1 when the loop is not cut
        int runs = 0;
        double onLoop = 0; // the length of the runs' moves along the loop
        double gaps = 0;   // the jumps over micro-joints between its runs
    };
    // The loop that most of the run's samples lie on (within tol); loops.size() for none.
    static size_t RunLoop(const OrderRun& run, const std::vector<OrderLoop>& loops, double tol)
    {
        size_t best = loops.size();
        size_t bestCount = 0;
        for (size_t l = 0; l < loops.size(); ++l) {
            if (loops[l].box.DistanceToPt_3(run.samples.front()) > 20)
                continue;
            size_t count = 0;
            for (const Point2D& p : run.samples)
                count += DistanceToOutline(loops[l], p) < tol ? 1 : 0;
            if (count > bestCount) {
                bestCount = count;
                best = l;
            }
        }
        return best;
    }

    static std::vector<LoopCut> MatchCuts(const OrderProgram& program, const std::vector<OrderLoop>& loops, double tol)
    {
        std::vector<LoopCut> cuts(loops.size());
        size_t previous = loops.size();
        for (size_t r = 0; r < program.runs.size(); ++r) {
            const OrderRun& run = program.runs[r];
            const size_t best = RunLoop(run, loops, tol);
            if (best == loops.size()) {
                ADD_FAILURE() << "run " << r << " lies on no loop: from " << run.pierce.X() << " " << run.pierce.Y() << " samples " << run.samples.size();
                previous = best;
                continue;
            }
            LoopCut& cut = cuts[best];
            if (cut.first != -1 && previous != best)
                ADD_FAILURE() << "loop " << loops[best].name << " is cut twice, by runs " << cut.first << " and " << r;
            if (cut.first == -1)
                cut.first = static_cast<int>(r);
            else
                cut.gaps += program.runs[r - 1].samples.back().DistanceTo(run.pierce);
            ++cut.runs;
            cut.onLoop += LengthOn(run, loops[best], tol);
            previous = best;
        }
        return cuts;
    }

    // The length of the run's moves that lie on the loop.
    static double LengthOn(const OrderRun& run, const OrderLoop& loop, double tol)
    {
        double length = 0;
        for (const auto& [a, b] : run.pieces) {
            const Point2D mid((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2);
            if (DistanceToOutline(loop, mid) < tol)
                length += a.DistanceTo(b);
        }
        return length;
    }

    // Every loop cut once and whole (its runs and its micro-joints make up its perimeter,
    // within tol of the loop), each after every loop it encloses. With a pierce
    // distance, every cut also starts from a pierce that near the loop's own pierce point.
    void ExpectInsideOutWhole(const std::vector<std::string>& rows, double tol = 0.02, double pierceTol = 0)
    {
        const OrderProgram program = ReadOrderProgram(rows);
        const std::vector<OrderLoop> loops = Loops();
        const std::vector<LoopCut> cuts = MatchCuts(program, loops, tol);
        for (size_t l = 0; l < loops.size(); ++l) {
            ASSERT_NE(cuts[l].first, -1) << "loop " << loops[l].name << " is not cut";
            const double perimeter = loops[l].perimeter;
            if (pierceTol > 0) {
                EXPECT_LT(program.runs[static_cast<size_t>(cuts[l].first)].pierce.DistanceTo(loops[l].pierce), pierceTol)
                    << "loop " << loops[l].name << " is pierced at its start cut";
            }
            EXPECT_LT(cuts[l].onLoop, 1.01 * perimeter + 2 * tol * 10) << "loop " << loops[l].name;
            // An offset loop is shorter or longer by about 2 pi times the offset.
            const double offsetLength = 2 * std::numbers::pi * std::max(0.0, tol - 0.05);
            // The jumps over the joints between its runs, or all its joints where one of them
            // holds the start (the cut begins at one end of that gap and ends at the other).
            EXPECT_GT(cuts[l].onLoop + std::max(cuts[l].gaps, loops[l].joints), 0.97 * perimeter - offsetLength) << "loop " << loops[l].name << " is cut whole; box " << loops[l].box.GetXMin() << " "
                << loops[l].box.GetXMax() << " " << loops[l].box.GetYMin() << " " << loops[l].box.GetYMax() << " runs "
                << cuts[l].runs << " first " << cuts[l].first << Elements(loops[l]);
        }
        for (size_t a = 0; a < loops.size(); ++a)
            for (size_t b = 0; b < loops.size(); ++b)
                if (a != b && OrderEncloses(loops[a], loops[b])) {
                    EXPECT_LT(cuts[b].first, cuts[a].first) << loops[b].name << " lies in " << loops[a].name;
                }
    }

    CutSequenceGenerationRulePtr m_rule = boost::make_shared<CutSequenceGenerationRule>();
    SheetFixture m_layout;
    SheetPtr m_sheet;
};

} // namespace

// The flange (rings around loops around loops) and the plate whose L-shaped hole holds
// circles, a small disc in one of the flange's innermost holes, in both orders of nested parts:
// every loop after every loop around it, across the part instances too.
TEST_F(CuttingOrderNC, NestedLoopsAreCutInsideOutInBothOrdersOfNestedParts)
{
    PartPtr const flange = DrawingPart("flange-rings.dxf");
    PartPtr const plate = DrawingPart("plate-l-hole.dxf");
    PartPtr const disc = Saved(PartBuilder::BuildRoundPart("disc", 4, ConfigID()));
    ASSERT_TRUE(flange && plate && disc);
    m_layout.Place(flange, Point2D(20, 20));
    m_layout.Place(plate, Point2D(300, 100));
    // The innermost hole at 45 degrees: centre (87.34 + 40 cos 45, ...) from the flange's origin.
    const double h = 40 * std::cos(std::numbers::pi / 4);
    m_layout.Place(disc, Point2D(20 + 87.34 + h, 20 + 87.34 + h));
    for (int order : {0, 1}) {
        SCOPED_TRACE(order ? "nested parts with their holes" : "nested parts first");
        m_rule->SetIsCutEmbededPartsByInnerLoopCutOrder(order);
        ExpectInsideOutWhole(Program());
        m_sheet->GetCutSeqs()->clear();
    }
}

// The net areas of the nested drawings by the parity of each loop's depth, and the sheet's
// utilization from them.
TEST_F(CuttingOrderNC, NetAreasCountNestedLoopsByDepthAndTheUtilizationFollows)
{
    PartPtr const flange = DrawingPart("flange-rings.dxf");
    PartPtr const plate = DrawingPart("plate-l-hole.dxf");
    ASSERT_TRUE(flange && plate);
    const double pi = std::numbers::pi;
    const double flangeArea =
        pi * (87.34 * 87.34 - 80.62 * 80.62 + 6 * 2.5 * 2.5 + 70.71 * 70.71 - 4 * 8 * 8);
    const double plateArea = 200 * 150 - (100 * 40 + 40 * 70) + 5 * pi * 36 - pi * 100;
    EXPECT_NEAR(PartManager::GetPartArea(flange->GetCadData().get()), flangeArea, 0.05);
    EXPECT_NEAR(PartManager::GetPartArea(plate->GetCadData().get()), plateArea, 0.05);
    EXPECT_NEAR(PartManager::GetPartAreaEx(flange->GetCadData()).first, flangeArea, 0.05);

    m_layout.Place(flange, Point2D(20, 20));
    m_layout.Place(flange, Point2D(220, 20));
    m_layout.Place(plate, Point2D(500, 100));
    m_sheet = MakeSheet(m_layout);
    EXPECT_NEAR(m_sheet->CalcMatUtil(), (2 * flangeArea + plateArea) / (1000.0 * 500.0), 1e-6);
}

// Drawings with islands: the square flange whose hole holds a ring, the ring's hole a disc and
// the disc a hole (depths 0 to 5), the round flange with rings and bolt holes (0 to 3), and the
// plate with circles in its L-shaped hole (0 to 2), one of them turned; sequenced and written
// with the controller's compensation and with the software's offset. Read back from the NC,
// the kerf of every cut along a loop lies outside the loops of even depth (the outline, the
// islands: their material is inside) and inside the loops of odd depth (the holes).
TEST_F(CuttingOrderNC, EveryLoopIsCutWithItsKerfOnTheScrapSideAtEveryDepth)
{
    PartPtr const deep = DrawingPart("flange-ring-disc.dxf");
    PartPtr const flange = DrawingPart("flange-rings.dxf");
    PartPtr const plate = DrawingPart("plate-l-hole.dxf");
    ASSERT_TRUE(deep && flange && plate);
    m_layout.Place(deep, Point2D(20, 20));
    m_layout.Place(flange, Point2D(200, 20));
    m_layout.Place(plate, Point2D(400, 20));
    m_layout.Place(deep, Point2D(800, 200), std::numbers::pi / 2);
    for (int software : {0, 1}) {
        SCOPED_TRACE(software ? "offset by the software" : "compensated by the controller");
        m_rule->IsSoftwareOffset(software);
        const std::vector<std::string> rows = Program();
        const OrderProgram program = ReadOrderProgram(rows);
        const std::vector<OrderLoop> loops = Loops();
        // Each loop's depth: the loops of its part instance around it.
        std::vector<int> depth(loops.size(), 0);
        std::set<int> depths;
        for (size_t b = 0; b < loops.size(); ++b) {
            for (size_t a = 0; a < loops.size(); ++a)
                depth[b] += loops[a].instance == loops[b].instance && OrderEncloses(loops[a], loops[b]) ? 1 : 0;
            depths.insert(depth[b]);
        }
        ASSERT_EQ(depths, (std::set<int>{0, 1, 2, 3, 4, 5}));
        ExpectInsideOutWhole(rows, software ? 0.15 : 0.02);

        std::vector<int> checked(loops.size(), 0), wrong(loops.size(), 0);
        for (const OrderRun& run : program.runs) {
            const size_t l = RunLoop(run, loops, software ? 0.15 : 0.02);
            if (l == loops.size())
                continue;
            const bool kerfInside = depth[l] % 2 == 1;
            for (size_t k = 0; k < run.pieces.size(); ++k) {
                const auto& [a, b] = run.pieces[k];
                const double length = a.DistanceTo(b);
                if (length < 0.02)
                    continue;
                const Point2D mid((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2);
                const double off = DistanceToOutline(loops[l], mid);
                Point2D kerf = mid;
                if (!software) {
                    if (off > 0.02)
                        continue; // a lead
                    if (run.comps[k] == OrderComp::None) {
                        ++wrong[l];
                        continue;
                    }
                    // The kerf 0.05 to the left (G41) or right (G42) of the move.
                    const double sign = run.comps[k] == OrderComp::Left ? 1.0 : -1.0;
                    kerf = Point2D(mid.X() - sign * 0.05 * (b.Y() - a.Y()) / length,
                                   mid.Y() + sign * 0.05 * (b.X() - a.X()) / length);
                } else {
                    // The offset path half a kerf away from the loop, with no compensation
                    // left to the controller.
                    if (off < 0.05 || off > 0.15)
                        continue;
                    if (run.comps[k] != OrderComp::None) {
                        ++wrong[l];
                        continue;
                    }
                }
                ++checked[l];
                const bool inside = loops[l].polygon->GetPointPos(kerf) == PT_POLYGON_INSIDE;
                wrong[l] += inside != kerfInside ? 1 : 0;
            }
        }
        for (size_t l = 0; l < loops.size(); ++l) {
            EXPECT_GT(checked[l], 0) << "loop " << loops[l].name << " (depth " << depth[l] << ") has no cut to check";
            EXPECT_EQ(wrong[l], 0) << "loop " << loops[l].name << " (depth " << depth[l] << "): " << wrong[l] << " of "
                                   << checked[l] << " moves with the kerf " << (depth[l] % 2 ? "outside" : "inside");
        }
        m_sheet->GetCutSeqs()->clear();
    }
}

// Parts whose micro-joints fall where their loops start (the configuration puts a joint and the
// start of the cut on the right of every loop): a disc, the plate with two slots of lines and
// half circles, the flange with its rings, each placed twice, one turned. Read back from the
// NC, no move with the beam on passes the middle of any joint of the CAM data, and every loop
// is still cut whole but for its joints.
TEST_F(CuttingOrderNC, EveryMicroJointOfTheCamDataIsLeftUncut)
{
    PartPtr const disc = Saved(PartBuilder::BuildRoundPart("disc", 20, ConfigID()));
    PartPtr const slots = DrawingPart("slot-plate.dxf");
    PartPtr const flange = DrawingPart("flange-rings.dxf");
    ASSERT_TRUE(disc && slots && flange);
    m_layout.Place(disc, Point2D(30, 30));
    m_layout.Place(disc, Point2D(30, 100), 1.0);
    m_layout.Place(slots, Point2D(80, 20));
    m_layout.Place(slots, Point2D(300, 20), std::numbers::pi / 2);
    m_layout.Place(flange, Point2D(350, 20));
    m_layout.Place(flange, Point2D(550, 300), 0.5);
    const std::vector<std::string> rows = Program();
    const OrderProgram program = ReadOrderProgram(rows);
    ExpectInsideOutWhole(rows);

    // The first move with the beam on that passes the point, if any.
    auto cutAt = [&](const Point2D& p) -> std::optional<std::pair<Point2D, Point2D>> {
        for (const OrderRun& run : program.runs)
            for (const auto& piece : run.pieces)
                if (Line2D(piece.first, piece.second).Distance(p) < 0.05)
                    return piece;
        return std::nullopt;
    };
    int joints = 0;
    for (const PartInstancePtr& instance : *m_sheet->GetPartInsts()) {
        LoopInstanceListPtr const own = LoopInstManager::GetLoopInstList(instance);
        for (const LoopInstancePtr& li : *own) {
            PatternLoopMicroJointPtr const set = li->GetCacheData() ? li->GetCacheData()->GetLoopMicroJoint() : nullptr;
            if (!set || !set->GetMicroJointList())
                continue;
            for (const MicroJointPtr& joint : *set->GetMicroJointList()) {
                IPatternPtr const pattern = li->CachedLoop()->GetPatByPatID(joint->GetPatternID());
                ASSERT_TRUE(pattern);
                const Point2D middle = joint->GetBMJPt(pattern, li->GetTransformMat());
                ++joints;
                if (const auto piece = cutAt(middle))
                    ADD_FAILURE() << "the joint at " << middle.X() << " " << middle.Y() << " of instance "
                                  << instance->GetID() << " is cut by the move from " << piece->first.X() << " "
                                  << piece->first.Y() << " to " << piece->second.X() << " " << piece->second.Y();
            }
        }
    }
    EXPECT_GT(joints, 60);
}

// Blocks of 2, 4 and 6 copies one kerf apart cut with common-line cutting, with over-cut stubs
// and without, the kerf offset by the controller or by the software: a rectangle plate, the plate with two slots and a basin drawing whose outline
// has arcs. Every loop has four joints, those of the outlines on the shared sides too, and the
// cut of every loop starts beside one of them. Read back from the NC, no move with the beam on
// passes within a kerf of the middle of a joint of the CAM data (a cut along the neighbour's
// side of a shared edge cuts that joint too), and every stretch of every loop but its joints is
// cut by one pass along it: a shared side once for both parts.
TEST_F(CuttingOrderNC, CommonCutGroupsLeaveEveryJointUncutAndCutEveryEdgeOnce)
{
    constexpr double kerf = 0.2; // the test configuration's tool width
    const std::string basinFile = "/usr/share/librecad/library/plan/architect/Bathroom-basin-V.dxf";
    auto drawing = [&](const std::string& path) -> PartPtr {
        if (!std::filesystem::exists(path))
            return {};
        DxfDataPtr const data = DxfDwgConvertor::ExtractPatList(path, DxfDwgConvertor::KindDxf);
        EXPECT_TRUE(data) << path;
        if (!data)
            return {};
        return Saved(PartBuilder::BuildPart("basin", PatternLoopBuilder::BuildPartCadData(data->GetPatterns(), data->GetPolylines(), 0, 0),
                                            ConfigID(), 0));
    };
    PartPtr const plate = Saved(PartBuilder::BuildRectPart("plate", 100, 60, ConfigID()));
    PartPtr const slots = DrawingPart("slot-plate.dxf");
    PartPtr const basin = drawing(basinFile);
    ASSERT_TRUE(plate && slots);
    struct Case {
        const char* name;
        PartPtr part;
        int rows, columns;
        double overCut;
        bool software = false; // the kerf offset by the software, not the controller
    } const cases[] = {
        {"plate 1 x 2", plate, 1, 2, 0.0},
        {"plate 2 x 2", plate, 2, 2, 1.0},
        {"plate 2 x 3", plate, 2, 3, 0.0},
        {"plate 2 x 3 offset", plate, 2, 3, 1.0, true},
        {"slots 2 x 1", slots, 2, 1, 1.0},
        {"slots 2 x 2", slots, 2, 2, 0.0},
        {"slots 3 x 2", slots, 3, 2, 1.0},
        {"slots 3 x 2 offset", slots, 3, 2, 0.0, true},
        {"basin 1 x 2", basin, 1, 2, 0.0},
        {"basin 2 x 2", basin, 2, 2, 1.0},
        {"basin 2 x 3", basin, 2, 3, 0.0},
        {"basin 2 x 3 over-cut", basin, 2, 3, 1.0},
        {"basin 2 x 3 offset", basin, 2, 3, 1.0, true},
    };
    m_rule->IsUseComCut(1);
    auto const comCut = boost::make_shared<ComCutParam>();
    m_rule->SetComCutParam(comCut);
    for (const Case& c : cases) {
        if (!c.part)
            continue; // the sample drawing is not installed
        SCOPED_TRACE(c.name);
        m_layout.Placements()->clear();
        m_layout.PlaceBlock(c.part, Point2D(20, 20), c.rows, c.columns, kerf);
        comCut->SetOverCut(c.overCut);
        m_rule->IsSoftwareOffset(c.software ? 1 : 0);
        const std::vector<std::string> rows = Program();
        const OrderProgram program = ReadOrderProgram(rows, 0.25);
        size_t groups = 0;
        for (const ICutSequencePtr& seq : *m_sheet->GetCutSeqs())
            groups += seq->GetCutSequenceType() == CUTSEQ_COM_CUT_SEQUENCE ? 1 : 0;
        EXPECT_EQ(groups, static_cast<size_t>(c.rows * c.columns)) << "every copy is cut by a common-cut sequence";

        // The beam-on pieces in program order, in cells of a grid for the look-ups.
        struct Piece {
            Point2D a, b;
            size_t run;
            double along; // the length cut in the run before it
        };
        std::vector<Piece> pieces;
        for (size_t r = 0; r < program.runs.size(); ++r) {
            double along = 0;
            for (const auto& [a, b] : program.runs[r].pieces) {
                pieces.push_back({a, b, r, along});
                along += a.DistanceTo(b);
            }
        }
        constexpr double cell = 2.0;
        std::map<std::pair<long, long>, std::vector<size_t>> grid;
        auto key = [&](double x, double y) { return std::pair{std::lround(std::floor(x / cell)), std::lround(std::floor(y / cell))}; };
        for (size_t k = 0; k < pieces.size(); ++k) {
            const auto lo = key(std::min(pieces[k].a.X(), pieces[k].b.X()) - 1, std::min(pieces[k].a.Y(), pieces[k].b.Y()) - 1);
            const auto hi = key(std::max(pieces[k].a.X(), pieces[k].b.X()) + 1, std::max(pieces[k].a.Y(), pieces[k].b.Y()) + 1);
            for (long x = lo.first; x <= hi.first; ++x)
                for (long y = lo.second; y <= hi.second; ++y)
                    grid[{x, y}].push_back(k);
        }
        auto near = [&](const Point2D& p) -> const std::vector<size_t>& {
            static const std::vector<size_t> none;
            auto const found = grid.find(key(p.X(), p.Y()));
            return found == grid.end() ? none : found->second;
        };
        auto distance = [](const Piece& piece, const Point2D& p) {
            const double dx = piece.b.X() - piece.a.X(), dy = piece.b.Y() - piece.a.Y(), l2 = dx * dx + dy * dy;
            const double t = l2 > 0 ? std::clamp(((p.X() - piece.a.X()) * dx + (p.Y() - piece.a.Y()) * dy) / l2, 0.0, 1.0) : 0.0;
            return std::hypot(piece.a.X() + t * dx - p.X(), piece.a.Y() + t * dy - p.Y());
        };

        // The point lies beside the piece, not beyond its ends (but for a hundredth, where
        // the chords of an arc meet).
        auto alongside = [](const Piece& piece, const Point2D& p) {
            const double dx = piece.b.X() - piece.a.X(), dy = piece.b.Y() - piece.a.Y(), l = std::hypot(dx, dy);
            const double s = l > 0 ? ((p.X() - piece.a.X()) * dx + (p.Y() - piece.a.Y()) * dy) / l : -1.0;
            return s >= -0.01 && s <= l + 0.01;
        };

        // Every joint: its middle, and its half width.
        std::vector<std::pair<Point2D, double>> joints;
        for (const PartInstancePtr& instance : *m_sheet->GetPartInsts()) {
            LoopInstanceListPtr const own = LoopInstManager::GetLoopInstList(instance);
            for (const LoopInstancePtr& li : *own) {
                PatternLoopMicroJointPtr const set = li->GetCacheData() ? li->GetCacheData()->GetLoopMicroJoint() : nullptr;
                if (set && set->GetMicroJointList())
                    for (const MicroJointPtr& joint : *set->GetMicroJointList())
                        joints.emplace_back(joint->GetBMJPt(li->CachedLoop()->GetPatByPatID(joint->GetPatternID()), li->GetTransformMat()),
                                            joint->GetWidth() / 2);
            }
        }
        EXPECT_GE(joints.size(), static_cast<size_t>(4 * c.rows * c.columns));
        int cutJoints = 0;
        for (const auto& [middle, half] : joints)
            for (size_t k : near(middle))
                if (distance(pieces[k], middle) < kerf + 0.05) {
                    ++cutJoints;
                    ADD_FAILURE() << "the joint at " << middle.X() << " " << middle.Y() << " is cut by the move from " << pieces[k].a.X()
                                  << " " << pieces[k].a.Y() << " to " << pieces[k].b.X() << " " << pieces[k].b.Y();
                    break;
                }
        RecordProperty(std::string(c.name) + " joints cut", cutJoints);

        // Points 0.5 apart along every loop, off the ends of its elements and off every joint,
        // are cut by one pass: a pass is the pieces through the point (half a kerf off it for
        // the software's offset) or, on a shared edge, through the neighbour's contour a kerf
        // away, in one run and a few millimetres of cut apart at most (a stub goes out and back
        // over the same stretch). Where a neighbour's
        // contour comes nearer than a kerf and a half without running a kerf away (the end
        // of a shared stretch, a touch) both cuts may pass, and the point is not counted.
        const std::vector<OrderLoop> loops = Loops();
        // The software's offset path runs half a kerf off the contour, the controller's on it.
        const double off = c.software ? kerf / 2 : 0.0;
        auto passesAt = [&](const std::vector<Point2D>& at) {
            std::set<size_t> through;
            for (const Point2D& p : at)
                for (size_t k : near(p))
                    if (alongside(pieces[k], p) && std::fabs(distance(pieces[k], p) - off) < 0.03)
                        through.insert(k);
            int passes = 0;
            size_t last = pieces.size();
            for (size_t k : through) {
                const Piece& piece = pieces[k];
                if (last == pieces.size() || pieces[last].run != piece.run || piece.along - pieces[last].along > 3.0)
                    ++passes;
                last = k;
            }
            return passes;
        };
        int wrongPoints = 0, points = 0, shared = 0;
        for (const OrderLoop& loop : loops)
            for (const auto& element : *loop.contour) {
                const double length = boost::dynamic_pointer_cast<Line2D>(element)
                                          ? boost::static_pointer_cast<Line2D>(element)->GetLength()
                                          : boost::static_pointer_cast<Arc2D>(element)->GetArcLen();
                for (double at = 0.3; at < length - 0.3; at += 0.5) {
                    const Point2D p = element->GetPointByPercent(at / length);
                    if (std::any_of(joints.begin(), joints.end(), [&](const auto& j) { return j.first.DistanceTo(p) < j.second + kerf + 0.1; }))
                        continue;
                    // The distance to the nearest loop of another part instance, and its point.
                    auto nearestOther = [&](const Point2D& at, Point2D* point) {
                        double nearest = std::numeric_limits<double>::infinity();
                        for (const OrderLoop& other : loops) {
                            if (other.instance == loop.instance || other.box.DistanceToPt_3(at) > 1.0)
                                continue;
                            for (const auto& e : *other.contour)
                                if (const double d = e->Distance(at); d < nearest) {
                                    nearest = d;
                                    if (point)
                                        *point = e->GetClosestPt(at);
                                }
                        }
                        return nearest;
                    };
                    Point2D neighbour;
                    const double nearest = nearestOther(p, &neighbour);
                    // Shared: the neighbour runs a kerf away here and a millimetre to either side.
                    auto kerfAway = [&](double d) { return std::fabs(d - kerf) < 5e-4; };
                    const bool onShared = kerfAway(nearest) &&
                                          kerfAway(nearestOther(element->GetPointByPercent(std::max(0.0, at - 1) / length), nullptr)) &&
                                          kerfAway(nearestOther(element->GetPointByPercent(std::min(length, at + 1) / length), nullptr));
                    if (!onShared && nearest < 1.5 * kerf)
                        continue;
                    ++points;
                    shared += onShared ? 1 : 0;
                    const int passes = onShared ? passesAt({p, neighbour}) : passesAt({p});
                    if (passes != 1 && ++wrongPoints <= 10)
                        ADD_FAILURE() << "loop " << loop.name << " at " << p.X() << " " << p.Y() << " is cut by " << passes
                                      << " passes" << (onShared ? " (shared)" : "");
                }
            }
        EXPECT_GT(shared, 0) << "points on shared edges";
        EXPECT_GT(points, 0);
        EXPECT_EQ(wrongPoints, 0) << "of " << points << " points";
        m_sheet->GetCutSeqs()->clear();
    }
}

// 100 copies of a part whose kerf offset bevels its tip (one pattern more), each with a CAM
// data set of its own as clicked copies have, with the offset done by the software: every
// copy's loops are cut once and whole, from a pierce at their own start cuts.
TEST_F(CuttingOrderNC, OffsetCopiesKeepTheirStartCutsWhenTheOffsetChangesThePatterns)
{
    PartPtr const spike = DrawingPart("spike-plate.dxf");
    ASSERT_TRUE(spike);
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column) {
            PartPlacementPtr const p = m_layout.Place(spike, Point2D(20 + 75 * column, 20 + 30 * row));
            p->SetCamData(PartPmtManager::ClonePartPmt(p.get())->GetCamData());
        }
    m_rule->IsSoftwareOffset(1);
    ExpectInsideOutWhole(Program(), 0.15, 1.0);
}

// Notched parts in a serpentine grid with rapid-move avoidance on, the start cuts adjusted or
// not: no rapid move, the move home after the last part included, runs over a part that is
// cut already.
TEST_F(CuttingOrderNC, RapidMovesGoRoundNotchedPartsCutBefore)
{
    PartPtr const notched = DrawingPart("notched.dxf");
    ASSERT_TRUE(notched);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            // Every other row turned round, its notches opening to the left.
            const bool turned = row % 2 != 0;
            m_layout.Place(notched, Point2D(20 + 110 * column + (turned ? 100 : 0), 20 + 95 * row + (turned ? 80 : 0)),
                           turned ? std::numbers::pi : 0.0);
        }
    m_rule->SetPartSeqDir(SEQ_POLICY_X);
    auto const avoid = boost::make_shared<CollisionAvoidParam>();
    avoid->SetIsGenerateAvoidPath(1);
    avoid->SetAvoidDis(2);
    avoid->SetAvoidRatio(1);
    m_rule->SetCollisionAvoidParam(avoid);
    for (int adjust : {0, 1}) {
        SCOPED_TRACE(adjust ? "start cuts adjusted" : "start cuts as assigned");
        avoid->SetIsAdjustStartCutPt(adjust);
        const OrderProgram program = ReadOrderProgram(Program());
        const std::vector<OrderLoop> loops = Loops();
        const std::vector<LoopCut> cuts = MatchCuts(program, loops, 0.02);
        ASSERT_FALSE(program.rapids.empty());
        EXPECT_EQ(program.rapids.back().to, Point2D(0, 0)) << "the move home ends the program";
        for (const OrderRapid& rapid : program.rapids) {
            const double length = rapid.from.DistanceTo(rapid.to);
            const int steps = static_cast<int>(length / 0.25) + 1;
            for (size_t l = 0; l < loops.size(); ++l) {
                const LoopCut& cut = cuts[l];
                if (!loops[l].boundary || cut.first == -1 || static_cast<size_t>(cut.first + cut.runs) > rapid.runsBefore)
                    continue; // not cut yet
                for (int k = 1; k < steps; ++k) {
                    const double t = static_cast<double>(k) / steps;
                    const Point2D p(rapid.from.X() + t * (rapid.to.X() - rapid.from.X()),
                                    rapid.from.Y() + t * (rapid.to.Y() - rapid.from.Y()));
                    if (loops[l].polygon->GetPointPos(p) == PT_POLYGON_INSIDE && DistanceToOutline(loops[l], p) > 0.05) {
                        ADD_FAILURE() << "the rapid move from " << rapid.from.X() << " " << rapid.from.Y() << " to "
                                      << rapid.to.X() << " " << rapid.to.Y() << " runs over part " << loops[l].name
                                      << " at " << p.X() << " " << p.Y();
                        break;
                    }
                }
            }
        }
        m_sheet->GetCutSeqs()->clear();
    }
}

// The default installation's own configuration on a real drawing (a plate with a rounded
// rectangle, a radius slot, a single-D, a triangle and two obrounds) with three small round
// holes added (diameters 2, 4 and 8): every loop is pierced off its contour on its scrap side
// (inside a hole, outside the outline) and its cut runs off the contour on that side again,
// so no pierce or end of cut marks the part. The leads' sizes are read from the NC: a hole
// with room for it is pierced 2 from its contour, the outline 3 from it; the small holes get
// shorter leads that still lie in them.
TEST_F(CuttingOrderNC, TheDefaultConfigurationLeadsInAndOutOfEveryLoopOnItsScrapSide)
{
    int64_t const config = ParamConfigLoader::LoadDflParamConfig(ExpLib())->GetParamConfigID();
    ASSERT_NE(config, -1);
    PartPtr const plate = DrawingPart("plate-holes.dxf", config, [](PartCadData& cad) {
        for (auto const& [x, radius] : {std::pair{200.0, 1.0}, std::pair{220.0, 2.0}, std::pair{240.0, 4.0}})
            CircleLoop(cad, Point2D(x, 150), radius);
    });
    ASSERT_TRUE(plate);
    m_layout.Place(plate, Point2D(50, 50));
    m_layout.Place(plate, Point2D(400, 50));
    const std::vector<std::string> rows = Program(config);
    const OrderProgram program = ReadOrderProgram(rows);
    const std::vector<OrderLoop> loops = Loops();
    ASSERT_EQ(loops.size(), 2u * 10u);
    const std::vector<LoopCut> cuts = MatchCuts(program, loops, 0.02);
    for (size_t l = 0; l < loops.size(); ++l) {
        SCOPED_TRACE(loops[l].name);
        ASSERT_NE(cuts[l].first, -1) << "not cut";
        ASSERT_EQ(cuts[l].runs, 1);
        const OrderRun& run = program.runs[static_cast<size_t>(cuts[l].first)];
        const OrderLoop& loop = loops[l];
        // The scrap side: inside a hole, outside the outline, by the crossings of a ray to the
        // right with the ring the cut itself runs along the loop.
        std::vector<Point2D> ring;
        for (const Point2D& p : run.samples)
            if (DistanceToOutline(loop, p) < 0.02)
                ring.push_back(p);
        ASSERT_GT(ring.size(), 3u);
        auto onScrapSide = [&](const Point2D& p) {
            bool inside = false;
            for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
                if ((ring[i].Y() > p.Y()) != (ring[j].Y() > p.Y()) &&
                    p.X() < ring[j].X() + (p.Y() - ring[j].Y()) * (ring[i].X() - ring[j].X()) / (ring[i].Y() - ring[j].Y()))
                    inside = !inside;
            return inside != loop.boundary;
        };
        const Point2D pierce = run.pierce, end = run.samples.back();
        EXPECT_TRUE(onScrapSide(pierce)) << "pierced at " << pierce.X() << " " << pierce.Y();
        EXPECT_TRUE(onScrapSide(end)) << "cut ends at " << end.X() << " " << end.Y();
        const double in = DistanceToOutline(loop, pierce), out = DistanceToOutline(loop, end);
        EXPECT_GT(in, 0.2) << "a lead-in";
        EXPECT_GT(out, 0.1) << "a lead-out";
        // Room for the whole lead: the outline, and every hole but the three small ones.
        const bool room = loop.boundary || std::min(loop.box.GetWidth(), loop.box.GetHeight()) > 9;
        if (room) {
            EXPECT_NEAR(in, loop.boundary ? 3.0 : 2.0, 0.05) << "the lead-in's length";
            EXPECT_NEAR(out, loop.boundary ? 1.5 : 1.0, 0.05) << "the lead-out's length";
        }
    }
}
