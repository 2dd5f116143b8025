// The NC code of a sheet that holds a part whose loops come closer than the kerf (concentric
// rings 0.05 apart under a kerf of 0.2): none is made, the run ends as a canceled one and an
// error box names the part and the narrowest gap against the kerf; the sheet of a ring that
// keeps a kerf apart is written as before. With the software's offset a slot narrower than
// the kerf (its loop's box wide, its own width not) has no offset path: no code either, where
// the controller's kerf cuts it as before; so has a loop whose offset falls apart.
#include "sheet/tests/NCRuns.h"
#include "sheet/tests/SheetTestInstallation.h"

#include "cutfeature/NarrowMaterial.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "geometryfeature/CirclePattern.h"
#include "part/PartBuilder.h"
#include "part/PartManager.h"
#include "sheet/AutoSeqTask.h"
#include "sheet/GenNCTask.h"
#include "sheet/SheetTaskText.h"
#include "testsupport/TempDir.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class NarrowMaterialNC : public SheetTestInstallation {
protected:
    // A part of concentric circles about (20, 20), made as a drawing's part is made.
    PartPtr Rings(const std::string& name, const std::vector<double>& radii)
    {
        auto patterns = boost::make_shared<PatternList>();
        for (double r : radii)
            patterns->push_back(boost::make_shared<CirclePattern>(Point2D(20, 20), r));
        patterns->UpdateCache();
        PartPtr const part = PartBuilder::BuildExtPart(name, patterns, boost::make_shared<PatternList>(), ConfigID());
        EXPECT_TRUE(part && PartManager::SaveNewPart(part, Folder(), 0));
        return part;
    }

    // A 40 mm square with a slot of the width, 10 mm long, across it at 45 degrees about
    // (20, 20), read from a drawing as a user's part is.
    PartPtr SlottedSquare(const std::string& name, double width)
    {
        const double u = 5 / std::sqrt(2.0), w = width / 2 / std::sqrt(2.0);
        return PartOfRings(name, {{{0, 0}, {40, 0}, {40, 40}, {0, 40}},
                                  {{20 - u + w, 20 - u - w},
                                   {20 + u + w, 20 + u - w},
                                   {20 + u - w, 20 + u + w},
                                   {20 - u - w, 20 - u + w}}});
    }

    // A part of closed polygons, read from a drawing of their lines as a user's part is.
    PartPtr PartOfRings(const std::string& name, const std::vector<std::vector<Point2D>>& rings)
    {
        std::ostringstream dxf;
        dxf.precision(17);
        dxf << "0\nSECTION\n2\nENTITIES\n";
        for (const auto& ring : rings)
            for (size_t k = 0; k < ring.size(); ++k) {
                const Point2D& a = ring[k];
                const Point2D& b = ring[(k + 1) % ring.size()];
                dxf << "0\nLINE\n8\n0\n10\n" << a.X() << "\n20\n" << a.Y() << "\n30\n0\n11\n" << b.X() << "\n21\n"
                    << b.Y() << "\n31\n0\n";
            }
        dxf << "0\nENDSEC\n0\nEOF\n";
        const std::string path = (m_dir.Path() / (name + ".dxf")).string();
        std::ofstream(path) << dxf.str();
        DxfReadError error;
        DxfDataPtr const data = DxfDwgConvertor::ExtractPatList(path, DxfDwgConvertor::KindDxf, error);
        EXPECT_TRUE(data) << error.Message();
        if (!data)
            return PartPtr();
        PartPtr const part = PartBuilder::BuildPart(
            name, PartBuilder::BuildExtGeometry(name, data->GetPatterns(), data->GetPolylines()), ConfigID(), 0);
        EXPECT_TRUE(part && PartManager::SaveNewPart(part, Folder(), 0));
        return part;
    }

    // Sequences with the software's offset or the controller's kerf.
    void UseOffset(bool software)
    {
        auto const rule = boost::make_shared<CutSequenceGenerationRule>();
        rule->SetParentID(ConfigID());
        rule->SetStartCorner(RECT_LEFT_BOTTOM);
        SaveSequenceRule(rule, software, false, false);
        m_sink->Clear();
    }

    // A sheet of the part alone, the part made without a word: no loops closer than the kerf.
    SheetPtr QuietSheetOf(const PartPtr& part)
    {
        EXPECT_TRUE(NarrowMaterial::Find(*part->GetCamDataList()->front()).empty());
        EXPECT_TRUE(m_sink->Messages().empty());
        SheetFixture layout;
        layout.Place(part, Point2D(50, 50));
        return MakeSheet(layout);
    }

    // Sequences the sheet and runs its NC task: the code made with no box, or (refused) no
    // code, the run ended as a canceled one and one error box, its text in refusal.
    void SequenceAndGenerate(const SheetPtr& sheet, bool refused, std::string& refusal)
    {
        RunSheetTask(boost::make_shared<AutoSeqTask>(sheet), std::chrono::seconds(120));
        ASSERT_FALSE(sheet->GetCutSeqs()->empty());
        m_sink->Clear();
        auto const task = boost::make_shared<GenNCTask>(sheet);
        task->SetSleeper([](std::chrono::milliseconds) {});
        RecordingProgressWnd window(task->GetProgressData());
        ASSERT_EQ(task->StartFollowedBy(&window), 1);
        ASSERT_TRUE(task->Join(std::chrono::seconds(120)));
        EXPECT_FALSE(task->HasFailed()) << task->GetErrorText();
        if (!refused) {
            ASSERT_TRUE(task->GetNCCodeData());
            EXPECT_GT(task->GetNCCodeData()->GetNCRowList()->size(), 10u);
            for (const MessageRequest& m : m_sink->Messages())
                ADD_FAILURE() << m.text;
            return;
        }
        EXPECT_FALSE(task->GetNCCodeData());
        ASSERT_FALSE(window.Entries().empty());
        EXPECT_EQ(window.Entries().back().text, SheetTaskText::TranslateString(SheetTaskText::TaskCanceled));
        EXPECT_EQ(window.Entries().back().finished, 1);
        ASSERT_EQ(m_sink->Messages().size(), 1u);
        EXPECT_EQ(m_sink->Messages().front().icon, MessageIcon::Error);
        refusal = m_sink->LastText();
    }

    TempDir m_dir;
};

} // namespace

TEST_F(NarrowMaterialNC, NoCodeForAPartNarrowerThanItsKerf)
{
    struct Case {
        const char* name;
        std::vector<double> radii;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"rings 0.05 apart", {10, 9.95, 9.9}, true},
        {"a washer", {10, 6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_sink->Clear();
        SheetFixture layout;
        PartPtr const part = Rings(c.name, c.radii);
        ASSERT_TRUE(part);
        layout.Place(part, Point2D(50, 50));
        layout.Place(part, Point2D(100, 50));
        EXPECT_EQ(m_sink->Messages().size(), c.refused ? 1u : 0u) << "the box when the part is made";
        m_sink->Clear();
        SheetPtr const sheet = MakeSheet(layout);
        std::string text;
        SequenceAndGenerate(sheet, c.refused, text);
        if (HasFatalFailure() || !c.refused)
            continue;
        EXPECT_EQ(text.rfind("No NC code was made: the part \"rings 0.05 apart\"", 0), 0u) << text;
        EXPECT_NE(text.find("0.050 mm < 0.200 mm"), std::string::npos) << text;
        EXPECT_EQ(GenNCTask::NarrowPartOf(*sheet->GetPartPmts()), text);
    }
}

// A slot 0.1 wide under a kerf of 0.2: the software's offset leaves nothing of it, and cut on
// its contour it came out a kerf too wide with no word. Now the NC code is refused with the
// part and the slot named; the controller's kerf and a slot wider than the kerf are cut.
TEST_F(NarrowMaterialNC, NoCodeForASlotTheSoftwareOffsetCannotMake)
{
    struct Case {
        const char* name;
        double width;
        bool software;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"slot 0.1 software", 0.1, true, true},
        {"slot 0.1 controller", 0.1, false, false},
        {"slot 0.5 software", 0.5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseOffset(c.software);
        PartPtr const part = SlottedSquare(c.name, c.width);
        ASSERT_TRUE(part);
        // The slot's loop keeps a kerf from the outline and its box is wide.
        SheetPtr const sheet = QuietSheetOf(part);
        std::string text;
        SequenceAndGenerate(sheet, c.refused, text);
        if (HasFatalFailure() || !c.refused)
            continue;
        EXPECT_EQ(text.rfind(std::string("No NC code was made: the part \"") + c.name + "\"", 0), 0u) << text;
        // The slot's box about (20, 20) and its width, found to a micrometre, against the kerf.
        const double half = 5 / std::sqrt(2.0) + 0.05 / std::sqrt(2.0);
        char box[96];
        std::snprintf(box, sizeof box, "(%.3f, %.3f)-(%.3f, %.3f): ", 20 - half, 20 - half, 20 + half, 20 + half);
        EXPECT_NE(text.find(box), std::string::npos) << text;
        EXPECT_TRUE(text.find("0.099 mm < 0.200 mm") != std::string::npos ||
                    text.find("0.100 mm < 0.200 mm") != std::string::npos)
            << text;
        EXPECT_EQ(GenNCTask::NarrowPartOf(*sheet->GetPartPmts(), true), text);
        EXPECT_TRUE(GenNCTask::NarrowPartOf(*sheet->GetPartPmts(), false).empty());
    }
}

namespace {

// A hole of two lobes, the left one 8 x 8 with a slanting upper right side, the right one a
// square of the side about y = 4 from x = 12, joined by a slot of the width from x = 8; all
// moved by (10, 10).
std::vector<Point2D> TwoLobes(double slot, double lobe)
{
    const double lo = 14 - slot / 2, hi = 14 + slot / 2, b = 14 - lobe / 2, t = 14 + lobe / 2, r = 22 + lobe;
    return {{10, 10}, {18, 10}, {18, lo}, {22, lo}, {22, b}, {r, b}, {r, t}, {22, t}, {22, hi}, {18, hi}, {17.5, 18}, {10, 18}};
}

// A 10 x 10 square at (15, 15) with a stroke 0.1 wide from the middle of its top side 3 up and
// 1 to the right.
std::vector<Point2D> StrokedSquare()
{
    return {{15, 15}, {25, 15}, {25, 25}, {20.05, 25}, {21.05, 28}, {20.95, 28}, {19.95, 25}, {15, 25}};
}

// A 10 x 20 hourglass at (15, 10): two lobes joined by a waist of the width 3 long.
std::vector<Point2D> Hourglass(double waist)
{
    const double l = 20 - waist / 2, r = 20 + waist / 2;
    return {{15, 10}, {25, 10}, {25, 20}, {r, 20}, {r, 23}, {25, 23}, {25, 30}, {15, 30}, {15, 23}, {l, 23}, {l, 20}, {15, 20}};
}

// A polygon of the corners round (20, 20), radius 6.
std::vector<Point2D> Polygon(int corners)
{
    std::vector<Point2D> points;
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * std::acos(-1.0) * k / corners;
        points.push_back({20 + 6 * std::cos(a), 20 + 6 * std::sin(a)});
    }
    return points;
}

} // namespace

// With the software's offset a loop whose offset fell apart was cut on its largest piece with
// no word: the other lobe of a hole whose slot the kerf does not pass came out uncut, a stroke
// of a hole was left standing, a path run twice through a waist cut the material beside it.
// Now the NC code is refused naming the loop's box and the widest kerf it takes; the
// controller's kerf, a slot or waist the kerf passes, an outline's waist (the kerf runs
// outside it) and loops whose kerf strays from them only at corners are cut.
TEST_F(NarrowMaterialNC, NoCodeForALoopTheSoftwareOffsetCannotFollow)
{
    const std::vector<Point2D> outline = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    struct Case {
        const char* name;
        std::vector<std::vector<Point2D>> rings;
        bool software;
        const char* refusedBox; // the loop's box when refused
    };
    const char* const hourglassBox = "(15.000, 10.000)-(25.000, 30.000): ";
    const std::vector<Case> cases = {
        {"lobes slot 0.1 software", {outline, TwoLobes(0.1, 4)}, true, "(10.000, 10.000)-(26.000, 18.000): "},
        {"lobes slot 0.1 controller", {outline, TwoLobes(0.1, 4)}, false, nullptr},
        {"lobes slot 0.5 software", {outline, TwoLobes(0.5, 4)}, true, nullptr},
        {"stroke software", {outline, StrokedSquare()}, true, "(15.000, 15.000)-(25.000, 28.000): "},
        {"hourglass hole 0.1 software", {outline, Hourglass(0.1)}, true, hourglassBox},
        {"hourglass hole 0.1 controller", {outline, Hourglass(0.1)}, false, nullptr},
        {"hourglass hole 0.5 software", {outline, Hourglass(0.5)}, true, nullptr},
        // Outside an outline the kerf passes a waist of the part on both sides.
        {"hourglass outline 0.1 software", {Hourglass(0.1)}, true, nullptr},
        {"square hole software", {outline, Polygon(4)}, true, nullptr},
        {"64-gon hole software", {outline, Polygon(64)}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseOffset(c.software);
        PartPtr const part = PartOfRings(c.name, c.rings);
        ASSERT_TRUE(part);
        SheetPtr const sheet = QuietSheetOf(part);
        std::string text;
        SequenceAndGenerate(sheet, c.refusedBox != nullptr, text);
        if (HasFatalFailure() || !c.refusedBox)
            continue;
        EXPECT_EQ(text.rfind(std::string("No NC code was made: the part \"") + c.name + "\"", 0), 0u) << text;
        EXPECT_NE(text.find(c.refusedBox), std::string::npos) << text;
        // The widest kerf the loop takes, short of the kerf.
        EXPECT_NE(text.find(std::string(c.refusedBox) + "0."), std::string::npos) << text;
        EXPECT_NE(text.find(" mm < 0.200 mm"), std::string::npos) << text;
        EXPECT_TRUE(GenNCTask::NarrowPartOf(*sheet->GetPartPmts(), false).empty());
    }
}
