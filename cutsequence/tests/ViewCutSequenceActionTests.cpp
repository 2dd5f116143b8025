// The view-sequence action (150) on the sequence editor's harness, with the simulator on a
// timer ticked by hand: pause and resume, the speed keys, Esc, a run at speed 8 to its end,
// the prompts of every state and speed, the software-offset path behind the progress runner
// (and the lead rule it falls back on), and the repaint from the vertex cache.
#include "cutsequence/CutNodeSimulator.h"
#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/ICutPathTaskRunner.h"
#include "cutsequence/SimulationPathBuilder.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/ViewCutSequenceAction.h"
#include "cutsequence/tests/support/SimulationPaths.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"
#include "basedata/DataBaseMgr.h"
#include "basedata/HeadlessProgressSink.h"
#include "cutsequence/GenerateCutNodeTask.h"
#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/ParamConfigLoader.h"
#include "options/QVOptionInfo.h"
#include "cutfeature/tests/support/CutRules.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/tests/support/CutNodeManagerSheet.h"
#include "cutsequence/tests/support/PathDump.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace Quorvant::Testing {
namespace {

constexpr unsigned kPlus = 187;
constexpr unsigned kPadPlus = 107;
constexpr unsigned kMinus = 189;
constexpr unsigned kPadMinus = 109;

class ManualTimer : public ISimulationTimer {
public:
    void Start(int milliseconds) override
    {
        interval = milliseconds;
        running = true;
    }
    void Stop() override { running = false; }
    int interval = 0;
    bool running = false;
};

// Runs the path task on the headless sink and records what it was asked; answers `result`
// without running when told to.
class RecordingPathRunner : public ICutPathTaskRunner {
public:
    int Run(const TaskExPtr& task, const std::string& title) override
    {
        titles.push_back(title);
        tasks.push_back(boost::dynamic_pointer_cast<GenerateCutNodeTask>(task));
        if (refuse)
            return -1;
        HeadlessProgressSink sink(task->GetProgressData());
        return sink.RunTask(task, std::chrono::seconds(60));
    }
    std::vector<std::string> titles;
    std::vector<GenerateCutNodeTaskPtr> tasks;
    bool refuse = false;
};

class ViewCutSequenceActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        simulator->StopSimulation();
        simulator->SetTimer(timer);
        options->GetDisplayParam()->SetSimulateColor(RGB(255, 0, 255));
    }
    void TearDown() override
    {
        simulator->StopSimulation();
        simulator->SetTimer(nullptr);
    }

    // The view action of the harness's sheet at the speed.
    ViewCutSequenceAction* View(int speed)
    {
        options->GetDisplayParam()->SetSimulateSpeed(speed);
        EXPECT_EQ(h.Editor().SetAction(VIEW_CUT_SEQUENCE), 1);
        return dynamic_cast<ViewCutSequenceAction*>(h.Editor().GetActionObject().get());
    }
    size_t Shown() const { return simulator->GetSimulatedShapes()->size(); }
    int Prompt()
    {
        h.Editor().GetActionObject()->DrawBeforeFinish();
        int id = -1;
        h.Editor().GetActionObject()->GetPromptMessage(id);
        return id;
    }
    CutSequenceGenerationRule& Rule()
    {
        for (const auto& item : *h.Config())
            if (auto rule = boost::dynamic_pointer_cast<CutSequenceGenerationRule>(item))
                return *rule;
        throw std::logic_error("no sequencing rule");
    }
    std::vector<std::intptr_t> Posts14997() { return PostsOf(h.Messenger().Log(), 14997); }
    void Click() { h.Down(10, 10); }

    QVOptionInfoPtr options = boost::make_shared<QVOptionInfo>();
    ScopedOptionInfo scope{options};
    SequenceEditorHarness h;
    CutNodeSimulator* simulator = CutNodeSimulator::GetInstance();
    std::shared_ptr<ManualTimer> timer = std::make_shared<ManualTimer>();
};

} // namespace

TEST_F(ViewCutSequenceActionTest, ClicksPauseAndResumeAndTheSpeedKeysWorkUntilTheEnd)
{
    ViewCutSequenceAction* view = View(5);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GetSimShapes());
    ASSERT_GT(view->GetSimShapes()->size(), 60u);
    EXPECT_TRUE(timer->running) << "Start starts the timer";
    EXPECT_EQ(simulator->GetDrawer(), h.ViewPort());
    CutNodeSimulator::TimerFunc();
    EXPECT_EQ(Shown(), 30u);

    Click();
    EXPECT_TRUE(simulator->IsPaused());
    EXPECT_FALSE(timer->running);
    Click();
    EXPECT_FALSE(simulator->IsPaused());
    EXPECT_TRUE(timer->running);
    EXPECT_EQ(simulator->GetSpeed(), 5);
    CutNodeSimulator::TimerFunc();
    EXPECT_EQ(Shown(), 60u) << "resumed where it paused";

    h.Key(kPlus);
    h.Key(kPadPlus);
    EXPECT_EQ(simulator->GetSpeed(), 7);
    h.Key(kPlus);
    EXPECT_EQ(simulator->GetSpeed(), 7) << "plus at 7 stays 7";
    h.Key(kMinus);
    h.Key(kPadMinus);
    EXPECT_EQ(simulator->GetSpeed(), 5);

    while (!simulator->IsFinished())
        CutNodeSimulator::TimerFunc();
    EXPECT_EQ(Posts14997(), (std::vector<std::intptr_t>{2}));
    h.Key(kPlus);
    h.Key(kMinus);
    h.Key(kMinus);
    EXPECT_EQ(simulator->GetSpeed(), 5) << "the keys do nothing after the end";
    Click();
    EXPECT_FALSE(timer->running) << "a click after the end starts no timer";
}

TEST_F(ViewCutSequenceActionTest, EscapeWhilePausedStopsAndLeavesForTheSelection)
{
    View(4);
    CutNodeSimulator::TimerFunc();
    CutNodeSimulator::TimerFunc();
    Click();
    ASSERT_TRUE(simulator->IsPaused());
    h.Key(SequenceEditorHarness::kEscape);
    EXPECT_TRUE(simulator->IsFinished());
    EXPECT_FALSE(simulator->IsPaused());
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(Posts14997(), (std::vector<std::intptr_t>{3}));
    // Once finished, Esc still leaves.
    h.Key(SequenceEditorHarness::kEscape);
    EXPECT_EQ(Posts14997(), (std::vector<std::intptr_t>{3, 3}));
}

TEST_F(ViewCutSequenceActionTest, AtSpeedEightOneTickShowsThePathAndTheNextEndsTheRun)
{
    ViewCutSequenceAction* view = View(8);
    ASSERT_NE(view, nullptr);
    CutNodeSimulator::TimerFunc();
    EXPECT_EQ(Shown(), view->GetSimShapes()->size());
    EXPECT_TRUE(Posts14997().empty());
    Prompt();
    EXPECT_EQ(view->GetVertexCache().ShapeCount(), Shown());
    CutNodeSimulator::TimerFunc();
    EXPECT_EQ(Shown(), 0u);
    EXPECT_TRUE(simulator->IsFinished());
    EXPECT_EQ(Posts14997(), (std::vector<std::intptr_t>{2}));
    EXPECT_EQ(Prompt(), ViewCutSequenceAction::FinishedPrompt);
    EXPECT_EQ(view->GetVertexCache().ShapeCount(), 0u) << "the cache goes with the drawing";
}

TEST_F(ViewCutSequenceActionTest, PromptsNameThePauseTheEndOrTheSpeed)
{
    for (int speed = 1; speed <= 8; ++speed) {
        SCOPED_TRACE(speed);
        View(speed);
        EXPECT_EQ(Prompt(), 15939 + speed);
        EXPECT_EQ(ViewCutSequenceAction::GetMsgBySpeed(speed), 15939 + speed);
        Click();
        EXPECT_EQ(Prompt(), 15948);
        h.Key(SequenceEditorHarness::kEscape);
        EXPECT_EQ(Prompt(), 15949);
    }
    EXPECT_EQ(ViewCutSequenceAction::GetMsgBySpeed(0), 15940);
    EXPECT_EQ(ViewCutSequenceAction::GetMsgBySpeed(9), 15947);
}

// The repaint draws what the drawer draws of the shown shapes, every cut shown, in the
// simulation colour at width 2, and puts colour and width back.
TEST_F(ViewCutSequenceActionTest, RepaintDrawsTheShownShapesInTheSimulationColour)
{
    View(6);
    CutNodeSimulator::TimerFunc();
    auto& viewPort = *h.ViewPort();
    viewPort.SetDrawColor(RGB(1, 2, 3));
    viewPort.SetLineWidth(1);
    auto const repaint = CaptureColouredFeedback([&] { h.Editor().GetActionObject()->DrawBeforeFinish(); });
    COLORREF colour = 0;
    viewPort.GetDrawColor(colour);
    EXPECT_EQ(colour, RGB(1, 2, 3));
    EXPECT_EQ(viewPort.GetLineWidth(), 1);
    viewPort.SetDrawColor(RGB(255, 0, 255));
    CutSequenceDrawer drawer(h.ViewPort());
    auto const drawn =
        CaptureColouredFeedback([&] { drawer.DrawSequenceSimulateShapes(simulator->GetSimulatedShapes().get(), false); });
    ASSERT_FALSE(drawn.empty());
    auto vertices = [](const std::vector<FeedbackPrimitive>& prims, COLORREF colour) {
        std::vector<std::vector<std::pair<double, double>>> all;
        for (const auto& p : prims)
            if (p.color == colour)
                all.push_back(p.vertices);
        std::sort(all.begin(), all.end());
        return all;
    };
    EXPECT_EQ(vertices(repaint, RGB(255, 0, 255)), vertices(drawn, RGB(255, 0, 255)));
}

TEST_F(ViewCutSequenceActionTest, SoftwareOffsetRunsThePathTaskBehindTheProgressRunner)
{
    auto const runner = std::make_shared<RecordingPathRunner>();
    CutPathTaskRunner::Scoped installed(runner);
    std::vector<std::string> log;
    MessageSink::SetEventLogHook([&log](const std::string& text) { log.push_back(text); });

    // Off: no task.
    View(8);
    EXPECT_TRUE(runner->titles.empty());
    EXPECT_FALSE(simulator->IsFinished());

    // On, with a configuration the library does not hold: the lead rule in force, a warning.
    Rule().IsSoftwareOffset(1);
    Rule().IsCheckIntf(1);
    Rule().SetParentID(987654);
    ViewCutSequenceAction* view = View(8);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(runner->titles.size(), 1u);
    EXPECT_EQ(runner->titles[0], "Generating Cutting Path");
    ASSERT_TRUE(runner->tasks[0]);
    ASSERT_TRUE(runner->tasks[0]->GetCutNodeList());
    EXPECT_EQ(simulator->GetCutNodeList(), runner->tasks[0]->GetCutNodeList()) << "the simulation runs the task's path";
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("987654"), std::string::npos) << log[0];

    // A task that does not finish starts nothing.
    runner->refuse = true;
    view = View(8);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(runner->titles.size(), 2u);
    EXPECT_TRUE(simulator->IsFinished());
    EXPECT_FALSE(timer->running);
    EXPECT_FALSE(view->GetSimShapes());
    EXPECT_EQ(Prompt(), ViewCutSequenceAction::FinishedPrompt);
    MessageSink::SetEventLogHook(nullptr);
}

// On a sheet of stored parts: the software-offset path with the lead rule of the stored
// configuration the rule belongs to, and without offset the plain path; no dialog then.
class SimulationPathBuilderTest : public OffsetSheetTest {
protected:
    void SetUp() override
    {
        OffsetSheetTest::SetUp();
        if (HasFatalFailure())
            return;
        auto const expLib = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
        ASSERT_TRUE(expLib);
        m_dfl = ParamConfigLoader::LoadDflParamConfig(expLib);
        ASSERT_TRUE(m_dfl);
    }
    // A software-offset rule of the default configuration, from the sheet's lower left corner.
    CutSequenceGenerationRulePtr OffsetRule() const
    {
        auto rule = boost::make_shared<CutSequenceGenerationRule>();
        rule->SetStartCorner(RECT_LEFT_BOTTOM);
        rule->IsSoftwareOffset(1);
        rule->IsCheckIntf(1);
        rule->SetParentID(m_dfl->GetParamConfigID());
        return rule;
    }
    // The simulation's path of the sequences under the rule on the sheet's material, with a
    // recording runner installed for the dialog.
    CutNodeListPtr BuildPath(const CutSequenceListPtr& sequences, const CutSequenceGenerationRulePtr& rule)
    {
        ConfigData const config(CutRules::LeadRule(), rule, m_matSize);
        CutPathTaskRunner::Scoped installed(m_runner);
        return SimulationPathBuilder::BuildPath(PartLayoutData(Placements(), Instances()), sequences, config);
    }
    Point2D Start() const { return m_matSize->GetOuterRect().GetCornerPt(RECT_LEFT_BOTTOM); }

    DefaultParamConfigPtr m_dfl;
    RectMaterialPtr const m_matSize = SeqSheetFixture::SheetSize();
    std::shared_ptr<RecordingPathRunner> const m_runner = std::make_shared<RecordingPathRunner>();
};

TEST_F(SimulationPathBuilderTest, SoftwareOffsetPathUsesTheStoredConfigurationsLeadRule)
{
    auto const lead = SimulationPathBuilder::LoadLeadRule(m_dfl->GetParamConfigID());
    ASSERT_TRUE(lead);
    EXPECT_FALSE(SimulationPathBuilder::LoadLeadRule(m_dfl->GetParamConfigID() + 1000000));

    PlaceStored(m_sheet.Layout().GetPart(SheetPart::R), Point2D(100, 100));
    PlaceStored(m_sheet.Layout().GetPart(SheetPart::Ring), Point2D(300, 100));
    CutSequenceListPtr const sequences = m_sheet.SequenceAll(1);
    CutSequenceGenerationRulePtr const rule = OffsetRule();
    CutNodeListPtr const path = BuildPath(sequences, rule);
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->empty());
    ASSERT_EQ(m_runner->titles.size(), 1u);
    EXPECT_EQ(path, m_runner->tasks[0]->GetCutNodeList());
    EXPECT_EQ(PathDump(*path), PathDump(*CutNodeManager::CutSequences2CutNodes_4_simulate(
                                   Start(), *Placements(), *Instances(), sequences, *lead, *rule, nullptr)));

    rule->IsSoftwareOffset(0);
    CutNodeListPtr const plain = BuildPath(sequences, rule);
    EXPECT_EQ(m_runner->titles.size(), 1u) << "no dialog without software offset";
    ASSERT_TRUE(plain);
    EXPECT_EQ(PathDump(*plain), PathDump(*CutNodeManager::CutSequences2CutNodes(Start(), sequences)));
}

// Three plates in a row cut middle, left, right, each move planned straight with the head down
// (as the sequencing leaves a free move), the right plate placed so that the move from the left
// one passes the middle plate's centre: a move over a plate cut before, as the offset copy
// writes it. The simulation makes the NC's detour round it.
TEST_F(SimulationPathBuilderTest, TheSimulationDetoursAMoveOverAPlateCutBeforeAsTheNcDoes)
{
    auto const lead = SimulationPathBuilder::LoadLeadRule(m_dfl->GetParamConfigID());
    ASSERT_TRUE(lead);

    PartPtr const plate = SheetFixture::RectanglePart(60, 40);
    PlaceStored(plate, Point2D(100, 100));
    Point2D last, pierce;
    {
        LoopSequencePtr const probe = SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet.Instance(0), 0), 1);
        last = probe->GetLastCutPt();
        pierce = probe->GetFirstCutPt();
    }
    Point2D const centre(330, 120); // of the middle plate, at (300, 100)
    PlaceStored(plate, Point2D(300, 100));
    PlaceStored(plate, Point2D(100 + 2 * centre.X() - last.X() - pierce.X(), 100 + 2 * centre.Y() - last.Y() - pierce.Y()));
    auto const sequences = boost::make_shared<CutSequenceList>();
    for (size_t const k : {1u, 0u, 2u}) {
        LoopSequencePtr const seq = SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet.Instance(k), 0),
                                                              static_cast<int64_t>(sequences->size() + 1));
        seq->SetTracePtState(sequences->empty() ? 0 : 1);
        sequences->push_back(seq);
    }
    // Over the middle plate (sampled), but for a band along its edges as wide as the tolerance
    // of the outlines the detour search goes round: a quarter of the avoidance distance of 2.
    auto const overMiddle = [](const Point2D& a, const Point2D& b) {
        for (int i = 1; i < 400; ++i) {
            double const t = i / 400.0;
            double const x = a.X() + t * (b.X() - a.X()), y = a.Y() + t * (b.Y() - a.Y());
            if (x > 300.5 && x < 359.5 && y > 100.5 && y < 139.5)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(overMiddle((*sequences)[1]->GetLastCutPt(), (*sequences)[2]->GetFirstCutPt()));

    CutSequenceGenerationRulePtr const rule = OffsetRule();
    rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(1);
    rule->GetCollisionAvoidParam()->SetAvoidDis(2);
    rule->GetCollisionAvoidParam()->SetAvoidRatio(1.5);
    CutNodeListPtr const path = BuildPath(sequences, rule);
    ASSERT_TRUE(path);
    EXPECT_EQ(PathDump(*path), PathDump(*CutNodeManager::CutSequences2CutNodes_4_simulate(
                                   Start(), *Placements(), *Instances(), sequences, *lead, *rule, m_matSize.get())));
    size_t rapids = 0;
    for (const ICutNodePtr& node : *path)
        if (auto const trace = boost::dynamic_pointer_cast<TraceLineNode>(node); trace && node->GetParentID() == 3) {
            ++rapids;
            EXPECT_FALSE(overMiddle(trace->GetLine()->GetStartPoint(), trace->GetLine()->GetEndPoint()))
                << trace->GetLine()->GetStartPoint().X() << ", " << trace->GetLine()->GetStartPoint().Y() << " to "
                << trace->GetLine()->GetEndPoint().X() << ", " << trace->GetLine()->GetEndPoint().Y();
        }
    EXPECT_GT(rapids, 1u) << "a detour";
    EXPECT_TRUE((*sequences)[2]->GetTracePts()->empty()) << "the sheet's own sequence as it was";
}

} // namespace Quorvant::Testing
