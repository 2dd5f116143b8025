// Micro-joints where a loop starts and ends: a plate with a slot whose joint sits on the slot's
// top at its start point, cut with the shop's line-and-arc leads, read back with the tests'
// G-code reader. The kerf is modelled as the controller or the software makes it (a disc of
// half the kerf about the path, the path moved half a kerf to the compensation's side), and
// the joint's uncut length is measured along the contour.
#include "sheet/tests/NCRuns.h"
#include "sheet/tests/SheetTestInstallation.h"

#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/MicroJoint.h"
#include "cutfeature/MicroJointManager.h"
#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "expertlib/CornerAssignmentRule.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/ExpLibSeed.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/LeadInOutData.h"
#include "expertlib/RangeCornerInfo.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PartCadData.h"
#include "part/PartManager.h"
#include "postprocessor/NCCodeData.h"
#include "postprocessor/NCRow.h"
#include "sheet/AutoSeqTask.h"
#include "sheet/GenNCTask.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The distance from p to the segment ab.
double ToSegment(const Point2D& p, const Point2D& a, const Point2D& b)
{
    const double dx = b.X() - a.X(), dy = b.Y() - a.Y(), length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.X() - a.X()) * dx + (p.Y() - a.Y()) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.X() - a.X() - t * dx, p.Y() - a.Y() - t * dy);
}

// The joint's uncut length along a straight stretch of contour: from the joint's middle both
// ways, up to where the cut along the contour ends (a move with the beam on along the contour,
// or half a kerf off it on the scrap side for the software's offset) or where a move off the
// contour (a lead) comes within half a kerf of it, reading the path as the kerf's middle.
double UncutAlong(const OrderProgram& program, const Point2D& middle, const Vector2D& along, const Vector2D& toScrap,
                  double kerf, bool software)
{
    const double off = software ? kerf / 2 : 0.0;
    auto onContour = [&](const Point2D& p) {
        const double depth = (p.X() - middle.X()) * toScrap.X() + (p.Y() - middle.Y()) * toScrap.Y();
        return std::fabs(depth - off) < 0.005;
    };
    auto at = [&](const Point2D& p) { return (p.X() - middle.X()) * along.X() + (p.Y() - middle.Y()) * along.Y(); };
    auto reached = [&](double s) {
        const Point2D c(middle.X() + s * along.X(), middle.Y() + s * along.Y());
        for (const OrderRun& run : program.runs)
            for (const auto& [a, b] : run.pieces) {
                if (onContour(a) && onContour(b)) {
                    if (std::min(at(a), at(b)) - 1e-9 <= s && s <= std::max(at(a), at(b)) + 1e-9)
                        return true; // the cut along the contour
                } else if (ToSegment(c, a, b) < kerf / 2 - 0.002) {
                    return true; // a lead's kerf
                }
            }
        return false;
    };
    double uncut = 0;
    for (const double sign : {-1.0, 1.0}) {
        double s = 0;
        while (s < 5 && !reached(sign * (s + 0.001)))
            s += 0.001;
        uncut += s;
    }
    return uncut;
}

// Every arc of the program as the machine reads it, from where the head stands: its radius
// the same at both ends (within the NC's rounding).
void ExpectArcsTrue(const std::vector<std::string>& rows)
{
    const GCodeReader reader(rows);
    int arcs = 0;
    for (const GCodeReader::Move& m : reader.Moves())
        if (m.g == 2 || m.g == 3) {
            ++arcs;
            const double r0 = std::hypot(m.startX - m.centreX, m.startY - m.centreY);
            const double r1 = std::hypot(m.x - m.centreX, m.y - m.centreY);
            EXPECT_NEAR(r0, r1, 0.003) << "the arc of row " << m.row << ": " << rows[m.row];
        }
    EXPECT_GT(arcs, 0);
}

// The plate of 40 x 30 with a slot of 6 x 16 along x about (20, 15): two lines and two half
// circles.
std::string SlotPlateDxf()
{
    std::ostringstream out;
    out << "0\nSECTION\n2\nENTITIES\n";
    auto line = [&](double x0, double y0, double x1, double y1) {
        out << "0\nLINE\n8\n0\n10\n" << x0 << "\n20\n" << y0 << "\n30\n0\n11\n" << x1 << "\n21\n" << y1 << "\n31\n0\n";
    };
    auto arc = [&](double cx, double cy, double r, double a0, double a1) {
        out << "0\nARC\n8\n0\n10\n" << cx << "\n20\n" << cy << "\n30\n0\n40\n" << r << "\n50\n" << a0 << "\n51\n" << a1 << "\n";
    };
    line(0, 0, 40, 0);
    line(40, 0, 40, 30);
    line(40, 30, 0, 30);
    line(0, 30, 0, 0);
    line(15, 12, 25, 12);
    line(25, 18, 15, 18);
    arc(25, 15, 3, 270, 90);
    arc(15, 15, 3, 90, 270);
    out << "0\nENDSEC\n0\nEOF\n";
    return out.str();
}

// A rectangle of w x h with corners rounded by r, from the origin.
std::string RoundedRectDxf(double w, double h, double r)
{
    std::ostringstream out;
    out << "0\nSECTION\n2\nENTITIES\n";
    auto line = [&](double x0, double y0, double x1, double y1) {
        out << "0\nLINE\n8\n0\n10\n" << x0 << "\n20\n" << y0 << "\n30\n0\n11\n" << x1 << "\n21\n" << y1 << "\n31\n0\n";
    };
    auto arc = [&](double cx, double cy, double a0, double a1) {
        out << "0\nARC\n8\n0\n10\n" << cx << "\n20\n" << cy << "\n30\n0\n40\n" << r << "\n50\n" << a0 << "\n51\n" << a1 << "\n";
    };
    line(r, 0, w - r, 0);
    arc(w - r, r, 270, 360);
    line(w, r, w, h - r);
    arc(w - r, h - r, 0, 90);
    line(w - r, h, r, h);
    arc(r, h - r, 90, 180);
    line(0, h - r, 0, r);
    arc(r, r, 180, 270);
    out << "0\nENDSEC\n0\nEOF\n";
    return out.str();
}

// The sheet sequenced and written; the code with its errors.
std::shared_ptr<NCCodeData> SequencedCode(const SheetPtr& sheet)
{
    RunSheetTask(boost::make_shared<AutoSeqTask>(sheet), std::chrono::seconds(600));
    auto const nc = boost::make_shared<GenNCTask>(sheet);
    RunSheetTask(nc, std::chrono::seconds(600));
    return nc->GetNCCodeData();
}

std::vector<std::string> RowsOf(const NCCodeData& code)
{
    std::vector<std::string> rows;
    for (const NCRowPtr& r : *code.GetNCRowList())
        rows.emplace_back(r->GetNCRow());
    return rows;
}

class MicroJointNC : public SheetTestInstallation {
protected:
    void SetUp() override
    {
        // The shop's leads (line and arc on every loop), no corners: joints alone.
        for (const ParamConfigItemPtr& item : *Config()) {
            if (auto const leads = boost::dynamic_pointer_cast<LeadAssignmentRule>(item)) {
                auto lineArc = [](const LeadInOutDataPtr& lead, double length) {
                    lead->SetType(LEAD_LINE_ARC);
                    lead->SetLength(length);
                    lead->SetArcAngle(ExpLibSeed::LeadArcAngle);
                };
                lineArc(leads->GetOuterLeadInData(), ExpLibSeed::OuterLeadIn);
                lineArc(leads->GetOuterLeadOutData(), ExpLibSeed::OuterLeadOut);
                lineArc(leads->GetInnerLeadInData(), ExpLibSeed::InnerLeadIn);
                lineArc(leads->GetInnerLeadOutData(), ExpLibSeed::InnerLeadOut);
            }
            if (auto const corners = boost::dynamic_pointer_cast<CornerAssignmentRule>(item)) {
                std::vector<RangeCornerInfoPtr> none;
                for (int r = 0; r < RangeCornerInfo::RangeCount; ++r)
                    none.push_back(boost::make_shared<RangeCornerInfo>(tagCornerRangeType(r), CORNER_NONE, 0.0));
                corners->SetRangeCornerInfoList(none);
            }
        }
        SheetTestInstallation::SetUp();
        if (HasFatalFailure())
            return;
        m_rule->SetParentID(ConfigID());
        m_rule->SetStartCorner(RECT_LEFT_BOTTOM);
    }

    CutSequenceGenerationRulePtr m_rule = boost::make_shared<CutSequenceGenerationRule>();
};

} // namespace

TEST_F(MicroJointNC, AJointAtTheStartKeepsItsWholeWidth)
{
    PartPtr const part = PartOfDxf("slot-plate", SlotPlateDxf());
    ASSERT_TRUE(part);
    // The slot's start on the middle of its top, a joint of 1 there.
    const Point2D top(20, 18);
    PatternLoopCutFeaturePtr slot;
    for (const PatternLoopCutFeaturePtr& feature : *part->GetCamDataList()->front()->GetLoopFeatureList())
        if (!feature->GetPatternLoop()->IsBoundaryLoop())
            slot = feature;
    ASSERT_TRUE(slot);
    IPatternLoopPtr const loop = slot->GetPatternLoop();
    Point2D on;
    int node = -1;
    loop->GetClosestPt(top, on, node, Matrix2D());
    ASSERT_NE(node, -1);
    IPatternPtr const pattern = loop->GetPatByNodeIdx(node);
    PatternPosition second;
    const PatternPosition position = pattern->GetPatternPositionByPoint(top, second);
    PatternLoopStartCutPtr const startCut = slot->GetLoopStartCutData();
    auto const start = boost::dynamic_pointer_cast<GeometryStartCutPt>(startCut->GetLoopStartCutPt());
    ASSERT_TRUE(start);
    start->SetStartPatternID(pattern->GetID());
    start->SetPatternPosition(position);
    start->SetOverCut(0);
    PatternLoopStartCutDataProcessor::UpdateCache(startCut);
    MicroJointListPtr const joints = slot->GetLoopMicroJoint()->GetMicroJointList();
    joints->clear();
    auto joint = boost::make_shared<MicroJoint>(pattern->GetID(), position, 1.0);
    joint->SetParentID(slot->GetLoopMicroJoint()->GetID());
    joint->EnableLeadIn(0);
    joint->EnableLeadOut(0);
    joints->push_back(joint);
    // As the assignment leaves a start in a joint's gap.
    MicroJointManager::KeepGapsOffStartCut(*slot->GetLoopMicroJoint(), startCut, slot->GetLoopTool()->GetToolWidth());
    ASSERT_TRUE(PartManager::SaveNewPart(part, Folder(), 0));

    for (const bool software : {false, true}) {
        SCOPED_TRACE(software ? "software offset" : "controller kerf");
        SaveSequenceRule(m_rule, software, false, false);
        SheetFixture layout;
        layout.Place(part, Point2D(20, 20));
        SheetPtr const sheet = MakeSheet(layout);
        sheet->SetName("Slot");
        const std::vector<std::string> rows = SequencedNC(sheet, std::chrono::seconds(120));
        const OrderProgram program = ReadOrderProgram(rows, 0.01);
        ExpectArcsTrue(rows);
        // Along the slot's top on the sheet (cut either way), the scrap below it.
        const double uncut = UncutAlong(program, Point2D(top.X() + 20, top.Y() + 20), Vector2D(1, 0), Vector2D(0, -1), 0.2, software);
        EXPECT_NEAR(uncut, 1.0, 0.01);
    }
}

// A block of rounded rectangles a tenth apart cut with common lines, their joints and the shop's
// line-and-arc leads: where a copy's cut ends elsewhere than its lead-out begins (a common edge
// cut whole), the lead-out, which leaves on an arc, was written from where the cut ended, an
// arc whose radius differed between its ends by millimetres. The whole program is written, and
// every arc of it is true from where the head stands.
TEST_F(MicroJointNC, CommonCutLeadOutsStartWhereTheCutEnds)
{
    PartPtr const part = PartOfDxf("rounded", RoundedRectDxf(20, 10, 2));
    ASSERT_TRUE(part && PartManager::SaveNewPart(part, Folder(), 0));
    SaveSequenceRule(m_rule, false, false, true);
    SheetFixture layout;
    const int rows = std::getenv("QV_MJ_ROWS") ? std::atoi(std::getenv("QV_MJ_ROWS")) : 4;
    const int columns = std::getenv("QV_MJ_COLUMNS") ? std::atoi(std::getenv("QV_MJ_COLUMNS")) : 5;
    layout.PlaceBlock(part, Point2D(20, 20), rows, columns, 0.1);
    SheetPtr const sheet = MakeSheet(layout);
    sheet->SetName("Block");
    std::shared_ptr<NCCodeData> const code = SequencedCode(sheet);
    ASSERT_TRUE(code);
    for (const DriverError& e : code->GetDriverErrors().GetErrors())
        ADD_FAILURE() << e.method << ": " << e.text;
    EXPECT_TRUE(code->IsComplete());
    ExpectArcsTrue(RowsOf(*code));
}
