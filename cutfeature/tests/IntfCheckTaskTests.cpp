// The lead interference check task on its worker thread, followed by a recording window or the
// headless progress sink: its reports, its cancel, the loops it leaves alone, the part's start
// cuts untouched until ApplyResults, and the loops whose leads cannot be fitted.
#include "support/CutLoopFactory.h"

#include "basedata/HeadlessProgressSink.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/testing/RecordingProgressWnd.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/IntfCheckTask.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "testsupport/TempInstallation.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <future>
#include <sstream>

using namespace Quorvant;
using namespace Quorvant::Testing;
using namespace std::chrono_literals;
using Processor = PatternLoopStartCutDataProcessor;

namespace {

const std::string kChecking2 = "Checking the interfere, the loop index: <2>";
const std::string kLoop1 = "Checking the interfere, the loop index: <1> 0";
const std::string kLoop2 = kChecking2 + " 0";
const std::string kLoop3 = "Checking the interfere, the loop index: <3> 0";
const std::string kAll = "All loops have been checked. 100";
const std::string kSuccess = "The Checking task has been executed successfully.";
const std::string kCanceled = "The task has been canceled.";
const std::string kNotFitted = "The leads of <1> loop(s) could not be fitted.";

// Everything of a start cut that the check may change or that its cache update computes.
std::string DescribeStartCut(const PatternLoopStartCut& cut, bool withIds)
{
    std::ostringstream out;
    out.precision(12);
    if (IPatternLoopStartCutPtPtr const point = cut.GetLoopStartCutPt()) {
        out << "point " << point->GetStartCutPtType() << " " << point->GetStartPatternID() << " "
            << point->GetPatternPosition().GetIndex() << " " << point->GetPatternPosition().GetPercent();
        if (withIds)
            out << " #" << point->GetID();
        out << "\n";
    }
    for (ILeadInOutPtr const& lead : {cut.GetLeadIn(), cut.GetLeadOut()}) {
        double size = 0;
        lead->GetFirstGeomInfo(size);
        out << "lead " << lead->GetLeadInOutType() << " " << size;
        if (withIds)
            out << " #" << lead->GetID();
        out << "\n";
    }
    PatternLoopStartCutCache const& cache = *cut.GetCacheData();
    out << "cache " << cache.GetStartCutPt().X() << " " << cache.GetStartCutPt().Y() << " " << cache.GetPiercePt().X()
        << " " << cache.GetPiercePt().Y() << " " << cache.GetLeadInGeom()->size() << " "
        << cache.GetLeadOutGeom()->size() << "\n";
    out << "modified " << cut.IsModified() << "\n";
    return out.str();
}

double LeadLength(const ILeadInOutPtr& lead)
{
    auto const line = boost::dynamic_pointer_cast<LeadInOutLine>(lead);
    return line ? line->GetLength() : -1;
}

class IntfCheckTaskTest : public ::testing::Test {
protected:
    IntfCheckTaskTest() : m_scoped(m_messages)
    {
        m_messages->SetEchoToStderr(false);
        QvFolderHelper::SetProductPath(m_install.Root());
    }
    ~IntfCheckTaskTest() override { QvFolderHelper::SetProductPath({}); }

    // A loop's feature set whose start cut sits in the middle of the first element, with line
    // leads of the length perpendicular to the contour; cache filled, flag cleared.
    static PatternLoopCutFeaturePtr SetOf(const IPatternLoopPtr& loop, double leadLength)
    {
        auto const set = boost::make_shared<PatternLoopCutFeature>(loop);
        PatternLoopStartCutPtr const cut = set->GetLoopStartCutData();
        cut->SetLoopStartCutPt(
            boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(loop, 0), PatternPosition(0, 0.5), 1));
        cut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, leadLength, MathEx::PI / 2));
        cut->SetLeadOut(boost::make_shared<LeadInOutLine>(LEAD_TYPE_OUT, leadLength, MathEx::PI / 2));
        Processor::SetLoopCutOffset_4_closedLoop(cut);
        Processor::UpdateCache(cut);
        cut->SetModified(0);
        return set;
    }

    // The 10 x 10 boundary loop.
    static IPatternLoopPtr Boundary()
    {
        PolygonPatternLoopPtr const loop = PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)});
        loop->IsBoundaryLoop(1);
        PatternLoopProcessor::UpdateCacheEx(loop);
        return loop;
    }

    static PatternLoopCutFeatureListPtr ListOf(const std::vector<PatternLoopCutFeaturePtr>& sets)
    {
        PatternLoopCutFeatureListPtr list(new PatternLoopCutFeatureList);
        list->assign(sets.begin(), sets.end());
        return list;
    }

    // A boundary whose leads are too long for it and two holes whose leads fit.
    PatternLoopCutFeatureListPtr ThreeLoops()
    {
        return ListOf({SetOf(Boundary(), 7), SetOf(m_factory.Circle(Point2D(3, 3), 2), 0.5),
                       SetOf(m_factory.RectPolygon(), 1)});
    }

    IntfCheckTaskPtr MakeTask(PatternLoopCutFeatureListPtr list)
    {
        IntfCheckTaskPtr task(new IntfCheckTask(std::move(list)));
        task->SetSleeper([this](std::chrono::milliseconds pause) { m_pauses.push_back(pause); });
        return task;
    }

    static std::vector<std::string> PartState(const PatternLoopCutFeatureListPtr& list)
    {
        std::vector<std::string> state;
        for (PatternLoopCutFeaturePtr const& set : *list)
            state.push_back(set->GetLoopStartCutData() ? DescribeStartCut(*set->GetLoopStartCutData(), true) : "none");
        return state;
    }

    TempInstallation m_install;
    std::shared_ptr<HeadlessMessageSink> m_messages = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scoped;
    CutLoopFactory m_factory;
    std::vector<std::chrono::milliseconds> m_pauses;
};

TEST_F(IntfCheckTaskTest, ReportsEveryLoopThenAllThenSuccessAfterThePause)
{
    IntfCheckTaskPtr const task = MakeTask(ThreeLoops());
    EXPECT_EQ(RecordRun(task), (std::vector<std::string>{kLoop1, kLoop2, kLoop3, kAll, kSuccess + " 100 end"}));
    EXPECT_EQ(m_pauses, (std::vector<std::chrono::milliseconds>{1000ms}));
    EXPECT_TRUE(task->GetUnresolvedLoopIDs().empty());
    EXPECT_FALSE(task->HasFailed());

    // The progress sink follows a run to its end, as the dialog would.
    IntfCheckTaskPtr const followed = MakeTask(ThreeLoops());
    HeadlessProgressSink sink(followed->GetProgressData());
    ASSERT_EQ(sink.RunTask(followed, 10s), 0);
    ASSERT_FALSE(sink.StatusLines().empty());
    EXPECT_EQ(sink.StatusLines().back(), kSuccess);
    EXPECT_EQ(sink.BarPosition(), 100);
}

TEST_F(IntfCheckTaskTest, ACancelDuringTheSecondLoopLeavesTheThirdUnchecked)
{
    PatternLoopCutFeatureListPtr const list = ThreeLoops();
    std::vector<std::string> const before = PartState(list);
    IntfCheckTaskPtr const task = MakeTask(list);
    EXPECT_EQ(RecordRun(task, kChecking2),
              (std::vector<std::string>{kLoop1, kLoop2, kCanceled + " 0 end"}))
        << "the second loop is checked to its end; the percent never reaches 100";
    EXPECT_TRUE(m_pauses.empty());

    // The third clone was never looked at: its cache is as the clone was made.
    PatternLoopStartCutPtr const third = task->GetCheckedStartCut(2);
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->GetCacheData()->GetLeadInGeom()->empty());
    EXPECT_FALSE(task->GetCheckedStartCut(1)->GetCacheData()->GetLeadInGeom()->empty());

    // A canceled run still hands over what it checked, and only that.
    ASSERT_TRUE(task->ApplyResults());
    std::vector<std::string> const after = PartState(list);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(DescribeStartCut(*list->at(1)->GetLoopStartCutData(), false), DescribeStartCut(*task->GetCheckedStartCut(1), false));
}

TEST_F(IntfCheckTaskTest, NothingToCheckGivesOnlyTheFinalReport)
{
    for (bool const withList : {true, false}) {
        SCOPED_TRACE(withList ? "an empty list" : "no list");
        m_pauses.clear();
        IntfCheckTaskPtr const task = MakeTask(withList ? ListOf({}) : PatternLoopCutFeatureListPtr());
        EXPECT_EQ(RecordRun(task), std::vector<std::string>{kSuccess + " 0 end"});
        EXPECT_EQ(m_pauses.size(), 1u);
        EXPECT_TRUE(task->ApplyResults());
    }
}

TEST_F(IntfCheckTaskTest, AnOpenLoopAndAnEmptyStartCutAreReportedAndLeftAlone)
{
    PatternLoopCutFeaturePtr const open = SetOf(m_factory.OpenPolyline(), 50);
    PatternLoopCutFeaturePtr const empty = SetOf(Boundary(), 50);
    empty->SetLoopStartCutData(PatternLoopStartCutPtr()); // as the loader leaves it until repair
    PatternLoopCutFeatureListPtr const list = ListOf({open, empty});
    PatternLoopStartCutPtr const openCut = open->GetLoopStartCutData();
    ILeadInOutPtr const lead = openCut->GetLeadIn();
    PatternLoopStartCutCachePtr const cache = openCut->GetCacheData();
    std::vector<std::string> const before = PartState(list);

    IntfCheckTaskPtr const task = MakeTask(list);
    EXPECT_EQ(RecordRun(task), (std::vector<std::string>{kLoop1, kLoop2, kAll, kSuccess + " 100 end"}));
    EXPECT_TRUE(task->GetUnresolvedLoopIDs().empty());
    EXPECT_FALSE(task->GetCheckedStartCut(1));
    ASSERT_TRUE(task->ApplyResults());
    EXPECT_EQ(PartState(list), before);
    EXPECT_EQ(openCut->GetLeadIn(), lead) << "the open loop keeps its own objects";
    EXPECT_EQ(openCut->GetCacheData(), cache);
    EXPECT_EQ(LeadLength(lead), 50);
}

TEST_F(IntfCheckTaskTest, ThePartIsUntouchedUntilApplyResults)
{
    PatternLoopCutFeatureListPtr const list = ThreeLoops();
    std::vector<std::string> const before = PartState(list);
    PatternLoopStartCutPtr const first = list->at(0)->GetLoopStartCutData();
    int64_t const ids[] = {first->GetLeadIn()->GetID(), first->GetLeadOut()->GetID(),
                           first->GetLoopStartCutPt()->GetID()};
    IntfCheckTaskPtr const task(new IntfCheckTask(list));

    // The clones are the worker's own: new objects, and a cache of their own.
    for (size_t i = 0; i < list->size(); ++i) {
        PatternLoopStartCutPtr const part = list->at(i)->GetLoopStartCutData();
        PatternLoopStartCutPtr const clone = task->GetCheckedStartCut(i);
        ASSERT_TRUE(clone);
        EXPECT_NE(clone, part);
        EXPECT_NE(clone->GetLeadIn(), part->GetLeadIn());
        EXPECT_NE(clone->GetLoopStartCutPt(), part->GetLoopStartCutPt());
        EXPECT_NE(clone->GetCacheData(), part->GetCacheData());
        EXPECT_EQ(clone->GetPatternLoop(), part->GetPatternLoop());
    }
    // A copy shares the list and checks clones of its own.
    IntfCheckTask const copy(*task);
    EXPECT_EQ(copy.GetFeatureList(), list);
    EXPECT_NE(copy.GetCheckedStartCut(0), task->GetCheckedStartCut(0));
    EXPECT_NE(copy.GetProgressData(), task->GetProgressData());

    // The worker holds in its pause, after every loop was checked, until the test has looked.
    std::promise<void> looked;
    std::promise<void> pausing;
    std::shared_future<void> const lookedSignal = looked.get_future().share();
    task->SetSleeper([&pausing, lookedSignal](std::chrono::milliseconds) {
        pausing.set_value();
        lookedSignal.wait_for(10s);
    });
    HeadlessProgressSink sink(task->GetProgressData());
    ASSERT_EQ(task->StartFollowedBy(&sink), 1);
    ASSERT_EQ(pausing.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_EQ(PartState(list), before) << "the worker checked the clones only";
    EXPECT_FALSE(task->ApplyResults()) << "nothing is handed over while the worker runs";
    EXPECT_EQ(PartState(list), before);
    EXPECT_EQ(LeadLength(task->GetCheckedStartCut(0)->GetLeadIn()), 3.5) << "the clone was halved once";
    looked.set_value();
    ASSERT_TRUE(sink.PumpUntilEnded(10s));
    task->EndFollowing();

    ASSERT_TRUE(task->ApplyResults());
    for (size_t i = 0; i < list->size(); ++i) {
        SCOPED_TRACE(i);
        PatternLoopStartCutPtr const part = list->at(i)->GetLoopStartCutData();
        EXPECT_EQ(DescribeStartCut(*part, false), DescribeStartCut(*task->GetCheckedStartCut(i), false));
    }
    // The boundary's leads were halved; the part keeps the ids of its objects and is marked.
    PatternLoopStartCutPtr const boundary = list->at(0)->GetLoopStartCutData();
    EXPECT_EQ(LeadLength(boundary->GetLeadIn()), 3.5);
    EXPECT_EQ(LeadLength(boundary->GetLeadOut()), 3.5);
    EXPECT_EQ(boundary->IsModified(), 1);
    EXPECT_EQ(boundary->GetLeadIn()->GetID(), ids[0]);
    EXPECT_EQ(boundary->GetLeadOut()->GetID(), ids[1]);
    EXPECT_EQ(boundary->GetLoopStartCutPt()->GetID(), ids[2]);
    std::vector<std::string> const after = PartState(list);
    // The holes' leads already fitted: nothing but the cache changed.
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
}

TEST_F(IntfCheckTaskTest, AHoleThatCannotBeFittedIsNamedAtTheEndAndInTheLog)
{
    // A closed loop that runs to (10, 0) and back: it encloses nothing, so no hole polygon.
    PolygonPatternLoopPtr const flat = LoopOf({Line(Point2D(0, 0), Point2D(10, 0)), Line(Point2D(10, 0), Point2D(0, 0))});
    PatternLoopProcessor::UpdateCacheEx(flat);
    PatternLoopCutFeatureListPtr const list = ListOf({SetOf(Boundary(), 1), SetOf(flat, 1)});
    IntfCheckTaskPtr const task = MakeTask(list);
    EXPECT_EQ(RecordRun(task), (std::vector<std::string>{kLoop1, kLoop2, kAll, kNotFitted + " 100 end"}))
        << "never the success text";
    EXPECT_EQ(task->GetUnresolvedLoopIDs(), std::vector<int64_t>{flat->GetID()});

    // The check's warning, raised on the worker, reached the message sink without holding it.
    ASSERT_EQ(m_messages->Messages().size(), 1u);
    EXPECT_NE(m_messages->LastText().find("Debug warning2 in PatternLoopStartCutDataProcessor::CheckInnerLoopIntf"),
              std::string::npos);
    // One event-log warning names the loop.
    LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
    std::vector<LogMessagePtr> naming;
    for (LogMessagePtr const& entry : *log)
        if (entry->GetMsgContent().find(std::to_string(flat->GetID())) != std::string::npos)
            naming.push_back(entry);
    ASSERT_EQ(naming.size(), 1u);
    EXPECT_EQ(naming[0]->GetMsgLevel(), LOG_MSG_WARNING);
}

} // namespace
