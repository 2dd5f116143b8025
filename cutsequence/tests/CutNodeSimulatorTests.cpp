// The cutting simulation on a timer that records its intervals and is ticked by hand: the
// shapes per tick, the end of a run and its one message, the speed keys, pause and resume,
// and the cut-node bar of the debug view.
#include "cutsequence/CutNodeSimulator.h"
#include "cutsequence/CutSimulateShape.h"
#include "options/QVOptionInfo.h"
#include "cutsequence/tests/support/SimulationPaths.h"
#include "partlayout/tests/support/editor/RecordingSheetSeams.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Never ticks by itself, so a test decides when each tick happens by calling TimerFunc. Every
// start is kept in order, restarts for a new speed included, while running tells only the latest
// state.
class RecordingTimer : public ISimulationTimer {
public:
    void Start(int milliseconds) override
    {
        starts.push_back(milliseconds);
        running = true;
    }
    void Stop() override { running = false; }

    std::vector<int> starts;
    bool running = false;
};

class CutNodeSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The simulator is a single instance shared by all tests, so a run left over from
        // elsewhere is ended before this test's timer and bar filler are attached.
        simulator->StopSimulation();
        simulator->SetTimer(timer);
        simulator->SetBarFiller([this](const CutNodeListPtr& nodes, const boost::shared_ptr<GlViewPort>&) {
            barFills.push_back(nodes);
        });
    }
    void TearDown() override
    {
        // The bar filler holds a pointer to this fixture, and the simulator outlives it. Both
        // hooks have to be removed before the fixture is destroyed.
        simulator->StopSimulation();
        simulator->SetTimer(nullptr);
        simulator->SetBarFiller(nullptr);
    }

    // A run of the shapes at the speed of the options, started.
    void Run(size_t count, int speed)
    {
        // Init takes the speed from the options, so it must be set there first.
        options->GetDisplayParam()->SetSimulateSpeed(speed);
        simulator->Init(nullptr, cutNodes, UnitShapes(count));
        simulator->StartSimulation();
    }
    std::vector<std::intptr_t> Posts14997() const { return PostsOf(messenger->Log(), 14997); }

    // Members are set up in the order they are declared. The options and the messenger have to
    // stand before the scopes that install them, and the scopes are then released first.
    QVOptionInfoPtr options = boost::make_shared<QVOptionInfo>();
    ScopedOptionInfo scope{options};
    std::shared_ptr<RecordingSheetMessenger> messenger = std::make_shared<RecordingSheetMessenger>();
    SheetViewMessenger::Scoped messengerScope{messenger};
    std::shared_ptr<RecordingTimer> timer = std::make_shared<RecordingTimer>();
    CutNodeSimulator* simulator = CutNodeSimulator::GetInstance();
    CutNodeListPtr cutNodes = boost::make_shared<CutNodeList>();
    std::vector<CutNodeListPtr> barFills;
};

} // namespace

TEST_F(CutNodeSimulatorTest, FortyFiveShapesAtSpeedFiveTakeTwoTicksAndTheThirdEndsTheRun)
{
    Run(45, 5);
    EXPECT_EQ(timer->starts, std::vector<int>{1});
    std::vector<size_t> shown;
    // Speed 5 shows 30 shapes a tick: 30, then the remaining 15 for 45 in all. The third tick
    // finds nothing left, ends the run and clears the shapes.
    for (int tick = 0; tick < 3; ++tick) {
        CutNodeSimulator::TimerFunc();
        shown.push_back(simulator->GetSimulatedShapes()->size());
        EXPECT_EQ(messenger->Invalidates(), tick + 1) << "every tick repaints";
    }
    EXPECT_EQ(shown, (std::vector<size_t>{30, 45, 0}));
    EXPECT_EQ(simulator->IsFinished(), 1);
    EXPECT_EQ(simulator->IsPaused(), 0);
    EXPECT_FALSE(timer->running);
    EXPECT_EQ(Posts14997(), std::vector<std::intptr_t>{2});
    // A tick that was queued before the timer stopped posts nothing more.
    CutNodeSimulator::TimerFunc();
    EXPECT_EQ(Posts14997().size(), 1u);
    EXPECT_TRUE(barFills.empty()) << "the bar only with the debug view";
}

TEST_F(CutNodeSimulatorTest, EmptyPathEndsOnTheFirstTickAndSpeedEightShowsAllAtOnce)
{
    Run(0, 3);
    EXPECT_EQ(timer->starts, std::vector<int>{10});
    CutNodeSimulator::TimerFunc();
    EXPECT_EQ(simulator->IsFinished(), 1);
    EXPECT_EQ(Posts14997(), std::vector<std::intptr_t>{2});

    // Showing the last shape does not end a run. All 700 are visible after one tick, but the run
    // is finished only by a further tick that finds none left.
    Run(700, 8);
    CutNodeSimulator::TimerFunc();
    EXPECT_EQ(simulator->GetSimulatedShapes()->size(), 700u);
    EXPECT_EQ(simulator->IsFinished(), 0);
}

// Steps show one piece each, pausing a running simulation; past the last piece a step adds
// nothing, and resuming ends the run on the next tick.
TEST_F(CutNodeSimulatorTest, StepsShowOnePieceEachAndPauseTheRun)
{
    Run(3, 1);
    CutNodeSimulator::TimerFunc();
    ASSERT_EQ(simulator->GetSimulatedShapes()->size(), 1u);
    const int repaints = messenger->Invalidates();
    simulator->StepSimulation();
    EXPECT_EQ(simulator->IsPaused(), 1);
    EXPECT_FALSE(timer->running) << "a step stops the timer";
    EXPECT_EQ(simulator->GetSimulatedShapes()->size(), 2u);
    EXPECT_EQ(messenger->Invalidates(), repaints + 1);
    // The first of these two steps shows the third and last piece, and the second has nothing to
    // add. Neither ends the run, as only a tick does that.
    simulator->StepSimulation();
    simulator->StepSimulation();
    EXPECT_EQ(simulator->GetSimulatedShapes()->size(), 3u) << "no piece past the last";
    EXPECT_EQ(simulator->IsFinished(), 0);
    simulator->ResumeSimulation();
    EXPECT_TRUE(timer->running);
    CutNodeSimulator::TimerFunc();
    EXPECT_EQ(simulator->IsFinished(), 1);
    EXPECT_EQ(Posts14997(), std::vector<std::intptr_t>{2});

    simulator->StepSimulation();
    EXPECT_EQ(simulator->GetSimulatedShapes()->size(), 0u) << "an idle simulator does not step";
    EXPECT_EQ(simulator->IsPaused(), 0);
}

TEST_F(CutNodeSimulatorTest, SpeedTableAndItsLimits)
{
    // Options outside 1 to 8 are brought to the nearest limit, so 0 runs as 1 and 9 as 8. Speeds 1
    // to 4 show one shape a tick and differ in the interval, while 5 to 8 keep an interval of 1
    // and show more shapes. With 600 shapes, speed 7 still leaves 100 for later and speed 8 shows
    // them all.
    struct Row {
        int option, speed, interval;
        size_t firstTick;
    };
    for (const Row& row : std::vector<Row>{{0, 1, 1000, 1}, {1, 1, 1000, 1}, {2, 2, 100, 1}, {3, 3, 10, 1},
                                           {4, 4, 1, 1}, {5, 5, 1, 30}, {6, 6, 1, 150}, {7, 7, 1, 500},
                                           {8, 8, 1, 600}, {9, 8, 1, 600}}) {
        SCOPED_TRACE(row.option);
        timer->starts.clear();
        Run(600, row.option);
        EXPECT_EQ(simulator->GetSpeed(), row.speed);
        EXPECT_EQ(timer->starts, std::vector<int>{row.interval});
        CutNodeSimulator::TimerFunc();
        EXPECT_EQ(simulator->GetSimulatedShapes()->size(), row.firstTick);
        simulator->StopSimulation();
    }

    timer->starts.clear();
    Run(10, 7);
    // The key stops at 7. Speed 8, which shows everything at once, is reached only through the
    // options.
    simulator->SpeedUp();
    EXPECT_EQ(simulator->GetSpeed(), 7);
    options->GetDisplayParam()->SetSimulateSpeed(1);
    // Init takes over speed 1 without touching the timer, which still runs from the start above.
    // That is why the recorded starts hold just the one interval of 1.
    simulator->Init(nullptr, cutNodes, UnitShapes(10));
    simulator->SpeedDown();
    EXPECT_EQ(simulator->GetSpeed(), 1);
    EXPECT_EQ(timer->starts, std::vector<int>{1}) << "nothing changes at the limits";

    simulator->SpeedUp();
    EXPECT_EQ(simulator->GetSpeed(), 2);
    EXPECT_EQ(timer->starts.back(), 100) << "a running timer takes the new interval";
    simulator->PauseSimulation();
    EXPECT_FALSE(timer->running);
    // A speed change during a pause is only remembered. Resuming then starts the timer with the
    // interval of speed 1, which is 1000.
    simulator->SpeedDown();
    EXPECT_EQ(simulator->GetSpeed(), 1);
    EXPECT_FALSE(timer->running) << "no timer while paused";
    simulator->ResumeSimulation();
    EXPECT_TRUE(timer->running);
    EXPECT_EQ(timer->starts.back(), 1000);
    EXPECT_EQ(simulator->IsPaused(), 0);
}

TEST_F(CutNodeSimulatorTest, StopWhenIdleStaysIdle)
{
    simulator->StopSimulation();
    EXPECT_EQ(simulator->IsFinished(), 1);
    EXPECT_TRUE(simulator->GetSimulatedShapes()->empty());
    // Stopping in mid-run leaves the same state as a finished run, with the shapes cleared and the
    // timer off, but posts no message.
    Run(5, 4);
    CutNodeSimulator::TimerFunc();
    simulator->StopSimulation();
    EXPECT_EQ(simulator->IsFinished(), 1);
    EXPECT_TRUE(simulator->GetSimulatedShapes()->empty());
    EXPECT_FALSE(timer->running);
    EXPECT_TRUE(Posts14997().empty()) << "stopping is not finishing a run";
}

TEST_F(CutNodeSimulatorTest, DebugViewFillsTheBarWhenTheRunEnds)
{
    options->GetConcealConfig()->GetDebugUIInfo()->IsShowCutNodeBar(1);
    Run(2, 8);
    // The first tick shows both shapes and leaves the bar alone. The second ends the run and hands
    // over the same node list that Init was given.
    CutNodeSimulator::TimerFunc();
    EXPECT_TRUE(barFills.empty());
    CutNodeSimulator::TimerFunc();
    ASSERT_EQ(barFills.size(), 1u);
    EXPECT_EQ(barFills[0], cutNodes);
}
