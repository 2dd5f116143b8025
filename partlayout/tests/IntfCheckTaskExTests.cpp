// The sheet's interference check on a real worker thread: its two reports, the pause, an
// empty sheet, a cancel that changes nothing, and the placements' start cuts untouched until
// ApplyResults.
#include "partlayout/calc/IntfCheckTaskEx.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/tests/support/SheetFixture.h"

#include "basedata/HeadlessProgressSink.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/testing/RecordingProgressWnd.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/tests/support/CutRules.h"
#include "testsupport/TempInstallation.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <future>
#include <sstream>

using namespace Quorvant;
using namespace Quorvant::Testing;
using namespace std::chrono_literals;

namespace {

const std::string kChecking = "Checking the interfere of the part. 50";
const std::string kSuccess = "The Checking task has been executed successfully.";

class IntfCheckTaskExTest : public ::testing::Test {
protected:
    IntfCheckTaskExTest() : m_scoped(m_messages)
    {
        m_messages->SetEchoToStderr(false);
        QvFolderHelper::SetProductPath(m_install.Root());
    }
    ~IntfCheckTaskExTest() override { QvFolderHelper::SetProductPath({}); }

    // A square in the plate's hole whose lead-in crosses the hole, and the hole's lead-in
    // crossing the square (as in the sheet-wide check's own test).
    // Every flag cleared but by the moves.
    void NestedSheet() { NestedSheet(m_sheet); }
    void NestedSheet(SheetFixture& sheet)
    {
        m_plate = sheet.Place(SheetPart::P, Point2D(0, 0));
        m_square = sheet.Place(SheetPart::S, Point2D(71.2, 45));
        m_instances = sheet.Instances();
        for (PartPlacementPtr const& placement : {m_plate, m_square})
            for (auto const& feature : *placement->GetCamData()->GetLoopFeatureList())
                feature->GetLoopStartCutData()->SetModified(0);
        MoveStart(StartCut(m_square, 0), Point2D(0, 5));
        MoveStart(StartCut(m_plate, 1), Point2D(70, 50));
    }

    PatternLoopStartCutPtr StartCut(const PartPlacementPtr& placement, size_t loop) const
    {
        return (*placement->GetCamData()->GetLoopFeatureList())[loop]->GetLoopStartCutData();
    }

    void MoveStart(const PatternLoopStartCutPtr& cut, const Point2D& point)
    {
        int const nodes = static_cast<int>(cut->GetPatternLoop()->GetLoopNodes()->size());
        for (int node = 0; node < nodes && cut->GetCacheData()->GetStartCutPt().DistanceTo(point) > 1e-6; ++node)
            PatternLoopStartCutDataProcessor::ChangeStartCutPt(cut, node, point, m_rule.get());
        ASSERT_LT(cut->GetCacheData()->GetStartCutPt().DistanceTo(point), 1e-6);
        cut->SetModified(0);
    }

    // The start point, the lead lengths and the flag of the start cuts the check writes.
    std::string State() const
    {
        std::ostringstream out;
        for (auto const& [placement, loop] : {std::make_pair(m_square, 0), std::make_pair(m_plate, 1)}) {
            PatternLoopStartCutPtr const cut = StartCut(placement, loop);
            PatternLoopStartCutCache const& cache = *cut->GetCacheData();
            out << cache.GetStartCutPt().X() << "," << cache.GetStartCutPt().Y() << " "
                << cache.GetLeadInGeom()->GetTotalLength() << " " << cut->IsModified() << "; ";
        }
        return out.str();
    }

    IntfCheckTaskExPtr MakeTask()
    {
        IntfCheckTaskExPtr task(new IntfCheckTaskEx(m_sheet.Placements(),
                                                   m_instances ? m_instances : m_sheet.Instances(), CutRules::Config()));
        task->SetSleeper([this](std::chrono::milliseconds pause) {
            m_pauses.push_back(pause);
            if (m_duringPause)
                m_duringPause();
        });
        return task;
    }

    TempInstallation m_install;
    std::shared_ptr<HeadlessMessageSink> m_messages = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scoped;
    SheetFixture m_sheet;
    LeadAssignmentRulePtr m_rule = CutRules::LeadRule();
    PartPlacementPtr m_plate, m_square;
    PartInstanceListPtr m_instances;
    std::vector<std::chrono::milliseconds> m_pauses;
    std::function<void()> m_duringPause;
};

} // namespace

TEST_F(IntfCheckTaskExTest, TwoReportsAroundTheCheckAndThePause)
{
    NestedSheet();
    IntfCheckTaskExPtr const task = MakeTask();
    EXPECT_EQ(RecordRun(task), (std::vector<std::string>{kChecking, kSuccess + " 50 end"}));
    EXPECT_EQ(m_pauses, (std::vector<std::chrono::milliseconds>{1000ms}));
    EXPECT_FALSE(task->HasFailed());

    // Followed by the progress sink, as the dialog would.
    IntfCheckTaskExPtr const followed = MakeTask();
    HeadlessProgressSink sink(followed->GetProgressData());
    ASSERT_EQ(sink.RunTask(followed, 10s), 0);
    EXPECT_TRUE(sink.HasEnded());
    ASSERT_FALSE(sink.StatusLines().empty());
    EXPECT_EQ(sink.StatusLines().back(), kSuccess);
    EXPECT_EQ(sink.BarPosition(), 50);
}

TEST_F(IntfCheckTaskExTest, AnEmptySheetAndACancelEndTheSameWay)
{
    IntfCheckTaskExPtr const empty = MakeTask();
    EXPECT_EQ(RecordRun(empty), (std::vector<std::string>{kChecking, kSuccess + " 50 end"}));

    // The cancel is never read: the check runs to its end and repairs.
    NestedSheet();
    std::string const before = State();
    IntfCheckTaskExPtr const canceled = MakeTask();
    canceled->GetProgressData()->IsCanceled(1);
    EXPECT_EQ(RecordRun(canceled), (std::vector<std::string>{kChecking, kSuccess + " 50 end"}));
    ASSERT_TRUE(canceled->ApplyResults());
    EXPECT_NE(State(), before);
}

TEST_F(IntfCheckTaskExTest, StartCutsChangeOnlyThroughApplyResults)
{
    NestedSheet();
    std::string const before = State();
    IntfCheckTaskExPtr const task = MakeTask();
    // The worker holds in its pause, after the check, until the test has looked.
    std::promise<void> looked;
    std::shared_future<void> const release = looked.get_future().share();
    std::promise<std::string> duringRun;
    m_duringPause = [&] {
        duringRun.set_value(State());
        release.wait_for(10s);
    };
    ASSERT_EQ(task->Start(), 1);
    std::future<std::string> seen = duringRun.get_future();
    ASSERT_EQ(seen.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(seen.get(), before);
    EXPECT_FALSE(task->ApplyResults()); // still running
    looked.set_value();
    ASSERT_TRUE(task->Join(10s));
    EXPECT_EQ(State(), before);

    ASSERT_TRUE(task->ApplyResults());
    std::string const after = State();
    EXPECT_NE(after, before);
    for (auto const& [placement, loop] : {std::make_pair(m_square, 0), std::make_pair(m_plate, 1)})
        EXPECT_EQ(StartCut(placement, loop)->IsModified(), 1);
    // The clean loops were not handed anything.
    EXPECT_EQ(StartCut(m_plate, 0)->IsModified(), 0);

    // The same repairs as the check run in place.
    SheetFixture direct;
    NestedSheet(direct);
    PartPmtManager::CheckInterfere(direct.Placements(), m_instances, CutRules::Config());
    EXPECT_EQ(State(), after);
}
