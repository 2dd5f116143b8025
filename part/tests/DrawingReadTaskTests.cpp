// Reading a drawing on a worker under progress: the steps it reports, the geometry and the
// parts it hands back (those of the reading on the caller's thread), a refusal, and the
// user's Cancel.
#include "PartTestInstallation.h"

#include "basedata/HeadlessProgressSink.h"
#include "cutfeature/PartCamDataList.h"
#include "cutfeature/tests/support/DescribeFeature.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "options/QVOptionInfo.h"
#include "part/DrawingReadTask.h"
#include "part/PartBuilder.h"
#include "testsupport/LineDrawings.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestPaths.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/TextOr.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <chrono>
#include <thread>

using namespace Quorvant;
using namespace std::chrono_literals;

namespace {

std::string DrawingFixture(char const* name)
{
    return Testing::FixturePath(std::filesystem::path("dxf") / name).string();
}

} // namespace

TEST(DrawingReadTask, ReadsAndBuildsInTwoStepsOrIsRefusedOrCancelled)
{
    auto messages = std::make_shared<HeadlessMessageSink>();
    messages->SetEchoToStderr(false);
    ScopedMessageSink scopeMessages(messages);
    ScopedOptionInfo scope(boost::make_shared<QVOptionInfo>());

    // To the end: both steps announced, the geometry that of reading on this thread.
    std::string const plate = DrawingFixture("plate-holes.dxf");
    auto task = boost::make_shared<DrawingReadTask>(plate, DxfDwgConvertor::KindDxf, "plate-holes");
    HeadlessProgressSink sink(task->GetProgressData());
    ASSERT_EQ(sink.RunTask(task, 30s), 0);
    EXPECT_FALSE(task->WasCanceled());
    ASSERT_TRUE(task->GetGeometry());
    DxfDataPtr const direct = DxfDwgConvertor::ExtractPatList(plate, DxfDwgConvertor::KindDxf);
    ASSERT_TRUE(direct);
    PartCadDataPtr const expected = PartBuilder::BuildExtGeometry("plate-holes", direct->GetPatterns(), direct->GetPolylines());
    EXPECT_EQ(task->GetGeometry()->GetPatternLoopList()->size(), expected->GetPatternLoopList()->size());
    EXPECT_EQ(task->GetGeometry()->GetPatternList()->size(), expected->GetPatternList()->size());
    // The sink shows the step under way when it takes each message: the reading (when it
    // came in time), then the building to the end.
    std::string const reading = FillIn(DrawingReadTask::Text(DrawingReadTask::ReadingText), {plate});
    std::string const building = DrawingReadTask::Text(DrawingReadTask::BuildingText);
    ASSERT_FALSE(sink.StatusLines().empty());
    EXPECT_EQ(sink.StatusLines().back(), building);
    for (std::string const& line : sink.StatusLines())
        EXPECT_TRUE(line == reading || line == building) << line;
    EXPECT_EQ(sink.BarPosition(), 100);

    // The boxes of the building wait for the caller: none is shown from the worker.
    auto crossing = boost::make_shared<DrawingReadTask>(DrawingFixture("bow-tie.dxf"), DxfDwgConvertor::KindDxf, "b");
    HeadlessProgressSink crossingSink(crossing->GetProgressData());
    messages->Clear();
    ASSERT_EQ(crossingSink.RunTask(crossing, 30s), 0);
    ASSERT_TRUE(crossing->GetGeometry());
    EXPECT_TRUE(messages->Messages().empty());
    ASSERT_EQ(crossing->GetNotices().size(), 1u);
    EXPECT_NE(crossing->GetNotices().front().text.find("crosses itself at (35.000, 30.000)"), std::string::npos);

    // A damaged drawing: the reader's refusal, no geometry.
    auto damaged = boost::make_shared<DrawingReadTask>(DrawingFixture("truncated.dxf"), DxfDwgConvertor::KindDxf, "t");
    HeadlessProgressSink damagedSink(damaged->GetProgressData());
    ASSERT_EQ(damagedSink.RunTask(damaged, 30s), 0);
    EXPECT_FALSE(damaged->GetGeometry());
    EXPECT_EQ(damaged->GetError().GetTextId(), DxfReadError::Damaged);
    EXPECT_FALSE(damaged->WasCanceled());

    // Cancel pressed before the read began: nothing is read.
    auto cancelled = boost::make_shared<DrawingReadTask>(plate, DxfDwgConvertor::KindDxf, "plate-holes");
    HeadlessProgressSink cancelSink(cancelled->GetProgressData());
    ASSERT_TRUE(cancelSink.Cancel());
    ASSERT_EQ(cancelSink.RunTask(cancelled, 30s), 0);
    EXPECT_TRUE(cancelled->WasCanceled());
    EXPECT_FALSE(cancelled->GetGeometry());
    EXPECT_EQ(cancelled->GetError().GetTextId(), 0);
}

// A drawing of a few hundred bytes that inserts 40,000 lines is read with its candidate parts
// on the worker, and one of 400,000 stops soon after the user's Cancel, whatever step it is
// in, leaving nothing; a drawing whose counts lie is refused.
TEST(DrawingReadTask, AnArrayOfLinesIsReadWithItsPartsOrStopsOnCancel)
{
    auto messages = std::make_shared<HeadlessMessageSink>();
    messages->SetEchoToStderr(false);
    ScopedMessageSink scopeMessages(messages);
    ScopedOptionInfo scope(boost::make_shared<QVOptionInfo>());
    Testing::TempDir dir;

    auto whole = boost::make_shared<DrawingReadTask>(DrawingFixture("array-lines.dxf"), DxfDwgConvertor::KindDxf,
                                                     "array-lines", true);
    HeadlessProgressSink sink(whole->GetProgressData());
    auto const begin = std::chrono::steady_clock::now();
    ASSERT_EQ(sink.RunTask(whole, 120s), 0);
    RecordProperty("read_ms", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                   std::chrono::steady_clock::now() - begin).count()));
    ASSERT_TRUE(whole->GetGeometry());
    EXPECT_EQ(whole->GetGeometry()->GetPatternLoopList()->size(), 40000u);
    Loop2PartPresenter const parts = whole->GetParts();
    EXPECT_TRUE(parts.HasCandidates());
    // The open contours were named in one box, handed to the caller.
    EXPECT_TRUE(messages->Messages().empty());
    ASSERT_EQ(whole->GetNotices().size(), 1u);
    EXPECT_NE(whole->GetNotices().front().text.find("40000 open contours"), std::string::npos)
        << whole->GetNotices().front().text;

    // Cancelled at several moments of the read of 400,000 lines (a minute and more to its end
    // in a test build): each time it ends within seconds, leaving nothing. How soon is the
    // read bench's figure; the time is kept as a property of the test.
    std::string const large = (dir.Path() / "lines-1000x400.dxf").string();
    Testing::WriteArrayOfLines(large, 1000, 400);
    for (auto after : {50ms, 400ms, 1500ms}) {
        SCOPED_TRACE(after.count());
        auto task = boost::make_shared<DrawingReadTask>(large, DxfDwgConvertor::KindDxf, "large", true);
        HeadlessProgressSink follower(task->GetProgressData());
        ASSERT_EQ(task->StartFollowedBy(&follower), 1);
        std::this_thread::sleep_for(after);
        ASSERT_TRUE(follower.Cancel());
        auto const cancelled = std::chrono::steady_clock::now();
        ASSERT_TRUE(follower.PumpUntilEnded(10s));
        auto const took = std::chrono::steady_clock::now() - cancelled;
        RecordProperty("cancel_after_" + std::to_string(after.count()) + "_ms",
                       static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
        EXPECT_TRUE(task->EndFollowing());
        EXPECT_TRUE(task->WasCanceled());
        EXPECT_FALSE(task->GetGeometry());
        EXPECT_TRUE(task->GetNotices().empty());
    }

    for (char const* name : {"repeated-count.dxf", "repeated-count-huge.dxf"}) {
        auto refused = boost::make_shared<DrawingReadTask>(DrawingFixture(name), DxfDwgConvertor::KindDxf, name, true);
        HeadlessProgressSink refusedSink(refused->GetProgressData());
        ASSERT_EQ(refusedSink.RunTask(refused, 30s), 0);
        EXPECT_FALSE(refused->GetGeometry());
        EXPECT_EQ(refused->GetError().GetTextId(), DxfReadError::Damaged) << name;
    }
}

namespace {

using DrawingReadTaskParts = Testing::PartTestInstallation;

std::vector<std::string> FeaturesOf(Part const& part)
{
    std::vector<std::string> out;
    PartCamDataListPtr const sets = part.GetCamDataList();
    if (!sets || sets->empty() || !sets->front())
        return out;
    out.push_back("config " + std::to_string(sets->front()->GetParamConfigID()));
    for (PatternLoopCutFeaturePtr const& feature : *sets->front()->GetLoopFeatureList())
        out.push_back(Testing::DescribeFeature(*feature, false));
    return out;
}

} // namespace

// The part's cutting data assigned on the worker, through its own connection to the expert
// library: the parts the same as those the road made on the caller's thread after the read,
// for a new part (the default configuration) and for the sheet's parts of every candidate (the
// sheet's configuration), and their boxes handed to the caller; a Cancel in that step leaves
// nothing.
TEST_F(DrawingReadTaskParts, ThePartsAreMadeOnTheWorkerAsOnTheCallersThreadOrNotAtAllOnCancel)
{
    auto messages = std::make_shared<HeadlessMessageSink>();
    messages->SetEchoToStderr(false);
    ScopedMessageSink scopeMessages(messages);
    auto run = [](DrawingReadTaskPtr const& task) {
        HeadlessProgressSink sink(task->GetProgressData());
        EXPECT_EQ(sink.RunTask(task, 60s), 0);
        EXPECT_TRUE(task->GetGeometry());
    };
    auto allOf = [](Loop2PartPresenter const& parts) {
        std::vector<int64_t> ids;
        for (Loop2PartPresenter::Candidate const& candidate : parts.GetCandidates())
            ids.push_back(candidate.loops->GetID());
        return ids;
    };

    for (char const* name : {"plate-holes.dxf", "plate-array.dxf", "flange-rings.dxf", "hole-grid.dxf",
                             "spike-plate.dxf", "holes-touch.dxf"}) {
        SCOPED_TRACE(name);
        std::string const file = DrawingFixture(name);
        // The road as it was: the read on the worker, the part made here.
        auto before = boost::make_shared<DrawingReadTask>(file, DxfDwgConvertor::KindDxf, name, true);
        run(before);
        for (MessageRequest const& notice : before->GetNotices())
            MessageSink::Post(notice);
        PartPtr const expected = PartBuilder::BuildExtPart(name, before->GetGeometry(), -1);
        std::vector<MessageRequest> const expectedBoxes = messages->Messages();
        messages->Clear();

        auto task = boost::make_shared<DrawingReadTask>(file, DxfDwgConvertor::KindDxf, name, true);
        task->SetMakePart(true);
        run(task);
        ASSERT_TRUE(task->GetPart());
        EXPECT_EQ(task->GetPart()->GetCadData(), task->GetGeometry());
        EXPECT_EQ(task->GetPart()->GetName(), expected->GetName());
        std::vector<std::string> const features = FeaturesOf(*task->GetPart());
        EXPECT_GT(features.size(), 1u);
        EXPECT_EQ(features, FeaturesOf(*expected));
        // The boxes (of a narrow web among them) wait for the caller.
        EXPECT_TRUE(messages->Messages().empty());
        std::vector<MessageRequest> const notices = task->GetNotices();
        ASSERT_EQ(notices.size(), expectedBoxes.size());
        for (size_t i = 0; i < notices.size(); ++i)
            EXPECT_EQ(notices[i].text, expectedBoxes[i].text);

        // The sheet's parts: every candidate, merged by shape, in the sheet's configuration.
        auto sheetBefore = boost::make_shared<DrawingReadTask>(file, DxfDwgConvertor::KindDxf, std::string(), true);
        sheetBefore->SetRecognition(0);
        run(sheetBefore);
        Loop2PartPresenter here = sheetBefore->GetParts();
        here.SetConfigID(ConfigID());
        PartsFromAsmDxfPtr const expectedParts = here.BuildParts(allOf(here), true);
        auto sheet = boost::make_shared<DrawingReadTask>(file, DxfDwgConvertor::KindDxf, std::string(), true);
        sheet->SetRecognition(0);
        sheet->SetMakeCandidateParts(ConfigID());
        run(sheet);
        EXPECT_FALSE(sheet->GetPart());
        ASSERT_TRUE(sheet->GetCandidateParts());
        PartListPtr const made = sheet->GetCandidateParts()->GetPartList();
        PartListPtr const wanted = expectedParts->GetPartList();
        ASSERT_EQ(made->size(), wanted->size());
        EXPECT_FALSE(made->empty());
        for (size_t i = 0; i < made->size(); ++i) {
            EXPECT_EQ((*made)[i]->GetName(), (*wanted)[i]->GetName());
            EXPECT_EQ(FeaturesOf(*(*made)[i]), FeaturesOf(*(*wanted)[i])) << "part " << i;
        }
        PartsFromAsmDxf::MatrixMap const& copies = sheet->GetCandidateParts()->GetMatrixsOfSameShapePart();
        PartsFromAsmDxf::MatrixMap const& wantedCopies = expectedParts->GetMatrixsOfSameShapePart();
        ASSERT_EQ(copies.size(), wantedCopies.size());
        for (auto a = copies.begin(), b = wantedCopies.begin(); a != copies.end(); ++a, ++b)
            EXPECT_EQ(a->second.size(), b->second.size());
    }

    // 40,000 open lines: Cancel once the cutting data is under way; the task ends soon and
    // leaves neither part nor geometry.
    auto task = boost::make_shared<DrawingReadTask>(DrawingFixture("array-lines.dxf"), DxfDwgConvertor::KindDxf,
                                                    "array-lines", true);
    task->SetMakePart(true);
    HeadlessProgressSink follower(task->GetProgressData());
    ASSERT_EQ(task->StartFollowedBy(&follower), 1);
    auto const bound = std::chrono::steady_clock::now() + 120s;
    while (follower.BarPosition() < 80 && !follower.HasEnded() && std::chrono::steady_clock::now() < bound) {
        follower.Pump();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(follower.BarPosition(), 80);
    ASSERT_FALSE(follower.HasEnded());
    ASSERT_TRUE(follower.Cancel());
    auto const cancelled = std::chrono::steady_clock::now();
    ASSERT_TRUE(follower.PumpUntilEnded(10s));
    RecordProperty("cancel_in_cutting_data_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - cancelled).count()));
    EXPECT_TRUE(task->EndFollowing());
    EXPECT_TRUE(task->WasCanceled());
    EXPECT_FALSE(task->GetPart());
    EXPECT_FALSE(task->GetGeometry());
    EXPECT_TRUE(task->GetNotices().empty());
}
