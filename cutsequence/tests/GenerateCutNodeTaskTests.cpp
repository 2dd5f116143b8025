// The background task of the software-offset path: its four reports and the finished flag, in
// order and with the translated texts; the path it leaves; a cancel that changes nothing; a
// warning on the worker; and reports that wait out a progress mutex held elsewhere.
#include "basedata/testing/FakeTranslator.h"
#include "basedata/testing/RecordingProgressWnd.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/ChainPtNode.h"
#include "cutsequence/GenerateCutNodeTask.h"
#include "cutsequence/tests/support/CutNodeManagerSheet.h"
#include "cutsequence/tests/support/PathChecker.h"
#include "cutsequence/tests/support/PathDump.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;
using namespace std::chrono_literals;

namespace {

// One progress report reduced to what the tests compare. The time an entry was recorded is left
// out, so two runs compare equal however long their steps took; the test of the pause reads the
// raw entries instead.
struct Report {
    int percent;
    std::string text;
    int finished;
    bool operator==(const Report&) const = default;
};

// Lets gtest print a report readably when a comparison fails, for example 33 "Checking
// interference after offset parts..." 0.
std::ostream& operator<<(std::ostream& out, const Report& r)
{
    return out << r.percent << " \"" << r.text << "\" " << r.finished;
}

// Copies what the window recorded in order of arrival. The percentage is cut to an int, so it
// compares exactly with the whole numbers of Expected.
std::vector<Report> Reports(const RecordingProgressWnd& window)
{
    std::vector<Report> reports;
    for (const RecordingProgressWnd::Entry& e : window.Entries())
        reports.push_back({static_cast<int>(e.percent), e.text, e.finished});
    return reports;
}

// Counts the nodes that carry the ID of one sequence as their parent; 0 means that the sequence
// left nothing in the path.
size_t CountOfParent(const CutNodeList& path, int64_t parent)
{
    return static_cast<size_t>(std::count_if(path.begin(), path.end(),
                                             [parent](const ICutNodePtr& n) { return n->GetParentID() == parent; }));
}

// Needs four texts, one per step. The last one serves twice: the step to 100 percent comes first
// with the flag at 0, then the same report is repeated with the flag at 1, which makes five
// reports in all.
std::vector<Report> Expected(const std::vector<std::string>& texts)
{
    return {{0, texts[0], 0}, {33, texts[1], 0}, {66, texts[2], 0}, {100, texts[3], 0}, {100, texts[3], 1}};
}

// The texts expected when no translator is installed. They are compared letter by letter, so a
// change of wording in the task has to be repeated here.
std::vector<std::string> const English = {"Offset parts...", "Checking interference after offset parts...",
                                          "Generating cutting path...", "Cutting path have been generated."};

class GenerateCutNodeTaskTest : public OffsetSheetTest {
protected:
    // A plate, a ring and an array plate, one sequence per loop.
    void PlaceSheet()
    {
        PlaceStored(m_sheet.Layout().GetPart(SheetPart::R), Point2D(100, 100));
        PlaceStored(m_sheet.Layout().GetPart(SheetPart::Ring), Point2D(300, 100));
        PlaceStored(m_sheet.Layout().GetPart(SheetPart::A), Point2D(500, 100));
        // Replaces the list instead of filling it, so a task created earlier would still hold the
        // former one. Place the sheet before calling Task or SimulatedDump.
        m_sequences = m_sheet.SequenceAll(1);
    }
    // Builds a task from the sheet and sequences as they stand at the call. The pause defaults to
    // zero so that only the test that measures it has to wait.
    GenerateCutNodeTaskPtr Task(int checkIntf = 1, std::chrono::milliseconds pause = 0ms)
    {
        return boost::make_shared<GenerateCutNodeTask>(Point2D(), Placements(), Instances(), m_sequences, checkIntf,
                                                       CutRules::LeadRule(), pause);
    }
    // Runs the task's Run on a thread of the test, followed by a recording window.
    static void RunOnThread(const GenerateCutNodeTaskPtr& task, RecordingProgressWnd& window)
    {
        // The window is attached before the thread starts, so the first report cannot be missed,
        // and detached at the end because it is a local of the test and may go before the task
        // does.
        task->SetProgressWnd(&window);
        auto done = std::async(std::launch::async, [&task] { task->Run(); });
        // The wait is bounded, so a run that blocks is reported as a failure. ASSERT leaves only
        // this helper, not the test that called it.
        ASSERT_EQ(done.wait_for(60s), std::future_status::ready);
        // Rethrows on the test's thread whatever Run threw on the other one; without it an
        // exception would go unnoticed.
        done.get();
        task->SetProgressWnd(nullptr);
    }
    // The reference for the task's path: the same sheet, sequences, start point and lead rule put
    // through the simulation directly on the calling thread, with software offset switched on.
    // Comparing dumps compares the two paths as text.
    std::string SimulatedDump(int checkIntf)
    {
        CutSequenceGenerationRule rule;
        rule.IsSoftwareOffset(1);
        rule.IsCheckIntf(checkIntf);
        return PathDump(*CutNodeManager::CutSequences2CutNodes_4_simulate(Point2D(), *Placements(), *Instances(),
                                                                          m_sequences, *CutRules::LeadRule(), rule, nullptr));
    }

    // Starts out empty, so a test that places nothing runs the task on an empty sheet.
    CutSequenceListPtr m_sequences = boost::make_shared<CutSequenceList>();
};

} // namespace

TEST_F(GenerateCutNodeTaskTest, FourStepsThenTheFinishedFlagAndThePathOfTheSimulation)
{
    std::vector<std::string> const translated = {"T offset", "T interference", "T path", "T done"};
    // The empty sheet has to come first: once placed, the parts stay for the remaining rounds.
    for (bool const onSheet : {false, true}) {
        for (bool const translate : {false, true}) {
            SCOPED_TRACE(std::string(onSheet ? "a sheet" : "an empty sheet") + (translate ? ", translated" : ""));
            // Places the sheet in the third round only; in the fourth the sequences are already
            // there, and a second call would put the same parts on top of the first ones.
            if (onSheet && m_sequences->empty())
                PlaceSheet();
            // Lives for one round, so the English round that follows a translated one also shows
            // that no translated text is left behind.
            std::optional<FakeTranslator> translator;
            if (translate)
                translator.emplace(std::map<int, std::string>{{GenerateCutNodeTask::OffsetText, translated[0]},
                                                              {GenerateCutNodeTask::InterferenceText, translated[1]},
                                                              {GenerateCutNodeTask::PathText, translated[2]},
                                                              {GenerateCutNodeTask::DoneText, translated[3]}});
            GenerateCutNodeTaskPtr const task = Task();
            EXPECT_FALSE(task->GetCutNodeList()) << "no path before the run";
            RecordingProgressWnd window(task->GetProgressData());
            RunOnThread(task, window);
            EXPECT_EQ(Reports(window), Expected(translate ? translated : English));
            ASSERT_TRUE(task->GetCutNodeList());
            // Even without any sequence the run yields a list, an empty one, rather than a null
            // pointer.
            EXPECT_EQ(task->GetCutNodeList()->empty(), !onSheet);
            EXPECT_EQ(PathDump(*task->GetCutNodeList()), SimulatedDump(1));
        }
    }
    EXPECT_EQ(GenerateCutNodeTask::Text(GenerateCutNodeTask::TitleText), "Generating Cutting Path");
}

TEST_F(GenerateCutNodeTaskTest, TheInterferenceFlagIsTheTasksAndCancelChangesNothing)
{
    PartPtr const part = m_sheet.Layout().GetPart(SheetPart::R);
    PlaceStored(part, Point2D(100, 100));
    PlaceStored(part, Point2D(201, 100)); // the first one's lead-in runs into it
    m_sequences = m_sheet.SequenceAll(1);
    // Guards the test itself: if both settings gave the same path, the comparison in the loop
    // could not tell which flag the task had used.
    EXPECT_NE(SimulatedDump(0), SimulatedDump(1));
    for (int const checkIntf : {0, 1}) {
        SCOPED_TRACE(checkIntf);
        GenerateCutNodeTaskPtr const task = Task(checkIntf);
        RecordingProgressWnd window(task->GetProgressData(), English[0]);
        RunOnThread(task, window);
        // Shows that the cancel did reach the progress data; without this the complete reports and
        // path below would prove nothing about canceling.
        EXPECT_EQ(task->GetProgressData()->IsCanceled(), 1);
        EXPECT_EQ(Reports(window), Expected(English));
        EXPECT_EQ(PathDump(*task->GetCutNodeList()), SimulatedDump(checkIntf));
    }
}

// The finished flag comes after the pause, and the dialog's way of running the task (the
// worker of TaskEx) ends with it.
TEST_F(GenerateCutNodeTaskTest, TheFinishedFlagFollowsThePause)
{
    PlaceSheet();
    GenerateCutNodeTaskPtr const task = Task(1, 300ms);
    RecordingProgressWnd window(task->GetProgressData());
    ASSERT_EQ(task->StartFollowedBy(&window), 1);
    ASSERT_TRUE(task->Join(60s));
    std::vector<RecordingProgressWnd::Entry> const entries = window.Entries();
    // Must stop the test when it fails, as the lines below index up to the fifth entry.
    ASSERT_GE(entries.size(), 5u);
    EXPECT_EQ(entries[3].finished, 0);
    EXPECT_EQ(entries[4].finished, 1);
    // Entries 3 and 4 are the two reports at 100 percent, so the pause lies between them. Only a
    // lower bound is checked, which a slow machine cannot break.
    EXPECT_GE(entries[4].at - entries[3].at, 300ms);
    EXPECT_FALSE(task->HasFailed()) << task->GetErrorText();
}

// Another thread holds the progress mutex for longer than one bounded wait of a report: the
// report waits again, and every report arrives in order.
TEST_F(GenerateCutNodeTaskTest, AReportWaitsOutAProgressMutexHeldElsewhere)
{
    PlaceSheet();
    GenerateCutNodeTaskPtr const task = Task();
    RecordingProgressWnd window(task->GetProgressData());
    std::promise<void> held;
    std::thread holder([&] {
        std::lock_guard<std::recursive_timed_mutex> lock(task->GetProgressData()->GetProgressDataMtx());
        // Signaled after the lock is taken, so the run below cannot start before the mutex is
        // really held.
        held.set_value();
        std::this_thread::sleep_for(TaskEx::ReportLockWait * 3);
    });
    held.get_future().wait();
    auto const start = std::chrono::steady_clock::now();
    RunOnThread(task, window);
    holder.join();
    // The holder sleeps for three waits, but the clock starts a little after that sleep may have
    // begun. Asking for two leaves one wait as margin and still proves that the report outlasted
    // more than one bounded wait.
    EXPECT_GE(std::chrono::steady_clock::now() - start, TaskEx::ReportLockWait * 2);
    EXPECT_EQ(Reports(window), Expected(English));
    EXPECT_EQ(PathDump(*task->GetCutNodeList()), SimulatedDump(1));
}

// A damaged chain without a loop: its cutter warns on the worker (through the message sink,
// which never waits for a user there), cuts nothing, and the run goes on.
TEST_F(GenerateCutNodeTaskTest, AWarningOnTheWorkerDoesNotHoldUpTheRun)
{
    PlaceSheet();
    auto const points = boost::make_shared<ChainNodeList>();
    points->push_back(boost::make_shared<ChainPtNode>(Point2D(700, 10)));
    points->push_back(boost::make_shared<ChainPtNode>(Point2D(750, 10)));
    auto const chain = boost::make_shared<ChainCutSequence>(points);
    // Goes in second place, so intact sequences stand before and behind it and the run has to
    // continue past the damaged one.
    m_sequences->insert(m_sequences->begin() + 1, chain);
    auto const sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    // Has to be in place before the run, since the warning is raised while the worker cuts the
    // chain.
    ScopedMessageSink const scoped(sink);
    GenerateCutNodeTaskPtr const task = Task();
    RecordingProgressWnd window(task->GetProgressData());
    RunOnThread(task, window);
    EXPECT_FALSE(sink->Messages().empty());
    EXPECT_EQ(Reports(window), Expected(English));
    EXPECT_EQ(CountOfParent(*task->GetCutNodeList(), chain->GetID()), 0u);
    // An empty text means the checker found nothing to object to: the remaining sequences still
    // join into a valid path.
    EXPECT_EQ(PathChecker(*task->GetCutNodeList()).Check(), "");
}
