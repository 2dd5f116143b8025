// The NC code of a sheet that holds a part whose loops come closer than the kerf (concentric
// rings 0.05 apart under a kerf of 0.2): none is made, the run ends as a canceled one and an
// error box names the part and the narrowest gap against the kerf; the sheet of a ring that
// keeps a kerf apart is written as before. With the software's offset a slot narrower than
// the kerf (its loop's box wide, its own width not) has no offset path: no code either, where
// the controller's kerf cuts it as before.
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
        const std::vector<std::vector<Point2D>> rings = {
            {{0, 0}, {40, 0}, {40, 40}, {0, 40}},
            {{20 - u + w, 20 - u - w}, {20 + u + w, 20 + u - w}, {20 + u - w, 20 + u + w}, {20 - u - w, 20 - u + w}}};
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
    auto const rule = boost::make_shared<CutSequenceGenerationRule>();
    rule->SetParentID(ConfigID());
    rule->SetStartCorner(RECT_LEFT_BOTTOM);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveSequenceRule(rule, c.software, false, false);
        m_sink->Clear();
        PartPtr const part = SlottedSquare(c.name, c.width);
        ASSERT_TRUE(part);
        // The slot's loop keeps a kerf from the outline and its box is wide: the part is made
        // without a word.
        EXPECT_TRUE(NarrowMaterial::Find(*part->GetCamDataList()->front()).empty());
        EXPECT_TRUE(m_sink->Messages().empty());
        SheetFixture layout;
        layout.Place(part, Point2D(50, 50));
        SheetPtr const sheet = MakeSheet(layout);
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
