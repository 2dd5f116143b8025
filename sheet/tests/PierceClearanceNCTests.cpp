// Where the beam is switched on: plates whose holes hold islands close to one
// another and to the hole's edge are read from a DXF, made into parts, placed,
// sequenced and written with leads, joints and avoidance, with the controller's
// kerf and with the software's offset. The NC is read back with the tests'
// G-code reader and every pierce is judged against the drawing's own circles
// and rectangles (rounded or not): off the material, half a kerf clear of every
// contour (a re-pierce at the end of a joint's gap excepted), every lead half a
// kerf clear of the contours it does not join. Blocks of copies a kerf apart are
// cut with common lines too.
#include "sheet/tests/NCRuns.h"
#include "sheet/tests/SheetTestInstallation.h"

#include "cutfeature/MicroJoint.h"
#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "expertlib/ComCutParam.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/PierceConfigItem.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PartCadData.h"
#include "part/Part.h"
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

// A plate (a rectangle, its corners rounded by corner), one rectangular or round hole in it
// and round islands in the hole.
struct ClearPlate {
    const char* what;
    ClearRect plate;
    std::vector<ClearRect> rectHoles;
    std::vector<ClearCircle> roundHoles;
    std::vector<ClearCircle> islands;
    double corner = 0;

    std::string Dxf() const
    {
        std::ostringstream out;
        out << "0\nSECTION\n2\nENTITIES\n";
        auto line = [&](double x0, double y0, double x1, double y1) {
            out << "0\nLINE\n8\n0\n10\n" << x0 << "\n20\n" << y0 << "\n30\n0\n11\n" << x1 << "\n21\n" << y1 << "\n31\n0\n";
        };
        auto rect = [&](const ClearRect& r, double round) {
            line(r.x0 + round, r.y0, r.x1 - round, r.y0);
            line(r.x1, r.y0 + round, r.x1, r.y1 - round);
            line(r.x1 - round, r.y1, r.x0 + round, r.y1);
            line(r.x0, r.y1 - round, r.x0, r.y0 + round);
            if (round <= 0)
                return;
            const double centres[4][3] = {{r.x1 - round, r.y0 + round, 270}, {r.x1 - round, r.y1 - round, 0},
                                          {r.x0 + round, r.y1 - round, 90}, {r.x0 + round, r.y0 + round, 180}};
            for (const auto& c : centres)
                out << "0\nARC\n8\n0\n10\n" << c[0] << "\n20\n" << c[1] << "\n30\n0\n40\n" << round << "\n50\n"
                    << c[2] << "\n51\n" << c[2] + 90 << "\n";
        };
        auto circle = [&](const ClearCircle& c) {
            out << "0\nCIRCLE\n8\n0\n10\n" << c.x << "\n20\n" << c.y << "\n30\n0\n40\n" << c.r << "\n";
        };
        rect(plate, corner);
        for (const ClearRect& hole : rectHoles)
            rect(hole, 0);
        std::for_each(roundHoles.begin(), roundHoles.end(), circle);
        std::for_each(islands.begin(), islands.end(), circle);
        out << "0\nENDSEC\n0\nEOF\n";
        return out.str();
    }

    // The signed distance from the point to the rectangle with corners rounded by round:
    // negative inside.
    static double RectSigned(const ClearRect& r, double round, const Point2D& p)
    {
        const double qx = std::fabs(p.X() - (r.x0 + r.x1) / 2) - ((r.x1 - r.x0) / 2 - round);
        const double qy = std::fabs(p.Y() - (r.y0 + r.y1) / 2) - ((r.y1 - r.y0) / 2 - round);
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - round;
    }

    // The distance from the point (part coordinates) to each contour: the plate's first, then
    // the holes and the islands.
    std::vector<double> ContourDistances(const Point2D& p) const
    {
        std::vector<double> d{std::fabs(RectSigned(plate, corner, p))};
        for (const ClearRect& hole : rectHoles)
            d.push_back(std::fabs(RectSigned(hole, 0, p)));
        for (const auto* circles : {&roundHoles, &islands})
            for (const ClearCircle& c : *circles)
                d.push_back(std::fabs(std::hypot(p.X() - c.x, p.Y() - c.y) - c.r));
        return d;
    }

    // Whether the point lies on the part's material: in the plate and not in its
    // hole, or on an island.
    bool OnMaterial(const Point2D& p) const
    {
        auto inRect = [&](const ClearRect& r) { return RectSigned(r, 0, p) < 0; };
        auto inCircle = [&](const ClearCircle& c) { return std::hypot(p.X() - c.x, p.Y() - c.y) < c.r; };
        if (std::any_of(islands.begin(), islands.end(), inCircle))
            return true;
        return RectSigned(plate, corner, p) < 0 && std::none_of(rectHoles.begin(), rectHoles.end(), inRect) &&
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

    // The plate read from its DXF, a block of copies laid gap apart (one row of two unless
    // asked), sequenced and written; every pierce judged against the plate's own geometry,
    // every lead kept half a kerf off the contours it does not join, and every joint left
    // uncut. The beam never comes on without a pierce, an over-cut's stubs too: a stub's end
    // lies on the contour it ran along, half the beam's spot over the part. Under the
    // controller's kerf every move along a contour has its kerf on the scrap. The number of
    // pierces that are no re-pierce after a joint. Without joints the part keeps none of the
    // joints its rule gives.
    int Judge(const ClearPlate& plate, double gap, int rows = 1, int columns = 2, bool withJoints = true)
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
        if (part && !withJoints)
            for (const PartCamDataPtr& cam : *part->GetCamDataList())
                for (const PatternLoopCutFeaturePtr& feature : *cam->GetLoopFeatureList())
                    if (feature->GetLoopMicroJoint() && feature->GetLoopMicroJoint()->GetMicroJointList())
                        feature->GetLoopMicroJoint()->GetMicroJointList()->clear();
        EXPECT_TRUE(part && PartManager::SaveNewPart(part, Folder(), 0));
        if (!part)
            return -1;

        SheetFixture layout;
        layout.PlaceBlock(part, Point2D(20, 20), rows, columns, gap);
        SheetPtr const sheet = MakeSheet(layout);
        sheet->SetParamConfigID(ConfigID());
        sheet->SetName("Plates");
        const std::vector<std::string> rows = SequencedNC(sheet, std::chrono::seconds(120));
        const OrderProgram program = ReadOrderProgram(rows, 0.5);
        // The controller's compensation comes on over a straight move only: a pierce before an
        // arc (a joint's re-pierce on a round contour) comes in by a straight lead.
        for (const size_t r : CompensationStartsOnArc(rows))
            ADD_FAILURE() << "the compensation comes on over an arc at row " << r << ": " << rows[r] << " then "
                          << (r + 1 < rows.size() ? rows[r + 1] : std::string());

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

        // The distance from a sheet point to each contour of every copy.
        auto contours = [&](const Point2D& at) {
            std::vector<double> all;
            for (const PartPlacementPtr& placement : *layout.Placements()) {
                Matrix2D back = placement->GetMatrix();
                back.Inverse();
                Point2D p = at;
                p *= back;
                const std::vector<double> d = plate.ContourDistances(p);
                all.insert(all.end(), d.begin(), d.end());
            }
            return all;
        };
        auto onPart = [&](const Point2D& at) {
            return std::any_of(layout.Placements()->begin(), layout.Placements()->end(), [&](const PartPlacementPtr& placement) {
                Matrix2D back = placement->GetMatrix();
                back.Inverse();
                Point2D p = at;
                p *= back;
                return plate.OnMaterial(p);
            });
        };
        const double onContour = 0.005;

        int pierces = 0;
        for (size_t r = 0; r < program.runs.size(); ++r) {
            const OrderRun& run = program.runs[r];
            EXPECT_FALSE(run.noPierce) << "the beam comes on without a pierce at " << run.pierce.X() << " " << run.pierce.Y();
            // A re-pierce at the end of a joint's gap: the run before ended at its
            // other end.
            const bool afterJoint = r > 0 && std::any_of(joints.begin(), joints.end(), [&](const auto& joint) {
                const double reach = joint.second / 2 + kerf / 2 + 0.05;
                return run.pierce.DistanceTo(joint.first) < reach &&
                    program.runs[r - 1].samples.back().DistanceTo(joint.first) < reach;
            });
            if (!afterJoint) {
                // Off the material of every copy and clear of every copy's contours.
                const std::vector<double> d = contours(run.pierce);
                const double nearest = *std::min_element(d.begin(), d.end());
                ++pierces;
                EXPECT_FALSE(onPart(run.pierce))
                    << "the pierce at " << run.pierce.X() << " " << run.pierce.Y() << " lies on the part";
                EXPECT_GE(nearest, kerf / 2 - 1e-3)
                    << "the pierce at " << run.pierce.X() << " " << run.pierce.Y() << " marks a contour";
            }
            // The leads: the moves before the run first lies along a contour and after it last
            // does, each half a kerf off every contour but the ones it joins.
            auto along = [&](const std::pair<Point2D, Point2D>& piece) {
                const std::vector<double> a = contours(piece.first), b = contours(piece.second);
                for (size_t c = 0; c < a.size(); ++c)
                    if (a[c] < onContour && b[c] < onContour)
                        return true;
                return false;
            };
            const auto& pieces = run.pieces;
            size_t in = 0, out = pieces.size();
            while (in < pieces.size() && !along(pieces[in]))
                ++in;
            while (out > in && !along(pieces[out - 1]))
                --out;
            auto expectLeadClear = [&](size_t from, size_t to, const Point2D& join, const char* which) {
                const std::vector<double> atJoin = contours(join);
                for (size_t k = from; k < to; ++k) {
                    const auto& [a, b] = pieces[k];
                    const int steps = static_cast<int>(a.DistanceTo(b) / 0.005) + 1;
                    for (int t = 0; t <= steps; ++t) {
                        const Point2D p(a.X() + (b.X() - a.X()) * t / steps, a.Y() + (b.Y() - a.Y()) * t / steps);
                        const std::vector<double> d = contours(p);
                        for (size_t c = 0; c < d.size(); ++c)
                            if (atJoin[c] >= onContour && d[c] < kerf / 2 - 2e-3) {
                                ADD_FAILURE() << "the " << which << " of the run pierced at " << run.pierce.X() << " "
                                              << run.pierce.Y() << " comes within " << d[c] << " of another contour at "
                                              << p.X() << " " << p.Y();
                                return;
                            }
                    }
                }
            };
            if (in < out) {
                expectLeadClear(0, in, pieces[in].first, "lead-in");
                expectLeadClear(out, pieces.size(), pieces[out - 1].second, "lead-out");
            }
            // Under the controller's kerf every move along a contour has its kerf on the scrap:
            // the point a quarter of a kerf to the compensated side is off the material where
            // the other side's is on it.
            for (size_t k = 0; k < pieces.size() && k < run.comps.size(); ++k) {
                if (run.comps[k] == OrderComp::None || !along(pieces[k]))
                    continue;
                const auto& [a, b] = pieces[k];
                const double length = a.DistanceTo(b);
                if (length < 1e-4)
                    continue;
                const double side = (run.comps[k] == OrderComp::Left ? 1 : -1) * kerf / 4 / length;
                const Point2D mid((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2);
                const Point2D kerfSide(mid.X() - (b.Y() - a.Y()) * side, mid.Y() + (b.X() - a.X()) * side);
                const Point2D otherSide(mid.X() + (b.Y() - a.Y()) * side, mid.Y() - (b.X() - a.X()) * side);
                if (onPart(kerfSide) && !onPart(otherSide)) {
                    ADD_FAILURE() << "the run pierced at " << run.pierce.X() << " " << run.pierce.Y()
                                  << " cuts with its kerf on the part from " << a.X() << " " << a.Y() << " to "
                                  << b.X() << " " << b.Y() << " (move " << k << " of the run)";
                    break;
                }
            }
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

// Under the controller's kerf a joint without leads is cut by an un-pierce, a move over the
// gap and a pierce at its far end, where the compensation comes on again. On a round contour
// the cut went on there along the arc: the compensation was switched on by an arc move, which
// a controller does not do. The re-pierce comes in from the scrap by a short straight lead
// and the joint keeps its width (Judge: compensation, pierces, leads and joints read back).
// A plate with a round hole and a near disc, cut either way round, one copy and a block cut with
// common lines.
TEST_F(PierceClearanceNC, CompensationAfterAJointComesOnOverAStraightMove)
{
    const ClearPlate plates[] = {
        {"a plate with a round hole", {0, 0, 60, 40}, {}, {{30, 20, 12}}, {}, 4},
        {"a disc with short flats", {0, 0, 40, 40}, {}, {}, {}, 18},
    };
    PierceConfigItemPtr directions;
    for (const ParamConfigItemPtr& item : *Config())
        if (auto const pierce = boost::dynamic_pointer_cast<PierceConfigItem>(item))
            directions = pierce;
    ASSERT_TRUE(directions);
    for (const bool clockwise : {false, true}) {
        directions->SetInsideDir(clockwise ? DIRECTION_CW : DIRECTION_CCW);
        directions->SetOutSideDir(clockwise ? DIRECTION_CW : DIRECTION_CCW);
        ASSERT_TRUE(ConfigItemWriter::SavePierceConfigItem(ExpLib(), directions, 1));
        for (const bool comCut : {false, true}) {
            SaveRule(false, false, comCut);
            if (comCut) {
                m_rule->GetComCutParam()->SetCutDir(clockwise ? DIRECTION_CW : DIRECTION_CCW);
                ASSERT_TRUE(ConfigItemWriter::SaveSeqConfigItem(ExpLib(), m_rule, 1));
            }
            for (const ClearPlate& plate : plates) {
                SCOPED_TRACE(std::string(plate.what) + (clockwise ? ", clockwise" : ", counter-clockwise") +
                             (comCut ? ", common cut" : ""));
                EXPECT_GT(Judge(plate, comCut ? 0.2 : 10.0, 1, comCut ? 2 : 1), 0);
            }
        }
    }
}

// Two copies a kerf apart cut with common lines: the second copy's path begins where the
// edge after the shared one begins, at the corner where the shared edge meets the block's
// outline, and a cut that does not join the one before begins at such a corner too. The beam
// comes on in the scrap beside the corner and runs onto the edge by a short lead, never on
// the corner itself. With an over-cut the cut before ran a stub past the corner and the next
// cut begins at the stub's end or at the corner: the beam came on there without a pierce, on
// the contour (and a stub run against the cut looked for its scrap on the part's side).
// Under the controller's kerf the NC keeps the compensation of the run's pierce: a stub cut
// out and back had the kerf of its leg against the edge on the part, and a clockwise group
// pierced its start, and its joints' re-pierces, with the side of the loop's own direction,
// the kerf on the part for the whole run. Both kerf modes, both directions, with and without
// joints.
TEST_F(PierceClearanceNC, CommonCutPathsArePiercedInTheScrapBesideTheSharedEdge)
{
    const ClearPlate plates[] = {
        {"square plates with a round hole", {0, 0, 100, 100}, {}, {{50, 50, 30}}, {}},
        {"oblong plates with a square hole", {0, 0, 80, 50}, {{30, 15, 50, 35}}, {}, {}},
    };
    for (const bool software : {false, true})
        for (const bool clockwise : {false, true})
            for (const double overCut : {0.0, 0.5, 1.0, 3.0}) {
                SaveRule(software, false, true);
                m_rule->GetComCutParam()->SetCutDir(clockwise ? DIRECTION_CW : DIRECTION_CCW);
                m_rule->GetComCutParam()->SetOverCut(overCut);
                ASSERT_TRUE(ConfigItemWriter::SaveSeqConfigItem(ExpLib(), m_rule, 1));
                for (const bool withJoints : {true, false})
                    for (const ClearPlate& plate : plates) {
                        SCOPED_TRACE(std::string(plate.what) + (software ? ", software offset" : ", controller kerf") +
                                     (clockwise ? ", clockwise" : ", counter-clockwise") + ", over-cut " +
                                     std::to_string(overCut) + (withJoints ? ", joints" : ", no joints"));
                        EXPECT_GT(Judge(plate, 0.2, 1, 2, withJoints), 0);
                    }
            }
}

// Rounded plates in a block a kerf apart, cut with common lines and joints: where four copies
// meet, the rounded corners leave scrap between them, and the cut round it goes from one copy's
// corner to the next across the kerf-wide gap between two copies, a gap not yet cut. The beam
// came on again there on the neighbour's contour without a pierce, over the sheet (and with
// corners rounded by less than a kerf, pierced inside the part); it is pierced in the scrap and
// led onto the corner. Either cut direction, with and without C-style cuts, with and without an
// over-cut: an arc stub run back against its edge's sense had its kerf on the part's side, and
// a pierce beside a stub's end was judged against the edge the stub had trimmed, so it lay on
// the contour the stub ran along.
TEST_F(PierceClearanceNC, CommonCutRoundTheScrapBetweenRoundedCornersPiercesInTheScrap)
{
    struct Case {
        ClearPlate plate;
        int rows, columns;
        bool clockwise, cStyle;
        double overCut = 0;
    };
    const Case cases[] = {
        {{"oblongs rounded by 2", {0, 0, 20, 10}, {}, {}, {}, 2}, 3, 3, false, false},
        {{"squares rounded by 0.5, clockwise", {0, 0, 12, 12}, {}, {}, {}, 0.5}, 4, 4, true, false},
        {{"squares rounded by a tenth, C-style", {0, 0, 8, 8}, {}, {}, {}, 0.1}, 3, 3, false, true},
        {{"oblongs rounded by 5 with a hole", {0, 0, 30, 16}, {{12, 5, 18, 11}}, {}, {}, 5}, 3, 2, true, true},
        {{"oblongs rounded by 2, over-cut 1", {0, 0, 20, 10}, {}, {}, {}, 2}, 3, 3, false, false, 1.0},
        {{"squares rounded by 0.5, clockwise, C-style, over-cut 0.3", {0, 0, 12, 12}, {}, {}, {}, 0.5}, 3, 3, true, true, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plate.what);
        SaveRule(false, false, true);
        m_rule->GetComCutParam()->SetCutDir(c.clockwise ? DIRECTION_CW : DIRECTION_CCW);
        m_rule->GetComCutParam()->SetIsEnableCStyleCut(c.cStyle);
        m_rule->GetComCutParam()->SetOverCut(c.overCut);
        ASSERT_TRUE(ConfigItemWriter::SaveSeqConfigItem(ExpLib(), m_rule, 1));
        EXPECT_GT(Judge(c.plate, 0.2, c.rows, c.columns), 0);
    }
}

// ---- Rings of scrap a little wider than the kerf -------------------------------------------

// A disc in a round hole, the ring of scrap between them 1.1 to 1.5 kerfs wide: only a band
// about its middle lies half a kerf off both circles, and the pierces of the disc and of the
// hole belong there. Leads held a whole kerf off the part's other loops under the controller's
// kerf were halved until their pierces lay on their own circle; with the start points adjusted
// for the rapid moves a moved start kept leads that had not been fitted where they now lie.
TEST_F(PierceClearanceNC, RingsOfScrapALittleWiderThanTheKerfArePiercedInTheirMiddle)
{
    const PartPtr probe = PartOfDxf("probe", ClearPlate{"probe", {0, 0, 10, 10}, {}, {}, {}}.Dxf());
    ASSERT_TRUE(probe && probe->GetCamDataList() && !probe->GetCamDataList()->empty());
    const PatternLoopCutFeatureListPtr features = probe->GetCamDataList()->front()->GetLoopFeatureList();
    ASSERT_TRUE(features && !features->empty() && features->front()->GetLoopTool());
    const double kerf = features->front()->GetLoopTool()->GetToolWidth();
    ASSERT_GT(kerf, 0);
    for (const bool software : {false, true})
        for (const bool adjust : {false, true}) {
            SaveRule(software, true, false);
            m_rule->GetCollisionAvoidParam()->SetIsAdjustStartCutPt(adjust ? 1 : 0);
            m_rule->GetCollisionAvoidParam()->SetAdjustStartCutPtType(ADJUST_ALL_CONTOURS);
            ASSERT_TRUE(ConfigItemWriter::SaveSeqConfigItem(ExpLib(), m_rule, 1));
            for (const double width : {1.1, 1.25, 1.5}) {
                const ClearPlate plate{"ring", {0, 0, 30, 30}, {}, {{15, 15, 6}}, {{15, 15, 6 - width * kerf}}};
                SCOPED_TRACE("a ring " + std::to_string(width) + " kerfs wide" + (software ? ", software offset" : ", controller kerf") +
                             (adjust ? ", start points adjusted" : ""));
                // The plate, the hole and the disc of both copies.
                EXPECT_EQ(Judge(plate, 10.0), 6);
            }
        }
}
