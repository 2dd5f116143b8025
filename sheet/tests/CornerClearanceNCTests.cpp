// Cross corners of parts laid close together: two diamonds meet tip to tip closer than a cross
// reaches (as a tight nesting or a block for common cutting lays them), and every corner of
// their outlines carries a cross. The NC is read back with the tests' G-code reader and every
// move with the beam on is judged against the diamonds themselves: none runs into the material
// of either, while the corners with room keep their crosses.
#include "sheet/tests/NCRuns.h"
#include "sheet/tests/SheetTestInstallation.h"

#include "dxfdwg/DxfDwgConvertor.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "geometryfeature/PartCadData.h"
#include "part/PartBuilder.h"
#include "part/PartManager.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "cutfeature/MicroJoint.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "geometryfeature/IPatternLoop.h"
#include "testsupport/TempDir.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The distance from the point to the closed polygon's sides.
double DistanceToPolygon(const std::vector<Point2D>& corners, const Point2D& p)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < corners.size(); ++k) {
        const Point2D& a = corners[k];
        const Point2D& b = corners[(k + 1) % corners.size()];
        const double dx = b.X() - a.X(), dy = b.Y() - a.Y();
        const double t = std::clamp(((p.X() - a.X()) * dx + (p.Y() - a.Y()) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(p.X() - a.X() - t * dx, p.Y() - a.Y() - t * dy));
    }
    return nearest;
}

// The outline (part coordinates) on each placement of the layout.
std::vector<std::vector<Point2D>> PlacedCopies(const SheetFixture& layout, const std::vector<Point2D>& outline)
{
    std::vector<std::vector<Point2D>> copies;
    for (const PartPlacementPtr& placement : *layout.Placements()) {
        std::vector<Point2D> placed;
        for (Point2D p : outline) {
            p *= placement->GetMatrix();
            placed.push_back(p);
        }
        copies.push_back(placed);
    }
    return copies;
}

// Which of the two copies the run cuts: the one along whose path (within the band of its
// outline) most of its samples lie.
size_t CopyCut(const OrderRun& run, const std::vector<std::vector<Point2D>>& copies, double band)
{
    size_t along[2] = {0, 0};
    for (const Point2D& s : run.samples)
        for (size_t c = 0; c < 2; ++c)
            along[c] += DistanceToPolygon(copies[c], s) < band ? 1 : 0;
    return along[0] >= along[1] ? 0 : 1;
}

// A diamond of half width a and half height b about (a, b), its corners on the axes: the
// tips left and right at 53 degrees, those above and below at 127.
struct CornerDiamond {
    double a, b;

    std::string Dxf() const
    {
        const double p[5][2] = {{a, 0}, {2 * a, b}, {a, 2 * b}, {0, b}, {a, 0}};
        std::ostringstream out;
        out << "0\nSECTION\n2\nENTITIES\n";
        for (int k = 0; k < 4; ++k)
            out << "0\nLINE\n8\n0\n10\n" << p[k][0] << "\n20\n" << p[k][1] << "\n30\n0\n11\n" << p[k + 1][0]
                << "\n21\n" << p[k + 1][1] << "\n31\n0\n";
        out << "0\nENDSEC\n0\nEOF\n";
        return out.str();
    }

    // How deep the point (part coordinates) lies in the diamond, from its nearest side;
    // negative outside.
    double Depth(const Point2D& p) const
    {
        return (1 - std::fabs(p.X() - a) / a - std::fabs(p.Y() - b) / b) / std::hypot(1 / a, 1 / b);
    }
};

class CornerClearanceNC : public SheetTestInstallation {
protected:
    void SetUp() override
    {
        SetCrossCorners(1.0);
        SheetTestInstallation::SetUp();
        if (HasFatalFailure())
            return;
        m_rule->SetParentID(ConfigID());
        m_rule->SetStartCorner(RECT_LEFT_BOTTOM);
    }

    // The part of the drawing, stored; empty (with a failure) when it cannot be read.
    PartPtr StoredPart(const std::string& name, const std::string& dxf)
    {
        PartPtr const part = PartOfDxf(name, dxf);
        const bool stored = part && PartManager::SaveNewPart(part, Folder(), 0);
        EXPECT_TRUE(stored) << name;
        return stored ? part : PartPtr();
    }

    // Two copies of the part in a row, gap apart, sequenced and written; the NC read back.
    OrderProgram BlockOfTwo(const PartPtr& part, bool software, double gap, SheetFixture& layout, bool comCut = false,
                            SheetPtr* made = nullptr)
    {
        SaveSequenceRule(m_rule, software, comCut, comCut);
        layout.PlaceBlock(part, Point2D(20, 20), 1, 2, gap);
        EXPECT_EQ(layout.Placements()->size(), 2u);
        SheetPtr const sheet = MakeSheet(layout);
        sheet->SetName("Block");
        if (made)
            *made = sheet;
        return ReadOrderProgram(SequencedNC(sheet, std::chrono::seconds(120)), 0.05);
    }

    CutSequenceGenerationRulePtr m_rule = boost::make_shared<CutSequenceGenerationRule>();
};

} // namespace

// Two diamonds 20 x 10 mm in a row, their tips 0.5 apart (a tight nesting; the real drawings
// laid a kerf apart are RealDrawingRoad.CrossCornersKeepOffTheCopyAKerfAway), with the
// controller's kerf and with the software's offset: the cross at a facing tip ran 1 mm into
// the other diamond; the tips with room keep theirs.
TEST_F(CornerClearanceNC, CrossesThatWouldReachTheNeighbourAreCutPlain)
{
    const CornerDiamond diamond{10, 5};
    PartPtr const part = StoredPart("diamond", diamond.Dxf());
    ASSERT_TRUE(part);
    const double kerf = 0.2, gap = 0.5;

    for (bool software : {false, true}) {
        SCOPED_TRACE(software ? "software offset" : "controller kerf");
        SheetFixture layout;
        const OrderProgram program = BlockOfTwo(part, software, gap, layout);
        ASSERT_FALSE(program.runs.empty());

        // The beam's path keeps off the material: on the contour with the controller's kerf,
        // half a kerf out with the software's.
        const double deepest = software ? 0.02 - kerf / 2 : 0.02;
        double past = 0; // how far the cut runs past the outer tips, along the row
        for (const OrderRun& run : program.runs)
            for (const Point2D& p : run.samples) {
                for (const PartPlacementPtr& placement : *layout.Placements()) {
                    Matrix2D back = placement->GetMatrix();
                    back.Inverse();
                    Point2D local = p;
                    local *= back;
                    EXPECT_LT(diamond.Depth(local), deepest)
                        << "the cut at " << p.X() << " " << p.Y() << " runs into a diamond";
                }
                past = std::max({past, 20 - p.X(), p.X() - (20 + 4 * diamond.a + gap)});
            }
        EXPECT_GT(past, 0.5) << "the crosses at the tips facing away";
    }
}

// A plate with a spike of 11 degrees on its left, two copies a kerf apart, the second's spike
// on the first's right side, under the software's offset: the path's mitre at the spike lay a
// millimetre out from its tip, well inside the first plate and farther than the kerf from its
// contour, and the cross there ran on a millimetre deeper; later the mitre's legs still ran
// 0.75 into the first plate. The spike's corner is bevelled off the first plate: the cut still
// goes round the spike's tip, and no cut comes nearer the first plate's side than half a kerf
// (less the check's allowance).
TEST_F(CornerClearanceNC, CrossesThatBeginInsideTheNeighbourAreCutPlain)
{
    const double p[8][2] = {{0, 5}, {10, 6}, {10, 10}, {30, 10}, {30, 0}, {10, 0}, {10, 4}, {0, 5}};
    std::ostringstream dxf;
    dxf << "0\nSECTION\n2\nENTITIES\n";
    for (int k = 0; k < 7; ++k)
        dxf << "0\nLINE\n8\n0\n10\n" << p[k][0] << "\n20\n" << p[k][1] << "\n30\n0\n11\n" << p[k + 1][0] << "\n21\n"
            << p[k + 1][1] << "\n31\n0\n";
    dxf << "0\nENDSEC\n0\nEOF\n";
    PartPtr const part = StoredPart("spike", dxf.str());
    ASSERT_TRUE(part);
    const double kerf = 0.2;

    SheetFixture layout;
    const OrderProgram program = BlockOfTwo(part, true, kerf, layout);
    ASSERT_FALSE(program.runs.empty());

    // The first plate's right side is x = 50, the second's tip at (50.2, 25).
    double nearest = std::numeric_limits<double>::infinity(), tip = nearest;
    for (const OrderRun& run : program.runs)
        for (const Point2D& s : run.samples) {
            if (s.X() > 40 && s.X() < 52 && std::fabs(s.Y() - 25) < 4)
                nearest = std::min(nearest, s.X() - 50);
            tip = std::min(tip, s.DistanceTo(Point2D(50.2, 25)));
        }
    EXPECT_LT(tip, kerf) << "the cut round the second plate's spike";
    EXPECT_GE(nearest, kerf / 2 - 0.02) << "the cut nearest the first plate's side";
}

// Diamonds with tips of 120 degrees left and right, two copies a kerf apart tip to tip, cut
// with common cutting (no edge is shared) and with either kerf: the first copy started at the
// tip that meets the second, its lead-in the extension of a side past the tip, parallel to the
// second copy's side 0.18 off it; the software's offset moved it half a kerf nearer, and the
// pierce at 0.08 from the second copy took a sliver off it. Every pierce and lead-in keeps half
// a kerf (less the check's hundredth) off the copy it does not cut.
TEST_F(CornerClearanceNC, LeadsKeepOffTheCopyTheirTipMeets)
{
    const CornerDiamond diamond{5, 5 * std::tan(std::numbers::pi / 3)};
    PartPtr const part = StoredPart("tips", diamond.Dxf());
    ASSERT_TRUE(part);
    const double kerf = 0.2;
    const std::vector<Point2D> outline = {Point2D(diamond.a, 0), Point2D(2 * diamond.a, diamond.b),
                                          Point2D(diamond.a, 2 * diamond.b), Point2D(0, diamond.b)};

    for (bool software : {false, true}) {
        SCOPED_TRACE(software ? "software offset" : "controller kerf");
        SheetFixture layout;
        const OrderProgram program = BlockOfTwo(part, software, kerf, layout, true);
        ASSERT_FALSE(program.runs.empty());
        const std::vector<std::vector<Point2D>> copies = PlacedCopies(layout, outline);
        ASSERT_EQ(copies.size(), 2u);
        // The path runs on the contour, or half a kerf out of it.
        const double band = (software ? kerf / 2 : 0) + 0.005;
        for (const OrderRun& run : program.runs) {
            const size_t own = CopyCut(run, copies, band);
            const std::vector<Point2D>& other = copies[1 - own];
            EXPECT_GE(DistanceToPolygon(other, run.pierce), kerf / 2 - 0.01)
                << "the pierce at " << run.pierce.X() << " " << run.pierce.Y();
            for (const Point2D& s : run.samples) {
                if (DistanceToPolygon(copies[own], s) < band)
                    break; // the lead-in has reached its path
                EXPECT_GE(DistanceToPolygon(other, s), kerf / 2 - 0.01)
                    << "the lead-in at " << s.X() << " " << s.Y();
            }
        }
    }
}

// A plate with a right-angled nose on its left, two copies a kerf apart, the second's nose
// against the middle of the first's right side, where the rule puts a micro-joint: the strip
// a kerf wide between the copies is what holds the joint, and the nose's cut took it out (the
// second copy's path 0.06 off the joint's middle with the software's offset). Every joint's
// gap keeps more than a kerf off the other copy, and no cut of the other copy comes within
// half a kerf of it.
TEST_F(CornerClearanceNC, JointsKeepOffTheCopyThatMeetsTheirSide)
{
    const std::vector<Point2D> outline = {Point2D(0, 5),   Point2D(5, 10), Point2D(30, 10),
                                          Point2D(30, 0),  Point2D(5, 0)};
    std::ostringstream dxf;
    dxf << "0\nSECTION\n2\nENTITIES\n";
    for (size_t k = 0; k < outline.size(); ++k) {
        const Point2D& a = outline[k];
        const Point2D& b = outline[(k + 1) % outline.size()];
        dxf << "0\nLINE\n8\n0\n10\n" << a.X() << "\n20\n" << a.Y() << "\n30\n0\n11\n" << b.X() << "\n21\n" << b.Y()
            << "\n31\n0\n";
    }
    dxf << "0\nENDSEC\n0\nEOF\n";
    PartPtr const part = StoredPart("nose", dxf.str());
    ASSERT_TRUE(part);
    const double kerf = 0.2;

    for (bool software : {false, true}) {
        SCOPED_TRACE(software ? "software offset" : "controller kerf");
        SheetFixture layout;
        SheetPtr sheet;
        const OrderProgram program = BlockOfTwo(part, software, kerf, layout, true, &sheet);
        ASSERT_FALSE(program.runs.empty());
        ASSERT_TRUE(sheet);
        const std::vector<std::vector<Point2D>> copies = PlacedCopies(layout, outline);
        ASSERT_EQ(copies.size(), 2u);
        // The joints as the sheet holds them, each with the copy it holds.
        std::vector<std::pair<Point2D, size_t>> joints;
        const LoopInstanceListPtr loops = LoopInstManager::GetLoopInstList(sheet->GetPartInsts());
        for (const LoopInstancePtr& li : *loops) {
            const PatternLoopMicroJointPtr set = li->GetCacheData() ? li->GetCacheData()->GetLoopMicroJoint() : nullptr;
            if (!set || !set->GetMicroJointList() || !li->CachedLoop())
                continue;
            for (const MicroJointPtr& joint : *set->GetMicroJointList()) {
                const IPatternPtr pattern = li->CachedLoop()->GetPatByPatID(joint->GetPatternID());
                ASSERT_TRUE(pattern);
                const Point2D at = joint->GetBMJPt(pattern, li->GetTransformMat());
                joints.emplace_back(at, DistanceToPolygon(copies[0], at) < DistanceToPolygon(copies[1], at) ? 0 : 1);
            }
        }
        ASSERT_FALSE(joints.empty()) << "the rule's joints";
        const double band = (software ? kerf / 2 : 0) + 0.005;
        for (const auto& [at, own] : joints) {
            EXPECT_GT(DistanceToPolygon(copies[1 - own], at), kerf) << "the joint at " << at.X() << " " << at.Y();
            for (const OrderRun& run : program.runs) {
                if (CopyCut(run, copies, band) == own)
                    continue;
                for (const Point2D& s : run.samples)
                    EXPECT_GT(s.DistanceTo(at), kerf / 2 + 0.002)
                        << "the other copy's cut at " << s.X() << " " << s.Y() << " by the joint at " << at.X() << " "
                        << at.Y();
            }
        }
    }
}
