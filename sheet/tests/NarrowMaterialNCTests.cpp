// The NC code of a sheet that holds a part whose loops come closer than the kerf (concentric
// rings 0.05 apart under a kerf of 0.2): none is made, the run ends as a canceled one and an
// error box names the part and the narrowest gap against the kerf; the sheet of a ring that
// keeps a kerf apart is written as before.
#include "sheet/tests/NCRuns.h"
#include "sheet/tests/SheetTestInstallation.h"

#include "cutfeature/NarrowMaterial.h"
#include "geometryfeature/CirclePattern.h"
#include "part/PartBuilder.h"
#include "part/PartManager.h"
#include "sheet/AutoSeqTask.h"
#include "sheet/GenNCTask.h"
#include "sheet/SheetTaskText.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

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
        RunSheetTask(boost::make_shared<AutoSeqTask>(sheet), std::chrono::seconds(120));
        ASSERT_FALSE(sheet->GetCutSeqs()->empty());
        auto const task = boost::make_shared<GenNCTask>(sheet);
        task->SetSleeper([](std::chrono::milliseconds) {});
        RecordingProgressWnd window(task->GetProgressData());
        ASSERT_EQ(task->StartFollowedBy(&window), 1);
        ASSERT_TRUE(task->Join(std::chrono::seconds(120)));
        EXPECT_FALSE(task->HasFailed()) << task->GetErrorText();
        if (!c.refused) {
            ASSERT_TRUE(task->GetNCCodeData());
            EXPECT_GT(task->GetNCCodeData()->GetNCRowList()->size(), 10u);
            for (const MessageRequest& m : m_sink->Messages())
                ADD_FAILURE() << m.text;
            continue;
        }
        EXPECT_FALSE(task->GetNCCodeData());
        ASSERT_FALSE(window.Entries().empty());
        EXPECT_EQ(window.Entries().back().text, SheetTaskText::TranslateString(SheetTaskText::TaskCanceled));
        EXPECT_EQ(window.Entries().back().finished, 1);
        ASSERT_EQ(m_sink->Messages().size(), 1u);
        EXPECT_EQ(m_sink->Messages().front().icon, MessageIcon::Error);
        const std::string text = m_sink->LastText();
        EXPECT_EQ(text.rfind("No NC code was made: the part \"rings 0.05 apart\"", 0), 0u) << text;
        EXPECT_NE(text.find("0.050 mm < 0.200 mm"), std::string::npos) << text;
        EXPECT_EQ(GenNCTask::NarrowPartOf(*sheet->GetPartPmts()), text);
    }
}
