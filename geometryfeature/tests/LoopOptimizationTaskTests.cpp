// The loop optimisation task on its worker thread, followed by the headless progress sink or
// by a recording window, and the run of a part through an id-keeping copy with undo.
#include "support/ArrayDoubles.h"
#include "support/LoopBuilders.h"

#include "basedata/HeadlessProgressSink.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/testing/FakeTranslator.h"
#include "basedata/testing/RecordingProgressWnd.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/LoopOptimizationRun.h"
#include "geometryfeature/PatternLoopOptimizationTask.h"
#include "geometryfeature/StdPatternLoop.h"
#include "testsupport/TempInstallation.h"
#include "uilib/CommandManager.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <sstream>

using namespace Quorvant;
using namespace Quorvant::Testing;
using namespace std::chrono_literals;
using Outcome = PatternLoopOptimizationTask::Outcome;

namespace {

// A loop whose node list cannot be read once armed.
class ThrowingLoop : public PolygonPatternLoop {
public:
    // Throws only while armed, so a test can fill the loop first and then arm it to make the task
    // fail partway through its run. Otherwise the call goes to the base class unchanged.
    PatternLoopNodeListPtr GetLoopNodes() const override
    {
        if (armed)
            throw std::runtime_error("the nodes are unreadable");
        return PolygonPatternLoop::GetLoopNodes();
    }
    // Starts false because the loop has to be filled before it becomes unreadable. It is a plain
    // bool, so change it only before the task starts or after it has ended.
    bool armed = false;
};

// A square of side 10 at x with a needless vertex in the middle of its bottom side: line
// fitting leaves four nodes.
PolygonPatternLoopPtr SplitSquare(double x)
{
    // The vertex at x + 5 lies exactly on the line from x to x + 10, so even a tolerance of 0.01
    // lets the two bottom pieces merge. The loop goes from five nodes to four, and the tests use
    // these two counts to tell an untouched square from an optimised one.
    return PointLoop({{x, 0}, {x + 5, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}});
}

// Gives each test a product folder of its own, fixed progress texts and a record of the pauses the
// task asked for. The destructor body runs before the members are destroyed, so the temporary
// installation still exists while the command manager is taken down and the path is reset.
class LoopOptimizationTaskTest : public ::testing::Test {
protected:
    LoopOptimizationTaskTest() { QvFolderHelper::SetProductPath(m_install.Root()); }
    ~LoopOptimizationTaskTest() override
    {
        // The command manager is a singleton. Undo steps left in it would reach the next test, and
        // the tests below count them exactly.
        CommandManager::DestroyInstance();
        QvFolderHelper::SetProductPath({});
    }

    // The list holds the same loop objects as the caller, not copies, so a test can look at its
    // own pointers after the run to see what the task did.
    static PatternLoopListPtr Loops(std::vector<IPatternLoopPtr> const& loops)
    {
        PatternLoopListPtr list(new PatternLoopList);
        list->assign(loops.begin(), loops.end());
        return list;
    }
    static PatternListPtr PatternsOf(PatternLoopListPtr const& loops) { return loops->GetPatList(); }

    // Swaps the real wait for a recorder, so a successful run ends without its pause of one
    // second. The sleeper captures the fixture, so the task must not run on after the test has
    // ended.
    PatternLoopOptimizationTaskPtr MakeTask(PatternListPtr patterns, PatternLoopListPtr loops, double offset = 0.01)
    {
        PatternLoopOptimizationTaskPtr task(new PatternLoopOptimizationTask(std::move(patterns), std::move(loops), offset));
        task->SetSleeper([this](std::chrono::milliseconds pause) { m_pauses.push_back(pause); });
        return task;
    }

    TempInstallation m_install;
    FakeTranslator m_texts{{{12531, "Loop <%d>"}, {12532, "All done"}, {12533, "Success"}, {12534, "Canceled"}}};
    // Filled by the sleeper while a task runs and not guarded by a lock, so read it only once the
    // run is over.
    std::vector<std::chrono::milliseconds> m_pauses;
};

TEST_F(LoopOptimizationTaskTest, ReportsEveryLoopThenAllThenSuccess)
{
    PatternLoopListPtr const loops = Loops({SplitSquare(0), SplitSquare(20), SplitSquare(40)});
    PatternListPtr const patterns = PatternsOf(loops);
    PatternLoopOptimizationTaskPtr const task = MakeTask(patterns, loops);
    // The percent stays where it started until the last loop is done.
    EXPECT_EQ(RecordRun(task),
              (std::vector<std::string>{"Loop <1> 0", "Loop <2> 0", "Loop <3> 0", "All done 100", "Success 100 end"}));
    EXPECT_EQ(task->GetOutcome(), Outcome::Completed);
    // Exactly one pause is asked for in the whole run, not one for each loop.
    EXPECT_EQ(m_pauses, (std::vector<std::chrono::milliseconds>{1000ms}));

    // Every loop was optimised, and the pattern list is rebuilt from the loops.
    size_t nodes = 0;
    for (IPatternLoopPtr const& loop : *loops) {
        EXPECT_EQ(loop->GetLoopNodes()->size(), 4u);
        nodes += loop->GetLoopNodes()->size();
        EXPECT_TRUE(loop->FromPatList(patterns));
        EXPECT_EQ(loop->GetCacheData()->GetLoopLineArc2Ds()->size(), 4u);
    }
    // The task refills the list object it was given, so the test sees the result through its own
    // pointer: 3 loops of 4 nodes give 12 patterns.
    EXPECT_EQ(patterns->size(), nodes);
}

TEST_F(LoopOptimizationTaskTest, OtherLoopKindsAreReportedAndLeftAlone)
{
    auto const circle = boost::make_shared<CirclePattern>(Point2D(0, 0), 2);
    auto const control = boost::make_shared<CirclePattern>(Point2D(10, 10), 1);
    auto const grid = boost::make_shared<GridArrayPattern>(Point2D(10, 10), 5, 2, 5, 2);
    // The control circle sits in no loop node. Its tie to the grid is what must carry it through
    // the rebuild of the pattern list.
    Tie(control, grid);
    PatternLoopListPtr const loops = Loops({boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(circle, 1)),
                                            boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(grid, 1))});
    // A stray pattern that no loop holds leaves the list.
    PatternListPtr const patterns(new PatternList);
    patterns->assign({Line({50, 50}, {60, 50}), circle, grid, control});

    PatternLoopOptimizationTaskPtr const task = MakeTask(patterns, loops);
    EXPECT_EQ(RecordRun(task), (std::vector<std::string>{"Loop <1> 0", "Loop <2> 0", "All done 100", "Success 100 end"}));
    // The rebuilt list follows the loops: the circle of the first, then the grid of the second
    // with its tied control circle behind it. The loose line is gone. Pointers are compared, so
    // equal copies would not pass.
    EXPECT_EQ(std::vector<IPatternPtr>(patterns->begin(), patterns->end()), (std::vector<IPatternPtr>{circle, grid, control}));
    EXPECT_EQ(loops->at(0)->GetPatByNodeIdx(0), circle);
    EXPECT_EQ(loops->at(1)->GetPatByNodeIdx(0), grid);
}

TEST_F(LoopOptimizationTaskTest, AnEmptyListStillEndsWithSuccess)
{
    PatternListPtr const patterns(new PatternList);
    patterns->push_back(Line({0, 0}, {1, 0}));
    PatternLoopOptimizationTaskPtr const task = MakeTask(patterns, Loops({}));
    // With no loop there is no last loop to finish, so neither the "All done" text nor the step to
    // 100 appears and the percent stays at 0.
    EXPECT_EQ(RecordRun(task), std::vector<std::string>{"Success 0 end"});
    // A rebuild from zero loops gives zero patterns, so the one line that was put in is dropped.
    EXPECT_TRUE(patterns->empty());
    EXPECT_EQ(m_pauses.size(), 1u);

    // The progress sink follows a run to its end.
    PatternLoopListPtr const loops = Loops({SplitSquare(0)});
    PatternLoopOptimizationTaskPtr const followed = MakeTask(PatternsOf(loops), loops);
    HeadlessProgressSink sink(followed->GetProgressData());
    ASSERT_EQ(sink.RunTask(followed, 10s), 0);
    EXPECT_TRUE(sink.HasEnded());
    ASSERT_FALSE(sink.StatusLines().empty());
    EXPECT_EQ(sink.StatusLines().back(), "Success");
    EXPECT_EQ(sink.BarPosition(), 100);
}

TEST_F(LoopOptimizationTaskTest, ACancelIsSeenBeforeTheNextLoop)
{
    std::vector<PolygonPatternLoopPtr> squares;
    std::vector<IPatternLoopPtr> loops;
    for (int i = 0; i < 5; ++i) {
        squares.push_back(SplitSquare(20.0 * i));
        loops.push_back(squares.back());
    }
    PatternLoopListPtr const list = Loops(loops);
    PatternListPtr const patterns = PatternsOf(list);
    size_t const patternCount = patterns->size();
    PatternLoopOptimizationTaskPtr const task = MakeTask(patterns, list);
    // The window cancels when it sees the text of the third loop. The task is already working on
    // that loop by then, so the cancel takes effect only at the check before the fourth.
    RecordingProgressWnd window(task->GetProgressData(), "Loop <3>");
    ASSERT_EQ(task->StartFollowedBy(&window), 1);
    ASSERT_TRUE(task->Join(10s));

    EXPECT_EQ(window.Texts(), (std::vector<std::string>{"Loop <1>", "Loop <2>", "Loop <3>", "Canceled", "Canceled"}))
        << "the worker's own finishing report repeats the last text";
    EXPECT_EQ(task->GetOutcome(), Outcome::Canceled);
    // Entry 3 is the first of the two "Canceled" reports, and it already carries the finished
    // flag.
    EXPECT_EQ(window.Entries()[3].finished, 1);
    // The third loop was finished; the fourth and fifth were not started.
    EXPECT_EQ(squares[2]->GetLoopNodes()->size(), 4u);
    EXPECT_EQ(squares[3]->GetLoopNodes()->size(), 5u);
    EXPECT_EQ(squares[4]->GetLoopNodes()->size(), 5u);
    EXPECT_EQ(patterns->size(), patternCount) << "no rebuild after a cancel";
    EXPECT_TRUE(m_pauses.empty());
}

TEST_F(LoopOptimizationTaskTest, AFailureEndsTheTaskWithTheCancelTextAndALogLine)
{
    auto const bad = boost::make_shared<ThrowingLoop>();
    bad->AppendPattern(Line({0, 0}, {1, 0}), 1);
    bad->armed = true;
    PatternLoopOptimizationTaskPtr const task = MakeTask(PatternListPtr(new PatternList), Loops({SplitSquare(0), bad}));
    // The text of the second loop is sent before its nodes are read, so it still shows up ahead of
    // the failure. The percent never leaves 0.
    EXPECT_EQ(RecordRun(task), (std::vector<std::string>{"Loop <1> 0", "Loop <2> 0", "Canceled 0 end"}));
    EXPECT_EQ(task->GetOutcome(), Outcome::Failed);
    EXPECT_FALSE(task->HasFailed()) << "nothing escaped Run";
    bad->armed = false;

    LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
    ASSERT_FALSE(log->empty());
    // Searches for the exception's own text, so the wording around it in the log line is free to
    // change.
    EXPECT_NE(log->back()->GetMsgContent().find("the nodes are unreadable"), std::string::npos);
}

TEST_F(LoopOptimizationTaskTest, TheSuccessTextFollowsAPauseOfOneSecond)
{
    PatternLoopListPtr const loops = Loops({SplitSquare(0)});
    // Built directly and not through MakeTask, because this test needs the real sleeper.
    PatternLoopOptimizationTaskPtr const task(new PatternLoopOptimizationTask(PatternsOf(loops), loops, 0.01));
    RecordingProgressWnd window(task->GetProgressData());
    ASSERT_EQ(task->StartFollowedBy(&window), 1);
    ASSERT_TRUE(task->Join(10s));
    std::vector<RecordingProgressWnd::Entry> const entries = window.Entries();
    ASSERT_GE(entries.size(), 3u);
    ASSERT_EQ(entries[1].text, "All done");
    ASSERT_EQ(entries[2].text, "Success");
    // Only a lower bound is checked, so a slow machine cannot make the test fail here.
    EXPECT_GE(entries[2].at - entries[1].at, 1000ms);
}

// --- The run of a part on a copy.

// Everything of the part that a save would write, as text.
std::string Describe(PartCadData const& part)
{
    // Ids are part of the text, so two equal descriptions mean the same ids in the same order and
    // not just the same shapes.
    std::ostringstream out;
    char buf[256];
    for (IPatternPtr const& p : *part.GetPatternList()) {
        Point2D const s = p->GetStartPoint(), e = p->GetEndPoint();
        // Coordinates are rounded to 12 significant digits, and a line that does not fit the
        // buffer is cut, so layer names have to stay short.
        std::snprintf(buf, sizeof buf, "P %" PRId64 " %d %.12g %.12g %.12g %.12g %s %d\n", p->GetID(),
                      static_cast<int>(p->GetPatternType()), s.X(), s.Y(), e.X(), e.Y(), p->GetLayerName().c_str(),
                      p->GetColorIndex());
        out << buf;
    }
    for (IPatternLoopPtr const& loop : *part.GetPatternLoopList()) {
        out << "L " << loop->GetID() << " " << loop->IsBoundaryLoop() << "\n";
        for (PatternLoopNodePtr const& n : *loop->GetLoopNodes())
            out << "  N " << n->GetID() << " " << n->GetPattern()->GetID() << " " << n->GetIsFollowPatternLoopDirection()
                << "\n";
    }
    return out.str();
}

// Layers alternate between L0 and L1, each pattern gets its index as colour, and only the first
// loop is a boundary. A mix-up of patterns or loops therefore changes the text from Describe.
PartCadDataPtr TwoSquarePart()
{
    PatternLoopListPtr const loops(new PatternLoopList);
    loops->push_back(SplitSquare(0));
    loops->push_back(SplitSquare(20));
    PatternListPtr const patterns = loops->GetPatList();
    for (size_t i = 0; i < patterns->size(); ++i) {
        (*patterns)[i]->SetLayerName("L" + std::to_string(i % 2));
        (*patterns)[i]->SetColorIndex(static_cast<int>(i));
    }
    loops->front()->IsBoundaryLoop(1);
    return PartCadDataPtr(new PartCadData(patterns, loops));
}

TEST_F(LoopOptimizationTaskTest, ACanceledRunLeavesThePartAsItWas)
{
    PartCadDataPtr const part = TwoSquarePart();
    std::string const before = Describe(*part);
    PatternListPtr const patterns = part->GetPatternList();
    std::vector<IPatternPtr> const objects(patterns->begin(), patterns->end());

    Outcome const outcome = LoopOptimizationRun::Run(part, 0.01, [](PatternLoopOptimizationTaskPtr const& task) {
        HeadlessProgressSink sink(task->GetProgressData());
        // Cancelling before the task starts makes the outcome independent of thread timing.
        sink.Cancel();
        sink.RunTask(task, 10s);
    });
    EXPECT_EQ(outcome, Outcome::Canceled);
    EXPECT_EQ(Describe(*part), before);
    // The list must hold the very same pattern objects as before, not equal ones put back from the
    // copy.
    EXPECT_EQ(std::vector<IPatternPtr>(patterns->begin(), patterns->end()), objects);
    EXPECT_TRUE(CommandManager::GetInstance()->GetUndoCommands()->empty());
}

TEST_F(LoopOptimizationTaskTest, ACompletedRunIsOneUndoableStep)
{
    PartCadDataPtr const part = TwoSquarePart();
    std::string const before = Describe(*part);
    PatternListPtr const patterns = part->GetPatternList();
    PatternLoopListPtr const loops = part->GetPatternLoopList();
    std::vector<int64_t> loopIds;
    for (IPatternLoopPtr const& l : *loops)
        loopIds.push_back(l->GetID());
    // Clears the flag so that the value of 1 after the run can only come from the run itself.
    patterns->SetModified(0);

    Outcome const outcome = LoopOptimizationRun::Run(part, 0.01, [this](PatternLoopOptimizationTaskPtr const& task) {
        // Set before RunTask starts the worker, which would otherwise wait for a real second.
        task->SetSleeper([this](std::chrono::milliseconds pause) { m_pauses.push_back(pause); });
        HeadlessProgressSink sink(task->GetProgressData());
        sink.RunTask(task, 10s);
    });
    ASSERT_EQ(outcome, Outcome::Completed);
    // The part's own list objects hold the result: the loops keep their ids, the kept lines
    // their ids, layers and colours, and the boundary flag stays.
    EXPECT_EQ(part->GetPatternList(), patterns);
    EXPECT_EQ(part->GetPatternLoopList(), loops);
    ASSERT_EQ(loops->size(), 2u);
    for (size_t i = 0; i < loops->size(); ++i) {
        EXPECT_EQ((*loops)[i]->GetID(), loopIds[i]);
        EXPECT_EQ((*loops)[i]->GetLoopNodes()->size(), 4u);
        EXPECT_TRUE((*loops)[i]->FromPatList(patterns));
    }
    EXPECT_EQ(loops->front()->IsBoundaryLoop(), 1);
    EXPECT_EQ(patterns->size(), 8u);
    EXPECT_NE(Describe(*part), before);
    EXPECT_EQ(patterns->IsModified(), 1);

    auto const undo = CommandManager::GetInstance()->GetUndoCommands();
    ASSERT_EQ(undo->size(), 1u);
    // Holds its own reference, so the command stays alive whatever Undo does to the lists.
    boost::shared_ptr<ICommand> const command = undo->back();
    ASSERT_TRUE(CommandManager::GetInstance()->Undo(command));
    EXPECT_EQ(Describe(*part), before);
    // The qualified call reads the base class flag directly and bypasses any override in the list
    // class. Undo brings back the 0 set before the run.
    EXPECT_EQ(patterns->QvData::IsModified(), 0);
    auto const redo = CommandManager::GetInstance()->GetRedoCommands();
    ASSERT_EQ(redo->size(), 1u);
    ASSERT_TRUE(CommandManager::GetInstance()->Redo(command));
    EXPECT_EQ(loops->front()->GetLoopNodes()->size(), 4u);
}

} // namespace
