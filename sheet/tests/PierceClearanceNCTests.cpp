// Where the beam is switched on: plates whose holes hold islands close to one
// another and to the hole's edge are read from a DXF, made into parts, placed,
// sequenced and written with leads, joints and avoidance, with the controller's
// kerf and with the software's offset. The NC is read back with the tests'
// G-code reader and every pierce is judged against the drawing's own circles
// and rectangles: off the material, half a kerf clear of every contour (a
// re-pierce at the end of a joint's gap excepted).
#include "sheet/tests/NCRuns.h"
#include "sheet/tests/SheetTestInstallation.h"

#include "cutfeature/MicroJoint.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PartCadData.h"
#include "part/PartBuilder.h"
#include "part/PartManager.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "testsupport/TempDir.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct ClearCircle {
    double x, y, r;
};

struct ClearRect {
    double x0, y0, x1, y1;
};

// A plate (a rectangle), one rectangular or round hole in it and round islands
// in the hole.
struct ClearPlate {
    const char* what;
    ClearRect plate;
    std::vector<ClearRect> rectHoles;
    std::vector<ClearCircle> roundHoles;
    std::vector<ClearCircle> islands;

    std::string Dxf() const
    {
        std::ostringstream out;
        out << "0\nSECTION\n2\nENTITIES\n";
        auto rect = [&](const ClearRect& r) {
            const double p[5][2] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}, {r.x0, r.y0}};
            for (int k = 0; k < 4; ++k)
                out << "0\nLINE\n8\n0\n10\n"
                    << p[k][0] << "\n20\n"
                    << p[k][1] << "\n30\n0\n11\n"
                    << p[k + 1][0] << "\n21\n"
                    << p[k + 1][1] << "\n31\n0\n";
        };
        auto circle = [&](const ClearCircle& c) {
            out << "0\nCIRCLE\n8\n0\n10\n" << c.x << "\n20\n" << c.y << "\n30\n0\n40\n" << c.r << "\n";
        };
        rect(plate);
        std::for_each(rectHoles.begin(), rectHoles.end(), rect);
        std::for_each(roundHoles.begin(), roundHoles.end(), circle);
        std::for_each(islands.begin(), islands.end(), circle);
        out << "0\nENDSEC\n0\nEOF\n";
        return out.str();
    }

    // The distance from the point (part coordinates) to the nearest contour.
    double ContourDistance(const Point2D& p) const
    {
        double d = 1e9;
        auto rect = [&](const ClearRect& r) {
            const double dx = std::max({r.x0 - p.X(), 0.0, p.X() - r.x1}),
                         dy = std::max({r.y0 - p.Y(), 0.0, p.Y() - r.y1});
            const bool inside = dx == 0 && dy == 0;
            d = std::min(
                d, inside ? std::min({p.X() - r.x0, r.x1 - p.X(), p.Y() - r.y0, r.y1 - p.Y()}) : std::hypot(dx, dy));
        };
        auto circle = [&](const ClearCircle& c) {
            d = std::min(d, std::fabs(std::hypot(p.X() - c.x, p.Y() - c.y) - c.r));
        };
        rect(plate);
        std::for_each(rectHoles.begin(), rectHoles.end(), rect);
        std::for_each(roundHoles.begin(), roundHoles.end(), circle);
        std::for_each(islands.begin(), islands.end(), circle);
        return d;
    }

    // Whether the point lies on the part's material: in the plate and not in its
    // hole, or on an island.
    bool OnMaterial(const Point2D& p) const
    {
        auto inRect = [&](const ClearRect& r) { return p.X() > r.x0 && p.X() < r.x1 && p.Y() > r.y0 && p.Y() < r.y1; };
        auto inCircle = [&](const ClearCircle& c) { return std::hypot(p.X() - c.x, p.Y() - c.y) < c.r; };
        if (std::any_of(islands.begin(), islands.end(), inCircle))
            return true;
        return inRect(plate) && std::none_of(rectHoles.begin(), rectHoles.end(), inRect) &&
            std::none_of(roundHoles.begin(), roundHoles.end(), inCircle);
    }
};

class PierceClearanceNC : public SheetTestInstallation {
protected:
    // The test configuration's sequencing rule, from the lower left corner.
    void SaveRule(bool software, bool avoid, bool comCut)
    {
        m_rule->SetParentID(ConfigID());
        m_rule->SetStartCorner(RECT_LEFT_BOTTOM);
        SaveSequenceRule(m_rule, software, avoid, comCut);
    }

    // The plate read from its DXF, two copies laid gap apart, sequenced and written; every
    // pierce judged against the plate's own geometry and every joint left uncut. The number
    // of pierces that are no re-pierce after a joint.
    int Judge(const ClearPlate& plate, double gap)
    {
        TempDir dir;
        const std::string path = (dir.Path() / "plate.dxf").string();
        std::ofstream(path) << plate.Dxf();
        DxfReadError error;
        DxfDataPtr const data = DxfDwgConvertor::ExtractPatList(path, DxfDwgConvertor::KindDxf, error);
        EXPECT_TRUE(data) << error.Message();
        if (!data)
            return -1;
        PartCadDataPtr const geometry =
            PartBuilder::BuildExtGeometry("plate", data->GetPatterns(), data->GetPolylines());
        PartPtr const part = PartBuilder::BuildPart("plate", geometry, ConfigID(), 0);
        EXPECT_TRUE(part && PartManager::SaveNewPart(part, Folder(), 0));
        if (!part)
            return -1;

        SheetFixture layout;
        layout.PlaceBlock(part, Point2D(20, 20), 1, 2, gap);
        SheetPtr const sheet = MakeSheet(layout);
        sheet->SetParamConfigID(ConfigID());
        sheet->SetName("Plates");
        const OrderProgram program = ReadOrderProgram(SequencedNC(sheet, std::chrono::seconds(120)), 0.5);

        // The joints' middles and the kerf, read from the sequenced sheet.
        std::vector<std::pair<Point2D, double>> joints;
        double kerf = 0;
        for (const PartInstancePtr& instance : *sheet->GetPartInsts()) {
            LoopInstanceListPtr const loops = LoopInstManager::GetLoopInstList(instance);
            for (const LoopInstancePtr& li : *loops) {
                if (li->GetCacheData()->GetLoopTool())
                    kerf = li->GetCacheData()->GetLoopTool()->GetToolWidth();
                if (PatternLoopMicroJointPtr const set = li->GetCacheData()->GetLoopMicroJoint();
                    set && set->GetMicroJointList())
                    for (const MicroJointPtr& joint : *set->GetMicroJointList()) {
                        // An array loop's joints are its first copy's and left on every
                        // copy.
                        IPatternPtr const pattern = li->CachedLoop()->GetPatByPatID(joint->GetPatternID());
                        joints.emplace_back(joint->GetBMJPt(pattern, li->GetTransformMat()), joint->GetWidth());
                        auto const array = boost::dynamic_pointer_cast<IArrayPattern>(pattern);
                        if (boost::shared_ptr<RepeatData> const moves = array ? array->GetRepeatData() : nullptr)
                            for (const Matrix2D& move : *moves) {
                                Point2D at = joint->GetBMJPt(pattern, Matrix2D());
                                at *= move;
                                at *= li->GetTransformMat();
                                joints.emplace_back(at, joint->GetWidth());
                            }
                    }
            }
        }
        EXPECT_GT(kerf, 0);

        int pierces = 0;
        for (size_t r = 0; r < program.runs.size(); ++r) {
            const OrderRun& run = program.runs[r];
            // A re-pierce at the end of a joint's gap: the run before ended at its
            // other end.
            const bool afterJoint = r > 0 && std::any_of(joints.begin(), joints.end(), [&](const auto& joint) {
                const double reach = joint.second / 2 + kerf / 2 + 0.05;
                return run.pierce.DistanceTo(joint.first) < reach &&
                    program.runs[r - 1].samples.back().DistanceTo(joint.first) < reach;
            });
            if (afterJoint)
                continue;
            // Off the material of every copy and clear of every copy's contours.
            bool onPart = false;
            double nearest = 1e9;
            for (const PartPlacementPtr& placement : *layout.Placements()) {
                Matrix2D back = placement->GetMatrix();
                back.Inverse();
                Point2D p = run.pierce;
                p *= back;
                onPart = onPart || plate.OnMaterial(p);
                nearest = std::min(nearest, plate.ContourDistance(p));
            }
            ++pierces;
            EXPECT_FALSE(onPart)
                << "the pierce at " << run.pierce.X() << " " << run.pierce.Y() << " lies on the part";
            EXPECT_GE(nearest, kerf / 2 - 1e-3)
                << "the pierce at " << run.pierce.X() << " " << run.pierce.Y() << " marks a contour";
        }
        // A start moved round its loop leaves every joint uncut: no move with the
        // beam on within half a kerf of a joint's middle.
        for (const OrderRun& run : program.runs)
            for (const auto& [a, b] : run.pieces)
                for (const auto& joint : joints) {
                    const Point2D& m = joint.first;
                    const double dx = b.X() - a.X(), dy = b.Y() - a.Y(), length2 = dx * dx + dy * dy;
                    const double t = length2 > 0
                        ? std::clamp(((m.X() - a.X()) * dx + (m.Y() - a.Y()) * dy) / length2, 0.0, 1.0)
                        : 0.0;
                    EXPECT_GE(m.DistanceTo(Point2D(a.X() + t * dx, a.Y() + t * dy)), kerf / 2 + 0.02)
                        << "the joint at " << m.X() << " " << m.Y() << " is cut";
                }
        return pierces;
    }

    CutSequenceGenerationRulePtr m_rule = boost::make_shared<CutSequenceGenerationRule>();
};

} // namespace

// The leads of an island lie in the hole around it, those of a hole in the hole: where a
// lead of the rule would reach into another island, or come close to it or to the hole's
// edge, the start moves round the loop or the leads shrink, so that the pierce lands in the
// scrap. With the software's offset the leads move half a kerf further into the scrap with
// the loop.
TEST_F(PierceClearanceNC, PiercesLieInTheScrapClearOfTheIslandsBesideThem)
{
    const ClearPlate plates[] = {
        {"small islands half a millimetre beside a disc in a hole", {0, 0, 120, 80}, {{10, 10, 110, 70}}, {},
            {{60, 40, 14}, {43, 40, 2.5}, {77, 40, 2.5}, {60, 57, 2.5}, {60, 23, 2.5}}},
        {"islands a little off the hole's edge", {0, 0, 120, 80}, {{10, 10, 110, 70}}, {},
            {{13.6, 40, 3}, {106.4, 40, 3}, {60, 13.7, 3.1}, {60, 40, 1}, {11.8, 25, 1.2}, {30, 68.2, 1.2},
                {108.1, 60, 1.1}}},
        {"a round hole round an island off its centre", {0, 0, 60, 60}, {}, {{30, 30, 9}}, {{31.6, 30, 6.5}}},
    };
    for (const bool software : {false, true}) {
        SaveRule(software, true, false);
        for (const ClearPlate& plate : plates) {
            SCOPED_TRACE(std::string(plate.what) + (software ? ", software offset" : ", controller kerf"));
            // Every loop of both copies is pierced once.
            const size_t loops = 1 + plate.rectHoles.size() + plate.roundHoles.size() + plate.islands.size();
            EXPECT_EQ(Judge(plate, 10.0), static_cast<int>(2 * loops));
        }
    }
}

// Two copies a kerf apart cut with common lines: the second copy's path begins where the
// edge after the shared one begins, at the corner where the shared edge meets the block's
// outline, and a cut that does not join the one before begins at such a corner too. The beam
// comes on in the scrap beside the corner and runs onto the edge by a short lead, never on
// the corner itself.
TEST_F(PierceClearanceNC, CommonCutPathsArePiercedInTheScrapBesideTheSharedEdge)
{
    const ClearPlate plates[] = {
        {"square plates with a round hole", {0, 0, 100, 100}, {}, {{50, 50, 30}}, {}},
        {"oblong plates with a square hole", {0, 0, 80, 50}, {{30, 15, 50, 35}}, {}, {}},
    };
    SaveRule(false, false, true);
    for (const ClearPlate& plate : plates) {
        SCOPED_TRACE(plate.what);
        EXPECT_GT(Judge(plate, 0.2), 0);
    }
}
